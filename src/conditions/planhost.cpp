#include "conditions/planhost.h"

#include <cassert>

#include "platform/app.h"

namespace planhost {

namespace {
PlanSave& Entry()
{
    static PlanSave entry;
    return entry;
}

void Require(bool entered)
{
    assert(entered && "the data screen's plan save was not entered for the planning screens");
    if (!entered)
        pf::RaiseObjectNotSet();
}
} // namespace

EnterPlanSave::EnterPlanSave(PlanSave planSave) { Entry() = std::move(planSave); }

bool IsSet() { return Entry().save && Entry().saveAs; }

bool SavePlan()
{
    Require(bool(Entry().save));
    return Entry().save();
}

void SavePlanAs()
{
    Require(bool(Entry().saveAs));
    Entry().saveAs();
}

} // namespace planhost
