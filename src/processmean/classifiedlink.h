#pragma once
// What the confirmation screen's "計算" asks of the classified analysis in classified mode,
// which lies in a later folder: the limits of a confirmation experiment of the class
// means (basKRShinR::ConfirmLimits) and the field estimate of the classes under the new
// levels (basKRKoteiHei::ConfirmProcessMean). The classified folder fills it when the
// program starts (an object at namespace scope in src/classified/shellentries.cpp); a
// routine used while unfilled is the runtime error 91.
#include <QString>
#include <functional>

#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlShinraiGen.h"

namespace pf {
class FlexGridModel;
}

namespace classifiedlink {

struct Hooks {
    std::function<mdlShinraiGen::ConfirmationRunCount::Verdict(pf::FlexGridModel& shinRai, const QString& ncText,
                                                               const mdlShinraiGen::Marks& m)>
        confirmLimits;
    std::function<mdlKoteiHei::FeedbackOutcome(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                                               pf::FlexGridModel& suitei)>
        confirmProcessMean;
};

// Fills the hooks; a later fill replaces them.
struct Fill {
    explicit Fill(Hooks hooks);
};

// The routines of the hooks, as the classified analysis describes them.
mdlShinraiGen::ConfirmationRunCount::Verdict ConfirmLimits(pf::FlexGridModel& shinRai, const QString& ncText,
                                                          const mdlShinraiGen::Marks& m);
mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                                                pf::FlexGridModel& suitei);

// True when the start-up has filled both hooks (asking never raises).
bool IsSet();

} // namespace classifiedlink
