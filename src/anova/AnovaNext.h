#pragma once
// The way on from the ANOVA screen's next button. The evaluation step, a later step than
// this folder's, enters its routine when the program starts (an object at namespace scope
// beside the evaluation screen): it builds the level tables of the marked rows from the
// finished table (class averages for classified data), lists the steps of the significant
// pseudo factors, hides the ANOVA screen and shows the evaluation screen.
#include <functional>

class StepForm;

namespace AnovaConstruction {
struct Inputs;
}

namespace pf {
class FlexGridModel;
}

namespace anova {

// The routine: the evaluated table, what the ANOVA build took from the planning screens,
// and the ANOVA screen to hide.
using OpenEvaluationRoutine =
    std::function<void(pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen)>;

// Enters the routine; a later entry replaces it.
struct OpenEvaluationEntry {
    explicit OpenEvaluationEntry(OpenEvaluationRoutine routine);
};

// Runs the routine entered. Without one it is the runtime error 91.
void OpenEvaluation(pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen);

// True when the program's start-up has entered it (asking never raises).
bool OpenEvaluationIsSet();

} // namespace anova
