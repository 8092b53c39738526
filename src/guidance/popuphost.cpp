/*
 * Holds the function that yields the conditions screen's parts, entered at start-up and called
 * afresh for each request.
 */
#include "guidance/popuphost.h"

#include <cassert>

#include "platform/app.h"

namespace popuphost {

namespace {
std::function<ConditionsView()>& Entry()
{
    // A local static exists from its first use, so an EnterConditions object in another file can
    // fill it during start-up whatever the initialization order.
    static std::function<ConditionsView()> entry;
    return entry;
}
} // namespace

EnterConditions::EnterConditions(std::function<ConditionsView()> view) { Entry() = std::move(view); }

bool IsSet() { return bool(Entry()); }

ConditionsView Conditions()
{
    const auto& entry = Entry();
    assert(entry && "the conditions screen was not entered for the support pop-ups");
    if (!entry)
        pf::RaiseObjectNotSet();
    return entry();
}

} // namespace popuphost
