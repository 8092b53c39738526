// Every module state of dovrane registers itself and the program reset puts every member
// of it back to its start value.
#include <gtest/gtest.h>

#include <QDir>

#include "common/statecheck.h"

TEST(ModuleStates, EveryStateOfDovraneIsRegisteredAndResets)
{
    // Every folder of the program but the platform layer and the selector (pikarro's own).
    QStringList folders = QDir(QStringLiteral(TEST_SOURCE_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.removeAll(QStringLiteral("platform"));
    folders.removeAll(QStringLiteral("selector"));
    ASSERT_TRUE(folders.contains(QStringLiteral("anova")));
    testsupport::expectEveryStateResets(folders);
}
