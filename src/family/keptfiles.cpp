#include "family/keptfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/programfolder.h"
#include "platform/quotedfile.h"

namespace keptfiles {

namespace {

const QString kCaseStudyFolder = QStringLiteral("データファイル/");

// The file a save of `path` writes: the end of a chain of links (the save writes through
// them), or the name in its folder with that folder's links resolved; empty when its
// folder does not exist (the save fails there anyway).
QString WrittenFile(const QString& path)
{
    QFileInfo file(path);
    for (int hops = 0; hops < 40 && file.isSymLink(); ++hops) file = QFileInfo(file.symLinkTarget());
    if (file.exists()) return file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file.fileName();
}

// True when `target` (a written file) is the kept name or lies in the kept folder.
bool Covers(const QString& kept, const QString& target)
{
    const bool folder = kept.endsWith(QLatin1Char('/'));
    QString where = pf::App::programFile(folder ? kept.chopped(1) : kept);
    // The kept file itself may be missing: its folder, resolved, and its name.
    const QString resolved = WrittenFile(where);
    if (resolved.isEmpty()) return false;
    return folder ? target == resolved || target.startsWith(resolved + QLatin1Char('/')) : target == resolved;
}

// True when `target` (a written file) is a program: the running one, one of the two
// programs beside it, or a file marked executable in the program folder or the programs'
// folder.
bool IsProgram(const QString& target)
{
    const QFileInfo file(target);
    if (!file.exists()) return false;
    QStringList programs;
    if (QCoreApplication::instance()) programs << QCoreApplication::applicationFilePath();
    const QString executables = pf::App::executableFolder();
    if (!executables.isEmpty())
        for (const char* name : {"dovrane", "pikarro"}) programs << QDir(executables).filePath(QString::fromLatin1(name));
    for (const QString& p : programs)
        if (!p.isEmpty() && QFileInfo(p).canonicalFilePath() == target) return true;
    if (!file.isFile() || !file.isExecutable()) return false;
    const QString folder = file.absolutePath();
    for (const QString& f : {pf::App::path(), executables})
        if (!f.isEmpty() && QFileInfo(f).canonicalFilePath() == folder) return true;
    return false;
}

QString RefusalOf(const QString& kept)
{
    if (kept == kCaseStudyFolder) return CaseStudyFolderText();
    if (kept.endsWith(QLatin1Char('/')))
        return QStringLiteral("「%1」フォルダにはプログラム付属のファイルがあるため、ここには保存できません。"
                              "別のフォルダを選んでください。")
            .arg(kept.chopped(1));
    return QStringLiteral("「%1」はプログラム付属のファイルのため、この名前では保存できません。"
                          "別の名前かフォルダを選んでください。")
        .arg(kept);
}

} // namespace

const QStringList& KeptNames()
{
    static const QStringList names{kCaseStudyFolder, QStringLiteral("help/"), QStringLiteral("pikarro-help/"),
                                   QStringLiteral("TIPOFDAY_3C.TXT"), QStringLiteral("TIPOFDAY_stz.TXT")};
    return names;
}

QString CaseStudyFolderText()
{
    return QStringLiteral("「データファイル」フォルダにはプログラム付属のケーススタディのファイルがあるため、"
                          "ここには保存できません。別のフォルダを選んでください。");
}

QString SaveRefusal(const QString& path)
{
    if (!pf::IsFileSystemName(path)) return pf::BadFileNameText();
    const QString target = WrittenFile(path);
    if (target.isEmpty()) return {};
    for (const QString& kept : KeptNames())
        if (Covers(kept, target)) return RefusalOf(kept);
    if (IsProgram(target)) return RefusalOf(QFileInfo(target).fileName());
    return {};
}

bool KeepsEntries(const QString& folder)
{
    const QString shown = QFileInfo(folder).canonicalFilePath();
    if (shown.isEmpty()) return false;
    if (shown == QFileInfo(pf::App::path()).canonicalFilePath()) return true;
    for (const QString& kept : KeptNames()) {
        if (!kept.endsWith(QLatin1Char('/'))) continue;
        const QString where = QFileInfo(pf::App::programFile(kept.chopped(1))).canonicalFilePath();
        if (!where.isEmpty() && (shown == where || shown.startsWith(where + QLatin1Char('/')))) return true;
    }
    return false;
}

void GuardProgramFiles() { pf::CommonDialog::setProgramRules(SaveRefusal, KeepsEntries); }

} // namespace keptfiles
