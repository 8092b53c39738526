// Whole blocks of the level grid: the two-way tables of interactions, the main effects,
// the 3- and 7-level factors and the levels of the outer factor; and the six drivers
// that walk the marked rows of the ANOVA table and append a block for each.
#include <array>
#include <vector>

#include "anova/AnovaBuild.h"
#include "analysis/Analysis.h"
#include "anova/AnovaConstruction.h"
#include "anova/PlanDesign.h"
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
// The outer factor has one level more than this number; 0 stands for a study without an outer
// factor, and the outer drivers then do nothing.
int OuterDf(const LevelTables& t) { return t.a.study().OuterFactorDf; }

// The last column to format and the scale of a block of this kind of data.
int LastColumn(const LevelTables& t) { return Kind(t) >= 3 ? t.grid.Cols() - 1 : 3; }
// Class data are kept as proportions while a block is built and turned into percent only by the
// closing format step.
double Scale(const LevelTables& t) { return Kind(t) == 1 ? 1 : 100; }

QString Symbol(const anova::AnovaContext& a, int row) { return a.grid.TextMatrix(row, 1); }

// A row counts as marked when column 6 holds any text at all; what the text says does not matter
// here.
bool Marked(const anova::AnovaContext& a, int row) { return !a.grid.cellText(row, 6).isEmpty(); }

} // namespace

// Two checks stand between the context and a plain study: the plan must yield a design, and the
// engine must accept the responses. Callers take an empty result as the sign to use the table's
// own sums.
std::optional<PlainStudy> PlainStudyOf(const anova::AnovaContext& a)
{
    std::optional<anova::PlanDesign> plan = anova::PlanDesignOf(a);
    if (!plan) return std::nullopt;
    PlainStudy s{std::move(*plan), anova::PlanResponsesOf(a.sums)};
    if (!s.responses.ok()) return std::nullopt;
    return s;
}

// Null for a row whose term is no factor, so callers test the pointer before they use the engine's
// means.
const analysis::DesignFactor* PlainStudy::factorOfRow(int row) const { return plan.design.factor(plan.termOfRow(row)); }

std::vector<std::optional<double>> LevelMeansOf(const anova::AnovaContext& a, int row, int levels)
{
    std::vector<std::optional<double>> out;
    const std::optional<PlainStudy> plain = a.study().DataKind == 1 ? PlainStudyOf(a) : std::nullopt;
    if (const analysis::DesignFactor* factor = plain ? plain->factorOfRow(row) : nullptr) {
        // The engine is asked about this one factor alone, so the first effect returned is the one
        // wanted.
        const analysis::FactorEffect effect = analysis::ResponseTableOf({{*factor}, {}, {}}, plain->responses).front();
        // The caller may ask for more levels than the design's factor has. Those get an empty
        // entry instead of a read past levelMeans, and the result still has exactly `levels`
        // entries, as WriteMainEffectTable expects when it indexes them.
        for (int j = 1; j <= levels; ++j)
            out.push_back(j <= factor->levels ? std::optional<double>(effect.levelMeans[size_t(j - 1)]) : std::nullopt);
        return out;
    }
    const int col = ColumnOf(a, row);
    for (int j = 1; j <= levels; ++j) out.push_back(frm5DatIptB::KxSx(a.sums, col, 1, j));
    return out;
}

