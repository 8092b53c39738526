/*
 * Keeps one set of entered routines for the whole process and forwards each call to it, after
 * checking that the routine asked for is there.
 */
#include "datasheet/anovahost.h"

#include <cassert>

#include "platform/app.h"

namespace anovahost {

namespace {
AnovaTable& Entry()
{
    // Built on first use, so an entry made by another file's namespace-scope object finds it
    // ready.
    static AnovaTable entry;
    return entry;
}

void Require(bool entered)
{
    assert(entered && "the analysis of variance was not entered for the data screen");
    if (!entered)
        pf::RaiseObjectNotSet();
}
} // namespace

EnterAnovaTable::EnterAnovaTable(AnovaTable table) { Entry() = std::move(table); }

bool IsSet()
{
    // A partly filled entry counts as not set.
    const AnovaTable& e = Entry();
    return e.planInForce && e.noPlanText && e.build && e.handToScreen;
}

bool PlanInForce()
{
    Require(bool(Entry().planInForce));
    return Entry().planInForce();
}

QString NoPlanText()
{
    Require(bool(Entry().noPlanText));
    return Entry().noPlanText();
}

bool Build(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth,
           const std::function<void()>& raise)
{
    Require(bool(Entry().build));
    return Entry().build(sheet, table, gridWidth, raise);
}

void HandToScreen(const pf::FlexGridModel& table)
{
    Require(bool(Entry().handToScreen));
    Entry().handToScreen(table);
}

} // namespace anovahost
