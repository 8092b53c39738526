/*
 * Computes correction terms and sums of squares for classified data from the cumulative class
 * cube, weighting each class by frm5DBfSums::W. Two helpers do the summing: weightedSquares
 * squares one total per class, and weightedCellSquares squares one total per class and cell. The
 * public functions divide by a data count or subtract the correction and the effects already
 * accounted for. Column variants run over all 16 runs, pair variants over the first Lx entries of
 * the shared basGandS2::RunList, which must therefore be filled beforehand.
 */
#include "datasheet/basKRBnRuiSums.h"

#include <vector>

#include "datasheet/basGandS2Sums.h"
#include "datasheet/frm5DBfSums.h"
#include "platform/app.h"

namespace basKRBnRui {

using basDateInput::Stat;
using basDateInput::SumsContext;

namespace {

bool classifiedMode(const SumsContext& ctx)
{
    // The helpers dereference the cube without a test of their own, so every caller that uses them
    // checks this first.
    return ctx.study.ClassifiedMode == -1 && ctx.cumClassData;
}

std::vector<int> listedRuns(int lx)
{
    std::vector<int> runs;
    // RunList is read from index 1, and Lx is capped at 16. The runs it yields count from 0, while
    // the cube's run index counts from 1, hence the i + 1 in the sums.
    for (int x = 1; x <= lx && x <= 16; ++x) runs.push_back(basGandS2::RunList[size_t(x)]);
    return runs;
}

std::vector<int> allRuns()
{
    std::vector<int> runs;
    for (int i = 0; i <= 15; ++i) runs.push_back(i);
    return runs;
}

// The cell of a run by the level (1..S) it holds in col; 0 for none of them.
auto levelCell(const SumsContext& ctx, int col, int S)
{
    // The lambda keeps a reference to ctx and must not outlive it. A run whose value equals none
    // of 1..S gets cell 0 and is left out of the sums.
    return [&ctx, col, S](int run) {
        const double v = basDateInput::LevelValue(ctx.levels[size_t(run)][size_t(col)]);
        for (int l = 1; l <= S; ++l)
            if (v == l) return l;
        return 0;
    };
}

[[noreturn]] void noData(int col)
{
    // col counts from 0; the message shows it from 1.
    basDateInput::ZeroDivisor(QStringLiteral("列 %1 に水準のある実験がないため、修正項を計算できません。").arg(col + 1));
}

// Sum over the class range of W(c) T_c^2 over the counted runs; the count of cells too.
double weightedSquares(const SumsContext& ctx, int col, const std::vector<int>& runs, int64_t& cells)
{
    const basDateInput::ClassCube& q = *ctx.cumClassData;
    double s = 0;
    cells = 0;
    std::vector<int> counted;
    for (int i : runs)
        if (basGandS2::IsCounted(ctx.levels, i, col)) counted.push_back(i);
    // Each counted run contributes one value per outer level and sample: 16 runs, 2 levels and 3
    // samples make 96. The classes do not multiply this count.
    cells = int64_t(counted.size()) * ctx.study.outerLevels() * ctx.study.SampleCount;
    for (int c = 1; c <= ClassRangeEnd(ctx.study); ++c) {
        // One total per class over all counted values is squared and weighted; dividing by the
        // count is left to the caller.
        double t = 0;
        for (int i : counted)
            for (int r = 1; r <= ctx.study.outerLevels(); ++r)
                for (int smp = 1; smp <= ctx.study.SampleCount; ++smp) t += q.at(r, smp, c, i + 1);
        s += frm5DBfSums::W(ctx, c) * t * t;
    }
    return s;
}

// The weighted sum of squares of the cells given by cellOf(run) (1..cells, 0 = none) and the
// outer level: cells of one outer level each, or of (level, outer level).
template <typename CellOf>
double weightedCellSquares(const SumsContext& ctx, const std::vector<int>& runs, int cellsPerLevel, CellOf cellOf)
{
    const basDateInput::ClassCube& q = *ctx.cumClassData;
    const int nR = int(ctx.study.outerLevels());
    // Index 0 is reserved for "no cell", hence the extra element.
    const size_t cells = size_t(nR) * size_t(cellsPerLevel) + 1;
    double s2 = 0;
    for (int c = 1; c <= ClassRangeEnd(ctx.study); ++c) {
        std::vector<double> t(cells, 0.0);
        std::vector<int64_t> n(cells, 0);
        for (int r = 1; r <= nR; ++r)
            for (int i : runs) {
                const int cell = cellOf(i);
                if (cell == 0) continue;
                // Cells are numbered level by level: with 3 cells per level, cell 1 of outer level
                // 2 is index 3 + 1 = 4.
                const size_t x = size_t(r - 1) * size_t(cellsPerLevel) + size_t(cell);
                for (int smp = 1; smp <= ctx.study.SampleCount; ++smp) {
                    t[x] += q.at(r, smp, c, i + 1);
                    ++n[x];
                }
            }
        double a = 0;
        // Each cell adds its squared total over its own count, so cells of unequal size are
        // weighted correctly; an empty cell is skipped, as it would divide by zero.
        for (size_t x = 1; x < cells; ++x)
            if (n[x] != 0) a += t[x] * t[x] / double(n[x]);
        s2 += frm5DBfSums::W(ctx, c) * a;
    }
    return s2;
}

} // namespace

int ClassRangeEnd(const basDateInput::Study& study)
{
    // Measured shares leave out the dropped classes at the end of the range: 5 classes with 1
    // dropped sum over 1..4.
    if (study.IsClassifiedMeasured == -1) return study.ClassCount - study.DroppedClassCount;
    return study.ClassCount;
}

double CumClassTotal(const SumsContext& ctx, int c)
{
    // Without a cube the total is a plain 0, unlike the Stat functions, which return no value.
    if (!ctx.cumClassData) return 0;
    double t = 0;
    for (int smp = 1; smp <= ctx.study.SampleCount; ++smp)
        for (int run = 1; run <= 16; ++run)
            for (int r = 1; r <= ctx.study.outerLevels(); ++r) t += ctx.cumClassData->at(r, smp, c, run);
    return t;
}

double CumClassTotalAtOuterLevel(const SumsContext& ctx, int r, int c)
{
    if (!ctx.cumClassData) return 0;
    double t = 0;
    for (int smp = 1; smp <= ctx.study.SampleCount; ++smp)
        for (int run = 1; run <= 16; ++run) t += ctx.cumClassData->at(r, smp, c, run);
    return t;
}

Stat WeightedColumnCorrection(const SumsContext& ctx, int col)
{
    if (!classifiedMode(ctx)) return std::nullopt;
    ctx.reload();
    int64_t n = 0;
    const double s = weightedSquares(ctx, col, allRuns(), n);
    // With no counted run there is nothing to divide by, and noData does not return.
    if (n == 0) noData(col);
    return s / double(n);
}

Stat WeightedPairCorrection(const SumsContext& ctx, int col, int Lx)
{
    if (!classifiedMode(ctx)) return std::nullopt;
    int64_t n = 0;
    const double s = weightedSquares(ctx, col, listedRuns(Lx), n);
    // The divisor comes from PairDataCount; the cell count that weightedSquares reports is not
    // used here.
    const int64_t divisor = basGandS2::PairDataCount(ctx, col, Lx);
    if (divisor == 0) noData(col);
    return s / double(divisor);
}

// ---- The outer factor

Stat OuterFactorSum(const SumsContext& ctx)
{
    if (!classifiedMode(ctx)) return std::nullopt;
    // Every run falls in cell 1, so each outer level forms a single cell.
    const double s2 = weightedCellSquares(ctx, allRuns(), 1, [](int) { return 1; });
    return s2 - basDateInput::value0(frm5DBfSums::Sm_A(ctx));
}

Stat OuterFactorSumInColumn(const SumsContext& ctx, int col)
{
    if (!classifiedMode(ctx)) return std::nullopt;
    // Runs not counted in this column go to cell 0, matching the runs behind the correction
    // subtracted below.
    const double s2 = weightedCellSquares(ctx, allRuns(), 1,
                                          [&](int run) { return basGandS2::IsCounted(ctx.levels, run, col) ? 1 : 0; });
    return s2 - basDateInput::value0(WeightedColumnCorrection(ctx, col));
}

Stat OuterFactorSumInPair(const SumsContext& ctx, int col, int Lx)
{
    if (!classifiedMode(ctx)) return std::nullopt;
    const double s2 = weightedCellSquares(ctx, listedRuns(Lx), 1, [](int) { return 1; });
    return s2 - basDateInput::value0(WeightedPairCorrection(ctx, col, Lx));
}

Stat OuterByColumnSum(const SumsContext& ctx, int col, int S)
{
    // An interaction needs an outer factor and at least two column levels; otherwise there is no
    // value.
    if (ctx.study.OuterFactorDf == 0 || !classifiedMode(ctx) || S <= 1) return std::nullopt;
    const double s2 = weightedCellSquares(ctx, allRuns(), S, levelCell(ctx, col, S));
    // The cells combine column level and outer level; taking off the correction, the column's sum
    // and the outer factor's sum leaves the interaction.
    return ((s2 - basDateInput::value0(WeightedColumnCorrection(ctx, col))) -
            basDateInput::value0(frm5DBfSums::Sx_A(ctx, col, S))) -
           basDateInput::value0(OuterFactorSumInColumn(ctx, col));
}

Stat OuterByPairSum(const SumsContext& ctx, int col, int levels, int Lx)
{
    if (ctx.study.OuterFactorDf == 0 || !classifiedMode(ctx) || levels <= 1) return std::nullopt;
    // The same breakdown as for a column, restricted to the listed runs, so all three subtracted
    // terms are the pair versions taken with the same Lx.
    const double s2 = weightedCellSquares(ctx, listedRuns(Lx), levels, levelCell(ctx, col, levels));
    return ((s2 - basDateInput::value0(WeightedPairCorrection(ctx, col, Lx))) -
            basDateInput::value0(frm5DBfSums::Sx_Aab(ctx, col, levels, Lx))) -
           basDateInput::value0(OuterFactorSumInPair(ctx, col, Lx));
}

} // namespace basKRBnRui
