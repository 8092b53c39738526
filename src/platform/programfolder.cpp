#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace pf {

namespace {
QString g_executableFolder;
} // namespace

QString App::executableFolder()
{
    if (g_executableFolder.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return g_executableFolder;
}
void App::setExecutableFolder(const QString& folder) { g_executableFolder = folder; }

QString PerUserProgramFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/dovrane"));
}

bool FolderIsWritable(const QString& folder)
{
    // Made and removed at once: the permission bits alone say nothing of a read-only
    // mount, and nothing of root, who writes where they forbid.
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

bool AddMissingFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    bool whole = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        if (file.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)) continue;
        const QString target = QDir(to).filePath(source.relativeFilePath(file.filePath()));
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file.filePath(), target)) {
            whole = false;
            continue;
        }
        // The user's own copy: theirs to read and write, whatever the installed file allowed.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return whole;
}

QString ChooseProgramFolder(const QString& executableFolder)
{
    return ProgramFolderFor(executableFolder, FolderIsWritable(executableFolder));
}

QString ProgramFolderFor(const QString& executableFolder, bool writable)
{
    if (writable) return executableFolder;
    const QString perUser = PerUserProgramFolder();
    if (!QDir().mkpath(perUser)) return executableFolder;
    AddMissingFiles(executableFolder, perUser);
    return perUser;
}

} // namespace pf
