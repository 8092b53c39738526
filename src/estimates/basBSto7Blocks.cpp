// The pieces of a level-table block: the means of two-way, outer-level and outer x pair
// blocks, the class columns and mean rows, the base mean of a pseudo factor, and the
// formatters.
#include <algorithm>

#include "analysis/Analysis.h"
#include "anova/AnovaBuild.h"
#include "anova/basGandS2Pseudo.h"
#include "datasheet/frm5DatIptB.h"
#include "estimates/basBSto7.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"

namespace basBSto7 {


namespace {

const QString kMean = QStringLiteral("平均");

int OuterLevels(const anova::AnovaContext& a) { return int(a.study().outerLevels()); }

} // namespace

void FormatRows(pf::FlexGridModel& grid, int top, int bottom, int first, int last, double scale)
{
    // Callers may ask for more rows or columns than the grid holds, so both ends are cut to its
    // size.
    last = std::min(last, grid.Cols() - 1);
    bottom = std::min(bottom, grid.Rows() - 1);
    for (int c = first; c <= last; ++c)
        for (int r = top; r <= bottom; ++r) {
            const std::optional<double> v = LevelNumberOf(grid, r, c);
            Q_ASSERT(v || grid.cellText(r, c).isEmpty());
            if (!v) continue;
            // The scaled number replaces the stored one, so a second pass with scale 100 would
            // turn 0.25 into 25 and then 2500. Steps that need the proportion itself, such as the
            // class half-widths, have to run before this.
            WriteLevelValue(grid, r, c, scale * *v, LevelForm::Hundredths);
        }
}

void CumulateRow(pf::FlexGridModel& grid, int row, int k, int d)
{
    // With d = 1 the target column is read back and added to, so it must start empty and a row may
    // be cumulated only once. For k = 3 and classes 0.2, 0.3, 0.5 in columns 3 to 5, column 6
    // becomes 0.2 and column 7 becomes 0.5. With d = 0 the second term is the class column itself,
    // which is simply copied.
    for (int c = 1; c <= k - d; ++c)
        for (int e = 1; e <= c; ++e)
            WriteLevelValue(grid, row, k + 2 + c, d * LevelNumber(grid, row, e + 2) + LevelNumber(grid, row, d * k + 2 + c));
}

// ---------------------------------------------------------------- means

void WriteTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB);
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    // A plain study's cell means are the engine's; the special designs' the table's own.
    const std::optional<PlainStudy> plain = a.study().DataKind == 1 ? PlainStudyOf(a) : std::nullopt;
    // Both rows have to be factors of the engine's design; if either is not, the whole block falls
    // back to the table's own sums.
    const analysis::DesignFactor* fa = plain ? plain->factorOfRow(rowA) : nullptr;
    const analysis::DesignFactor* fb = plain ? plain->factorOfRow(rowB) : nullptr;
    // The second factor runs fastest: with two levels each, cells (1,1), (1,2), (2,1), (2,2) take
    // rows start to start + 3 and the mean row is start + 4. The half-width writers count in the
    // same order.
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j)
            WriteLevelValue(grid, start + index++, 1,
                            fa && fb ? analysis::CellMean(plain->responses, *fa, i, *fb, j)
                                     : frm5DatIptB::KxAxBx(a.sums, cA, cB, i, j, 1));
    WriteLevelValue(grid, start + nA * nB, 1, mdlKoteiHei::LevelMean(0, 1, 0));
}

void WriteTwoWayClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), k = a.study().DataKind;
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j) {
            for (int c = 1; c <= k; ++c)
                WriteLevelValue(grid, start + index, c + 2, frm5DatIptB::KxAxBx(a.sums, cA, cB, i, j, c));
            ++index;
        }
}

void WriteOuterLevelMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int r = OuterLevels(a);
    for (int l = 1; l <= r; ++l) WriteLevelValue(grid, start + l - 1, 1, frm5DatIptB::KxRx(a.sums, 1, l));
    WriteLevelValue(grid, start + r, 1, mdlKoteiHei::LevelMean(0, 1, 0));
}

void WriteOuterClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int r = OuterLevels(a), k = a.study().DataKind;
    for (int c = 1; c <= k; ++c)
        for (int l = 1; l <= r; ++l)
            WriteLevelValue(grid, start + l - 1, c + 2, frm5DatIptB::KxRx(a.sums, c, l));
}

void WriteOuterTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), r = OuterLevels(a);
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    // The outer level runs slowest. With two levels for each factor, l = 2, i = 1, j = 2 lands at
    // offset 4 + 0 + 1 = 5.
    int index = 0;
    for (int l = 1; l <= r; ++l)
        for (int i = 1; i <= nA; ++i)
            for (int j = 1; j <= nB; ++j)
                WriteLevelValue(grid, start + index++, 1, frm5DatIptB::KxRxAxBx(a.sums, cA, cB, i, j, 1, l));
    WriteLevelValue(grid, start + r * nA * nB, 1, mdlKoteiHei::LevelMean(0, 1, 0));
}

