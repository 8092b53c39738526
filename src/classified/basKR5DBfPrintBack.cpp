// The back data of a classified study: which table an ANOVA row asks for.
#include "anova/AnovaBuild.h"
#include "anova/AnovaConstruction.h"
#include "anova/basBSto7Lookups.h"
#include "classified/basKR5DBfPrintBack.h"
#include "classified/basKR6to7Back.h"
#include "classified/basKRBnRui.h"
#include "platform/flexgrid.h"

namespace basKR5DBfPrint {

namespace {

QString Symbol(const anova::AnovaContext& a, int row)
{
    return row > 0 && row < a.grid.Rows() ? a.grid.TextMatrix(row, 1) : QString();
}

// 3 for the component rows of a 3-level factor (ending 2 or 3), 7 for a 7-level one (4 or
// 7), else 0.
int MultiLevels(const QString& symbol)
{
    const QChar last = symbol.isEmpty() ? QChar() : symbol.back();
    if (last == QLatin1Char('2') || last == QLatin1Char('3')) return 3;
    if (last == QLatin1Char('4') || last == QLatin1Char('7')) return 7;
    return 0;
}

} // namespace

void RebuildBackTables(const anova::AnovaContext& a, pf::FlexGridModel& back, int row)
{
    if (row > basBSto7::FactorRowsEnd(a)) return;
    const QString sym = Symbol(a, row);
    if (sym.isEmpty() || sym.startsWith(QLatin1Char('R'))) return;
    if (sym.size() == 1) {
        basKR6to7Back::MainEffectTable(a, back, row);
    } else if (sym.size() == 2) {
        int rowA = 0, rowB = 0;
        if (basBSto7::InteractionRows(a, row, rowA, rowB)) basKR6to7Back::InteractionTable(a, back, rowA, rowB);
    } else if (sym.size() == 3) {
        const int L = MultiLevels(sym);
        if (L == 3) basKR6to7Back::ThreeLevelTable(a, back, row);
        else if (L == 7) basKR6to7Back::SevenLevelTable(a, back, row);
    }
}

void RebuildBackTablesWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& back, int row)
{
    const QString sym = Symbol(a, row);
    if (sym.size() == 2) {
        basKR6to7Back::OuterByFactorTable(a, back, row);
    } else if (sym.size() == 4) {
        const int L = MultiLevels(sym);
        if (L == 3) basKR6to7Back::ThreeLevelTableWithOuter(a, back, row);
        else if (L == 7) basKR6to7Back::SevenLevelTableWithOuter(a, back, row);
    }
}

} // namespace basKR5DBfPrint
