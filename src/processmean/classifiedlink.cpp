#include "processmean/classifiedlink.h"

#include "platform/hookset.h"

namespace classifiedlink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

bool IsSet()
{
    const Hooks& h = pf::HookSet<Hooks>();
    return bool(h.confirmProcessMean);
}

mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int row,
                                                const pf::FlexGridModel& honto, pf::FlexGridModel& suitei)
{
    return pf::Need(&Hooks::confirmProcessMean)(grid8, row, honto, suitei);
}

} // namespace classifiedlink
