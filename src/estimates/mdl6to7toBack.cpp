// The back-data tables: level values of single ANOVA rows in the viewer's grid.
#include "estimates/mdl6to7toBack.h"

#include "anova/AnovaBuild.h"
#include "anova/AnovaConstruction.h"
#include "anova/mdlITensha.h"
#include "classified/basKR5DBfPrintBack.h"
#include "classified/basKRBnRui.h"
#include "datasheet/frm5DatIptB.h"
#include "estimates/basBSto7.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"

namespace mdl6to7toBack {

namespace {

const QString kMean = QStringLiteral("平均");

int Kind(const anova::AnovaContext& a) { return a.study().DataKind; }
int Dropped(const anova::AnovaContext& a) { return a.study().DroppedClassCount; }
double Scale(const anova::AnovaContext& a) { return Kind(a) == 1 ? 1 : 100; }
int LastColumn(const anova::AnovaContext& a, const pf::FlexGridModel& grid) { return Kind(a) < 3 ? 3 : grid.Cols() - 1; }
// A row outside the ANOVA grid gives an empty symbol; the callers choose a table by the symbol's
// length, so such a row leads to none.
QString Symbol(const anova::AnovaContext& a, int row)
{
    return row >= 0 && row < a.grid.Rows() ? a.grid.TextMatrix(row, 1) : QString();
}

// The values of one level row: column 1, or the classes and their second group.
template <typename Value>
void WriteValues(const anova::AnovaContext& a, pf::FlexGridModel& grid, int r, Value value)
{
    const int k = Kind(a);
    // Below three classes the callback is asked for index 1 only, which is why callers may prepare
    // a single value per level.
    if (k < 3) {
        basBSto7::WriteLevelValue(grid, r, 1, value(1));
        return;
    }
    // Class c goes to column c + 2, so three classes fill columns 3 to 5. The row is cumulated
    // only after all its classes are written, and before the percent formatting.
    for (int c = 1; c <= k; ++c) basBSto7::WriteLevelValue(grid, r, c + 2, value(c));
    basBSto7::CumulateRow(grid, r, k, Dropped(a));
}

// A 3- or 7-level factor: the suffixes of its component rows by the size.
struct Components {
    int levels = 0;
    QString first, second;
};
// Only the last character is looked at, so "A12", "A13" and "RA13" all give 3 levels with both
// suffixes; the callers must have checked the length. Any other ending, or an empty symbol, gives
// levels 0, which callers take as no table.
Components ComponentsOf(const QString& symbol)
{
    const QChar last = symbol.isEmpty() ? QChar() : symbol.back();
    if (last == QLatin1Char('2') || last == QLatin1Char('3')) return {3, QStringLiteral("12"), QStringLiteral("13")};
    if (last == QLatin1Char('4') || last == QLatin1Char('7')) return {7, QStringLiteral("14"), QStringLiteral("17")};
    return {};
}

// Rows of the factor block for the data kind `kind` (1, 2, or 3 for three or more).
void FactorBlockTables(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row, int kind)
{
    const int k = Kind(a);
    // Lets just one of the three kinds through for a study: kind 3 stands for every count from
    // three up, kinds 1 and 2 must match exactly.
    if ((kind == 3 && k < 3) || (kind < 3 && k != kind)) return;
    if (row > basBSto7::FactorRowsEnd(a)) return;
    const QString s = Symbol(a, row);
    // An outer row such as "RA" has two characters and would otherwise be taken for an
    // interaction; BackTablesOuter handles it.
    if (s.startsWith(QLatin1Char('R'))) return;
    if (s.size() == 1) {
        MainEffectTable(a, grid, row);
    } else if (s.size() == 2) {
        int rowA = 0, rowB = 0;
        if (!basBSto7::InteractionRows(a, row, rowA, rowB)) return;  // no such pair: nothing
        if (kind == 1) InteractionTableMeasured(a, grid, rowA, rowB);
        else if (kind == 2) InteractionTableTwoClass(a, grid, rowA, rowB);
        else InteractionTableMultiClass(a, grid, rowA, rowB);
    } else if (s.size() == 3) {
        ThreeLevelTable(a, grid, row);
    }
}

} // namespace

int NextFreeBackRow(const pf::FlexGridModel& grid) { return basBSto7::NextFreeRow(grid); }

void BuildBackData(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    if (a.study().ClassifiedMode == -1) {
        basKR5DBfPrint::RebuildBackTables(a, grid, row);
        basKR5DBfPrint::RebuildBackTablesWithOuter(a, grid, row);
        return;
    }
    // Each of these calls tests the data kind or the row itself and returns without writing when
    // the row is not its own, so no choice is made here. At most one of the first three writes.
    BackTablesMeasured(a, grid, row);
    BackTablesTwoClass(a, grid, row);
    BackTablesMultiClass(a, grid, row);
    BackTablesOuter(a, grid, row);
}

void BackTablesMeasured(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    FactorBlockTables(a, grid, row, 1);
}

void BackTablesTwoClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    FactorBlockTables(a, grid, row, 2);
}

void BackTablesMultiClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    FactorBlockTables(a, grid, row, 3);
}

void MainEffectTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    const int n = basBSto7::UsedLevels(a, row);
    // The start row is taken once, before labels fill the grid, since every later row is counted
    // from it. With r0 = 5 and two levels, rows 5 and 6 hold the levels and row 7 the mean label.
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + n);
    const QString s = Symbol(a, row);
    const int col = basBSto7::ColumnOf(a, row);
    for (int j = 1; j <= n; ++j) grid.setTextMatrix(r0 + j - 1, 0, s + QString::number(j));
    grid.setTextMatrix(r0 + n, 0, kMean);
    const std::vector<std::optional<double>> means = basBSto7::LevelMeansOf(a, row, n);
    // The measured mean, the two-class value and class 1 all come from LevelMeansOf; only classes
    // 2 and up are read from the sums. KxSx takes the class before the level.
    for (int j = 1; j <= n; ++j)
        WriteValues(a, grid, r0 + j - 1,
                    [&](int c) { return c == 1 ? means[size_t(j - 1)] : frm5DatIptB::KxSx(a.sums, col, c, j); });
    basBSto7::FormatRows(grid, r0, r0 + n, 1, LastColumn(a, grid), Scale(a));
}

void InteractionTableMeasured(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB)
{
    // One row per pair of levels: two factors of 2 levels each give 4 rows from r0.
    const int cells = basBSto7::UsedLevels(a, rowA) * basBSto7::UsedLevels(a, rowB);
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + cells);
    basBSto7::WriteTwoWayLabels(a, r0, grid, rowA, rowB);
    basBSto7::WriteTwoWayMeans(a, r0, grid, rowA, rowB);
    basBSto7::FormatBlock(cells, r0, grid);
}

void InteractionTableTwoClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int cells = basBSto7::UsedLevels(a, rowA) * basBSto7::UsedLevels(a, rowB);
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + cells);
    basBSto7::WriteTwoWayLabels(a, r0, grid, rowA, rowB);
    basBSto7::WriteTwoWayMeans(a, r0, grid, rowA, rowB);
    // The means are the same as in the measured table; only this percent formatting differs.
    basBSto7::FormatBlockPercent(cells, r0, grid);
}

void InteractionTableMultiClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int cells = basBSto7::UsedLevels(a, rowA) * basBSto7::UsedLevels(a, rowB);
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + cells);
    basBSto7::WriteTwoWayLabels(a, r0, grid, rowA, rowB);
    basBSto7::WriteTwoWayClassMeans(a, r0, grid, rowA, rowB);
    // Accumulation needs the class means already in place and works on them unscaled, so it stands
    // between writing and formatting.
    basBSto7::AccumulateClassColumns(a, r0, grid);
    basBSto7::FormatClassBlockPercent(a, r0, grid);
}

void ThreeLevelTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    const QString s = Symbol(a, row);
    const Components m = ComponentsOf(s);
    if (m.levels == 0) return;
    const QChar X = s.at(0);
    // The factor's own block (X followed by one of its levels alone) is written once; a
    // table of X with another factor (X1B1) is no reason to refuse it.
    for (int r = 2; r < grid.Rows(); ++r) {
        // Both component rows lead to the same table, so asking for A12 and then A13 must not
        // append it twice. For a 3-level factor A the labels "A1" to "A3" count as its block.
        const QString& label = grid.cellText(r, 0);
        if (label.size() == 2 && label.at(0) == X && label.at(1) >= QLatin1Char('1') &&
            label.at(1).unicode() <= '0' + m.levels)
            return;
    }
    const int end = basBSto7::FactorRowsEnd(a) - 1;
    // Whichever component row was asked for, both are looked up, because the level values need the
    // columns of the two together. The search stays within the factor rows.
    const int p = basBSto7::LastRowOf(a, QString(X) + m.first, 2, end);
    const int q = basBSto7::LastRowOf(a, QString(X) + m.second, 2, end);
    if (p == 0 || q == 0) return;  // no such source: nothing
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + m.levels);
    // y is indexed from 1 by class and by level, element 0 staying unused; 8 places per class hold
    // up to 7 levels. The final 0 passed to CombinedLevels stands where ThreeLevelTableWithOuter
    // passes its outer level.
    const int k = Kind(a), classes = k < 3 ? 1 : k;
    std::vector<std::array<double, 8>> y(size_t(classes) + 1);
    for (int c = 1; c <= classes; ++c)
        y[size_t(c)] = basBSto7::CombinedLevels(a, basBSto7::ColumnOf(a, p), basBSto7::ColumnOf(a, q), m.levels, c, 0);
    for (int t = 1; t <= m.levels; ++t) grid.setTextMatrix(r0 + t - 1, 0, QString(X) + QString::number(t));
    grid.setTextMatrix(r0 + m.levels, 0, kMean);
    for (int t = 1; t <= m.levels; ++t)
        WriteValues(a, grid, r0 + t - 1, [&](int c) { return std::optional<double>(y[size_t(c)][size_t(t)]); });
    basBSto7::FormatRows(grid, r0, r0 + m.levels, 1, LastColumn(a, grid), Scale(a));
}

void BackTablesOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    const QString s = Symbol(a, row);
    // Length alone does not tell "RA" from an interaction "AB"; the row test at the start of
    // OuterByFactorTable keeps out rows above the end of the factor rows.
    if (s.size() == 2) OuterByFactorTable(a, grid, row);
    else if (s.size() == 4) ThreeLevelTableWithOuter(a, grid, row);
}

void OuterByFactorTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    if (row < basBSto7::FactorRowsEnd(a)) return;
    // f is the row of the factor itself, and its symbol, levels and column are used from here on,
    // not those of the outer row.
    const int f = basBSto7::SplitRowLabel(a, row);
    if (f == 0) return;  // no factor row behind it: nothing
    const QString X = Symbol(a, f);
    const int n = basBSto7::UsedLevels(a, f), nR = int(a.study().outerLevels());
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + n * nR);
    const int col = basBSto7::ColumnOf(a, f);
    // Factor levels run inside each outer level: with n = 2, R2 with level 1 lands on r0 + 2.
    for (int r = 1; r <= nR; ++r)
        for (int l = 1; l <= n; ++l)
            grid.setTextMatrix(r0 + n * (r - 1) + (l - 1), 0,
                               QStringLiteral("R") + QString::number(r) + X + QString::number(l));
    grid.setTextMatrix(r0 + n * nR, 0, kMean);
    // The rows must be counted as in the label loop above. KxRxSx takes factor level, outer level,
    // then class, unlike KxSx, where the class comes first.
    for (int r = 1; r <= nR; ++r)
        for (int l = 1; l <= n; ++l)
            WriteValues(a, grid, r0 + n * (r - 1) + (l - 1),
                        [&](int c) { return frm5DatIptB::KxRxSx(a.sums, col, l, r, c); });
    basBSto7::FormatRows(grid, r0, r0 + n * nR, 1, LastColumn(a, grid), Scale(a));
}

void ThreeLevelTableWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row)
{
    if (a.study().OuterFactorDf < 1 || row < basBSto7::FactorRowsEnd(a)) return;
    const QString s = Symbol(a, row);
    const Components m = ComponentsOf(s);
    if (m.levels == 0) return;
    const QString Y = s.left(2);
    // The search bounds come from mdlITensha's shared state, not from the context, so that state
    // must belong to the same ANOVA table as a.
    const int first = int(int16_t(mdlITensha::state.LastTranscribedRow));
    const int last = mdlITensha::state.OuterBlockEndRow - 4;
    // For "RA13" the rows of RA12 and RA13 are found first, then turned into the factor rows
    // behind them, whose columns carry the levels.
    const int p = basBSto7::SplitRowLabel(a, basBSto7::LastRowOf(a, Y + m.first, first, last));
    const int q = basBSto7::SplitRowLabel(a, basBSto7::LastRowOf(a, Y + m.second, first, last));
    if (p == 0 || q == 0) return;  // no such source: nothing
    const int nR = int(a.study().outerLevels()), L = m.levels;
    // There is no look for an earlier copy here: a second request appends the table again, and
    // readers take the last row of a label.
    const int r0 = NextFreeBackRow(grid);
    basBSto7::GrowRows(grid, r0 + L * nR);
    const QString X = Y.mid(1, 1);
    const int k = Kind(a), classes = k < 3 ? 1 : k;
    for (int r = 1; r <= nR; ++r) {
        // The values are worked out afresh for each outer level r. With L = 3, R2 starts at r0 +
        // 3.
        std::vector<std::array<double, 8>> y(size_t(classes) + 1);
        for (int c = 1; c <= classes; ++c)
            y[size_t(c)] = basBSto7::CombinedLevels(a, basBSto7::ColumnOf(a, p), basBSto7::ColumnOf(a, q), L, c, r);
        for (int t = 1; t <= L; ++t) {
            const int at = r0 + L * (r - 1) + (t - 1);
            grid.setTextMatrix(at, 0, QStringLiteral("R") + QString::number(r) + X + QString::number(t));
            WriteValues(a, grid, at, [&](int c) { return std::optional<double>(y[size_t(c)][size_t(t)]); });
        }
    }
    grid.setTextMatrix(r0 + L * nR, 0, kMean);
    basBSto7::FormatRows(grid, r0, r0 + L * nR, 1, LastColumn(a, grid), Scale(a));
}

} // namespace mdl6to7toBack

namespace basKR5DBfPrint {

void BuildBackTablesOfRow(pf::FlexGridModel& anovaGrid, const AnovaConstruction::Inputs& in, pf::FlexGridModel& back,
                          int row)
{
    // The class sums are taken anew on every call and serve only this one row's tables.
    basDateInput::SumsContext sums = basKRBnRui::ClassSums(in);
    const anova::AnovaContext a{anovaGrid, sums, in.plan};
    mdl6to7toBack::BuildBackData(a, back, row);
}

} // namespace basKR5DBfPrint