namespace {

// ---- 3- and 7-level factors: one algorithm in two sizes.
struct MultiLevel {
    int levels;             // L: 3 or 7
    QString first, second;  // the component suffixes
};
const MultiLevel kThree{3, QStringLiteral("12"), QStringLiteral("13")};
const MultiLevel kSeven{7, QStringLiteral("14"), QStringLiteral("17")};

// True when the grid already holds the factor's own block: a label X followed by one of
// its level numbers alone (X1 .. X3, X1 .. X7), from row 2 on. A two-way label that
// merely begins with X (X1B1) is another block.
bool HoldsOwnBlock(const pf::FlexGridModel& grid, QChar X, int levels)
{
    for (int r = 2; r < grid.Rows(); ++r) {
        const QString& s = grid.cellText(r, 0);
        // For levels = 3 the label A3 matches, while A4 fails the upper bound and A1B1 fails the
        // length.
        if (s.size() == 2 && s.at(0) == X && s.at(1) >= QLatin1Char('1') && s.at(1).unicode() <= '0' + levels)
            return true;
    }
    return false;
}

// The half-widths of the level rows top .. top + count - 1 of a block whose means rest on
// n runs: column 3, or the class columns S + c from the cumulative columns.
void MultiLevelHalfWidths(const LevelTables& t, int row, int n, int top, int count)
{
    // For three or more classes the proportion is read from the cumulative columns, so the rows
    // must have been cumulated and must not yet be scaled to percent.
    const int k = Kind(t), D = Dropped(t), S = SharedCol(t.a);
    for (int r = top; r < top + count; ++r) {
        if (k <= 2) {
            WriteLevelValue(t.grid, r, 3, LevelHalfWidth(t.a, row, n));
        } else {
            for (int c = 1; c <= k - D; ++c)
                WriteLevelValue(t.grid, r, S + c, ClassLevelHalfWidth(t.a, row, n, LevelNumber(t.grid, r, k + 2 + c)));
        }
    }
}

// Rebuilds one factor of 3 or 7 levels from its two component columns. Labels, means, degrees of
// freedom and half-widths go in first and the format comes last. A symbol that is empty, a block
// already present or a missing component row ends the call before the grid is touched.
void MultiLevelTable(const LevelTables& t, int row, const MultiLevel& m)
{
    const anova::AnovaContext& a = t.a;
    const int k = Kind(t), D = Dropped(t), L = m.levels;
    const QString sym = Symbol(a, row);
    if (sym.isEmpty()) return;
    const QChar X = sym.at(0);
    if (HoldsOwnBlock(t.grid, X, L)) return;
    // The component rows (the last of each); a factor without both writes no block.
    const int end = FactorRowsEnd(a) - 1;
    const int first = LastRowOf(a, QString(X) + m.first, 2, end);
    const int second = LastRowOf(a, QString(X) + m.second, 2, end);
    if (first == 0 || second == 0) return;
    const int r0 = NextFreeRow(t.grid);
    // The row "平均" comes after the L level rows, so r0 + L is the last row needed: with r0 = 5 and
    // three levels, the levels take rows 5 to 7 and the mean row 8.
    ReserveRows(t, r0 + L);
    const int classes = k >= 3 ? k : 1;
    // Classes and levels count from 1, so slot 0 stays unused in both dimensions; eight slots are
    // just enough for seven levels.
    std::vector<std::array<double, 8>> v(size_t(classes) + 1);
    for (int c = 1; c <= classes; ++c) v[size_t(c)] = CombinedLevels(a, ColumnOf(a, first), ColumnOf(a, second), L, c, 0);
    for (int j = 1; j <= L; ++j) t.grid.setTextMatrix(r0 + j - 1, 0, QString(X) + QString::number(j));
    t.grid.setTextMatrix(r0 + L, 0, kMean);
    // The factor's mean, level 1 counted twice.
    for (int c = 1; c <= classes; ++c) {
        // Level means of 4, 5 and 6 give (2 x 4 + 5 + 6) / 4 = 4.75. The divisor is L + 1 because
        // of the doubled first level.
        double sum = 2 * v[size_t(c)][1];
        for (int j = 2; j <= L; ++j) sum += v[size_t(c)][size_t(j)];
        WriteLevelValue(t.grid, r0 + L, k >= 3 ? c + 2 : 1, sum / (L + 1));
    }
    // CumulateRow adds to what its target cells hold, so the mean row is cumulated here once and
    // each level row once further down, in both cases after its class columns are filled.
    if (k >= 3) CumulateRow(t.grid, r0 + L, k, D);
    for (int j = 1; j <= L; ++j)
        for (int c = 1; c <= classes; ++c)
            WriteLevelValue(t.grid, r0 + j - 1, k >= 3 ? c + 2 : 1, v[size_t(c)][size_t(j)]);
    if (k >= 3)
        for (int j = 1; j <= L; ++j) CumulateRow(t.grid, r0 + j - 1, k, D);
    if (L == 3) WriteLevelDf4(a, row, t.marks, r0);
    else WriteLevelDf8(a, row, t.marks, r0);
    // The run count at level 1 of the component column serves all L rows; the levels are not
    // counted one by one.
    MultiLevelHalfWidths(t, row, mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, 1), r0, L);
    // Comes last because the half-widths above read unscaled proportions.
    FormatRows(t.grid, r0, r0 + L, 1, LastColumn(t), Scale(t));
}

