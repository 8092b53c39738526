// Where the program folder lies: beside the programs when they may write there, else the
// per-user folder, filled from the installed files and never overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/programfolder.h"

using namespace pf;

namespace {

// Sets an environment variable (or unsets it: a null value) for the test's span.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QString& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value.toUtf8());
    }
    ~EnvironmentVariable()
    {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

void write(const QString& path, const QByteArray& bytes, QFileDevice::Permissions extra = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    if (extra) f.setPermissions(f.permissions() | extra);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// An installed program folder: both programs, a tips file, help and a case study.
struct Installed {
    QTemporaryDir dir;
    Installed()
    {
        write(file("dovrane"), "#!program", QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
        write(file("pikarro"), "#!program", QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
        write(file("TIPOFDAY_stz.TXT"), "tip 1\r\n");
        write(file("help/index.html"), "<html>");
        write(file("データファイル/KS16-1_4溶接外観-データ.txt"), "case 1");
    }
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST(ProgramFolder, WritableFolderOfTheProgramsIsTheProgramFolder)
{
    Installed installed;
    QTemporaryDir home;
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.path());
    EXPECT_TRUE(FolderIsWritable(installed.dir.path()));
    EXPECT_EQ(ChooseProgramFolder(installed.dir.path()), installed.dir.path());
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// Made and removed at once; a folder no one may write in (root included) and a missing
// folder are not writable.
TEST(ProgramFolder, WritabilityIsTriedWithAFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(FolderIsWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(FolderIsWritable(QStringLiteral("/proc")));
    EXPECT_FALSE(FolderIsWritable(dir.filePath(QStringLiteral("missing"))));
}

TEST(ProgramFolder, ReadOnlyInstallFillsThePerUserFolderWithItsFilesButNotThePrograms)
{
    Installed installed;
    QTemporaryDir home;
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
    const QString perUser = home.filePath(QStringLiteral("data/dovrane"));
    EXPECT_EQ(PerUserProgramFolder(), perUser);
    EXPECT_EQ(ProgramFolderFor(installed.dir.path(), false), perUser);
    for (const char* name : {"TIPOFDAY_stz.TXT", "help/index.html", "データファイル/KS16-1_4溶接外観-データ.txt"})
        EXPECT_EQ(read(QDir(perUser).filePath(QString::fromUtf8(name))), read(installed.file(QString::fromUtf8(name)))) << name;
    EXPECT_FALSE(QFile::exists(QDir(perUser).filePath(QStringLiteral("dovrane"))));
    EXPECT_FALSE(QFile::exists(QDir(perUser).filePath(QStringLiteral("pikarro"))));
    // The user's copies are the user's to write.
    QFile tips(QDir(perUser).filePath(QStringLiteral("TIPOFDAY_stz.TXT")));
    EXPECT_TRUE(tips.permissions() & QFileDevice::WriteOwner);
}

// A later start (after a later install) adds what the per-user folder lacks and leaves
// every file there as the user left it.
TEST(ProgramFolder, LaterStartAddsMissingFilesAndReplacesNone)
{
    Installed installed;
    QTemporaryDir home;
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.path());
    const QString perUser = ProgramFolderFor(installed.dir.path(), false);
    const QDir user(perUser);
    write(user.filePath(QStringLiteral("TIPOFDAY_stz.TXT")), "my own tips\r\n");
    write(user.filePath(QStringLiteral("計画1.txt")), "a saved plan");
    ASSERT_TRUE(QFile::remove(user.filePath(QStringLiteral("help/index.html"))));
    write(installed.file("TIPOFDAY_3C.TXT"), "tip 3c\r\n");
    write(installed.file("データファイル/KS16-2_4溶接強度-データ.txt"), "case 2");
    EXPECT_EQ(ProgramFolderFor(installed.dir.path(), false), perUser);
    EXPECT_EQ(read(user.filePath(QStringLiteral("TIPOFDAY_stz.TXT"))), "my own tips\r\n");
    EXPECT_EQ(read(user.filePath(QStringLiteral("計画1.txt"))), "a saved plan");
    EXPECT_EQ(read(user.filePath(QStringLiteral("help/index.html"))), "<html>");
    EXPECT_EQ(read(user.filePath(QStringLiteral("TIPOFDAY_3C.TXT"))), "tip 3c\r\n");
    EXPECT_EQ(read(user.filePath(QStringLiteral("データファイル/KS16-2_4溶接強度-データ.txt"))), "case 2");
}

// Without a usable XDG_DATA_HOME the per-user folder is ~/.local/share/dovrane.
TEST(ProgramFolder, PerUserFolderWithoutDataHomeIsUnderHome)
{
    QTemporaryDir home;
    EnvironmentVariable homeVariable("HOME", home.path());
    const QString expected = home.path() + QStringLiteral("/.local/share/dovrane");
    for (const QString& dataHome : {QString(), QStringLiteral(""), QStringLiteral("relative/share")}) {
        EnvironmentVariable dataHomeVariable("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(PerUserProgramFolder(), expected) << dataHome.toStdString();
    }
    Installed installed;
    EnvironmentVariable unset("XDG_DATA_HOME", QString());
    EXPECT_EQ(ProgramFolderFor(installed.dir.path(), false), expected);
    EXPECT_EQ(read(expected + QStringLiteral("/TIPOFDAY_stz.TXT")), "tip 1\r\n");
}

// A per-user folder that cannot be made leaves the program in the folder of the programs.
TEST(ProgramFolder, PerUserFolderThatCannotBeMadeLeavesTheProgramsFolder)
{
    Installed installed;
    QTemporaryDir home;
    write(home.filePath(QStringLiteral("data")), "a file where the folder should be");
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.filePath(QStringLiteral("data")));
    EXPECT_EQ(ProgramFolderFor(installed.dir.path(), false), installed.dir.path());
}
