#pragma once
// What the confirmation screen reaches of the evaluation screen, the step before it: the
// grids and switches it reads its process means and marks from, its save question, its
// next button and its back-data viewer. The evaluation screen's folder fills it when the
// program starts (an object at namespace scope in src/estimates/shellentries.cpp); a part
// used while unfilled is the runtime error 91.
#include <QString>
#include <functional>
#include <optional>

#include "processmean/EvaluationRecord.h"

class StepForm;

namespace evaluationlink {

// The evaluation screen as it stands: its record (with the level tables and marks, each
// side's stars and outer level) and the study its numbers stand on, from which every
// number this screen takes is computed.
struct Parts {
    StepForm& screen;
    evaluationrecord::EvaluationRecord record;
    evaluationrecord::StudyRecord study;
    QString outerCaption;  // the caption of its "Ｒ選択" (cmdRsentaku), as its labels show it
};

struct Hooks {
    // The screen's parts; with `load` the screen is loaded first when it is not (as a
    // touch of it), without it nothing while the screen is not loaded.
    std::function<std::optional<Parts>(bool load)> parts;
    // Its next button (to this screen) enabled while the process means it carries stand,
    // the screen loaded first when it is not.
    std::function<void()> enableNext;
    // The back-data viewer shown modally.
    std::function<void()> showBackData;
};

// Fills the hooks; a later fill replaces them.
struct Fill {
    explicit Fill(Hooks hooks);
};

// The evaluation screen's parts, loaded first.
Parts Loaded();
// Its parts when it is loaded; nothing (and no load) otherwise.
std::optional<Parts> IfLoaded();
void EnableNext();
void ShowBackData();

// True when the start-up has filled every hook (asking never raises).
bool IsSet();

} // namespace evaluationlink
