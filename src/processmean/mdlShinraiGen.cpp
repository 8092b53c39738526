// Effective replication and confidence limits of the process mean.
#include "processmean/mdlShinraiGen.h"

#include <cmath>
#include <functional>
#include <vector>

#include "anova/AnovaBuild.h"
#include "anova/basMltiR16.h"
#include "anova/mdlHykFnction.h"
#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "assignment/basGandS2.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/app.h"
#include "platform/modulestate.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/starredrows.h"
#include "shell/mdlDeclare.h"

namespace mdlShinraiGen {

namespace {

using gridtext::Cell;
using gridtext::Number;

bool HasOuterFactor() { return mdlDeclare::OuterFactorDf > 0; }

// A quotient of the data count by a df sum; 0 when either is not positive.
double Replication(int64_t N, double sum)
{
    if (N <= 0 || !(sum > 0)) return 0;
    return double(N) / sum;
}

// The split-plot stages in use: 1..K, the first empty group ending the list (at most six).
int StageCount()
{
    int K = 0;
    while (K < 6 && basBnksDeclare::GroupSize[size_t(K + 1)] != 0) ++K;
    return K;
}

bool InStage(int w, int stage)
{
    auto& rows = mdlITensha::state.SplitStageRows;
    if (stage < 1 || stage >= int(rows.size())) return false;
    rows[0] = 1;  // stage 1 begins right after the mean row
    return rows[size_t(stage - 1)] < w && w < rows[size_t(stage)];
}

double StageSum(const Marks& m, int stage)
{
    double sum = 0;
    for (int i = 1; i < m.marks.Rows(); ++i) {
        const QString label = Cell(m.levels, i, 0);
        if (label.isEmpty() || label.startsWith(QLatin1Char('R')) || label == QStringLiteral("平均")) continue;
        if (!starredrows::IsStarred(m, i)) continue;
        const int w = m.anova ? AnovaRowOfLevelLabel(*m.anova, label) : 0;
        if (!InStage(w, stage)) continue;
        sum += Number(Cell(m.marks, i, 0));
    }
    return sum;
}

// F(0.05; 1, df); no value for a df below 1.
std::optional<double> F(double df) { return mdlHykFnction::FCritical(df); }

// p(1 - p) at p = m / 2, times m: the variance term of an estimate of 0 % or 100 %.
double ExtremeTerm(double m) { return m * (m / 2) * (1 - m / 2); }

QString HalfWidthText(std::optional<double> h, double scale)
{
    if (!h || !std::isfinite(scale * *h)) return QString();
    return pf::Format(scale * *h, QStringLiteral("###0.00"));
}

// Writes a half-width into column 1 of the row; false when it is not finite (the cell is
// left empty).
bool PutHalfWidth(pf::FlexGridModel& grid, int row, std::optional<double> h, double scale)
{
    gridtext::SetCell(grid, row, 1, HalfWidthText(h, scale));
    return !h || std::isfinite(scale * *h);
}

// No root of a negative sum or of no number; a sum beyond the range of a double gives an
// infinite half-width, which no cell shows.
// Whether the second error enters: an outer factor with starred "R" rows.
bool SecondErrorEnters(const std::optional<double>& neR) { return mdlDeclare::OuterFactorDf >= 1 && neR && *neR != -1; }

// The sum of F x Ve / ne over the error terms of the estimate; no value when a term that
// enters has no F or no replication.
std::optional<double> VarianceSum(const Marks& m)
{
    const std::optional<double> neR = EffectiveReplicationR(m);
    const bool r2 = SecondErrorEnters(neR);
    double V = 0;
    if (basBnksDeclare::SplitPlotFlag != -1) {
        const double ne = EffectiveReplication(m);
        const auto F1 = F(mdlDeclare::ErrorDf1);
        if (!F1 || !(ne > 0)) return std::nullopt;
        V = *F1 * mdlDeclare::ErrorVariance1 / ne;
        if (r2) {
            const auto F2 = F(mdlDeclare::ErrorDf2);
            if (!F2 || !(*neR > 0)) return std::nullopt;
            V += *F2 * mdlDeclare::ErrorVariance2 / *neR;
        }
        return V;
    }
    const int K = StageCount();
    for (int k = 1; k <= K; ++k) {
        const double nek = EffectiveReplicationStage(m, k);
        if (nek == -1) continue;
        const auto Fk = F(basBnksDeclare::SplitErrorDf[size_t(k)]);
        if (!Fk || !(nek > 0)) return std::nullopt;
        V += *Fk * basBnksDeclare::SplitErrorVariance[size_t(k)] / nek;
    }
    if (r2) {
        const size_t kR = size_t(K + 1);
        const auto FR = F(basBnksDeclare::SplitErrorDf[kR]);
        if (!FR || !(*neR > 0)) return std::nullopt;
        V += *FR * basBnksDeclare::SplitErrorVariance[kR] / *neR;
    }
    return V;
}

// p(1 - p) at p = m / 2, times m + a: the term of an estimate of 0 % or 100 % whose
// confirmation runs add a to the replication's inverse m.
double ExtremeTermPlus(double m, double a) { return (m + a) * (m / 2) * (1 - m / 2); }

// The split-plot sum of an estimate of 0 % or 100 %: the stages (and the outer error with an
// outer factor), a run of stages with one pooled error counted once with m = the sum of
// 1 / ne over its stages and a = the sum of their shares; a stage without starred rows
// (ne = -1) adds nothing to its run. No value when a term has no F or no replication.
std::optional<double> SplitExtremeSum(const Marks& m, const std::optional<double>& neR,
                                      const std::function<double(int)>& shareOf)
{
    const int K = StageCount();
    std::vector<double> ne(size_t(K) + 2, -1);
    for (int k = 1; k <= K; ++k) ne[size_t(k)] = EffectiveReplicationStage(m, k);
    int count = K;
    if (HasOuterFactor()) {
        count = K + 1;
        ne[size_t(count)] = neR.value_or(-1);
    }
    auto& Ve = basBnksDeclare::SplitErrorVariance;
    Ve[0] = 0;
    double s = 0;
    int e = 1;
    while (e <= count) {
        double mRun = 0, aRun = 0;
        bool any = false;
        int last = e;
        for (int x = e; x <= count && (x == e || Ve[size_t(x)] == Ve[size_t(x - 1)]); ++x) {
            last = x;
            if (ne[size_t(x)] == -1) continue;
            if (!(ne[size_t(x)] > 0)) return std::nullopt;
            mRun += 1 / ne[size_t(x)];
            aRun += shareOf(x);
            any = true;
        }
        if (any) {
            const auto Fr = F(basBnksDeclare::SplitErrorDf[size_t(last)]);
            if (!Fr) return std::nullopt;
            s += *Fr * Ve[size_t(last)] * ExtremeTermPlus(mRun, aRun);
        }
        e = last + 1;
    }
    return s;
}

// The half-width of a class estimate of 0 % or 100 %.
std::optional<double> ExtremeHalfWidth(const Marks& m)
{
    const std::optional<double> neR = EffectiveReplicationR(m);
    const bool r2 = SecondErrorEnters(neR);
    if (basBnksDeclare::SplitPlotFlag != -1) {
        const double ne = EffectiveReplication(m);
        const auto F1 = F(mdlDeclare::ErrorDf1);
        if (!F1 || !(ne > 0)) return std::nullopt;
        const double Ve1 = mdlDeclare::ErrorVariance1;
        if (!r2) return Root(*F1 * Ve1 * ExtremeTerm(1 / ne));
        const auto F2 = F(mdlDeclare::ErrorDf2);
        if (!F2 || !(*neR > 0)) return std::nullopt;
        const double Ve2 = mdlDeclare::ErrorVariance2;
        // Errors pooled into one: one term over both replications.
        if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTerm(1 / ne + 1 / *neR));
        return Root(*F1 * Ve1 * ExtremeTerm(1 / ne) + *F2 * Ve2 * ExtremeTerm(1 / *neR));
    }
    return Root(SplitExtremeSum(m, neR, [](int) { return 0.0; }));
}

} // namespace

