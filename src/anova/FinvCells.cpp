#include "anova/FinvCells.h"

#include <cmath>

#include "analysis/Analysis.h"
#include "anova/mdlHykFnction.h"
#include "platform/worksheet.h"
#include "shell/mdlDeclare.h"

namespace {

pf::Worksheet& sheet() { return mdlDeclare::ExcelSheet ? *mdlDeclare::ExcelSheet : pf::theWorksheet(); }

// A degree of freedom as the cell takes it: whole, halves to even; a value no whole
// number can hold stays as it is (the formula then gives its error value).
pf::Variant wholeDf(double df)
{
    if (!std::isfinite(df) || std::fabs(df) > 2e9) return pf::Variant(df);
    return pf::Variant(double(std::nearbyint(df)));
}

std::optional<double> lookup(double df1, double df2, int levelRow)
{
    pf::Worksheet& ws = sheet();
    const pf::Variant d1 = wholeDf(df1), d2 = wholeDf(df2);
    ws.setCell(1, 2, d1);
    ws.setCell(1, 3, d2);
    if (levelRow == 1) {
        ws.setCell(1, 1, pf::Variant(0.01));
        ws.setCell(1, 5, pf::Variant(QStringLiteral("=finv(a1,b1,c1)")));
    } else {
        ws.setCell(2, 1, pf::Variant(0.05));
        ws.setCell(2, 5, pf::Variant(QStringLiteral("=finv(a2,b1,c1)")));
    }
    // Whole degrees of freedom: the engine's point of F for the three numbers the cells hold
    // (the formula's own value); others, which no whole number holds, the formula's error value.
    const bool whole = d1.isNumber() && d2.isNumber() && std::isfinite(df1) && std::isfinite(df2) &&
                       std::fabs(df1) <= 2e9 && std::fabs(df2) <= 2e9;
    if (!whole) return ws.number(levelRow, 5);
    return analysis::UpperPoint(levelRow == 1 ? 0.01 : 0.05, int(d1.toNumber()), int(d2.toNumber()));
}

} // namespace

namespace FinvCells {
std::optional<double> Finv1Percent(double df1, double df2) { return lookup(df1, df2, 1); }
std::optional<double> Finv5Percent(double df1, double df2) { return lookup(df1, df2, 2); }
} // namespace FinvCells

namespace mdlHykFnction {
std::optional<double> FCritical(double df) { return FinvCells::Finv5Percent(1, df); }
} // namespace mdlHykFnction