// The same crossed with the outer factor: the levels at each outer level, from the
// R-crossed component rows of the outer block; one run count, that of level 1, for every
// cell. Written once, by whichever R-crossed component row comes first.
void MultiLevelOuterTable(const LevelTables& t, int row, const MultiLevel& m)
{
    const anova::AnovaContext& a = t.a;
    // Past this line nR is at least 2, so the average over the outer levels further down has a
    // divisor above zero.
    if (OuterDf(t) < 1) return;
    const int k = Kind(t), D = Dropped(t), L = m.levels, nR = OuterDf(t) + 1;
    const int B = SplitRowLabel(a, row);
    const QString pre = Symbol(a, row).left(2);
    if (B == 0 || pre.size() < 2) return;
    for (int r = 2; r < t.grid.Rows(); ++r) {
        const QString& s = t.grid.cellText(r, 0);
        // The first and third characters are compared: the label R1A2 gives "RA", which equals the
        // start of the symbol RA12, so the factor already has its block.
        if (s.size() == 4 && QString(s.at(0)) + s.at(2) == pre) return;
    }
    const int first = int(int16_t(mdlITensha::state.LastTranscribedRow));
    const int last = mdlITensha::state.OuterBlockEndRow - 4;
    // The component rows are looked up twice. LastRowOf finds the R-crossed row inside the outer
    // block, and SplitRowLabel leads from there to the factor row, whose column carries the
    // levels.
    const int F1 = SplitRowLabel(a, LastRowOf(a, pre + m.first, first, last));
    const int F2 = SplitRowLabel(a, LastRowOf(a, pre + m.second, first, last));
    if (F1 == 0 || F2 == 0) return;  // a factor without both component rows gets no block
    const int top = NextFreeRow(t.grid);
    const int count = L * nR;
    ReserveRows(t, top + count);
    const int classes = k >= 3 ? k : 1;
    // Lv[j][c]: the levels at outer level j, class c.
    std::vector<std::vector<std::array<double, 8>>> Lv(size_t(nR) + 1, std::vector<std::array<double, 8>>(size_t(classes) + 1));
    // The last argument restricts the sums to outer level j, where the table without an outer
    // factor passes 0.
    for (int c = 1; c <= classes; ++c)
        for (int j = 1; j <= nR; ++j) Lv[size_t(j)][size_t(c)] = CombinedLevels(a, ColumnOf(a, F1), ColumnOf(a, F2), L, c, j);
    // The factor's letter is the second character, so "RA" gives labels R1A1, R1A2 and so on. All
    // levels of R1 come first; with three levels R2A1 is at top + 3.
    const QString X = pre.mid(1, 1);
    for (int i = 1; i <= nR; ++i)
        for (int l = 1; l <= L; ++l)
            t.grid.setTextMatrix(top + L * (i - 1) + (l - 1), 0,
                                 QStringLiteral("R") + QString::number(i) + X + QString::number(l));
    const int meanRow = top + count;
    t.grid.setTextMatrix(meanRow, 0, kMean);
    for (int c = 1; c <= classes; ++c) {
        // Each outer level gets its own mean with level 1 doubled, and these are then averaged.
        // With three levels, 4, 5, 6 at R1 give 4.75 and 6, 7, 8 at R2 give 6.75, so the mean row
        // shows 5.75.
        double G = 0;
        for (int j = 1; j <= nR; ++j) {
            double sum = 2 * Lv[size_t(j)][size_t(c)][1];
            for (int l = 2; l <= L; ++l) sum += Lv[size_t(j)][size_t(c)][size_t(l)];
            G += sum / (L + 1);
        }
        WriteLevelValue(t.grid, meanRow, k >= 3 ? c + 2 : 1, G / nR);
    }
    if (k >= 3) CumulateRow(t.grid, meanRow, k, D);
    for (int i = 1; i <= nR; ++i)
        for (int l = 1; l <= L; ++l)
            for (int c = 1; c <= classes; ++c)
                WriteLevelValue(t.grid, top + L * (i - 1) + (l - 1), k >= 3 ? c + 2 : 1, Lv[size_t(i)][size_t(c)][size_t(l)]);
    if (k >= 3)
        for (int r = top; r < meanRow; ++r) CumulateRow(t.grid, r, k, D);
    if (L == 3) WriteLevelDf4Outer(a, B, t.marks, top);
    else WriteLevelDf8Outer(a, B, t.marks, top);
    // The two rows play different parts: the outer row decides the error term by its place in the
    // table, while the factor row B has the column on which runs are counted.
    MultiLevelHalfWidths(t, row, mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, B, 1), top, count);
    FormatRows(t.grid, top, meanRow, 1, LastColumn(t), Scale(t));
}

} // namespace

