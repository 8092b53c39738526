#include "classified/basKRShinR.h"

#include <cmath>
#include <vector>

#include "anova/basBSto7Lookups.h"
#include "anova/mdlHykFnction.h"
#include "array/basBnksDeclare.h"
#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlPrt.h"
#include "shell/mdlDeclare.h"

namespace basKRShinR {

namespace {

using gridtext::Cell;
using gridtext::Number;
using mdlShinraiGen::Marks;

bool Shares() { return basKRBnRui::IsClassifiedMeasured == -1; }
bool HasOuterFactor() { return mdlDeclare::OuterFactorDf >= 1; }
bool SplitPlot() { return basBnksDeclare::SplitPlotFlag == -1; }

int AnalysedClasses()
{
    const int b = Shares() ? basDateInput::DroppedClassCount : 0;
    return basKRBnRui::ClassCount - b;
}

// Percent² to the fraction scale for shares.
double Scale(double Ve) { return Shares() ? Ve / 10000 : Ve; }

double Quotient(int64_t N, double sum) { return N > 0 && sum > 0 ? double(N) / sum : 0; }

std::optional<double> F(double df) { return mdlHykFnction::FCritical(df); }

// One error term: its F, its variance on the working scale, its ne and its share of the
// confirmation runs' 1 / Nc; in a split-plot design its stage (the outer error at the first
// empty group), else 0.
struct Term {
    double F = 0, Ve = 0, ne = 0, share = 0;
    int stage = 0;
};

// The split-plot stages in use (the first empty group ends them, at most six).
int StageCount()
{
    int K = 0;
    while (K < 6 && basBnksDeclare::GroupSize[size_t(K + 1)] != 0) ++K;
    return K;
}

// The error terms of an estimate over the marks: no value when a term that enters has no F
// (df below 1) or no positive ne. ne1 and ne2 are the first error's and R's ne (live or
// stored); the shares of the confirmation runs are set by the caller.
std::optional<std::vector<Term>> Terms(const Marks& m, double ne1, const std::optional<double>& ne2)
{
    std::vector<Term> terms;
    const bool second = HasOuterFactor() && ne2 && *ne2 != -1;
    auto add = [&](double df, double Ve, double ne, int stage = 0) -> bool {
        const auto f = F(df);
        if (!f || !(ne > 0)) return false;
        terms.push_back(Term{*f, Scale(Ve), ne, 0, stage});
        return true;
    };
    if (!SplitPlot()) {
        if (!add(mdlDeclare::ErrorDf1, mdlDeclare::ErrorVariance1, ne1)) return std::nullopt;
        if (second && !add(mdlDeclare::ErrorDf2, mdlDeclare::ErrorVariance2, *ne2)) return std::nullopt;
        return terms;
    }
    const int K = StageCount();
    for (int k = 1; k <= K; ++k) {
        const double nek = mdlShinraiGen::EffectiveReplicationStage(m, k);
        if (nek == -1) continue;
        if (!add(basBnksDeclare::SplitErrorDf[size_t(k)], basBnksDeclare::SplitErrorVariance[size_t(k)], nek, k))
            return std::nullopt;
    }
    if (second) {
        const size_t kR = size_t(K + 1);
        if (!add(basBnksDeclare::SplitErrorDf[kR], basBnksDeclare::SplitErrorVariance[kR], *ne2, K + 1))
            return std::nullopt;
    }
    return terms;
}

// The boundary sum of a split-plot design: the stages in order (and the outer error with an
// outer factor), a run of stages whose errors were pooled into one (equal Ve) counted once
// with m = the sum of 1 / ne over its stages that have a term and a = the sum of their
// shares, as (m + a) (m / 2) (1 - m / 2) (the zero-average term over 1 / m data) times the
// F and Ve of the run's last stage. A stage without starred rows adds nothing but does not
// break its run.
std::optional<double> SplitBoundarySum(const std::vector<Term>& terms)
{
    const int count = StageCount() + (HasOuterFactor() ? 1 : 0);
    const auto& Ve = basBnksDeclare::SplitErrorVariance;
    double s = 0;
    int e = 1;
    while (e <= count) {
        double m = 0, a = 0;
        bool any = false;
        int last = e;
        for (int x = e; x <= count && (x == e || Ve[size_t(x)] == Ve[size_t(x - 1)]); ++x) {
            last = x;
            for (const Term& t : terms)
                if (t.stage == x) {
                    m += 1 / t.ne;
                    a += t.share;
                    any = true;
                }
        }
        if (any) {
            const auto f = F(basBnksDeclare::SplitErrorDf[size_t(last)]);
            if (!f) return std::nullopt;
            s += *f * Scale(Ve[size_t(last)]) * (m + a) * basBSto7::ZeroAverageTerm(1 / m);
        }
        e = last + 1;
    }
    return s;
}

// Σ F·Ve·(1/ne + share) x factor; at a boundary (no factor) the factor of each term is the
// level tables' zero-average term over its ne data, and the stages of a split-plot design
// pool as above.
std::optional<double> Sum(const std::vector<Term>& terms, std::optional<double> factor)
{
    if (!factor && SplitPlot()) return SplitBoundarySum(terms);
    double s = 0;
    for (const Term& t : terms)
        s += t.F * t.Ve * (1 / t.ne + t.share) * (factor ? *factor : basBSto7::ZeroAverageTerm(t.ne));
    return s;
}

// No root of a negative sum or of no number; a sum beyond the range of a double gives an
// infinite half-width, which no cell shows.
using mdlShinraiGen::Root;

bool Finite(const std::optional<double>& h, double scale) { return !h || std::isfinite(scale * *h); }

QString Text(const std::optional<double>& h, double scale)
{
    if (!h || !std::isfinite(scale * *h)) return QString();
    return pf::Format(scale * *h, QStringLiteral("###0.00"));
}

// The class factor of a process mean: p(1 - p) for shares, m for the multi kinds; none at a
// boundary (a share of 0 or 1, a multi-kind mean of 0: the level tables' zero-average term
// stands in) or for a negative m.
struct Factor {
    std::optional<double> value;
    bool boundary = false;
};
Factor FactorOf(const QString& cell)
{
    if (Shares()) {
        const double p = Number(cell) / 100;
        if (p == 0 || p == 1) return {std::nullopt, true};
        return {p * (1 - p), false};
    }
    const double v = Number(cell);
    if (v == 0) return {std::nullopt, true};
    if (!(v >= 0)) return {};
    return {v, false};
}

double ShownScale() { return Shares() ? 100 : 1; }

} // namespace

int64_t DataCount() { return mdlShinraiGen::DataCount(0); }

double EffectiveCount(const Marks& m) { return Quotient(DataCount(), mdlPrt::SumStarredDf(m)); }

std::optional<double> EffectiveCountR(const Marks& m)
{
    const std::optional<double> sum = mdlShinraiGen::SumStarredRDf(m);
    if (!sum) return std::nullopt;
    if (*sum == 0) return -1.0;
    return Quotient(DataCount(), *sum);
}

bool EstimateLimits(pf::FlexGridModel& grid, const Marks& m)
{
    const auto terms = Terms(m, EffectiveCount(m), EffectiveCountR(m));
    bool finite = true;
    for (int i = 1; i < grid.Rows(); ++i) {
        const QString mean = Cell(grid, i, 0);
        if (mean.isEmpty()) continue;
        const Factor f = FactorOf(mean);
        if (f.boundary) {
            finite = LimitAtBoundary(i, grid, m) && finite;
            continue;
        }
        std::optional<double> h;
        if (terms && f.value) h = Root(Sum(*terms, f.value));
        gridtext::SetCell(grid, i, 1, Text(h, ShownScale()));
        finite = Finite(h, ShownScale()) && finite;
    }
    return finite;
}

bool LimitAtBoundary(int row, pf::FlexGridModel& grid, const Marks& m)
{
    const auto terms = Terms(m, EffectiveCount(m), EffectiveCountR(m));
    std::optional<double> h;
    if (terms) h = Root(Sum(*terms, std::nullopt));
    gridtext::SetCell(grid, row, 1, Text(h, ShownScale()));
    return Finite(h, ShownScale());
}

namespace {

// The half-widths for Nc confirmation runs (Nc >= 1) into the emptied limit row.
void WriteConfirmLimits(pf::FlexGridModel& shinRai, double Nc, const Marks& m)
{
    const double ne1 = EffectiveCount(m);
    const std::optional<double> ne2 = EffectiveCountR(m);
    auto terms = Terms(m, ne1, ne2);
    if (!terms) return;
    // The confirmation runs' 1 / Nc: w = 1 / (2 nS) with the first error and 1 - w with R's;
    // in a split-plot design each stage's share follows its starred df.
    if (!SplitPlot()) {
        const double nS = basKRBnRui::SampleCount;
        const double w = terms->size() == 2 && nS > 0 ? 1 / (2 * nS) : 1;
        (*terms)[0].share = w / Nc;
        if (terms->size() == 2) (*terms)[1].share = (1 - w) / Nc;
    } else {
        const double SS = mdlShinraiGen::SumStarredSplitDf(m);
        const int K = StageCount();
        size_t t = 0;
        for (int k = 1; k <= K && t < terms->size(); ++k) {
            if (mdlShinraiGen::EffectiveReplicationStage(m, k) == -1) continue;
            const double S = mdlShinraiGen::SumStarredStageFactorDf(m, k);
            (*terms)[t++].share = (SS != 0 ? S / SS : (k == 1 ? 1.0 : 0.0)) / Nc;
        }
        if (t < terms->size()) {
            const double SR = mdlShinraiGen::SumStarredRDf(m).value_or(0);
            (*terms)[t].share = (SS != 0 ? SR / SS : 0.0) / Nc;
        }
    }
    for (int i = 1; i <= AnalysedClasses(); ++i) {
        const QString mean = Cell(shinRai, 1, 2 * i - 1);
        if (mean.isEmpty()) break;
        const Factor f = FactorOf(mean);
        std::optional<double> h;
        if (f.boundary) h = Root(Sum(*terms, std::nullopt));
        else if (f.value) h = Root(Sum(*terms, f.value));
        const QString text = Text(h, ShownScale());
        gridtext::SetCell(shinRai, 1, 2 * i, text.isEmpty() ? QString() : QStringLiteral("±") + text);
    }
}

} // namespace

mdlShinraiGen::ConfirmationRunCount::Verdict ConfirmLimits(pf::FlexGridModel& shinRai, const QString& ncText,
                                                          const Marks& m)
{
    mdlShinraiGen::ClearConfirmationLimits(shinRai);
    const mdlShinraiGen::ConfirmationRunCount runs = mdlShinraiGen::JudgeConfirmationRuns(ncText);
    if (runs.verdict == mdlShinraiGen::ConfirmationRunCount::Count) WriteConfirmLimits(shinRai, runs.N, m);
    return runs.verdict;
}

} // namespace basKRShinR