std::optional<double> Root(const std::optional<double>& s)
{
    if (!s || std::isnan(*s) || *s < 0) return std::nullopt;
    return std::sqrt(*s);
}

// ---- Effective replication ----

int ClassTerm()
{
    int k, b;
    if (basKRBnRui::ClassifiedMode == -1) {
        k = basKRBnRui::ClassCount;
        b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    } else {
        k = mdlDeclare::DataKind;
        b = basDateInput::DroppedClassCount;
    }
    if (k >= 3 || basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1) return k - b;
    return 1;
}

int64_t DataCount(double samples)
{
    int64_t n;
    if (basKRBnRui::ClassifiedMode == -1) {
        n = basKRBnRui::SampleCount;
    } else {
        if (!std::isfinite(samples) || std::fabs(samples) > 1e12) return 0;
        n = int64_t(std::nearbyint(samples));
    }
    const int64_t L = HasOuterFactor() ? int64_t(mdlDeclare::OuterFactorDf) + 1 : 1;
    const int64_t e = ClassTerm();
    if (mdlDeclare::RepetitionsVary == 0) return n * 16 * L * e;
    if (mdlDeclare::RepetitionsVary == 1) return 16 * L * e;
    return 0;
}

std::optional<double> SumStarredRDf(const Marks& m)
{
    if (!HasOuterFactor()) return std::nullopt;
    return starredrows::Sum(m, true);
}

