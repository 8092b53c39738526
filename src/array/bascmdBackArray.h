#pragma once
// The confirmed level captions of the array screen, kept and put back on the way back
// (part of bascmdBack, whose header with the kept captions ArrayLevels is in src/shell/).
#include <functional>

#include "shell/bascmdBack.h"

namespace bascmdBack {

// The screen the array screen's back button goes to: the linear-graph input screen in
// use, or the graph selection screen (loaded) while no graph was chosen. The linear-graph
// folder enters it when the program starts (lineargraph/shellentries.cpp).
struct EnterArrayBackTarget {
    explicit EnterArrayBackTarget(std::function<pf::Form&()> target);
};
// Without an entry it is an assertion in a debug build and the runtime error 91 otherwise.
pf::Form& ArrayBackTarget();

// UnloadAndShow, then the confirmed array levels and headers go back on the array screen.
void UnloadShowRestoreArray(pf::Form& current, pf::Form& target);

// The level captions of the array screen into ArrayLevels and back.
void SaveArrayLevels();
void RestoreArrayLevels();

// True when the program's start-up has entered it (asking never raises).
bool ArrayBackTargetIsSet();

} // namespace bascmdBack
