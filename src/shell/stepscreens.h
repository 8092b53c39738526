#pragma once
// The step screens as the shell reaches them. The shell includes no screen of a later
// step: each step screen enters itself here when the program starts (an object at
// namespace scope beside the screen), and the start page, "トップへ", the way forward
// and the start-up take the screen from here.
#include <cstdint>
#include <functional>

class StepForm;

namespace stepscreens {

// The step screens, in the order of the steps.
enum class Step {
    Conditions,      // the conditions screen
    GraphSelection,  // the linear-graph selection screen
    Graph,           // the linear-graph input screen in use
    Array,           // the orthogonal-array screen
    LevelValues,     // the level-value screen
    DataSheet,       // the data screen
    Anova,           // the ANOVA screen
    Evaluation,      // the evaluation screen
    Confirmation,    // the confirmation screen
};
inline constexpr int kStepCount = 9;
// The steps from the latest back to the conditions screen: the order in which the screens
// of a study are asked about their work and closed.
inline constexpr Step kLatestFirst[kStepCount] = {
    Step::Confirmation, Step::Evaluation, Step::Anova, Step::DataSheet,  Step::LevelValues,
    Step::Array,        Step::Graph,      Step::GraphSelection, Step::Conditions,
};

// What the shell reaches of one step screen; a part may be left empty.
struct Entry {
    // The screen, loaded first when it is not (as a touch of its default instance).
    std::function<StepForm&()> screen{};
    // The screen when it is loaded, else null (nothing is loaded by asking).
    std::function<StepForm*()> loaded{};
    // Unloads the screen when it is loaded (its own unload handling runs).
    std::function<void()> unload{};
    // The screen forgets the files of the study before (its save target and any file
    // name it keeps): the next save of the new study asks for a name.
    std::function<void()> forgetFiles{};
    // A new study begins: the screen lets go of what its own record keeps of the study
    // before, beyond one visit.
    std::function<void()> beginStudy{};
    // The screen's view menu has shown an earlier step's screen for reading, whose
    // "閉じる" leads back to it (asked of a loaded screen).
    std::function<bool()> showsForReading{};
    // Done once when the program starts, before the start page shows.
    std::function<void()> atStart{};
    // The data screen: its file commands other than the plan call-up enabled (-1) or
    // disabled (0), as the start page's "解析" leaves them.
    std::function<void(int16_t)> planCallUpOnly{};
};

// Enters the screen of a step; a later entry of the same step replaces it.
struct Enter {
    Enter(Step step, Entry entry);
};

// What was entered for a step (asking never raises; a part left out is empty).
const Entry& Entered(Step step);
// The screen of a step, loaded. A step without a screen is the runtime error 91.
StepForm& Screen(Step step);
// The screen of a step when it is loaded, else null.
StepForm* Loaded(Step step);
// True when the screen of a step is loaded and its view menu has shown an earlier step's
// screen for reading (the confirmation screen's "フォームビュウ"); false for a step
// without such a menu.
bool ShowsForReading(Step step);
// True while a step screen's demonstration script runs (its timer on). A demonstration
// that has finished keeps its case (basApi::DemoCase) but runs no script.
bool ScriptRunning();
// The current step: the screen of the latest step that shows, else null.
StepForm* CurrentStep();
// Only the current step's screen in the task bar: every other step screen (one shown to be
// read from a later step, the planning screens a demonstration leaves under the analysis)
// is kept out of it, and is reached through the screen of the current step. Runs after any
// screen shows, hides or unloads; with no step screen shown, all are in it.
void KeepCurrentStepInTaskBar();
// Unloads the screen of a step when it is loaded; nothing for a step without a screen.
void Unload(Step step);
// The screens of the steps from `first` to the last forget the files of the study
// before. A new study forgets from the conditions screen on (BeginStudy); a data file
// read forgets the later steps' files.
void ForgetFiles(Step first);
// A new study begins ("計画" with the conditions screen not loaded, "解析", a plan called
// up; never "計画" again after the conditions screen's back button): every value of the
// study before goes back to its start (the module states of one study: its kind of data,
// its error terms ..., and what a step screen's record keeps of it beyond one visit) and
// every step screen forgets its files. It runs before the new study's conditions are
// applied.
void BeginStudy();
// Runs the start-up of every step screen, in the order of the steps.
void Start();
// The data screen's file commands other than the plan call-up enabled (-1) or disabled (0).
void PlanCallUpOnly(int16_t ForT);

} // namespace stepscreens
