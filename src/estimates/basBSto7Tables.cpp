// Whole blocks of the level grid: the two-way tables of interactions, the main effects,
// the 3- and 7-level factors and the levels of the outer factor; and the six drivers
// that walk the marked rows of the ANOVA table and append a block for each.
#include <array>
#include <vector>

#include "anova/AnovaBuild.h"
#include "anova/AnovaConstruction.h"
#include "anova/mdlFnctn.h"
#include "anova/mdlITensha.h"
#include "array/basCyk16.h"
#include "datasheet/frm5DatIptB.h"
#include "estimates/basBSto7.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"

namespace basBSto7 {

namespace {

const QString kMean = QStringLiteral("平均");

int Kind(const LevelTables& t) { return t.a.study().DataKind; }
int Dropped(const LevelTables& t) { return t.a.study().DroppedClassCount; }
int OuterDf(const LevelTables& t) { return t.a.study().OuterFactorDf; }

// The cumulative columns of one row of a class block: classes 1 .. c added up (ordered
// classes) or class c again (unordered), an empty cell counting 0.
void CumulateRow(pf::FlexGridModel& grid, int row, int k, int D)
{
    for (int c = 1; c <= k - D; ++c)
        for (int e = 1; e <= c; ++e)
            grid.setTextMatrix(row, k + 2 + c,
                               pf::CStr(D * CellValue(grid, row, e + 2) + CellValue(grid, row, D * k + 2 + c)));
}

// Columns 1 .. last of rows top .. bottom as "###0.00" of scale x the value.
void FormatRows(pf::FlexGridModel& grid, int top, int bottom, int last, double scale)
{
    for (int c = 1; c <= last && c < grid.Cols(); ++c)
        for (int r = top; r <= bottom; ++r) {
            const QString& text = grid.cellText(r, c);
            if (!text.isEmpty()) grid.setTextMatrix(r, c, pf::Format(scale * pf::Val(text), QStringLiteral("###0.00")));
        }
}

// The last column to format and the scale of a block of this kind of data.
int LastColumn(const LevelTables& t) { return Kind(t) >= 3 ? t.grid.Cols() - 1 : 3; }
double Scale(const LevelTables& t) { return Kind(t) == 1 ? 1 : 100; }

QString Symbol(const anova::AnovaContext& a, int row) { return a.grid.TextMatrix(row, 1); }

bool Marked(const anova::AnovaContext& a, int row) { return !a.grid.cellText(row, 6).isEmpty(); }

// ---- 3- and 7-level factors: one algorithm in two sizes.
struct MultiLevel {
    int levels;           // L: 3 or 7
    QString first, second;  // the component suffixes
    int firstLevels, secondLevels;  // levels read from each component column
};
const MultiLevel kThree{3, QStringLiteral("12"), QStringLiteral("13"), 2, 3};
const MultiLevel kSeven{7, QStringLiteral("14"), QStringLiteral("17"), 4, 7};

// True when the grid already holds the factor's own block: a label X followed by one of
// its level numbers alone (X1 .. X3, X1 .. X7), from row 2 on. A two-way label that
// merely begins with X (X1B1) is another block.
bool HoldsOwnBlock(const pf::FlexGridModel& grid, QChar X, int levels)
{
    for (int r = 2; r < grid.Rows(); ++r) {
        const QString& s = grid.cellText(r, 0);
        if (s.size() == 2 && s.at(0) == X && s.at(1) >= QLatin1Char('1') && s.at(1).unicode() <= '0' + levels)
            return true;
    }
    return false;
}

void MultiLevelTable(const LevelTables& t, int row, const MultiLevel& m)
{
    const anova::AnovaContext& a = t.a;
    const int k = Kind(t), D = Dropped(t), L = m.levels;
    const int last = LastColumn(t);
    const double scale = Scale(t);
    const QString sym = Symbol(a, row);
    if (sym.isEmpty()) return;
    const QChar X = sym.at(0);
    if (HoldsOwnBlock(t.grid, X, L)) return;
    // The component rows (the last of each); a factor without both writes no block.
    int first = 0, second = 0;
    const QString firstSym = QString(X) + m.first, secondSym = QString(X) + m.second;
    for (int r = 2; r <= FactorRowsEnd(a) - 1 && r < a.grid.Rows(); ++r) {
        if (a.grid.cellText(r, 1) == firstSym) first = r;
        if (a.grid.cellText(r, 1) == secondSym) second = r;
    }
    if (first == 0 || second == 0) return;
    const int r0 = NextFreeRow(t.grid);
    ReserveRows(t, r0 + L);
    const int classes = k >= 3 ? k : 1;
    const int c1 = ColumnOf(a, first), c2 = ColumnOf(a, second);
    // v(j, c): level 1 the mean of both level-1 means, the others shifted by their own
    // column's distance from it.
    std::vector<std::array<double, 8>> v(size_t(classes) + 1);
    for (int c = 1; c <= classes; ++c) {
        auto mean = [&](int col, int level) { return basDateInput::value0(frm5DatIptB::KxSx(a.sums, col, c, level)); };
        std::array<double, 8> m1{}, m2{};
        for (int j = 1; j <= m.firstLevels; ++j) m1[size_t(j)] = mean(c1, j);
        for (int j = 1; j <= m.secondLevels; ++j) m2[size_t(j)] = mean(c2, j);
        const double b = (m1[1] + m2[1]) / 2, s1 = b - m1[1], s2 = b - m2[1];
        std::array<double, 8>& x = v[size_t(c)];
        x[1] = b;
        for (int j = 2; j <= m.firstLevels; ++j) x[size_t(j)] = m1[size_t(j)] + s1;
        for (int j = m.firstLevels + 1; j <= L; ++j) x[size_t(j)] = m2[size_t(j)] + s2;
    }
    for (int j = 1; j <= L; ++j) t.grid.setTextMatrix(r0 + j - 1, 0, QString(X) + QString::number(j));
    t.grid.setTextMatrix(r0 + L, 0, kMean);
    // The factor's mean, level 1 counted twice.
    for (int c = 1; c <= classes; ++c) {
        double sum = 2 * v[size_t(c)][1];
        for (int j = 2; j <= L; ++j) sum += v[size_t(c)][size_t(j)];
        t.grid.setTextMatrix(r0 + L, k >= 3 ? c + 2 : 1, pf::CStr(sum / (L + 1)));
    }
    if (k >= 3) CumulateRow(t.grid, r0 + L, k, D);
    for (int j = 1; j <= L; ++j)
        for (int c = 1; c <= classes; ++c)
            t.grid.setTextMatrix(r0 + j - 1, k >= 3 ? c + 2 : 1, pf::CStr(v[size_t(c)][size_t(j)]));
    if (k >= 3)
        for (int j = 1; j <= L; ++j) CumulateRow(t.grid, r0 + j - 1, k, D);
    if (L == 3) WriteLevelDf4(a, row, t.marks, r0);
    else WriteLevelDf8(a, row, t.marks, r0);
    const int n = mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, 1);
    const int S = SharedCol(a);
    for (int j = 1; j <= L; ++j) {
        const int r = r0 + j - 1;
        if (k <= 2) {
            t.grid.setTextMatrix(r, 3, ValueText(LevelHalfWidth(a, row, n)));
        } else {
            for (int c = 1; c <= k - D; ++c)
                t.grid.setTextMatrix(r, S + c, ValueText(ClassLevelHalfWidth(a, row, n, CellValue(t.grid, r, k + 2 + c))));
        }
    }
    FormatRows(t.grid, r0, r0 + L, last, scale);
}

} // namespace

