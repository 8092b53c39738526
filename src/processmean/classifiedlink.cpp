#include "processmean/classifiedlink.h"

#include "platform/app.h"

namespace classifiedlink {

namespace {

Hooks& Filled()
{
    static Hooks hooks;
    return hooks;
}

template <class F>
const F& Need(const F& f)
{
    if (!f) pf::RaiseObjectNotSet();
    return f;
}

} // namespace

Fill::Fill(Hooks hooks) { Filled() = std::move(hooks); }

bool IsSet() { return Filled().confirmLimits && Filled().confirmProcessMean; }

mdlShinraiGen::ConfirmationRunCount::Verdict ConfirmLimits(pf::FlexGridModel& shinRai, const QString& ncText,
                                                          const mdlShinraiGen::Marks& m)
{
    return Need(Filled().confirmLimits)(shinRai, ncText, m);
}

mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                                                pf::FlexGridModel& suitei)
{
    return Need(Filled().confirmProcessMean)(grid8, honto, suitei);
}

} // namespace classifiedlink
