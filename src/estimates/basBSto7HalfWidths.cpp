// The 95 % half-widths of level means: the error term by the row's place in the ANOVA
// table (first error, the outer factor's error, or a split-plot stage), the effective
// number of data, and the writers of the half-width columns of a block.
#include <cmath>

#include "analysis/Analysis.h"
#include "anova/AnovaBuild.h"
#include "anova/mdlFnctn.h"
#include "anova/mdlHykFnction.h"
#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "estimates/basBSto7.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

namespace basBSto7 {


namespace {

// The error term of a half-width: F(0.05; 1, φ) (none when φ is below 1), Ve, and ne;
// `zero` where the half-width is 0 by rule (a factor row of a split-plot study whose
// column lies in no stage, a split-plot switch of another value).
struct Term {
    std::optional<double> F;
    double Ve = 0;
    double ne = 0;
    bool zero = false;
};

// d_R: the data of a run at one outer level, halves to even.
double PerLevel(const anova::AnovaContext& a) { return double(a.study().perRunAndLevel()); }

Term StageTerm(std::optional<double> stage, double ne)
{
    Term t;
    t.ne = ne;
    if (!stage || *stage < 0 || *stage > 10) return t;  // no stage: no error to test with
    const size_t s = size_t(*stage);
    t.F = mdlHykFnction::FCritical(basBnksDeclare::SplitErrorDf[s]);
    t.Ve = basBnksDeclare::SplitErrorVariance[s];
    return t;
}

Term FirstOrOuterTerm(const anova::AnovaContext& a, int row, int n)
{
    const double d = double(a.study().DataPerRun);
    Term t;
    if (a.plan.SplitPlotFlag == 0) {
        if (row < a.plan.AnovaBaseRow) {
            t.ne = d * n;
            t.F = mdlHykFnction::FCritical(mdlDeclare::ErrorDf1);
            t.Ve = mdlDeclare::ErrorVariance1;
        } else {
            t.ne = PerLevel(a) * n;
            t.F = mdlHykFnction::FCritical(mdlDeclare::ErrorDf2);
            t.Ve = mdlDeclare::ErrorVariance2;
        }
    } else if (a.plan.SplitPlotFlag == -1) {
        if (row < FactorRowsEnd(a)) {
            const std::optional<double> stage = ColumnStage(a, row);
            if (!stage) {
                t.zero = true;
                return t;
            }
            t = StageTerm(stage, d * n);
        } else {
            t = StageTerm(OuterErrorStage(a), PerLevel(a) * n);
        }
    } else {
        t.zero = true;
    }
    return t;
}

// The error of the outer block for one level of R over n runs.
Term OuterTerm(const anova::AnovaContext& a, int n)
{
    Term t;
    t.ne = PerLevel(a) * n;
    if (a.plan.SplitPlotFlag == 0) {
        t.F = mdlHykFnction::FCritical(mdlDeclare::ErrorDf2);
        t.Ve = mdlDeclare::ErrorVariance2;
    } else if (a.plan.SplitPlotFlag == -1) {
        t = StageTerm(OuterErrorStage(a), t.ne);
    } else {
        t.zero = true;
    }
    return t;
}

std::optional<double> Plain(const Term& t)
{
    if (t.zero) return 0.0;
    if (!t.F || t.ne <= 0) return std::nullopt;
    const double v = t.Ve * *t.F / t.ne;
    if (!(v >= 0)) return std::nullopt;
    return std::sqrt(v);
}

// p(1 - p) scales the variance to the proportion; a proportion of 0 or 1 is replaced by
// 1 / (2 ne); a radicand that cannot be taken (p outside 0 .. 1) gives 0.
std::optional<double> ForClass(const Term& t, double p)
{
    if (t.zero) return 0.0;
    if (!t.F || t.ne <= 0) return std::nullopt;
    if (p == 0 || p == 1) return std::sqrt(*t.F * t.Ve * ZeroAverageTerm(t.ne) / t.ne);
    const double v = *t.F * t.Ve * p * (1 - p) / t.ne;
    return v >= 0 ? std::sqrt(v) : 0.0;
}

} // namespace

std::optional<double> LevelHalfWidth(const anova::AnovaContext& a, int row, int n)
{
    if (n == 0) return std::nullopt;
    // A row tested by the first error without split plot: the engine's half-width of a mean
    // of d·n data, its φ taken whole as the cell of F takes it.
    if (a.plan.SplitPlotFlag == 0 && row < a.plan.AnovaBaseRow) {
        const double ne = double(a.study().DataPerRun) * n, df = mdlDeclare::ErrorDf1;
        if (!(ne > 0) || !std::isfinite(df) || std::fabs(df) > 2e9) return std::nullopt;
        return analysis::HalfWidthFor(mdlDeclare::ErrorVariance1, int(std::nearbyint(df)), 1 / ne);
    }
    return Plain(FirstOrOuterTerm(a, row, n));
}

std::optional<double> OuterLevelHalfWidth(const anova::AnovaContext& a, int, int n)
{
    if (n == 0 || a.study().OuterFactorDf == 0) return std::nullopt;
    return Plain(OuterTerm(a, n));
}

std::optional<double> ClassLevelHalfWidth(const anova::AnovaContext& a, int row, int n, double p)
{
    if (n == 0) return std::nullopt;
    if (a.plan.SplitPlotFlag == 0 && row >= a.plan.AnovaBaseRow && a.study().OuterFactorDf == 0) return std::nullopt;
    return ForClass(FirstOrOuterTerm(a, row, n), p);
}

std::optional<double> OuterClassLevelHalfWidth(const anova::AnovaContext& a, int, int n, double p)
{
    if (n == 0 || a.study().OuterFactorDf == 0) return std::nullopt;
    return ForClass(OuterTerm(a, n), p);
}

// ---------------------------------------------------------------- writers

void WriteTwoWayHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB,
                           int rowAB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB);
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j) {
            const int n = mdlFnctn::CountRunsAtLevelPair(a.lookup(), a.sums.levels, rowA, rowB, i, j);
            WriteLevelValue(grid, start + index++, 3, LevelHalfWidth(a, rowAB, n));
        }
}

void WriteOuterTwoWayHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB,
                                int rowRAB)
{
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), r = int(a.study().outerLevels());
    int index = 0;
    for (int l = 1; l <= r; ++l)
        for (int i = 1; i <= nA; ++i)
            for (int j = 1; j <= nB; ++j) {
                const int n = mdlFnctn::CountRunsAtLevelPair(a.lookup(), a.sums.levels, rowA, rowB, i, j);
                WriteLevelValue(grid, start + index++, 3, LevelHalfWidth(a, rowRAB, n));
            }
}

void WriteOuterLevelHalfWidths(const anova::AnovaContext& a, int count, int start, pf::FlexGridModel& grid, int row)
{
    for (int index = 0; index < count; ++index)
        WriteLevelValue(grid, start + index, 3, OuterLevelHalfWidth(a, row, 16));
}

void WriteTwoWayClassHalfWidths(const anova::AnovaContext& a, int start, int rowAB, pf::FlexGridModel& grid, int rowA,
                                int rowB)
{
    const ClassRange range = SetClassRange(a);
    const int K = range.count, D = range.dropped, S = SharedCol(a);
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB);
    int index = 0;
    for (int i = 1; i <= nA; ++i)
        for (int j = 1; j <= nB; ++j) {
            const int row = start + index++;
            const int n = mdlFnctn::CountRunsAtLevelPair(a.lookup(), a.sums.levels, rowA, rowB, i, j);
            for (int c = 1; c <= K - D; ++c)
                WriteLevelValue(grid, row, S + c, ClassLevelHalfWidth(a, rowAB, n, LevelNumber(grid, row, K + 2 + c)));
        }
}

void WriteOuterTwoWayClassHalfWidths(const anova::AnovaContext& a, int start, int rowRAB, pf::FlexGridModel& grid,
                                     int rowA, int rowB)
{
    const ClassRange range = SetClassRange(a);
    const int K = range.count, D = range.dropped, S = SharedCol(a);
    const int nA = UsedLevels(a, rowA), nB = UsedLevels(a, rowB), r = int(a.study().outerLevels());
    int index = 0;
    for (int l = 1; l <= r; ++l)
        for (int i = 1; i <= nA; ++i)
            for (int j = 1; j <= nB; ++j) {
                const int row = start + index++;
                const int n = mdlFnctn::CountRunsAtLevelPair(a.lookup(), a.sums.levels, rowA, rowB, i, j);
                for (int c = 1; c <= K - D; ++c)
                    WriteLevelValue(grid, row, S + c,
                                    ClassLevelHalfWidth(a, rowRAB, n, LevelNumber(grid, row, K + 2 + c)));
            }
}

void WriteOuterClassHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int row, int n)
{
    const int k = a.study().DataKind, D = a.study().DroppedClassCount, S = SharedCol(a);
    const int last = NextFreeRow(grid) - 2;
    if (D != 0 && D != 1) return;
    // Ordered classes read the cumulative columns, unordered ones the class columns.
    const int classes = D == 1 ? k - 1 : k - D;
    for (int r = start; r <= last; ++r)
        for (int c = 1; c <= classes; ++c) {
            const double p = LevelNumber(grid, r, D == 1 ? k + 2 + c : c + 2);
            WriteLevelValue(grid, r, S + c, OuterClassLevelHalfWidth(a, row, n, p));
        }
}

} // namespace basBSto7