// ---------------------------------------------------------------- two-way tables

void BuildTwoWayTable(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    const anova::AnovaContext& a = t.a;
    const int cells = UsedLevels(a, rowA) * UsedLevels(a, rowB);
    const int start = NextFreeRow(t.grid);
    ReserveRows(t, start + cells);
    WriteTwoWayLabels(a, start, t.grid, rowA, rowB);
    WriteTwoWayMeans(a, start, t.grid, rowA, rowB);
    WriteCellDf(a, start, t.marks, rowA, rowB);
    WriteTwoWayHalfWidths(a, start, t.grid, rowA, rowB, rowAB);
    FormatBlock(cells, start, t.grid);
}

void BuildTwoWayTableTwoClass(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    const anova::AnovaContext& a = t.a;
    const int cells = UsedLevels(a, rowA) * UsedLevels(a, rowB);
    const int start = NextFreeRow(t.grid);
    ReserveRows(t, start + cells);
    WriteTwoWayLabels(a, start, t.grid, rowA, rowB);
    WriteTwoWayMeans(a, start, t.grid, rowA, rowB);
    WriteCellDf(a, start, t.marks, rowA, rowB);
    WriteTwoWayHalfWidths(a, start, t.grid, rowA, rowB, rowAB);
    FormatBlockPercent(cells, start, t.grid);
}

