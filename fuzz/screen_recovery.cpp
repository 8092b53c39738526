// The replay's read of a copy as a start reads it: left in the copies' folder by a run that
// is gone, offered with いいえ to the question, the run ended cleanly and the folder emptied.
// The words shown give the folder as <folder> and the time a copy was put aside as <time>,
// which differ from one replay to the next.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "fuzzsupport.h"
#include "platform/msgbox.h"
#include "shell/recovery.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    static QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    recovery::Start();
    const QString folder = recovery::Folder();
    // Process 0 runs no program of the user's: the run of the copy is gone.
    QFile::copy(path, QDir(folder).filePath(QStringLiteral("copy-0.dvrec")));
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    recovery::Offer();
    recovery::CleanEnd();
    std::vector<pf::DialogRecord> shown = pf::DialogScript::records();
    QDir(folder).removeRecursively();
    pf::DialogScript::clear();
    static const QRegularExpression time(QStringLiteral("\\d{8}-\\d{6}-\\d{3}"));
    for (pf::DialogRecord& r : shown) {
        r.prompt.replace(folder, QStringLiteral("<folder>"));
        r.prompt.replace(time, QStringLiteral("<time>"));
        pf::MsgBox(r.prompt, r.style, r.title);
    }
}
