// The pieces of a level-table block: the row bounds, the next free row, the labels and
// means of two-way, outer-level and outer x pair blocks, the class columns and mean rows,
// the base mean of a pseudo factor, and the formatters.
#include <algorithm>

#include "anova/AnovaBuild.h"
#include "array/basBnksDeclare.h"
#include "datasheet/basDatIpt2.h"
#include "assignment/mdlKogo.h"
#include "datasheet/frm5DatIptB.h"
#include "estimates/basBSto7.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlKoteiHei.h"

namespace basBSto7 {

using gridtext::ValueText;

namespace {

const QString kMean = QStringLiteral("平均");
const QString kFormat = QStringLiteral("###0.00");

int OuterLevels(const anova::AnovaContext& a) { return int(a.study().outerLevels()); }

} // namespace

void FormatRows(pf::FlexGridModel& grid, int top, int bottom, int first, int last, double scale)
{
    last = std::min(last, grid.Cols() - 1);
    bottom = std::min(bottom, grid.Rows() - 1);
    for (int c = first; c <= last; ++c)
        for (int r = top; r <= bottom; ++r) {
            const QString& text = grid.cellText(r, c);
            if (text.isEmpty()) continue;
            grid.setTextMatrix(r, c, pf::Format(scale * pf::Val(text), kFormat));
        }
}

void CumulateRow(pf::FlexGridModel& grid, int row, int k, int d)
{
    for (int c = 1; c <= k - d; ++c)
        for (int e = 1; e <= c; ++e)
            grid.setTextMatrix(row, k + 2 + c,
                               pf::CStr(d * CellValue(grid, row, e + 2) + CellValue(grid, row, d * k + 2 + c)));
}

void GrowRows(pf::FlexGridModel& grid, int lastRow)
{
    const int old = grid.Rows();
    if (old > lastRow) return;
    const int height = old > grid.FixedRows() ? grid.RowHeight(old - 1) : -1;
    grid.setRows(lastRow + 1);
    for (int r = old; r <= lastRow; ++r) grid.setRowHeight(r, height);
}

std::array<double, 8> CombinedLevels(const anova::AnovaContext& a, int col1, int col2, int L, int c, int q)
{
    auto mean = [&](int col, int level) {
        return basDateInput::value0(q == 0 ? frm5DatIptB::KxSx(a.sums, col, c, level)
                                           : frm5DatIptB::KxRxSx(a.sums, col, level, q, c));
    };
    const int firstLevels = (L + 1) / 2;
    const double m1 = mean(col1, 1), m2 = mean(col2, 1);
    const double b = (m1 + m2) / 2;
    std::array<double, 8> v{};
    v[1] = b;
    for (int j = 2; j <= firstLevels; ++j) v[size_t(j)] = mean(col1, j) + (b - m1);
    for (int j = firstLevels + 1; j <= L; ++j) v[size_t(j)] = mean(col2, j) + (b - m2);
    return v;
}

// ---------------------------------------------------------------- cells and look-ups

double CellValue(const pf::FlexGridModel& grid, int row, int col) { return pf::Val(grid.cellText(row, col)); }

int ColumnOf(const anova::AnovaContext& a, int row) { return basBnksDeclare::ColumnOfAnovaRow(a.lookup(), row); }

QString ColumnSymbol(const anova::AnovaContext& a, int row) { return a.plan.arraySymbols[size_t(ColumnOf(a, row))]; }

int UsedLevels(const anova::AnovaContext& a, int row)
{
    return basDatIpt2::UsedLevelCountOfRow(a.lookup(), a.sums, row);
}

int LargestLevel(const anova::AnovaContext& a, int row)
{
    return int(basDateInput::value0(basDatIpt2::LevelCountOfRow(a.lookup(), a.sums, row)));
}

int SharedCol(const anova::AnovaContext& a) { return 2 * a.study().DataKind + 3 - a.study().DroppedClassCount; }

bool InteractionRows(const anova::AnovaContext& a, int row, int& rowA, int& rowB)
{
    const basBnksDeclare::AnovaLookup lookup = a.lookup();
    mdlKogo::FindInteractionColumns(lookup, row);
    if (mdlKogo::InteractionColumnA < 0 || mdlKogo::InteractionColumnB < 0) return false;
    rowA = basBnksDeclare::AnovaRowOfColumn(lookup, mdlKogo::InteractionColumnA);
    rowB = basBnksDeclare::AnovaRowOfColumn(lookup, mdlKogo::InteractionColumnB);
    return rowA > 0 && rowB > 0;
}

// ---------------------------------------------------------------- rows

int SplitRowLabel(const anova::AnovaContext& a, int row)
{
    const pf::FlexGridModel& g = a.grid;
    if (row < 0 || row >= g.Rows()) return 0;
    const QString s = g.TextMatrix(row, 1);
    // "R" itself stands behind no factor row (an unused row has no symbol either).
    if (s.size() < 2) return 0;
    const QStringView rest = QStringView(s).mid(1);
    int found = 0;
    const int end = std::min(FactorRowsEnd(a), g.Rows());
    for (int i = 2; i <= end - 1; ++i)
        if (g.cellText(i, 1) == rest) found = i;
    return found;
}

int NextFreeRow(const pf::FlexGridModel& grid)
{
    int n = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        if (!grid.cellText(r, 0).isEmpty()) ++n;
    return n + 1;
}

void ReserveRows(const LevelTables& t, int lastRow)
{
    const int last = std::max({t.grid.Rows(), t.marks.Rows(), lastRow + 1}) - 1;
    GrowRows(t.grid, last);
    GrowRows(t.marks, last);
}

// ---------------------------------------------------------------- labels

void WriteTwoWayLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB);
    const QString A = ColumnSymbol(a, rowA), B = ColumnSymbol(a, rowB);
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j)
            grid.setTextMatrix(start + (i - 1) * nB + (j - 1), 0, A + QString::number(i) + B + QString::number(j));
    grid.setTextMatrix(start + nA * nB, 0, kMean);
}

void WriteOuterTwoWayLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), r = OuterLevels(a);
    const QString A = ColumnSymbol(a, rowA), B = ColumnSymbol(a, rowB);
    for (int l = 1; l <= r; ++l)
        for (int i = 1; i <= nA; ++i)
            for (int j = 1; j <= nB; ++j)
                grid.setTextMatrix(start + (l - 1) * nA * nB + (i - 1) * nB + (j - 1), 0,
                                   QStringLiteral("R") + QString::number(l) + A + QString::number(i) + B +
                                       QString::number(j));
    grid.setTextMatrix(start + r * nA * nB, 0, kMean);
}

void WriteOuterLevelLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int r = OuterLevels(a);
    for (int l = 1; l <= r; ++l) grid.setTextMatrix(start + l - 1, 0, QStringLiteral("R") + QString::number(l));
    grid.setTextMatrix(start + r, 0, kMean);
}

// ---------------------------------------------------------------- means

void WriteTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB);
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j)
            grid.setTextMatrix(start + index++, 1, ValueText(frm5DatIptB::KxAxBx(a.sums, cA, cB, i, j, 1)));
    grid.setTextMatrix(start + nA * nB, 1, pf::CStr(mdlKoteiHei::LevelMean(0, 1, 0)));
}

void WriteTwoWayClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), k = a.study().DataKind;
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j) {
            for (int c = 1; c <= k; ++c)
                grid.setTextMatrix(start + index, c + 2, ValueText(frm5DatIptB::KxAxBx(a.sums, cA, cB, i, j, c)));
            ++index;
        }
}

void WriteOuterLevelMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int r = OuterLevels(a);
    for (int l = 1; l <= r; ++l) grid.setTextMatrix(start + l - 1, 1, ValueText(frm5DatIptB::KxRx(a.sums, 1, l)));
    grid.setTextMatrix(start + r, 1, pf::CStr(mdlKoteiHei::LevelMean(0, 1, 0)));
}

void WriteOuterClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int r = OuterLevels(a), k = a.study().DataKind;
    for (int c = 1; c <= k; ++c)
        for (int l = 1; l <= r; ++l)
            grid.setTextMatrix(start + l - 1, c + 2, ValueText(frm5DatIptB::KxRx(a.sums, c, l)));
}

void WriteOuterTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), r = OuterLevels(a);
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    int index = 0;
    for (int l = 1; l <= r; ++l)
        for (int i = 1; i <= nA; ++i)
            for (int j = 1; j <= nB; ++j)
                grid.setTextMatrix(start + index++, 1, ValueText(frm5DatIptB::KxRxAxBx(a.sums, cA, cB, i, j, 1, l)));
    grid.setTextMatrix(start + r * nA * nB, 1, pf::CStr(mdlKoteiHei::LevelMean(0, 1, 0)));
}

// ---------------------------------------------------------------- class columns

ClassRange SetClassRange(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    if (s.ClassifiedMode == -1) return {s.ClassCount, s.IsClassifiedMeasured == -1 ? s.DroppedClassCount : 0};
    return {s.DataKind, s.DroppedClassCount};
}

void AccumulateClassColumns(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    const int e = NextFreeRow(grid);
    for (int row = start; row <= e - 2; ++row)
        for (int c = 1; c <= k - D; ++c)
            for (int s = 1; s <= c; ++s)
                grid.setTextMatrix(row, k + 2 + c,
                                   pf::CStr(CellValue(grid, row, D * k + 2 + c) + D * CellValue(grid, row, s + 2)));
    WriteClassMeanRow(a, start, grid, e - 1 - start);
}

void WriteClassMeanRow(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int offset)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    const int m = start + offset;
    auto G = [](int c) { return mdlKoteiHei::LevelMean(0, c, 0); };
    for (int c = 1; c <= k - D; ++c) grid.setTextMatrix(m, k + 2 + c, pf::CStr(G(c)));
    grid.setTextMatrix(m, 3, pf::CStr(G(1)));
    for (int c = 2; c <= k; ++c) grid.setTextMatrix(m, c + 2, pf::CStr(D == 1 ? G(c) - G(c - 1) : G(c)));
}

void WritePseudoFactorBaseMean(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row, int nLevels, int start)
{
    const ClassRange range = SetClassRange(a);
    const QString s = a.grid.TextMatrix(row, 9);
    QString parent;
    double level = 0;
    if (s.size() == 2) {
        parent = s.left(1);
        level = pf::Val(s.mid(1, 1));
    } else if (s.size() == 3) {
        parent = s.mid(1, 1);
        level = pf::Val(s.mid(2, 1));
    } else {
        return;
    }
    int parentRow = 0;
    for (int i = 2; i <= a.grid.Rows() - 1; ++i)
        if (a.grid.cellText(i, 1) == parent) parentRow = i;
    if (parentRow == 0) return;  // no parent row: the block keeps its grand mean
    const int col = ColumnOf(a, parentRow), L = int(level);
    const int m = start + nLevels;
    grid.setTextMatrix(m, 1, ValueText(frm5DatIptB::KxSx(a.sums, col, 1, L)));
    if (range.count < 3 && a.study().ClassifiedMode != -1) return;
    const int K = range.count, D = range.dropped;
    for (int c = 1; c <= K; ++c) grid.setTextMatrix(m, c + 2, ValueText(frm5DatIptB::KxSx(a.sums, col, c, L)));
    for (int c = 1; c <= K - D; ++c) {
        grid.setTextMatrix(m, K + 2 + c, QString());
        double v = 0;
        if (D == 1)
            for (int x = 3; x <= c + 2; ++x) v += CellValue(grid, m, x);
        else
            v = CellValue(grid, m, c + 2);
        grid.setTextMatrix(m, K + 2 + c, pf::CStr(v));
    }
}

// ---------------------------------------------------------------- formats

void FormatBlock(int count, int start, pf::FlexGridModel& grid) { FormatRows(grid, start, start + count, 1, 3, 1); }

void FormatBlockPercent(int count, int start, pf::FlexGridModel& grid)
{
    FormatRows(grid, start, start + count, 1, 3, 100);
}

void FormatClassBlockPercent(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount;
    FormatRows(grid, start, NextFreeRow(grid) - 1, 3, SharedCol(a) + k - D, 100);
}

} // namespace basBSto7