void BuildTwoWayTableMultiClass(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    const anova::AnovaContext& a = t.a;
    const int cells = UsedLevels(a, rowA) * UsedLevels(a, rowB);
    const int start = NextFreeRow(t.grid);
    ReserveRows(t, start + cells);
    WriteTwoWayLabels(a, start, t.grid, rowA, rowB);
    WriteTwoWayClassMeans(a, start, t.grid, rowA, rowB);
    AccumulateClassColumns(a, start, t.grid);
    WriteCellDf(a, start, t.marks, rowA, rowB);
    WriteTwoWayClassHalfWidths(a, start, rowAB, t.grid, rowA, rowB);
    FormatClassBlockPercent(a, start, t.grid);
}

// ---------------------------------------------------------------- main effects

void WriteMainEffectTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    const int k = Kind(t), D = Dropped(t);
    SetClassRange(a);
    const int last = LastColumn(t);
    const double scale = Scale(t);
    const int L = LargestLevel(a, row);
    const int n = NextFreeRow(t.grid);
    ReserveRows(t, n + L);
    const QString sym = Symbol(a, row);
    const int col = ColumnOf(a, row);
    for (int j = 1; j <= L; ++j) t.grid.setTextMatrix(n + j - 1, 0, sym + QString::number(j));
    t.grid.setTextMatrix(n + L, 0, kMean);
    if (k <= 2)
        for (int j = 1; j <= L; ++j) t.grid.setTextMatrix(n + j - 1, 1, ValueText(frm5DatIptB::KxSx(a.sums, col, 1, j)));
    WriteLevelDf(a, row, t.marks, n);
    if (k >= 3) {
        const int S = SharedCol(a);
        for (int j = 1; j <= L; ++j)
            for (int c = 1; c <= k; ++c)
                t.grid.setTextMatrix(n + j - 1, c + 2, ValueText(frm5DatIptB::KxSx(a.sums, col, c, j)));
        WriteClassMeanRow(a, n, t.grid, L);
        for (int j = 1; j <= L; ++j) {
            const int r = n + j - 1;
            CumulateRow(t.grid, r, k, D);
            WritePseudoFactorBaseMean(a, t.grid, row, L, n);
            const int nj = mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, j);
            for (int c = 1; c <= k - D; ++c)
                t.grid.setTextMatrix(r, S + c, ValueText(ClassLevelHalfWidth(a, row, nj, CellValue(t.grid, r, k + 2 + c))));
        }
    } else {
        for (int j = 1; j <= L; ++j) {
            const int nj = mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, j);
            t.grid.setTextMatrix(n + j - 1, 3, ValueText(LevelHalfWidth(a, row, nj)));
        }
        t.grid.setTextMatrix(n + L, 1, pf::CStr(mdlKoteiHei::LevelMean(0, 1, 0)));
        WritePseudoFactorBaseMean(a, t.grid, row, L, n);
    }
    FormatRows(t.grid, n, n + L, last, scale);
}

// ---------------------------------------------------------------- 3- and 7-level factors

void WriteThreeLevelTable(const LevelTables& t, int row) { MultiLevelTable(t, row, kThree); }

void WriteSevenLevelTable(const LevelTables& t, int row) { MultiLevelTable(t, row, kSeven); }

// ---------------------------------------------------------------- the outer factor

void OuterLevelTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    const int L = OuterDf(t) + 1;
    const int n = NextFreeRow(t.grid);
    ReserveRows(t, n + L);
    if (Kind(t) <= 2) {
        WriteOuterLevelLabels(a, n, t.grid);
        WriteOuterLevelMeans(a, n, t.grid);
        WriteOuterLevelDf(a, t.marks, n);
        WriteOuterLevelHalfWidths(a, L, n, t.grid, row);
        if (Kind(t) == 1) FormatBlock(L, n, t.grid);
        else FormatBlockPercent(L, n, t.grid);
    } else {
        WriteOuterLevelLabels(a, n, t.grid);
        WriteOuterClassMeans(a, n, t.grid);
        WriteOuterLevelDf(a, t.marks, n);
        AccumulateClassColumns(a, n, t.grid);
        WriteOuterClassHalfWidths(a, n, t.grid, row, 16);
        FormatClassBlockPercent(a, n, t.grid);
    }
}

void OuterByFactorTable(const LevelTables&, int) {}
void OuterInteractionTable(const LevelTables&, int) {}
void WriteOuterInteractionClassTable(const LevelTables&, int, int, int, int) {}
void ThreeLevelOuterTable(const LevelTables&, int) {}
void SevenLevelOuterTable(const LevelTables&, int) {}

// ---------------------------------------------------------------- the drivers

