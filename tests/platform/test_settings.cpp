// The per-user settings store shared by the programs of the family.
#include <gtest/gtest.h>

#include "platform/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

using namespace pf;

namespace {
// Names the .ini file that the tests here share. The child process must use the same name to meet
// its parent's writes.
const QString kFamily = QStringLiteral("tarnwel_OrvuSoft_Qdm7");
const char* const kChildVar = "DOVRANE_SETTINGS_CHILD";
} // namespace

TEST(Settings, SaveGetAndDelete)
{
    // Relies on this key not being stored yet: without a default, a missing key reads as an empty
    // text.
    EXPECT_EQ(GetSetting(kFamily, "Kend", "Ktop"), QString());
    EXPECT_EQ(GetSetting(kFamily, "Kend", "Ktop", "False"), QStringLiteral("False"));

    // Texts that an INI file could easily alter: a comma, a leading @, outer blanks, quotes and
    // the signs of its own syntax.
    const QStringList values = {QStringLiteral("True"), QStringLiteral("a,b"), QStringLiteral("@x"),
                                QStringLiteral(" 前後に空白 "), QStringLiteral("\"q\";=[]"), QString()};
    for (int i = 0; i < values.size(); ++i)
        SaveSetting(kFamily, QStringLiteral("Odd"), QStringLiteral("k%1").arg(i), values[i]);
    // The last value is empty, so this also shows that a stored empty text is not replaced by the
    // default.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(GetSetting(kFamily, "Odd", QStringLiteral("k%1").arg(i), "default"), values[i]) << i;

    SaveSetting(kFamily, "Kend", "Ktop", "True");
    SaveSetting(kFamily, "Kend", "Koff", "True");
    SaveSetting(kFamily, "Kstudy", "x", "1");
    // Ktop was saved first, yet Koff comes first: the keys are returned sorted, not in the order
    // of saving.
    EXPECT_EQ(GetAllKeys(kFamily, "Kend"), (QStringList{"Koff", "Ktop"}));

    DeleteSetting(kFamily, "Kend", "Koff");
    EXPECT_EQ(GetAllKeys(kFamily, "Kend"), QStringList{"Ktop"});
    // Without a key, the whole section goes.
    DeleteSetting(kFamily, "Kend");
    EXPECT_EQ(GetSetting(kFamily, "Kend", "Ktop", "none"), QStringLiteral("none"));
    EXPECT_TRUE(GetAllKeys(kFamily, "Kend").isEmpty());
    EXPECT_EQ(GetSetting(kFamily, "Kstudy", "x"), QStringLiteral("1"));   // other sections stay

    // Missing sections and keys are no error; an empty section name deletes nothing.
    EXPECT_NO_THROW(DeleteSetting(kFamily, "KeikakuSave"));
    EXPECT_NO_THROW(DeleteSetting(kFamily, "Kstudy", "nokey"));
    EXPECT_NO_THROW(DeleteSetting(QStringLiteral("never_used_app"), "Kend2"));
    DeleteSetting(kFamily, QString());
    EXPECT_EQ(GetSetting(kFamily, "Kstudy", "x"), QStringLiteral("1"));
}

TEST(Settings, StoreFollowsXdgConfigHome)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir other;
    // The next call must already use the new directory, so the location cannot be remembered from
    // earlier calls.
    qputenv("XDG_CONFIG_HOME", other.path().toLocal8Bit());
    SaveSetting(kFamily, "Kend2", "KToLx", "True");
    EXPECT_TRUE(QFile::exists(other.filePath(kFamily + ".ini")));
    EXPECT_EQ(settingsFile(kFamily), other.filePath(kFamily + ".ini"));
    // Restored before the last check, which must look in the first store, where this key was never
    // written. Later tests need that store too.
    qputenv("XDG_CONFIG_HOME", before);
    EXPECT_EQ(GetSetting(kFamily, "Kend2", "KToLx", "False"), QStringLiteral("False"));
}

// Another program of the family sees a write at once, and this one sees its writes.
TEST(Settings, AnotherProcessSeesWritesAtOnce)
{
    // Cleared first, so that a True found here at the end can come only from the child.
    DeleteSetting(kFamily, "Kend");
    SaveSetting(kFamily, "Kend2", "KToLx", "True");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DOVRANE_KEEP_XDG"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    env.insert(QString::fromLatin1(kChildVar), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // Starts this same test program again, limited to the one test that plays the other process.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Settings.ChildProcessSide")});
    // Fatal, because the output and exit code mean nothing if the child did not start or finish.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also exits with 0, so the count of passed tests is needed to prove that the
    // child did its part.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();

    // Both changes came from the child: one key added, one section deleted.
    EXPECT_EQ(GetSetting(kFamily, "Kend", "Ktop"), QStringLiteral("True"));
    EXPECT_EQ(GetSetting(kFamily, "Kend2", "KToLx", "False"), QStringLiteral("False"));
}

// Runs only as the child of AnotherProcessSeesWritesAtOnce.
TEST(Settings, ChildProcessSide)
{
    // In an ordinary run the variable is not set, and going on would change the shared store
    // without the parent's preparation.
    if (!std::getenv(kChildVar)) GTEST_SKIP() << "runs only as a child process";
    // Must be read before the deletion below, as it proves that the parent's write arrived.
    EXPECT_EQ(GetSetting(kFamily, "Kend2", "KToLx", "False"), QStringLiteral("True"));
    DeleteSetting(kFamily, "Kend2");
    SaveSetting(kFamily, "Kend", "Ktop", "True");
}
