#pragma once
// The weighted sums of the classified-data analysis that the factor and interaction
// variations use in its mode: the class totals, the weighted correction terms over the
// runs in which a column holds a level, and the outer factor's terms over the runs of an
// interaction pair. They read the cumulative class values of the context.
#include "datasheet/basDateInput.h"

namespace basKRBnRui {

// The last class of the class loops: nC - d for classified measured values, nC for the
// multi kinds.
int ClassRangeEnd(const basDateInput::Study& study);
// T_c: cumulative class c over every outer level, sample and run.
double CumClassTotal(const basDateInput::SumsContext& ctx, int c);
// Sum over the class range of W(c) T_c^2 / n over the counted (run, outer level, sample)
// cells of col; re-reads the level table first. Empty outside the classified mode.
basDateInput::Stat WeightedColumnCorrection(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs, divided by basGandS2::PairDataCount(col, Lx).
basDateInput::Stat WeightedPairCorrection(const basDateInput::SumsContext& ctx, int col, int Lx);
// The weighted variation of R over the listed runs.
basDateInput::Stat OuterFactorSumInPair(const basDateInput::SumsContext& ctx, int col, int Lx);
// The weighted variation of R x the factor on col over the listed runs; empty without R,
// or for levels of 0 or 1.
basDateInput::Stat OuterByPairSum(const basDateInput::SumsContext& ctx, int col, int levels, int Lx);

} // namespace basKRBnRui
