#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <map>

#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"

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

namespace {

// The SHA-256 of a file's bytes in hex; empty when it cannot be read.
QByteArray HashOfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return QByteArray();
    return h.result().toHex();
}

// The list of the copies: one line per file, its hash, a tab and its path in the folder.
using CopiesList = std::map<QString, QByteArray>;

CopiesList ReadCopiesList(const QDir& folder)
{
    CopiesList list;
    QFile f(folder.filePath(QString::fromLatin1(kCopiesListName)));
    if (!f.open(QIODevice::ReadOnly)) return list;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0) continue;
        list[QString::fromUtf8(line.mid(tab + 1))] = line.left(tab);
    }
    return list;
}

QByteArray CopiesListBytes(const CopiesList& list)
{
    QByteArray bytes;
    for (const auto& [name, hash] : list) bytes += hash + '\t' + name.toUtf8() + '\n';
    return bytes;
}

FolderUpdate g_news;

} // namespace

QString NewCopyName(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) return name + QStringLiteral(".new");  // no extension (or a hidden name)
    return name.left(dot) + QStringLiteral(".new") + name.mid(dot);
}

QString NewCopyText(const FolderUpdate::Beside& b)
{
    return QStringLiteral("新しい版の「%1」を「%2」として保存しました。お使いの「%1」は変更されていたため、そのまま残してあります。")
        .arg(b.name, b.newName);
}

FolderUpdate UpdatePerUserFolder(const QString& from, const QString& to)
{
    FolderUpdate update;
    const QDir source(from), target(to);
    CopiesList list = ReadCopiesList(target);
    const CopiesList before = list;
    // Written as a save writes (complete, or the file before left as it was); a failure is
    // told with the save's description and the file.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = target.filePath(name);
        try {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                throw RuntimeError(QStringLiteral("パスが見つかりません。"), 76);
            saveFileAtomically(path, bytes);
            return true;
        } catch (const RuntimeError& e) {
            update.failures << e.description() + QLatin1Char('\n') + QDir::toNativeSeparators(path);
            return false;
        }
    };
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo file = it.fileInfo();
        if (file.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)) continue;
        const QString name = source.relativeFilePath(file.filePath());
        if (name == QLatin1String(kCopiesListName)) continue;
        QFile in(file.filePath());
        if (!in.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = in.readAll();
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        const QFileInfo there(target.filePath(name));
        // A link or a folder in a file's place is the user's own.
        if (there.isSymLink() || (there.exists() && !there.isFile())) continue;
        if (!there.exists()) {
            if (write(name, bytes)) list[name] = hash;
            continue;
        }
        const QByteArray now = HashOfFile(there.filePath());
        const auto listed = list.find(name);
        if (now == hash) {
            list[name] = hash;
        } else if (listed != list.end() && listed->second == now) {
            // The copy as it was made: the newer file takes its place.
            if (write(name, bytes)) list[name] = hash;
        } else if (listed == list.end() || listed->second != hash) {
            // Changed by the user (or never listed): it stays, the newer copy goes beside it,
            // once. A file of that name that is not such an earlier copy is the user's too.
            const QString newName = NewCopyName(name);
            const QFileInfo offered(target.filePath(newName));
            const auto earlier = list.find(newName);
            if (offered.exists() && (offered.isSymLink() || !offered.isFile() || earlier == list.end()
                                     || HashOfFile(offered.filePath()) != earlier->second))
                continue;
            if (!write(newName, bytes)) continue;
            list[name] = hash;
            list[newName] = hash;
            update.beside.push_back({name, newName});
        }
    }
    if (list != before) write(QString::fromLatin1(kCopiesListName), CopiesListBytes(list));
    std::sort(update.beside.begin(), update.beside.end(),
              [](const FolderUpdate::Beside& a, const FolderUpdate::Beside& b) { return a.name < b.name; });
    return update;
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
    g_news = UpdatePerUserFolder(executableFolder, perUser);
    return perUser;
}

void SayProgramFolderNews()
{
    App::path();
    QStringList said;
    for (const FolderUpdate::Beside& b : g_news.beside) said << NewCopyText(b);
    said << g_news.failures;
    g_news = FolderUpdate();
    if (!said.isEmpty()) MsgBox(said.join(QLatin1Char('\n')), vbOKOnly | vbInformation);
}

} // namespace pf
