#pragma once
// The computing methods of the data-input screen: totals over the data cube, class
// weights, the correction term, degrees of freedom, the outer factor's variations, the
// variation of a factor and of a column over the runs of an interaction pair, and the
// two-way tables of interactions. Each call recomputes from the cubes, the level table
// and the settings of its context; nothing is cached.
//
// Degrees of freedom, data counts and products of them are kept wide (the original kept
// them in 16 bits). A divisor of 0 met on the data raises pf::RuntimeError naming the
// cause, for the analysis build to show and stop. In the classified-data mode the sums
// read the class values of the context (cumClassData) and the outer factor's variations
// are those of the classified analysis (basKRBnRui).
#include <cstdint>
#include <optional>

#include "array/basBnksDeclare.h"
#include "datasheet/basDateInput.h"

namespace frm5DBfSums {

using basDateInput::Stat;
using basDateInput::SumsContext;
// Degrees of freedom: a whole number, or empty.
using Df = std::optional<int64_t>;

// ---- Totals ----
// T(C): data column C over every run and outer level.
double SGokei(const SumsContext& ctx, int C);
// Tc: cumulative class C over every run and outer level.
double CumulativeClassTotal(const SumsContext& ctx, int C);
// T: all k classes (the top class included); empty below 3 classes.
Stat AllGokei(const SumsContext& ctx);
// Measured: the repetition columns; two-class counts: the count; empty for classes.
Stat AllGokeiT(const SumsContext& ctx);
// Every value of the data columns of the kind.
double DateGokei(const SumsContext& ctx);

// ---- Weights, correction term, degrees of freedom ----
// W(C) = T^2 / ((T - Tc) Tc), 1 / (p (1 - p)) with p = Tc / T. Classified: N^2 / ((N - Tc)
// Tc) with N = 1600 nR nS for classified measured values (100 per sample), 16 nR / Tc for
// the multi kinds.
double W(const SumsContext& ctx, int C);
// The variation of the general mean, the "(m)" row.
Stat Sm_A(const SumsContext& ctx);
// The class factor g: 1 (measured, two-class counts), k - 1 (k classes); empty below kind 1.
Df SmF_A(const SumsContext& ctx);
// (S - 1) g.
Df SxF_A(const SumsContext& ctx, int64_t S);
// The total degrees of freedom: 16 g' f nR - g.
int64_t StF_A(const SumsContext& ctx);

// ---- Outer factor R (all empty without R) ----
Stat OuterVariation(const SumsContext& ctx);
Df OuterDf(const SumsContext& ctx, int64_t L);
// R x the factor on column col with S levels; empty for S of 0 or 1.
Stat OuterByColumnVariation(const SumsContext& ctx, int col, int S);
Df OuterByColumnDf(const SumsContext& ctx, int64_t S, int64_t L);
// The same over the runs listed in basGandS2::RunList(1..Lx).
Stat PairOuterVariation(const SumsContext& ctx, int col, int Lx);
Stat PairOuterByColumnVariation(const SumsContext& ctx, int col, int S, int Lx);

// ---- Factors ----
// The between-level variation of column col (levels 1..S) over all 16 runs, less the
// correction term of the runs where the column holds a level; empty for S of 0 or 1.
Stat Sx_A(const SumsContext& ctx, int col, int S);
// The same over the runs listed in basGandS2::RunList(1..Lx).
Stat Sx_Aab(const SumsContext& ctx, int col, int S, int Lx);

// ---- Interactions ----
// A x B of columns colA and colB over the runs where both hold a level (fills the run
// list); the level counts are the used levels of the factors' rows. Empty when either
// column is not found (-1) or uses fewer than two levels.
Stat PairTableVariation(const SumsContext& ctx, const basBnksDeclare::AnovaLookup& lookup, int colA, int colB);
// R x A x B; empty without R or when a column is not found.
Stat PairTableVariationR(const SumsContext& ctx, const basBnksDeclare::AnovaLookup& lookup, int colA, int colB);

} // namespace frm5DBfSums
