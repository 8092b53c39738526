#pragma once
// The omega transform: a percentage as the logit in decibels, Ω = 10 log10(p / (1 - p)),
// on which fractions add up, and its inverse: the engine's (analysis::OmegaOf,
// ShareOfOmega) on percentages, with the rule for 0 %, 100 % and beyond below.
#include <QString>

namespace mdlOmega {

// Ω of a percentage. 0 % and 100 % are taken as 1e-11 and 0.999999999999 (about -110.0
// and 119.9996 dB); a percentage outside 0..100 gives 0. The percentages it takes (a
// process mean's terms, the field values typed, the means shown) are numbers of at most 15
// significant digits, each the number its text reads as.
double PercentToOmega(double percent);
// The same of the number itself (the array road's percentages, unrounded).
double OmegaOfPercent(double percent);

// The percentage 100 / (1 + 10^(-Ω/10)) of an omega value, unrounded.
double PercentOfOmega(double omega);
// The same percentage rounded to the thousandths as "#0.000" shows it (its 15
// significant digits, then half away from zero), without a text: what a process mean on
// the omega scale and the field estimate of classified shares take, as the percentage the
// inverse transform shows.
double PercentAsShown(double omega);

} // namespace mdlOmega