// ---------------------------------------------------------------- class columns

ClassRange SetClassRange(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    // Under ClassifiedMode -1 the count comes from ClassCount instead of DataKind, and classes are
    // dropped only if IsClassifiedMeasured is -1 as well.
    if (s.ClassifiedMode == -1) return {s.ClassCount, s.IsClassifiedMeasured == -1 ? s.DroppedClassCount : 0};
    return {s.DataKind, s.DroppedClassCount};
}

void AccumulateClassColumns(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    // The end of the block is taken from the grid, so the block must be the last one in it. With
    // start = 10 and four cells, e is 15: rows 10 to 13 are cumulated and the mean row is at
    // offset 4.
    const int e = NextFreeRow(grid);
    for (int row = start; row <= e - 2; ++row)
        for (int c = 1; c <= k - D; ++c)
            for (int s = 1; s <= c; ++s)
                WriteLevelValue(grid, row, k + 2 + c,
                                LevelNumber(grid, row, D * k + 2 + c) + D * LevelNumber(grid, row, s + 2));
    WriteClassMeanRow(a, start, grid, e - 1 - start);
}

void WriteClassMeanRow(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int offset)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    const int m = start + offset;
    auto G = [](int c) { return mdlKoteiHei::LevelMean(0, c, 0); };
    for (int c = 1; c <= k - D; ++c) WriteLevelValue(grid, m, k + 2 + c, G(c));
    WriteLevelValue(grid, m, 3, G(1));
    // Ordered grand means are cumulative, so a class is the difference of neighbours: 0.2, 0.5,
    // 1.0 give 0.2, 0.3, 0.5.
    for (int c = 2; c <= k; ++c) WriteLevelValue(grid, m, c + 2, D == 1 ? G(c) - G(c - 1) : G(c));
}

void WritePseudoFactorBaseMean(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row, int nLevels, int start)
{
    // Overwrites a mean row that is already filled, so callers write the grand mean before this
    // call and format after it.
    const ClassRange range = SetClassRange(a);
    // The parent and its level the row is nested in, as the table's pseudo-factor marks
    // give them (a row of the outer factor's block nested through the parent's own row).
    const QString symbol = a.grid.TextMatrix(row, 1);
    const std::optional<basGandS2::PseudoMark> mark =
        basGandS2::PseudoMarkOf(a.plan, symbol, symbol.startsWith(QLatin1Char('R')));
    if (!mark || mark->parent) return;
    const QString& parent = mark->parentSymbol;
    int parentRow = 0;
    for (int i = 2; i <= a.grid.Rows() - 1; ++i)
        if (a.grid.cellText(i, 1) == parent) parentRow = i;
    if (parentRow == 0) return;  // no parent row: the block keeps its grand mean
    const int col = ColumnOf(a, parentRow), L = mark->level;
    const int m = start + nLevels;
    WriteLevelValue(grid, m, 1, frm5DatIptB::KxSx(a.sums, col, 1, L));
    // Fewer than three classes need only column 1, unless ClassifiedMode is -1.
    if (range.count < 3 && a.study().ClassifiedMode != -1) return;
    const int K = range.count, D = range.dropped;
    for (int c = 1; c <= K; ++c) WriteLevelValue(grid, m, c + 2, frm5DatIptB::KxSx(a.sums, col, c, L));
    for (int c = 1; c <= K - D; ++c) {
        // Summed from the class columns written just above and not from the old cumulative cells,
        // which still hold the grand mean.
        double v = 0;
        if (D == 1)
            for (int x = 3; x <= c + 2; ++x) v += LevelNumber(grid, m, x);
        else
            v = LevelNumber(grid, m, c + 2);
        WriteLevelValue(grid, m, K + 2 + c, v);
    }
}

// ---------------------------------------------------------------- formats

void FormatBlock(int count, int start, pf::FlexGridModel& grid) { FormatRows(grid, start, start + count, 1, 3, 1); }

void FormatBlockPercent(int count, int start, pf::FlexGridModel& grid)
{
    // count leaves out the row "平均", which sits at start + count and is therefore formatted too.
    FormatRows(grid, start, start + count, 1, 3, 100);
}

void FormatClassBlockPercent(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    // For k = 3 and D = 1 the shared column is 8, so columns 3 to 10 are formatted: classes in 3
    // to 5, cumulative classes in 6 and 7, half-widths in 9 and 10. Like AccumulateClassColumns,
    // this needs the block to be the last in the grid.
    FormatRows(grid, start, NextFreeRow(grid) - 1, 3, SharedCol(a) + k - D, 100);
}

} // namespace basBSto7
