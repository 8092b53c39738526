#pragma once
// The selector's two shared states: whether the main program started it, and the
// data-kind flags the kind-of-data screen sets for the repetitions screen.
#include <array>

namespace basDeclare {

// The seven data-kind flags, 1-based (element 0 is not used).
enum DataKindFlag : int {
    FlagSimple = 1,            // 単純計量値 or 単純計数値
    FlagMeasuredMore = 2,      // 計量分類値, more than 2 classes
    FlagMeasuredTwo = 3,       // 計量分類値, 2 classes
    FlagMultiMeasured = 4,     // 多計量値
    FlagCountedMore = 5,       // 計数分類値, more than 2 classes
    FlagCountedTwo = 6,        // 計数分類値, 2 classes
    FlagMultiCounted = 7,      // 多計数値
};
using DataKindFlagSet = std::array<bool, 8>;

struct State {
    // True when the main program started the selector (read once, when the
    // kind-of-data screen loads).
    bool StartedByMainProgram = false;
    DataKindFlagSet DataKindFlags{};
    void reset() { *this = State{}; }
};

State& state();

} // namespace basDeclare
