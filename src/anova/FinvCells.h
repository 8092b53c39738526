#pragma once
// F critical values through the worksheet's cells: B1 and C1 the degrees of freedom
// (whole numbers, halves to even), A1 = 0.01 with "=finv(a1,b1,c1)" in E1, A2 = 0.05 with
// "=finv(a2,b1,c1)" in E2. Every lookup writes all of its cells; its value is the analysis
// engine's upper point of F for the numbers the cells hold (analysis::UpperPoint).
// A degree of freedom below 1 gives no value (the worksheet's error value): callers then
// leave the ratio, mark or limit empty.
#include <optional>

namespace FinvCells {
std::optional<double> Finv1Percent(double df1, double df2);
std::optional<double> Finv5Percent(double df1, double df2);
} // namespace FinvCells
