/*
 * Keeps the way back from the array screen and copies the level captions between that screen and
 * ArrayLevels. Start-up enters the target; SaveArrayLevels must have run before a restore, since
 * RestoreArrayLevels writes back whatever the table holds.
 */
#include "array/bascmdBackArray.h"

#include <cassert>

#include "array/frm3Ck.h"
#include "array/basAllArray.h"
#include "platform/app.h"

namespace bascmdBack {

namespace {
std::function<pf::Form&()>& BackTarget()
{
    static std::function<pf::Form&()> target;
    return target;
}
} // namespace

EnterArrayBackTarget::EnterArrayBackTarget(std::function<pf::Form&()> target) { BackTarget() = std::move(target); }

bool ArrayBackTargetIsSet() { return bool(BackTarget()); }

pf::Form& ArrayBackTarget()
{
    const auto& target = BackTarget();
    assert(target && "the array screen's way back was not entered");
    if (!target)
        pf::RaiseObjectNotSet();
    // The entered function is called each time, so the target is chosen at the moment of going
    // back.
    return target();
}

void UnloadShowRestoreArray(pf::Form& current, pf::Form& target)
{
    UnloadAndShow(current, target);
    // Restored after the switch, because a newly built array screen shows the standard levels.
    RestoreArrayLevels();
    basAll::RestoreArrayHeaders();
}

void SaveArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            ArrayLevels[size_t(r)][size_t(c)] = f.LevelLabel(r, c).Caption();
}

void RestoreArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            f.LevelLabel(r, c).setCaption(ArrayLevels[size_t(r)][size_t(c)]);
}

} // namespace bascmdBack
