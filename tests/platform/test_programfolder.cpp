// Where the program folder lies: beside the programs when they may write there, else the
// per-user folder, filled from the installed files and brought up to a newer install
// without losing a file the user made or changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/testsupport.h"
#include "platform/msgbox.h"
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

// A newer install reaches a user who started an older one: a copy the user left as it was
// is replaced by the newer file; a copy the user changed stays, the newer one goes beside
// it as <name>.new<ext> and the start says so once (not at the next start, but again for a
// yet newer install); a file the user made stays; a file the install adds is added.
TEST(ProgramFolder, ANewerInstallReplacesTheCopiesTheUserLeftAndKeepsTheOnesTheyChanged)
{
    Installed installed;
    QTemporaryDir home;
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.path());
    const QString perUser = ProgramFolderFor(installed.dir.path(), false);
    const QDir user(perUser);
    auto start = [&] {
        DialogScript::clear();
        EXPECT_EQ(ProgramFolderFor(installed.dir.path(), false), perUser);
        SayProgramFolderNews();
        return DialogScript::prompts();
    };
    EXPECT_EQ(start(), std::vector<QString>{});

    write(user.filePath(QStringLiteral("TIPOFDAY_stz.TXT")), "my own tips\r\n");
    write(user.filePath(QStringLiteral("データファイル/KS16-1_4溶接外観-データ.txt")), "my case");
    write(user.filePath(QStringLiteral("計画1.txt")), "a saved plan");
    // The newer install.
    write(installed.file("TIPOFDAY_stz.TXT"), "tip 2\r\n");
    write(installed.file("help/index.html"), "<html> 2");
    write(installed.file("データファイル/KS16-1_4溶接外観-データ.txt"), "case 1, 2");
    write(installed.file("TIPOFDAY_3C.TXT"), "tip 3c\r\n");

    const std::vector<QString> said = start();
    EXPECT_EQ(said, std::vector<QString>{QStringLiteral(
                  "新しい版の「TIPOFDAY_stz.TXT」を「TIPOFDAY_stz.new.TXT」として保存しました。"
                  "お使いの「TIPOFDAY_stz.TXT」は変更されていたため、そのまま残してあります。\n"
                  "新しい版の「データファイル/KS16-1_4溶接外観-データ.txt」を「データファイル/KS16-1_4溶接外観-データ.new.txt」"
                  "として保存しました。お使いの「データファイル/KS16-1_4溶接外観-データ.txt」は変更されていたため、そのまま残して"
                  "あります。")});
    ASSERT_EQ(DialogScript::records().size(), 1u);
    EXPECT_EQ(DialogScript::records()[0].style, vbOKOnly | vbInformation);
    const struct {
        const char* name;
        QByteArray bytes;
    } after[] = {
        {"help/index.html", "<html> 2"},
        {"TIPOFDAY_stz.TXT", "my own tips\r\n"},
        {"TIPOFDAY_stz.new.TXT", "tip 2\r\n"},
        {"データファイル/KS16-1_4溶接外観-データ.txt", "my case"},
        {"データファイル/KS16-1_4溶接外観-データ.new.txt", "case 1, 2"},
        {"計画1.txt", "a saved plan"},
        {"TIPOFDAY_3C.TXT", "tip 3c\r\n"},
    };
    for (const auto& f : after) EXPECT_EQ(read(user.filePath(QString::fromUtf8(f.name))), f.bytes) << f.name;

    // Said once: the next start of the same install says nothing and changes nothing.
    EXPECT_EQ(start(), std::vector<QString>{});
    for (const auto& f : after) EXPECT_EQ(read(user.filePath(QString::fromUtf8(f.name))), f.bytes) << f.name;

    // A yet newer install: the earlier copy beside the changed file gives way to the newer
    // one, said again; a copy beside it that the user changed (or made) stays theirs.
    write(installed.file("TIPOFDAY_stz.TXT"), "tip 3\r\n");
    write(user.filePath(QStringLiteral("データファイル/KS16-1_4溶接外観-データ.new.txt")), "my notes");
    write(installed.file("データファイル/KS16-1_4溶接外観-データ.txt"), "case 1, 3");
    EXPECT_EQ(start(), std::vector<QString>{NewCopyText({QStringLiteral("TIPOFDAY_stz.TXT"),
                                                         QStringLiteral("TIPOFDAY_stz.new.TXT")})});
    EXPECT_EQ(read(user.filePath(QStringLiteral("TIPOFDAY_stz.new.TXT"))), "tip 3\r\n");
    EXPECT_EQ(read(user.filePath(QStringLiteral("データファイル/KS16-1_4溶接外観-データ.new.txt"))), "my notes");
    EXPECT_EQ(read(user.filePath(QStringLiteral("TIPOFDAY_stz.TXT"))), "my own tips\r\n");
}

