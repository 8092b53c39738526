#include "processmean/gridtext.h"

#include <cmath>
#include <limits>

#include "platform/app.h"
#include "platform/fieldtext.h"
#include "platform/runtime.h"

namespace gridtext {

double Number(const QString& text)
{
    try {
        return pf::Val(text);
    } catch (const pf::RuntimeError&) {
        const double inf = std::numeric_limits<double>::infinity();
        return pf::Trim(text).startsWith(QLatin1Char('-')) ? -inf : inf;
    }
}

double AsShown(double value, int decimals)
{
    if (!std::isfinite(value)) return 0;
    return pf::AsShown(value, decimals);
}

QString ValueText(const std::optional<double>& v) { return v ? pf::CStr(*v) : QString(); }

} // namespace gridtext