// ---------------------------------------------------------------- two-way tables

namespace {

enum class TwoWayKind { Measured, TwoClass, MultiClass };

// The two-way block of an interaction: labels, the cell means (class means with their
// cumulative columns for three or more classes), df, half-widths, and the format of the
// kind of data.
void TwoWayBlock(const LevelTables& t, int rowA, int rowB, int rowAB, TwoWayKind kind)
{
    const anova::AnovaContext& a = t.a;
    const bool classes = kind == TwoWayKind::MultiClass;
    // Counts the cells only; the row "平均" follows at start + cells, which is why that row is the
    // one reserved.
    const int cells = UsedLevels(a, rowA) * UsedLevels(a, rowB);
    const int start = NextFreeRow(t.grid);
    ReserveRows(t, start + cells);
    // Labels have to be in place before the class steps, because AccumulateClassColumns and
    // FormatClassBlockPercent find the end of the block through the next free row of the grid.
    WriteTwoWayLabels(a, start, t.grid, rowA, rowB);
    if (classes) {
        WriteTwoWayClassMeans(a, start, t.grid, rowA, rowB);
        // Must run before the class half-widths, which take their proportion p from the cumulative
        // columns filled here.
        AccumulateClassColumns(a, start, t.grid);
    } else {
        WriteTwoWayMeans(a, start, t.grid, rowA, rowB);
    }
    WriteCellDf(a, start, t.marks, rowA, rowB);
    if (classes) WriteTwoWayClassHalfWidths(a, start, rowAB, t.grid, rowA, rowB);
    else WriteTwoWayHalfWidths(a, start, t.grid, rowA, rowB, rowAB);
    // Formatting closes the block for each kind: measured values keep their scale, while both
    // class kinds are multiplied by 100 and could no longer serve as proportions afterwards.
    switch (kind) {
    case TwoWayKind::Measured: FormatBlock(cells, start, t.grid); break;
    case TwoWayKind::TwoClass: FormatBlockPercent(cells, start, t.grid); break;
    case TwoWayKind::MultiClass: FormatClassBlockPercent(a, start, t.grid); break;
    }
}

} // namespace

void BuildTwoWayTable(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    TwoWayBlock(t, rowA, rowB, rowAB, TwoWayKind::Measured);
}

void BuildTwoWayTableTwoClass(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    TwoWayBlock(t, rowA, rowB, rowAB, TwoWayKind::TwoClass);
}

void BuildTwoWayTableMultiClass(const LevelTables& t, int rowA, int rowB, int rowAB)
{
    TwoWayBlock(t, rowA, rowB, rowAB, TwoWayKind::MultiClass);
}

// ---------------------------------------------------------------- main effects

void WriteMainEffectTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    const int k = Kind(t), D = Dropped(t);
    SetClassRange(a);
    const int last = LastColumn(t);
    const double scale = Scale(t);
    // The largest level sets the number of rows, so a level without data still has its labelled
    // row and its value stays empty.
    const int L = LargestLevel(a, row);
    const int n = NextFreeRow(t.grid);
    ReserveRows(t, n + L);
    const QString sym = Symbol(a, row);
    const int col = ColumnOf(a, row);
    for (int j = 1; j <= L; ++j) t.grid.setTextMatrix(n + j - 1, 0, sym + QString::number(j));
    t.grid.setTextMatrix(n + L, 0, kMean);
    // Measured and two-class data need a single mean per level. For two classes LevelMeansOf does
    // not consult the engine and takes the class 1 means from the table's sums.
    if (k <= 2) {
        const std::vector<std::optional<double>> means = LevelMeansOf(a, row, L);
        for (int j = 1; j <= L; ++j) WriteLevelValue(t.grid, n + j - 1, 1, means[size_t(j - 1)]);
    }
    WriteLevelDf(a, row, t.marks, n);
    if (k >= 3) {
        const int S = SharedCol(a);
        for (int j = 1; j <= L; ++j)
            for (int c = 1; c <= k; ++c)
                WriteLevelValue(t.grid, n + j - 1, c + 2, frm5DatIptB::KxSx(a.sums, col, c, j));
        // The grand means go in first, because WritePseudoFactorBaseMean replaces them when the
        // factor is nested in a level of a parent.
        WriteClassMeanRow(a, n, t.grid, L);
        for (int j = 1; j <= L; ++j) {
            const int r = n + j - 1;
            CumulateRow(t.grid, r, k, D);
            // Each pass sets the same cells of the mean row to the same values; nothing is added
            // up from one level to the next.
            WritePseudoFactorBaseMean(a, t.grid, row, L, n);
            // Levels may rest on different numbers of runs, so each one gets its own count and
            // with it its own half-width.
            const int nj = mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, j);
            for (int c = 1; c <= k - D; ++c)
                WriteLevelValue(t.grid, r, S + c, ClassLevelHalfWidth(a, row, nj, LevelNumber(t.grid, r, k + 2 + c)));
        }
    } else {
        for (int j = 1; j <= L; ++j) {
            const int nj = mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, row, j);
            WriteLevelValue(t.grid, n + j - 1, 3, LevelHalfWidth(a, row, nj));
        }
        // Same order as in the class branch: the grand mean first, then the parent's mean over it
        // where the factor is nested.
        WriteLevelValue(t.grid, n + L, 1, mdlKoteiHei::LevelMean(0, 1, 0));
        WritePseudoFactorBaseMean(a, t.grid, row, L, n);
    }
    FormatRows(t.grid, n, n + L, 1, last, scale);
}

// ---------------------------------------------------------------- 3- and 7-level factors

void WriteThreeLevelTable(const LevelTables& t, int row) { MultiLevelTable(t, row, kThree); }

void WriteSevenLevelTable(const LevelTables& t, int row) { MultiLevelTable(t, row, kSeven); }

// ---------------------------------------------------------------- the outer factor

void OuterLevelTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    // Rows are reserved and half-widths written for this many levels, while WriteOuterLevelMeans
    // goes by the study's outerLevels(), so the two have to agree.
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
        // Sits between the class means it adds up and the half-widths that read its result;
        // formatting has to wait until both are done.
        AccumulateClassColumns(a, n, t.grid);
        WriteOuterClassHalfWidths(a, n, t.grid, row, 16);
        FormatClassBlockPercent(a, n, t.grid);
    }
}

void OuterByFactorTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    if (OuterDf(t) < 1) return;
    const int k = Kind(t), D = Dropped(t), nR = OuterDf(t) + 1;
    // Leads from the row of the outer block to the factor's own row, which supplies the symbol,
    // the number of levels and the column.
    const int B = SplitRowLabel(a, row);
    if (B == 0) return;  // no factor row behind it
    const QString X = Symbol(a, B);
    const int nA = LargestLevel(a, B);
    const int top = NextFreeRow(t.grid);
    const int count = nA * nR, meanRow = top + count;
    ReserveRows(t, meanRow);
    const int col = ColumnOf(a, B);
    // The factor's levels run fastest within an outer level: with nA = 2, R1A1 and R1A2 are at top
    // and top + 1, and R2A1 is at top + 2.
    auto rowOf = [&](int i, int l) { return top + nA * (i - 1) + (l - 1); };
    for (int i = 1; i <= nR; ++i)
        for (int l = 1; l <= nA; ++l)
            t.grid.setTextMatrix(rowOf(i, l), 0, QStringLiteral("R") + QString::number(i) + X + QString::number(l));
    t.grid.setTextMatrix(meanRow, 0, kMean);
    // Column 1 gets the class 1 mean for every kind of data; columns 3 onward are added below only
    // for three or more classes.
    for (int i = 1; i <= nR; ++i)
        for (int l = 1; l <= nA; ++l)
            WriteLevelValue(t.grid, rowOf(i, l), 1, frm5DatIptB::KxRxSx(a.sums, col, l, i, 1));
    WriteLevelDfOuter(a, B, t.marks, top);
    // Each level its own run count.
    auto runs = [&](int l) { return mdlFnctn::CountRunsAtLevel(a.lookup(), a.sums.levels, B, l); };
    if (k <= 2) {
        for (int i = 1; i <= nR; ++i)
            for (int l = 1; l <= nA; ++l)
                WriteLevelValue(t.grid, rowOf(i, l), 3, LevelHalfWidth(a, row, runs(l)));
        WriteLevelValue(t.grid, meanRow, 1, mdlKoteiHei::LevelMean(0, 1, 0));
    } else {
        const int S = SharedCol(a);
        for (int i = 1; i <= nR; ++i)
            for (int c = 1; c <= k; ++c)
                for (int l = 1; l <= nA; ++l)
                    WriteLevelValue(t.grid, rowOf(i, l), c + 2, frm5DatIptB::KxRxSx(a.sums, col, l, i, c));
        // Every cell row is cumulated before the next loop takes its proportions from these
        // columns.
        for (int r = top; r < meanRow; ++r) CumulateRow(t.grid, r, k, D);
        for (int l = 1; l <= nA; ++l)
            for (int i = 1; i <= nR; ++i)
                for (int c = 1; c <= k - D; ++c) {
                    const int r = rowOf(i, l);
                    WriteLevelValue(t.grid, r, S + c, ClassLevelHalfWidth(a, row, runs(l), LevelNumber(t.grid, r, k + 2 + c)));
                }
        WriteClassMeanRow(a, top, t.grid, count);
    }
    // Receives the number of all cells as its level count, since it looks for the mean row at
    // start + nLevels. With two factor levels and two outer levels that is top + 4, and the grand
    // mean already there is replaced for a nested factor.
    WritePseudoFactorBaseMean(a, t.grid, row, count, top);
    FormatRows(t.grid, top, meanRow, 1, LastColumn(t), Scale(t));
}

void OuterInteractionTable(const LevelTables& t, int row)
{
    const anova::AnovaContext& a = t.a;
    // An interaction without a row of its own among the factor rows, or whose factors are
    // not found, gets no block.
    const int base = SplitRowLabel(a, row);
    int rowA = 0, rowB = 0;
    // The reference arguments are used only after InteractionRows has succeeded, and nothing has
    // been reserved in the grid at this point, so a failed search leaves no empty block behind.
    if (base == 0 || !InteractionRows(a, base, rowA, rowB)) return;
    const int n = NextFreeRow(t.grid);
    // The row "平均" is not counted: two outer levels and two factors of two levels give 8 cells,
    // and the mean goes to n + 8.
    const int cells = (OuterDf(t) + 1) * UsedLevels(a, rowA) * UsedLevels(a, rowB);
    ReserveRows(t, n + cells);
    WriteOuterTwoWayLabels(a, n, t.grid, rowA, rowB);
    if (Kind(t) <= 2) {
        WriteOuterTwoWayMeans(a, n, t.grid, rowA, rowB);
        WriteOuterCellDf(a, n, t.marks, rowA, rowB);
        WriteOuterTwoWayHalfWidths(a, n, t.grid, rowA, rowB, row);
        if (Kind(t) == 1) FormatBlock(cells, n, t.grid);
        else FormatBlockPercent(cells, n, t.grid);
    } else {
        WriteOuterCellDf(a, n, t.marks, rowA, rowB);
        WriteOuterInteractionClassTable(t, n, rowA, rowB, row);
    }
}

