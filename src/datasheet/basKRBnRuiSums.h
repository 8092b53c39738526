#pragma once
// The weighted sums of classified data (part of basKRBnRui, whose class arrays and tables
// are in src/classified/basKRBnRui.h): class totals, the weighted correction terms over
// the runs in which a column holds a level, and the outer factor R and its interactions.
// They read the cumulative class values of the context; each is empty outside the
// classified mode. Every class c of the class range enters with its weight W(c)
// (frm5DBfSums::W); a class total that gives no weight stops the build with a message
// naming the class.
#include "datasheet/basDateInput.h"

namespace basKRBnRui {

// The last class of the class loops: nC - d for classified measured values, nC for the
// multi kinds.
int ClassRangeEnd(const basDateInput::Study& study);
// T_c: cumulative class c over every outer level, sample and run.
double CumClassTotal(const basDateInput::SumsContext& ctx, int c);
// T_c at outer level r (1..nR), over the samples and runs.
double CumClassTotalAtOuterLevel(const basDateInput::SumsContext& ctx, int r, int c);
// Sum over the class range of W(c) T_c^2 / n over the counted (run, outer level, sample)
// cells of col; re-reads the level table first.
basDateInput::Stat WeightedColumnCorrection(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs, divided by basGandS2::PairDataCount(col, Lx).
basDateInput::Stat WeightedPairCorrection(const basDateInput::SumsContext& ctx, int col, int Lx);

// The variation of R over all runs (the R row): the weighted squares of the outer-level
// totals over 16 nS, less the correction term of the mean.
basDateInput::Stat OuterFactorSum(const basDateInput::SumsContext& ctx);
// The same over the runs in which col holds a level, less the column's correction term.
basDateInput::Stat OuterFactorSumInColumn(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs, less the pair correction term.
basDateInput::Stat OuterFactorSumInPair(const basDateInput::SumsContext& ctx, int col, int Lx);
// R x the factor on col with S levels (the R x factor rows); empty without R or for S of
// 0 or 1.
basDateInput::Stat OuterByColumnSum(const basDateInput::SumsContext& ctx, int col, int S);
// The same over the listed runs.
basDateInput::Stat OuterByPairSum(const basDateInput::SumsContext& ctx, int col, int levels, int Lx);

} // namespace basKRBnRui