double EffectiveReplication(const Marks& m) { return Replication(DataCount(m.samples), mdlPrt::SumStarredDf(m)); }

std::optional<double> EffectiveReplicationR(const Marks& m)
{
    const std::optional<double> sum = SumStarredRDf(m);
    if (!sum) return std::nullopt;
    if (*sum == 0) return -1.0;
    return Replication(DataCount(m.samples), *sum);
}

// ---- Split-plot stages ----

int AnovaRowOfLevelLabel(const pf::FlexGridModel& anova, const QString& label)
{
    if (label.isEmpty()) return 0;
    QString symbol;
    for (int i = 0; i < label.size() && i <= 4; i += 2) symbol += label.at(i);
    int row = 0;
    for (int i = 1; i < anova.Rows(); ++i)
        if (Cell(anova, i, 1) == symbol) row = i;
    if (row != 0) return row;
    for (int i = 1; i < anova.Rows(); ++i) {
        const QString s = Cell(anova, i, 1);
        if (s.size() == 3 && s.at(0) == label.at(0)) row = i;
    }
    return row;
}

double SumStarredStageDf(const Marks& m, int stage) { return StageSum(m, stage) + (stage == 1 ? ClassTerm() : 0); }

double SumStarredStageFactorDf(const Marks& m, int stage) { return StageSum(m, stage); }

double EffectiveReplicationStage(const Marks& m, int stage)
{
    const double sum = SumStarredStageDf(m, stage);
    if (sum == 0) return -1;
    return Replication(DataCount(m.samples), sum);
}

double SumStarredSplitDf(const Marks& m)
{
    double sum = 0;
    const int K = StageCount();
    for (int k = 1; k <= K; ++k)
        if (SumStarredStageDf(m, k) != 0) sum += SumStarredStageFactorDf(m, k);
    if (HasOuterFactor()) sum += SumStarredRDf(m).value_or(0);
    return sum;
}

// ---- Confidence limits ----