void WriteOuterInteractionClassTable(const LevelTables& t, int start, int rowA, int rowB, int row)
{
    const anova::AnovaContext& a = t.a;
    const int k = Kind(t), D = Dropped(t), nR = OuterDf(t) + 1;
    const int la = UsedLevels(a, rowA), lb = UsedLevels(a, rowB);
    const int cA = ColumnOf(a, rowA), cB = ColumnOf(a, rowB);
    // Counts the rows as they are filled and ends as the offset of the mean row, so it has to
    // follow the same nesting as the labels: outer level, first factor, second factor.
    int T = 0;
    for (int q = 1; q <= nR; ++q)
        for (int i = 1; i <= la; ++i)
            for (int j = 1; j <= lb; ++j) {
                for (int c = 1; c <= k; ++c)
                    WriteLevelValue(t.grid, start + T, c + 2, frm5DatIptB::KxRxAxBx(a.sums, cA, cB, i, j, c, q));
                ++T;
            }
    for (int r = start; r < start + T; ++r) CumulateRow(t.grid, r, k, D);
    WriteClassMeanRow(a, start, t.grid, T);
    // Reads the cumulative columns filled just above as proportions, so it stands after
    // CumulateRow and before the percent format.
    WriteOuterTwoWayClassHalfWidths(a, start, row, t.grid, rowA, rowB);
    FormatClassBlockPercent(a, start, t.grid);
}

void ThreeLevelOuterTable(const LevelTables& t, int row) { MultiLevelOuterTable(t, row, kThree); }

void SevenLevelOuterTable(const LevelTables& t, int row) { MultiLevelOuterTable(t, row, kSeven); }

// ---------------------------------------------------------------- the drivers

namespace {

// The factor rows 2 .. FactorRowsEnd - 1 of a driver of kind k (1, 2, or 3 for k >= 3).
void WalkFactorRows(const LevelTables& t, int kind)
{
    const anova::AnovaContext& a = t.a;
    // FactorRowsEnd is the first row past the factors; the smaller bound keeps the walk inside a
    // shorter grid.
    const int end = std::min(FactorRowsEnd(a), a.grid.Rows());
    for (int r = 2; r <= end - 1; ++r) {
        if (!Marked(a, r)) continue;
        const QString sym = Symbol(a, r);
        // The length of the symbol chooses the table: "A" is a main effect, "AB" an interaction
        // and "A12" a component of a 3- or 7-level factor. Symbols of other lengths are passed
        // over.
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
            // The final digit tells the size: 12 and 13 belong to three levels, 14 and 17 to
            // seven. If both component rows are marked, the second call finds the block of the
            // first and returns.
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
    // The lower of the two bounds wins, so a block end beyond the table cannot lead the walk
    // outside the grid.
    const int last = std::min(int(mdlITensha::state.OuterBlockEndRow) - 4, a.grid.Rows() - 1);
    // The start passes through a signed 16-bit cast and can come out negative, so it is raised to
    // 0.
    for (int r = std::max(first, 0); r <= last; ++r) {
        if (!Marked(a, r)) continue;
        const QString sym = Symbol(a, r);
        const bool startsR = sym.startsWith(QLatin1Char('R'));
        // Lengths are one more than among the factor rows because of the leading R: "R" is the
        // outer factor itself, "RA" a factor, "RAB" an interaction and "RA12" a component row.
        if (sym.size() == 1) {
            OuterLevelTable(t, r);
        } else if (sym.size() == 2) {
            if (kind == 1 && !startsR) continue;
            OuterByFactorTable(t, r);
        } else if (sym.size() == 3) {
            // For measured data an interaction must begin with R, and one whose second character
            // is the idle-column sign is left out; the class kinds pass every three-character
            // symbol on.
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
    // Without an outer factor there are no outer rows to walk, whatever the row numbers in
    // mdlITensha::state hold.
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
    // The tests on the kind of data exclude one another, so at most one factor walk and one outer
    // walk do any work. Blocks are appended, so this order puts the outer blocks below those of
    // the factors.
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
                                       // The reader is optional. When set, it runs first, so that
                                       // the assignment below takes the array levels it has just
                                       // refreshed.
                                       if (in.readArrayLevels) in.readArrayLevels();
                                       levels = basCyk16::ArrayLevels;
                                   }};
    // The array screen's levels are read once for the whole build: nothing else runs
    // meanwhile, so every block (the engine's design of a plain study among them) takes the
    // table as read here.
    sums.reload();
    // Clearing the callback is what keeps the table fixed for the rest of the build. It has to
    // come after reload(), which needs the callback to fetch the levels.
    sums.reloadLevels = {};
    const anova::AnovaContext a{anovaGrid, sums, in.plan};
    BuildLevelTables(LevelTables{a, grid, marks});
}

} // namespace basBSto7
