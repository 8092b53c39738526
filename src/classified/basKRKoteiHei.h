#pragma once
// The confirmation screen's field estimate of the classes under the new levels. The class
// means are in src/processmean/basKRKoteiHeiMeans.h (the grand-mean terms that complete a
// finished selection take them through the study record, mdlKoteiHei::AddGrandMeanTermsNew
// and Old); the process means of the classes and their "±" are the evaluation's record's
// (evaluationrecord::ProcessMean).
#include "processmean/basKRKoteiHeiMeans.h"
#include "processmean/mdlKoteiHei.h"

namespace pf {
class FlexGridModel;
}

namespace basKRKoteiHei {

// ---- The feedback estimate of the confirmation screen.
// The field value of class i under the new levels into flxGridSuitei(1, i), from the field
// value measured under the old levels flxGridHonto(1, i) and the old and new process means
// of flxGrid8 (row 1 and row 2, or `row` with an outer factor, the row of the old levels'
// outer level):
// 計量分類値 Ω(act) - Ω(old) + Ω(new) back as a percentage "##0.00", the multi kinds
// act / (old / new) "##0.00". The estimates are emptied first. A field value that is no
// number refuses the estimate (mdlKoteiHei::FirstFieldValueNotANumber); nothing is written
// while any analysed class lacks one of its three values or the outer level's row is not
// found, nor when a result is beyond the numbers; a multi-kind class whose old or new mean
// is 0 is left empty, the others are written.
mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int row, const pf::FlexGridModel& honto,
                                               pf::FlexGridModel& suitei);

} // namespace basKRKoteiHei
