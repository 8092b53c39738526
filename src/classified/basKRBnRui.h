#pragma once
// The switches of the classified-data analysis. The conditions screen sets them on every
// confirm (and when a plan is read); every step that follows reads them to run either the
// plain routines or the classified ones.
#include <cstdint>

#include "datasheet/basDateInput.h"

namespace basKRBnRui {

// -1: the data are classified and run through the classified analysis; 0: the plain routines.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t ClassifiedMode = 0;
    int16_t IsClassifiedMeasured = 0;
    int16_t IsMultiMeasured = 0;
    int16_t IsMultiCount = 0;
    int16_t ClassCount = 0;
    int16_t SampleCount = 0;
    int16_t UnorderedClasses = 0;
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& ClassifiedMode;
// -1: "計量分類値" with more than two classes (shares in percent of the whole).
extern int16_t& IsClassifiedMeasured;
// -1: "多計量値".
extern int16_t& IsMultiMeasured;
// -1: "多計数値"; read like IsMultiMeasured.
extern int16_t& IsMultiCount;
// The number of classes (grades) and of samples per run; written only when the
// classified mode is set, read only while it is on.
extern int16_t& ClassCount;
extern int16_t& SampleCount;
// -1: the classes have no order (frequency method); 0: ordered (accumulation method).
extern int16_t& UnorderedClasses;

// Every switch back to its start value (a fresh run).
void ResetSwitches();

} // namespace basKRBnRui

// ---- The weighted sums of the classified-data analysis that the factor and interaction
// variations use in its mode: the class totals, the weighted correction terms over the
// runs in which a column holds a level, and the outer factor's terms over the runs of an
// interaction pair. They read the cumulative class values of the context.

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
