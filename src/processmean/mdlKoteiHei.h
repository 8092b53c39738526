#pragma once
// The process mean: the grand mean and the outer-level means of the data, and the
// combination of the picked level means into the process mean of a level combination.
#include <cstdint>

namespace mdlKoteiHei {

// The data total of outer level p over runs 1..16: measured data, the repetition columns
// 1..n; two-class counts, the count (column 1); three or more classes, cumulative class q.
// p outside the data cube reads 0.
double OuterLevelTotal(int p, int q);

// The mean of the data for the kind of data in force: r = 0 the grand mean (measured data
// as they are, two-class counts the fraction of the counted class, class data the fraction
// of cumulative class q), r = 1 the mean of outer level p (class q); any other r gives 0.
// A divisor of 0 (no data per run, no counted data, no outer levels) gives 0.
double LevelMean(int p, int q, int r);

} // namespace mdlKoteiHei
