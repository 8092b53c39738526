#pragma once
// Runs whose sample count varies: the table is built on one value per run and outer
// level (the run mean, or the class proportions), and the scatter inside the runs is
// taken from the raw data kept here, brought to the scale of the means by the harmonic
// mean of the run sizes.
//
// Layout of one run and outer level in the cube as entered: measured data, columns 1..m
// the values and column m + 1 the run's sample count; two-class counts, column 1 the count
// of the first class and column 2 the sample count; k classes, columns 1..k the class
// counts and column k + 1 the sample count.
#include <cstdint>
#include <optional>

#include "anova/AnovaBuild.h"
#include "datasheet/basDateInput.h"

namespace basMltiR16 {

struct State {
    basDateInput::Cube RawRunData;          // the cube as entered
    basDateInput::Cube RawCumulativeCounts; // classes 1..c of RawRunData added up
    void reset();
};
extern State state;

// The column of the sample count for the data kind: m + 1, 2 or k + 1 (0 below kind 1).
int SampleCountColumn(int16_t dataKind, int32_t repetitionCount);

// Keeps the raw data and reduces `cube` to one value per run and outer level: measured
// data, column 1 the run mean and column 2 = 1, `repetitionCount` = 1; counts and classes,
// every column divided by the sample count (the count column last). Nothing happens unless
// repetitionsVary is 1. A sample count below 1 (the sampling check refuses it before)
// raises pf::RuntimeError and leaves the cube unchanged.
void ReduceRunsToMeans(basDateInput::Cube& cube, int16_t dataKind, int16_t outerFactorDf, int32_t& repetitionCount,
                       int16_t repetitionsVary);
// The same on the data cube and the settings in force.
void ReduceRunsToMeans();
// RawCumulativeCounts(r, run, c) = RawRunData(r, run, 1..c) added up, c = 1..k - 1.
void BuildCumulativeCounts(int16_t dataKind, int16_t outerFactorDf, int16_t repetitionsVary);
void BuildCumulativeCounts();

// ---- Values (read the raw data kept by the reduction) ----
// H = 16 nR / sum of 1 / n over runs and outer levels; empty when the counts are constant.
std::optional<double> BuildRunTotals(const anova::AnovaContext& a);
// The total of column c of the raw data over all runs and outer levels.
double ClassTotal(const anova::AnovaContext& a, int c);
// The number of all samples of k classes; empty for kinds 1 and 2.
std::optional<double> AllClassesTotal(const anova::AnovaContext& a);
// The total degrees of freedom: N - SmF (measured, two classes), (k - 1) N - SmF.
int64_t TotalDfVarying(const anova::AnovaContext& a);
// The within-run variation on the scale of the means. For k classes it runs over the
// classes c = 1 .. k - d of the cube's own basis: the cumulative counts for ordered classes,
// the class counts themselves for unordered ones, each weighted by W(c).
double WithinRunVariation(const anova::AnovaContext& a);

// ---- Rows ----
// St and the within-run error row of a study without split-plot; nothing unless the
// counts vary.
void WriteStAndWithinError(anova::AnovaContext& a);
// The same for a split-plot study.
void WriteStTransferred(anova::AnovaContext& a);

} // namespace basMltiR16
