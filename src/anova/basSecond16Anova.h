#pragma once
// The pseudo-factor steps' look-up over the ANOVA table (part of basSecond16, whose steps
// are in src/estimates/basSecond16.h): whether a parent's outer-crossed row is marked.
#include <QString>

namespace pf {
class FlexGridModel;
}

namespace basSecond16 {

// True when an ANOVA row 2 .. anovaEndRow - 1 has the symbol "R" & symbol and a
// significance mark (column 6).
bool IsOuterRowMarked(const pf::FlexGridModel& anova, const QString& symbol, int anovaEndRow);

} // namespace basSecond16