bool FillConfidenceLimits(pf::FlexGridModel& grid, const Marks& m, const QString& stepCaption)
{
    const int k = mdlDeclare::DataKind;
    const int percent = mdlDeclare::IsPercentData;
    if (k < 1 || (k == 1 && percent != 0 && percent != 1)) return true;
    const std::optional<double> V = VarianceSum(m);
    // Percentage data and counts: the binomial weight of the grand mean P (a fraction).
    std::optional<double> w;
    if (k == 2 || (k == 1 && percent == 1)) {
        // Before the start (a process mean a click on its grid computes for picks read from a
        // file) no step's table holds it: the data's own grand mean, as at "Total".
        double P = stepCaption == QStringLiteral("始めます") ? mdlKoteiHei::LevelMean(0, 0, 0)
                                                             : mdlKoteiHei::EstimateMean(m.levels, stepCaption, 0, 0, 0);
        if (k == 1) P /= 100;
        if (P > 0 && P < 1) w = 1 / ((1 - P) * P);
    }
    bool finite = true;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString estimate = Cell(grid, r, 0);
        if (estimate.isEmpty()) continue;
        const double p = Number(estimate) / 100;
        std::optional<double> h;
        double scale = 1;
        if (k == 1 && percent == 0) {
            if (V) h = Root(*V);
        } else if (k <= 2) {
            if (V && w) h = Root(*V * (1 - p) * p * *w);
            scale = k == 2 ? 100 : 1;
        } else {
            if (p == 0 || p == 1) {
                finite = ConfidenceLimitAtExtreme(r, grid, m) && finite;
                continue;
            }
            if (V) h = Root(*V * (1 - p) * p);
            scale = 100;
        }
        finite = PutHalfWidth(grid, r, h, scale) && finite;
    }
    return finite;
}

bool ConfidenceLimitAtExtreme(int row, pf::FlexGridModel& grid, const Marks& m)
{
    return PutHalfWidth(grid, row, ExtremeHalfWidth(m), 100);
}

// ---- Confidence limits of a confirmation experiment ----

std::optional<double> RunSizeFactor(double samples)
{
    if (mdlDeclare::RepetitionsVary != 1) return 1.0;
    try {
        pf::FlexGridModel table;
        basDateInput::SumsContext sums{basDateInput::CurrentStudy(samples), basDateInput::DataCube,
                                       basDateInput::CumulativeCube, basCyk16::ArrayLevels, {}};
        anova::AnovaPlan plan;
        plan.RepetitionsVary = mdlDeclare::RepetitionsVary;
        const anova::AnovaContext a{table, sums, plan};
        const std::optional<double> r = basMltiR16::BuildRunTotals(a);
        if (r && std::isfinite(*r) && *r > 0) return r;
    } catch (const pf::RuntimeError&) {
    }
    return std::nullopt;
}

