#pragma once
// Two checks that guard the way from one step to the next: every column of a linear
// graph that is still in use carries a factor symbol, and every run has its sampling
// number when the number of samples varies from run to run. Each check shows its
// warning itself and leaves its verdict in a flag that the caller tests. Besides, the
// star marks of a level picked on the evaluation screen.
//
// Here are the flags; the checks are with what they read: the symbol check in
// lineargraph/mdlProTectSymbols.h, the sampling check in datasheet/mdlProTectSampling.h,
// the stars in processmean/mdlProTectStars.h.
#include <cstdint>

namespace mdlProTect {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t SymbolCheckResult = 0;
    int16_t SamplingCheckResult = 0;
    int16_t InputChanged = 0;
    void reset() { *this = State(); }
};
extern State state;

// 1 when the last symbol check found empty boxes, else 0.
extern int16_t& SymbolCheckResult;
// 1 when the last sampling check found a missing sampling number, else 0.
extern int16_t& SamplingCheckResult;
// -1 while box texts are replayed (a graph's undo) or a saved plan has been restored onto
// the planning screens: the multi-level rules then change only box texts and visibility.
// The plan reader sets it, the data screen's back button clears it.
extern int16_t& InputChanged;

} // namespace mdlProTect
