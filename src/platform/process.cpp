#include "platform/process.h"

#include <QFileInfo>
#include <QProcess>

namespace pf {

bool StartProgram(const QString& path, const QStringList& arguments, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists()) return fail(QStringLiteral("ファイルが見つかりません。"));
    if (info.isDir() || !info.isExecutable()) return fail(QStringLiteral("実行できないファイルです。"));
    QProcess p;
    p.setProgram(info.absoluteFilePath());
    p.setArguments(arguments);
    p.setWorkingDirectory(info.absolutePath());
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid)) {
        const QString why = p.errorString();
        return fail(why.isEmpty() ? QStringLiteral("プログラムを起動できません。") : why);
    }
    if (error) error->clear();
    return true;
}

} // namespace pf