namespace {

// The share of the confirmation runs that goes with an error: its starred df over all of
// them; with none starred (the class term alone) the whole share goes to the first error.
double Share(double part, double whole, bool first) { return whole != 0 ? part / whole : (first ? 1.0 : 0.0); }

// The variance sum T of the confirmation: each error's 1 / ne (over the marks of the
// estimate the limits are for) plus its share of r / N, times F x Ve; no value when a
// term that enters cannot be computed.
std::optional<double> ConfirmationVarianceSum(const Marks& m, int64_t N, double r)
{
    const double rN = r / double(N);
    const double S1 = mdlPrt::SumStarredFactorDf(m);
    const double S2 = SumStarredRDf(m).value_or(0);
    const double neRS = EffectiveReplicationR(m).value_or(0);
    const bool second = neRS != -1 && mdlDeclare::OuterFactorDf >= 1;
    if (basBnksDeclare::SplitPlotFlag != -1) {
        const double neS = EffectiveReplication(m);
        const auto F1 = F(mdlDeclare::ErrorDf1);
        if (!F1 || !(neS > 0)) return std::nullopt;
        if (!second) return (1 / neS + rN) * *F1 * mdlDeclare::ErrorVariance1;
        const auto F2 = F(mdlDeclare::ErrorDf2);
        if (!F2 || !(neRS > 0)) return std::nullopt;
        const double S = S1 + S2;
        return (1 / neS + Share(S1, S, true) * rN) * *F1 * mdlDeclare::ErrorVariance1 +
               (1 / neRS + Share(S2, S, false) * rN) * *F2 * mdlDeclare::ErrorVariance2;
    }
    // Without any starred factor row the whole share goes to stage 1, as without split-plot.
    const double SS = SumStarredSplitDf(m);
    double T = 0;
    const int K = StageCount();
    for (int k = 1; k <= K; ++k) {
        if (SumStarredStageDf(m, k) == 0) continue;
        const double nek = EffectiveReplicationStage(m, k);
        const auto Fk = F(basBnksDeclare::SplitErrorDf[size_t(k)]);
        if (!Fk || !(nek > 0)) return std::nullopt;
        T += (1 / nek + Share(SumStarredStageFactorDf(m, k), SS, k == 1) * rN) * *Fk *
             basBnksDeclare::SplitErrorVariance[size_t(k)];
    }
    if (second) {
        const size_t kR = size_t(K + 1);
        const auto FR = F(basBnksDeclare::SplitErrorDf[kR]);
        if (!FR || !(neRS > 0)) return std::nullopt;
        T += (1 / neRS + Share(S2, SS, false) * rN) * *FR * basBnksDeclare::SplitErrorVariance[kR];
    }
    return T;
}

// The half-width of a confirmation of a class estimate of 0 % or 100 %.
std::optional<double> ConfirmationExtremeHalfWidth(const Marks& m, int64_t N)
{
    const std::optional<double> neR = EffectiveReplicationR(m);
    const double invN = 1 / double(N);
    if (basBnksDeclare::SplitPlotFlag != -1) {
        const double ne = EffectiveReplication(m);
        const auto F1 = F(mdlDeclare::ErrorDf1);
        if (!F1 || !(ne > 0)) return std::nullopt;
        const double Ve1 = mdlDeclare::ErrorVariance1;
        const double q = 1 / (2 * ne);
        if (!(mdlDeclare::OuterFactorDf > 0 && neR && *neR != -1))
            return Root((invN + 1 / ne) * *F1 * Ve1 * q * (1 - q));
        const auto F2 = F(mdlDeclare::ErrorDf2);
        if (!F2 || !(*neR > 0)) return std::nullopt;
        const double Ve2 = mdlDeclare::ErrorVariance2;
        // Errors pooled into one: one term over both replications.
        if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTermPlus(1 / ne + 1 / *neR, invN));
        const double sDf = mdlPrt::SumStarredDf(m);
        const double sR = SumStarredRDf(m).value_or(0);
        const double SA = sDf + sR;
        if (SA == 0) return std::nullopt;
        const double qR = 1 / (2 * *neR);
        return Root(Ve1 * *F1 * (1 / ne + sDf / (double(N) * SA)) * q * (1 - q) +
                    Ve2 * *F2 * (1 / *neR + sR / (double(N) * SA)) * qR * (1 - qR));
    }
    const double SS = SumStarredSplitDf(m);
    const int K = StageCount();
    const double SR = SumStarredRDf(m).value_or(0);
    return Root(SplitExtremeSum(m, neR, [&](int e) {
        const double S = e <= K ? SumStarredStageFactorDf(m, e) : SR;
        return Share(S, SS, e == 1) * invN;
    }));
}

void WriteConfirmationLimit(pf::FlexGridModel& limits, int col, const std::optional<double>& h, double scale)
{
    if (!h || !std::isfinite(*h)) return;
    gridtext::SetCell(limits, 1, col, QStringLiteral("±") + pf::Format(scale * *h, QStringLiteral("###0.00")));
}

} // namespace

