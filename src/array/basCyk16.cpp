/*
 * Holds the standard L16 table and the study's working table, each registered for its own scope,
 * and computes or converts their levels. It also keeps the one routine, entered at start-up, that
 * builds the level-value table from the confirmed array.
 */
#include "array/basCyk16.h"

#include "platform/runtime.h"
#include "platform/modulestate.h"

namespace basCyk16 {

State state;
const pf::RegisteredState registered(state);
StudyState studyState;
const pf::RegisteredState registeredStudy(studyState, pf::StateScope::Study);
std::array<std::array<pf::Variant, 15>, 17>& StandardArray = state.StandardArray;
std::array<std::array<pf::Variant, 16>, 17>& ArrayLevels = studyState.ArrayLevels;

int StandardLevel(int run, int column)
{
    // n - 1 in four bits b3 b2 b1 b0; column number k = k0 + 2 k1 + 4 k2 + 8 k3.
    const int n = run, k = column + 1;
    const int b3 = (n >> 3) & 1, b2 = (n >> 2) & 1, b1 = (n >> 1) & 1, b0 = n & 1;
    const int k0 = k & 1, k1 = (k >> 1) & 1, k2 = (k >> 2) & 1, k3 = (k >> 3) & 1;
    // Run 4, column 1: n = 4 sets b2, k = 2 sets k1, so the sum is 1 and the level 2.
    return 1 + ((k0 * b3 + k1 * b2 + k2 * b1 + k3 * b0) % 2);
}

void ArrayLevelsToNumbers()
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            if (!ArrayLevels[r][c].toText().isEmpty()) ArrayLevels[r][c] = pf::Val(ArrayLevels[r][c].toText());
}

namespace {

std::function<void()>& LevelTableBuild()
{
    // A local static is built on first use, so an entry made during static initialisation finds it
    // ready whichever source file is initialised first.
    static std::function<void()> build;
    return build;
}

} // namespace

EnterLevelTableBuild::EnterLevelTableBuild(std::function<void()> build) { LevelTableBuild() = std::move(build); }

const std::function<void()>& EnteredLevelTableBuild() { return LevelTableBuild(); }

bool LevelTableBuildIsSet() { return bool(LevelTableBuild()); }

} // namespace basCyk16
