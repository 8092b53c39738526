/*
 * Compares the grid's cell texts row by row; a match without a mark does not end the search, so a
 * later marked one still counts.
 */
#include "anova/basSecond16Anova.h"

#include "platform/flexgrid.h"

namespace basSecond16 {

bool IsOuterRowMarked(const pf::FlexGridModel& anova, const QString& symbol, int anovaEndRow)
{
    const QString outer = QLatin1Char('R') + symbol;
    for (int i = 2; i <= anovaEndRow - 1 && i < anova.Rows(); ++i)
        if (anova.cellText(i, 1) == outer && !anova.cellText(i, 6).isEmpty()) return true;
    return false;
}

} // namespace basSecond16