ConfirmationRunCount JudgeConfirmationRuns(const QString& nText)
{
    ConfirmationRunCount c;
    if (nText.isEmpty()) return c;
    c.verdict = ConfirmationRunCount::NotACount;
    if (!pf::IsNumberText(nText)) return c;
    try {
        const double v = pf::Val(nText);
        // A count of runs is whole: 2.5 is no count (and not taken as 2).
        if (v != std::floor(v)) return c;
        const int32_t N = pf::CLng(v);
        if (N < 1) return c;
        c.verdict = ConfirmationRunCount::Count;
        c.N = N;
    } catch (const pf::RuntimeError&) {
        // Beyond a Double or a 32-bit count; a large negative number is no count either.
        if (!nText.trimmed().startsWith(QLatin1Char('-'))) c.verdict = ConfirmationRunCount::TooLarge;
    }
    return c;
}

QString RunsRefusedText() { return QStringLiteral("Ｎは1以上の整数を入力してください。"); }

QString RunsTooLargeText(const QString& nText)
{
    return QStringLiteral("Ｎ「%1」は大きすぎて数として扱えません。値を確かめてください。").arg(nText);
}

void ClearConfirmationLimits(pf::FlexGridModel& limits)
{
    for (int col = 2; col < limits.Cols(); col += 2) gridtext::SetCell(limits, 1, col, QString());
}

namespace {

// The limits of a confirmation experiment of N runs (N >= 1) into the emptied limit row.
void WriteConfirmationLimits(pf::FlexGridModel& limits, int64_t N, const Marks& m)
{
    const int k = mdlDeclare::DataKind;
    const int percent = mdlDeclare::IsPercentData;
    if (k < 1 || (k == 1 && percent != 0 && percent != 1)) return;
    const std::optional<double> r = RunSizeFactor(m.samples);
    if (!r) return;
    const std::optional<double> T = ConfirmationVarianceSum(m, N, *r);
    if (!T) return;
    if (k >= 3) {
        for (int c = 1; c <= k - basDateInput::DroppedClassCount; ++c) {
            const QString estimate = Cell(limits, 1, 2 * c - 1);
            if (estimate.isEmpty()) break;
            const double p = Number(estimate) / 100;
            if (p == 0 || p == 1) ConfirmationLimitAtExtreme(c, limits, N, m);
            else WriteConfirmationLimit(limits, 2 * c, Root((1 - p) * p * *T), 100);
        }
        return;
    }
    // No process mean carried (the evaluation screen's was emptied): no limit beside it.
    if (Cell(limits, 1, 1).isEmpty()) return;
    if (k == 1 && percent == 0) {
        WriteConfirmationLimit(limits, 2, Root(*T), 1);
        return;
    }
    // Percentage data and counts: the binomial weight of the grand mean (a fraction).
    double P = mdlKoteiHei::LevelMean(0, 0, 0);
    if (k == 1) P /= 100;
    if (!(P > 0 && P < 1)) return;
    const double w = 1 / ((1 - P) * P);
    const double p = Number(Cell(limits, 1, 1)) / 100;
    WriteConfirmationLimit(limits, 2, Root(p * (1 - p) * w * *T), k == 2 ? 100 : 1);
}

} // namespace

ConfirmationRunCount::Verdict ConfirmationLimits(pf::FlexGridModel& limits, const QString& nText, const Marks& m)
{
    ClearConfirmationLimits(limits);
    const ConfirmationRunCount runs = JudgeConfirmationRuns(nText);
    if (runs.verdict == ConfirmationRunCount::Count) WriteConfirmationLimits(limits, runs.N, m);
    return runs.verdict;
}

void ConfirmationLimitAtExtreme(int c, pf::FlexGridModel& limits, int64_t N, const Marks& m)
{
    if (N < 1) return;
    WriteConfirmationLimit(limits, 2 * c, ConfirmationExtremeHalfWidth(m, N), 100);
}

} // namespace mdlShinraiGen
