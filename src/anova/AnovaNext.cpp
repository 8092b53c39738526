#include "anova/AnovaNext.h"

#include <QString>

#include "platform/app.h"

namespace anova {

namespace {
OpenEvaluationRoutine& Routine()
{
    static OpenEvaluationRoutine routine;
    return routine;
}
} // namespace

OpenEvaluationEntry::OpenEvaluationEntry(OpenEvaluationRoutine routine) { Routine() = std::move(routine); }

bool OpenEvaluationIsSet() { return bool(Routine()); }

void OpenEvaluation(pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen)
{
    if (!Routine())
        pf::RaiseObjectNotSet();
    Routine()(table, in, anovaScreen);
}

} // namespace anova
