#pragma once
// The data screen's plan save as the level-value screen and the save-plan dialog reach
// it: the plan written under its name (or under one asked for), and the plan written under
// a name always asked for. The data screen's folder enters it when the program starts (an
// object at namespace scope in datasheet/shellentries.cpp); the planning screens include
// no header of that screen.
#include <functional>

namespace planhost {

struct PlanSave {
    // Writes the plan under its name; a new plan, or one opened from the case-study
    // folder, asks for a name first. True when the plan was written.
    std::function<bool()> save;
    // Asks for a name and writes the plan under it ("名前を付けて保存").
    std::function<void()> saveAs;
};

// Enters the data screen's plan save; a later entry replaces it.
struct EnterPlanSave {
    explicit EnterPlanSave(PlanSave planSave);
};

// The data screen's routines (on its screen object, which they do not load). Without an
// entry each is an assertion in a debug build and the runtime error 91 otherwise.
bool SavePlan();
void SavePlanAs();

// True when the start-up has entered both routines (asking never raises).
bool IsSet();

} // namespace planhost