// A per-user folder that an older version filled has no list of its copies: a file equal to
// the install's is taken as its copy (and a later install replaces it); a file that differs
// may be the user's work, so it stays and the install's goes beside it.
TEST(ProgramFolder, AFolderWithoutTheListOfItsCopiesKeepsEveryFileThatDiffers)
{
    Installed installed;
    QTemporaryDir home;
    EnvironmentVariable dataHome("XDG_DATA_HOME", home.path());
    const QString perUser = ProgramFolderFor(installed.dir.path(), false);
    const QDir user(perUser);
    ASSERT_TRUE(QFile::remove(user.filePath(QString::fromLatin1(kCopiesListName))));
    write(installed.file("help/index.html"), "<html> 2");
    DialogScript::clear();
    ProgramFolderFor(installed.dir.path(), false);
    SayProgramFolderNews();
    EXPECT_EQ(DialogScript::prompts(), std::vector<QString>{NewCopyText(
                                           {QStringLiteral("help/index.html"), QStringLiteral("help/index.new.html")})});
    EXPECT_EQ(read(user.filePath(QStringLiteral("help/index.html"))), "<html>");
    EXPECT_EQ(read(user.filePath(QStringLiteral("help/index.new.html"))), "<html> 2");
    write(installed.file("TIPOFDAY_stz.TXT"), "tip 2\r\n");
    ProgramFolderFor(installed.dir.path(), false);
    EXPECT_EQ(read(user.filePath(QStringLiteral("TIPOFDAY_stz.TXT"))), "tip 2\r\n");
}

TEST(ProgramFolder, NewCopyNames)
{
    const std::pair<const char*, const char*> names[] = {
        {"TIPOFDAY_3C.TXT", "TIPOFDAY_3C.new.TXT"},    {"help/index.html", "help/index.new.html"},
        {"README", "README.new"},                       {"a.b/README", "a.b/README.new"},
        {"help/.keep", "help/.keep.new"},               {"data.tar.gz", "data.tar.new.gz"},
    };
    for (const auto& [name, newName] : names) EXPECT_EQ(NewCopyName(QString::fromUtf8(name)), QString::fromUtf8(newName));
}

// A copy that cannot be written (a full disk) is told with the save's words and its file,
// the copy before stays whole, and the next start tries again.
TEST(ProgramFolder, ACopyThatCannotBeWrittenIsToldAndTriedAgain)
{
    testsupport::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    Installed installed;
    EnvironmentVariable dataHome("XDG_DATA_HOME", disk.filePath(QStringLiteral("data")));
    const QString perUser = ProgramFolderFor(installed.dir.path(), false);
    const QString tips = QDir(perUser).filePath(QStringLiteral("TIPOFDAY_stz.TXT"));
    write(installed.file("TIPOFDAY_stz.TXT"), QByteArray(64 * 1024, 't'));
    disk.fill();
    DialogScript::clear();
    ProgramFolderFor(installed.dir.path(), false);
    SayProgramFolderNews();
    ASSERT_EQ(DialogScript::prompts().size(), 1u);
    EXPECT_EQ(DialogScript::prompts()[0], QStringLiteral("ディスクの空き容量が不足しています。\n") + tips);
    EXPECT_EQ(read(tips), "tip 1\r\n");
    disk.unfill();
    DialogScript::clear();
    ProgramFolderFor(installed.dir.path(), false);
    SayProgramFolderNews();
    EXPECT_EQ(DialogScript::prompts(), std::vector<QString>{});
    EXPECT_EQ(read(tips), QByteArray(64 * 1024, 't'));
}
