// Test entry: every test process runs on Qt's offscreen platform with a settings
// folder of its own, so settings never leak into the user's home; every test starts
// from a program reset, so a test program passes run whole and in any order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "common/testsupport.h"
#include "platform/style.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    QTemporaryDir configDir(QDir::tempPath() + "/dovrane-test-XXXXXX");
    if (!getenv("DOVRANE_KEEP_XDG")) {
        setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
        setenv("XDG_STATE_HOME", configDir.path().toLocal8Bit().constData(), 1);
        testsupport::setSettingsFolder(configDir.path());
    }
    QApplication app(argc, argv);
    pf::installProgramStyle();
    testsupport::installTestHooks();
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
