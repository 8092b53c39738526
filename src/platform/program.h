#pragma once
// The program's run state as a whole: a reset puts it back to the state right after
// start-up, as a fresh process would have it.
#include <functional>

namespace pf {

// Registers a routine that puts a module's own state back to its start-up values;
// every reset runs the registered routines in the order they were registered.
void onProgramReset(std::function<void()> hook);

// Puts the program back to its start-up state: every screen is unloaded without its
// close events and its screen object is dropped (the next touch creates it anew), the
// message-box and file-dialog scripts and their records are cleared, the end flag,
// the nested loops, the timers and the driven clock, the pointer record and the
// screen-size override are cleared; then every module state (platform/modulestate.h)
// is reset and the registered routines run.
void resetProgram();

} // namespace pf
