// The omega transform and its inverse.
#include "processmean/mdlOmega.h"

#include <cmath>

#include "analysis/Classified.h"
#include "processmean/gridtext.h"

namespace mdlOmega {

double OmegaOfPercent(double percent)
{
    double p = percent / 100;
    if (p == 0) p = 0.00000000001;
    if (p == 1) p = 99.9999999999 / 100;
    const double x = 1 / p - 1;
    // A percentage outside 0..100 has no logarithm: its omega value is that of 50 %.
    if (!(x > 0) || !std::isfinite(x)) return 0;
    return analysis::OmegaOf(p);
}

double PercentToOmega(double percent) { return OmegaOfPercent(percent); }

double PercentOfOmega(double omega) { return analysis::ShareOfOmega(omega) * 100; }

double PercentAsShown(double omega) { return gridtext::AsShown(PercentOfOmega(omega), 3); }

} // namespace mdlOmega
