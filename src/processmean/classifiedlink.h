#pragma once
// What the confirmation screen's "計算" asks of the classified analysis in classified mode,
// which lies in a later folder: the field estimate of the classes under the new levels
// (basKRKoteiHei::ConfirmProcessMean); the limits of the class means are the evaluation's
// record's. The classified folder fills it when the
// program starts (an object at namespace scope in src/classified/shellentries.cpp); a
// routine used while unfilled is the runtime error 91.
#include <QString>
#include <functional>

#include "processmean/mdlKoteiHei.h"

namespace pf {
class FlexGridModel;
}

namespace classifiedlink {

struct Hooks {
    std::function<mdlKoteiHei::FeedbackOutcome(const pf::FlexGridModel& grid8, int row,
                                               const pf::FlexGridModel& honto, pf::FlexGridModel& suitei)>
        confirmProcessMean;
};

// Fills the hooks; a later fill replaces them.
struct Fill {
    explicit Fill(Hooks hooks);
};

// The routine of the hook, as the classified analysis describes it (basKRKoteiHei::ConfirmProcessMean:
// `row` the row of the new levels' means).
mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int row,
                                                const pf::FlexGridModel& honto, pf::FlexGridModel& suitei);

// True when the start-up has filled the hook (asking never raises).
bool IsSet();

} // namespace classifiedlink
