// Test entry: every test process runs on Qt's offscreen platform with a settings
// folder of its own, so settings never leak into the user's home or between tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "common/testsupport.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    QTemporaryDir configDir(QDir::tempPath() + "/dovrane-test-XXXXXX");
    if (!getenv("DOVRANE_KEEP_XDG"))
        setenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    testsupport::installTestHooks();
    return RUN_ALL_TESTS();
}
