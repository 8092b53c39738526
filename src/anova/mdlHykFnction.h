#pragma once
// The F critical value of the estimates' confidence half-widths.
#include <optional>

namespace mdlHykFnction {
// F(0.05; 1, df), for the confidence half-widths of the estimates.
std::optional<double> FCritical(double df);
} // namespace mdlHykFnction
