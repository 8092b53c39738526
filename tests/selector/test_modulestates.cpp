// Every module state of pikarro registers itself and the program reset puts it back.
#include <gtest/gtest.h>

#include "common/statecheck.h"

TEST(ModuleStates, EveryStateOfPikarroIsRegisteredAndResets)
{
    testsupport::expectEveryStateResets({QStringLiteral("selector")});
}
