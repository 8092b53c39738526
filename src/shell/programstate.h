#pragma once
// The module variables of dovrane as a whole: every module keeps its variables in one
// state struct with reset(); ResetModules puts all of them back to their start-up
// values, as a fresh start of the program has them. The program reset runs it.
namespace programstate {

void ResetModules();

} // namespace programstate
