// Effective degrees of freedom per level and the multi-level column marks.
#include "conditions/basJKD2.h"

#include <cmath>

#include "array/basBnksDeclare.h"
#include "array/basDatIpt2Levels.h"
#include "assignment/graphboxview.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace basJKD2 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& LevelDfClasses = state.LevelDfClasses;
int16_t& PseudoParentRow = state.PseudoParentRow;
int16_t& PseudoParentLevel = state.PseudoParentLevel;

void MarkMultiLevelColumns(const GraphBoxView& graph)
{
    for (int i = 0; i <= 14; ++i) {
        const QString text = graph.Text(i);
        if (text.startsWith(QLatin1Char('4'))) MultiLevelColumnMarks[size_t(i)] = 4;
        else if (text.startsWith(QLatin1Char('8'))) MultiLevelColumnMarks[size_t(i)] = 8;
        else MultiLevelColumnMarks[size_t(i)] = 0;
    }
}

namespace {

void SetLevelDfClasses()
{
    if (basKRBnRui::ClassifiedMode != -1) {
        LevelDfClasses = mdlDeclare::DataKind < 3 ? int16_t(1) : int16_t(mdlDeclare::DataKind - 1);
    } else if (basKRBnRui::IsClassifiedMeasured == -1) {
        LevelDfClasses = int16_t(basKRBnRui::ClassCount - 1);
    } else if (basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1) {
        LevelDfClasses = basKRBnRui::ClassCount;
    }
    // Classified mode without a kind flag leaves the value as it was.
}

// The level a cell holds as its text reads: a whole number as it is (its text would read
// the same), anything else through its text, as a typed level is read.
double LevelOfCell(const pf::Variant& cell)
{
    if (cell.isNumber()) {
        const double x = cell.toNumber();
        if (x == std::trunc(x) && std::fabs(x) < 1e7) return x;
    }
    return pf::Val(cell.toText());
}

} // namespace

float ColumnLevelDf(const basBnksDeclare::AnovaLookup& lookup, const basDateInput::LevelTable& levels,
                    int32_t row, int32_t level)
{
    const int n = basDatIpt2::UsedLevelCountOfRow(lookup, levels, row);
    const int c = basBnksDeclare::ColumnOfAnovaRow(lookup, row);
    // The runs that carry a level: a run without one holds the empty text, or 0 once the
    // table was turned into numbers; neither counts, whatever state the table is in.
    int used = 0;
    for (int r = 0; r <= 15; ++r) {
        const pf::Variant& cell = levels[size_t(r)][size_t(c)];
        // A number reads "0" only when it is 0: no text is made of it (the table is read once
        // a build, and turned into numbers by then, so this runs for every level of every row).
        if (cell.isNumber()) {
            if (cell.toNumber() != 0) ++used;
            continue;
        }
        const QString text = cell.toText();
        if (!text.isEmpty() && text != QLatin1String("0")) ++used;
    }
    const int L = n <= 2 ? 2 : n <= 4 ? 4 : 8;
    const int16_t per = pf::CInt(double(used) / L);
    double d = 0;
    if (n >= 2 && n <= 9) {
        int k = 0;
        for (int r = 0; r <= 15; ++r)
            if (LevelOfCell(levels[size_t(r)][size_t(c)]) == level) ++k;
        if (k != 0 && per != 0) d = float(L / (double(k) / per) - 1);
    }
    SetLevelDfClasses();
    return float(d);
}

bool FindPseudoParent(const pf::FlexGridModel& grid, int32_t row)
{
    const QString p = grid.TextMatrix(row, 9);
    bool found = false;
    for (int i = 2; i <= grid.Rows() - 1; ++i) {
        if (grid.TextMatrix(i, 1) == p.left(1)) {
            PseudoParentRow = int16_t(i);
            found = true;
        }
    }
    const QString digit = p.mid(1, 1);
    if (!pf::IsNumberText(digit))
        throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13);
    PseudoParentLevel = pf::CInt(pf::Val(digit));
    return found;
}

float EffectiveLevelDf(const basBnksDeclare::AnovaLookup& lookup, const basDateInput::LevelTable& levels,
                       int32_t row, int32_t level)
{
    const pf::FlexGridModel& grid = lookup.anovaGrid;
    const QString symbol = grid.TextMatrix(row, 1);
    const QString s = symbol.right(1);
    double result;
    if (grid.TextMatrix(row, 9).size() == 2) {
        // A nested factor: its own value plus that of its parent's level. A parent that
        // no row carries adds nothing (an earlier lookup's row is no parent of this one).
        const bool found = FindPseudoParent(grid, row);
        result = ColumnLevelDf(lookup, levels, row, level);
        if (found) result += ColumnLevelDf(lookup, levels, PseudoParentRow, PseudoParentLevel);
    } else if (s == QLatin1String("2") || s == QLatin1String("3") || s == QLatin1String("4") ||
               s == QLatin1String("7")) {
        result = ColumnLevelDf(lookup, levels, row, level) + 1;
    } else {
        result = ColumnLevelDf(lookup, levels, row, level);
    }
    return float(result);
}

} // namespace basJKD2