namespace {

// The factor rows 2 .. FactorRowsEnd - 1 of a driver of kind k (1, 2, or 3 for k >= 3).
void WalkFactorRows(const LevelTables& t, int kind)
{
    const anova::AnovaContext& a = t.a;
    const int end = std::min(FactorRowsEnd(a), a.grid.Rows());
    for (int r = 2; r <= end - 1; ++r) {
        if (!Marked(a, r)) continue;
        const QString sym = Symbol(a, r);
        if (sym.size() == 1) {
            WriteMainEffectTable(t, r);
        } else if (sym.size() == 2) {
            // The measured driver leaves an idle column alone.
            if (kind == 1 && sym.startsWith(QStringLiteral("ア"))) continue;
            int rowA = 0, rowB = 0;
            if (!InteractionRows(a, r, rowA, rowB)) continue;
            if (kind == 1) BuildTwoWayTable(t, rowA, rowB, r);
            else if (kind == 2) BuildTwoWayTableTwoClass(t, rowA, rowB, r);
            else BuildTwoWayTableMultiClass(t, rowA, rowB, r);
        } else if (sym.size() == 3 && !sym.startsWith(QLatin1Char('R'))) {
            const QChar last = sym.back();
            if (last == QLatin1Char('2') || last == QLatin1Char('3')) WriteThreeLevelTable(t, r);
            else if (last == QLatin1Char('4') || last == QLatin1Char('7')) WriteSevenLevelTable(t, r);
        }
    }
}

// The rows of the outer block, LastTranscribedRow .. OuterBlockEndRow - 4.
void WalkOuterRows(const LevelTables& t, int kind)
{
    const anova::AnovaContext& a = t.a;
    const int first = int(int16_t(mdlITensha::state.LastTranscribedRow));
    const int last = std::min(int(mdlITensha::state.OuterBlockEndRow) - 4, a.grid.Rows() - 1);
    for (int r = std::max(first, 0); r <= last; ++r) {
        if (!Marked(a, r)) continue;
        const QString sym = Symbol(a, r);
        const bool startsR = sym.startsWith(QLatin1Char('R'));
        if (sym.size() == 1) {
            OuterLevelTable(t, r);
        } else if (sym.size() == 2) {
            if (kind == 1 && !startsR) continue;
            OuterByFactorTable(t, r);
        } else if (sym.size() == 3) {
            if (kind == 1 && (!startsR || sym.at(1) == QStringLiteral("ア").at(0))) continue;
            OuterInteractionTable(t, r);
        } else if (sym.size() == 4) {
            if (kind != 1 && !startsR) continue;
            const QChar end = sym.back();
            if (end == QLatin1Char('2') || end == QLatin1Char('3')) ThreeLevelOuterTable(t, r);
            else if (end == QLatin1Char('4') || end == QLatin1Char('7')) SevenLevelOuterTable(t, r);
        }
    }
}

} // namespace

void BuildLevelTablesMeasured(const LevelTables& t)
{
    if (Kind(t) == 1) WalkFactorRows(t, 1);
}

void BuildLevelTablesMeasuredOuter(const LevelTables& t)
{
    if (Kind(t) == 1 && OuterDf(t) != 0) WalkOuterRows(t, 1);
}

void BuildLevelTablesTwoClass(const LevelTables& t)
{
    if (Kind(t) == 2) WalkFactorRows(t, 2);
}

void BuildLevelTablesTwoClassOuter(const LevelTables& t)
{
    if (Kind(t) == 2 && OuterDf(t) != 0) WalkOuterRows(t, 2);
}

void BuildLevelTablesMultiClass(const LevelTables& t)
{
    if (Kind(t) >= 3) WalkFactorRows(t, 3);
}

void BuildLevelTablesMultiClassOuter(const LevelTables& t)
{
    if (Kind(t) >= 3 && OuterDf(t) != 0) WalkOuterRows(t, 3);
}

void BuildLevelTables(const LevelTables& t)
{
    BuildLevelTablesMeasured(t);
    BuildLevelTablesMeasuredOuter(t);
    BuildLevelTablesTwoClass(t);
    BuildLevelTablesTwoClassOuter(t);
    BuildLevelTablesMultiClass(t);
    BuildLevelTablesMultiClassOuter(t);
}

void BuildLevelTables(pf::FlexGridModel& anovaGrid, const AnovaConstruction::Inputs& in, pf::FlexGridModel& grid,
                      pf::FlexGridModel& marks)
{
    basDateInput::SumsContext sums{basDateInput::CurrentStudy(in.repetitions), basDateInput::DataCube,
                                   basDateInput::CumulativeCube, basCyk16::ArrayLevels,
                                   [&in](basDateInput::LevelTable& levels) {
                                       if (in.readArrayLevels) in.readArrayLevels();
                                       levels = basCyk16::ArrayLevels;
                                   }};
    const anova::AnovaContext a{anovaGrid, sums, in.plan};
    BuildLevelTables(LevelTables{a, grid, marks});
}

} // namespace basBSto7
