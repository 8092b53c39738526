// The numbers of an evaluation computed from its record: the starred df and effective
// replications, the process means of the picks, their half-widths and the limits of a
// confirmation experiment, for every kind of data, split-plot stages and classified data.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Split.h"
#include "anova/basBSto7Lookups.h"
#include "anova/mdlHykFnction.h"
#include "platform/app.h"
#include "platform/runtime.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/gridtext.h"
#include "processmean/mdlOmega.h"

namespace evaluationrecord {

namespace {

const QString kAverage = QStringLiteral("平均");

// The last column a selection's terms may take.
constexpr int kLastPickColumn = 50;

bool IsStarred(const QStringList& stars, int i) { return i < stars.size() && stars[i] == QLatin1String("*"); }

} // namespace

// ---------------------------------------------------------------- starred df and replications

double StarredDf(const StudyRecord& study, const QStringList& stars, bool outerRows)
{
    double sum = 0;
    const int rows = std::min(int(stars.size()), int(study.levels.size()));
    for (int i = 0; i < rows; ++i) {
        if (!IsStarred(stars, i)) continue;
        if (study.levels[size_t(i)].label.startsWith(QLatin1Char('R')) != outerRows) continue;
        sum += study.levels[size_t(i)].df.value.value_or(0);
    }
    return sum;
}

double EffectiveReplication(const StudyRecord& study, const QStringList& stars)
{
    return analysis::EffectiveReplicationOf(double(study.dataCount), StarredDf(study, stars, false) + study.classTerm);
}

std::optional<double> EffectiveReplicationR(const StudyRecord& study, const QStringList& stars)
{
    if (study.outerLevels <= 1) return std::nullopt;
    const double sum = StarredDf(study, stars, true);
    if (sum == 0) return -1.0;
    return analysis::EffectiveReplicationOf(double(study.dataCount), sum);
}

double StarredStageDf(const StudyRecord& study, const QStringList& stars, int stage)
{
    double sum = 0;
    const int rows = std::min(int(stars.size()), int(study.levels.size()));
    for (int i = 0; i < rows; ++i) {
        const LevelRow& row = study.levels[size_t(i)];
        if (row.label.isEmpty() || row.label.startsWith(QLatin1Char('R')) || row.label == kAverage) continue;
        if (!IsStarred(stars, i) || row.stage != stage) continue;
        sum += row.df.value.value_or(0);
    }
    return sum;
}

double EffectiveReplicationStage(const StudyRecord& study, const QStringList& stars, int stage)
{
    const double sum = StarredStageDf(study, stars, stage) + (stage == 1 ? study.classTerm : 0);
    if (sum == 0) return -1;
    return analysis::EffectiveReplicationOf(double(study.dataCount), sum);
}

double StarredSplitDf(const StudyRecord& study, const QStringList& stars)
{
    double sum = 0;
    for (int k = 1; k <= study.stages; ++k)
        if (StarredStageDf(study, stars, k) + (k == 1 ? study.classTerm : 0) != 0) sum += StarredStageDf(study, stars, k);
    if (study.outerLevels > 1) sum += StarredDf(study, stars, true);
    return sum;
}

// ---------------------------------------------------------------- process means

namespace {

// A term's multiplier (its label cell's number: 2 for "2*Heikin"); 0 for a plain or a
// negated level ("A1", "-A1").
double Multiplier(const Cells& picks, int c) { return picks.value(0, c).value_or(0); }

bool OnOmegaScale(const StudyRecord& s) { return s.dataKind >= 2 || s.percent; }

int FirstTermColumn(const StudyRecord& s)
{
    return (s.outerLevels > 1 ? 2 : 1) + (s.dataKind >= 3 || s.classified ? 1 : 0);
}

// A process mean: its value (none for a term without one), and whether it is within the
// numbers.
struct Mean {
    std::optional<double> value;
    bool finite = true;
};

// One term of the picks: the weight it is added with and its mean (none: its cell holds no
// number). A plain label adds its mean, a negated one ("-A1", its cell the negated mean)
// takes the mean away, a multiplier's ("-2*Heikin") adds it that many times.
struct Term {
    double weight = 0;
    std::optional<double> value;
};

std::vector<Term> TermsOf(const StudyRecord& study, const Cells& picks, int row)
{
    std::vector<Term> terms;
    const int last = std::min(picks.cols - 1, kLastPickColumn);
    for (int c = FirstTermColumn(study); c <= last; ++c) {
        const QString heading = picks.at(0, c);
        if (heading.isEmpty()) continue;
        const std::optional<double> cell = picks.value(row, c);
        const double m = Multiplier(picks, c);
        Term t;
        if (m == 0) {
            const double s = heading.startsWith(QLatin1Char('-')) ? -1 : 1;
            t.weight = s;
            if (cell) t.value = s * *cell;
        } else {
            t.weight = m;
            t.value = cell;
        }
        terms.push_back(t);
    }
    return terms;
}

// The terms as the estimate adds them: each mean as its cell shows it, on the omega scale
// for fractions; a term without a number counts `missing`, or leaves no estimate without it.
std::optional<std::vector<analysis::MeanTerm>> OnScale(const std::vector<Term>& terms, bool omega,
                                                       std::optional<double> missing)
{
    std::vector<analysis::MeanTerm> out;
    for (const Term& t : terms) {
        const std::optional<double> v = t.value ? t.value : missing;
        if (!v) return std::nullopt;
        out.push_back({t.weight, omega ? mdlOmega::PercentToOmega(*v) : *v});
    }
    return out;
}

// The plain terms combined: on the data's scale, or their omega sum; a cell without a number
// counts 0.
double PlainSum(const StudyRecord& study, const Cells& picks, int row)
{
    return analysis::CombinationOf(*OnScale(TermsOf(study, picks, row), OnOmegaScale(study), 0.0));
}

// The classified terms combined: the omega sum of shares, the product of the multi kinds.
std::optional<double> ClassifiedCombination(const StudyRecord& study, const Cells& picks, int row)
{
    if (study.shares) {
        const auto terms = OnScale(TermsOf(study, picks, row), true, std::nullopt);
        if (!terms) return std::nullopt;
        const double sum = analysis::CombinationOf(*terms);
        if (!std::isfinite(sum)) return std::nullopt;
        return sum;
    }
    double product = 1;
    for (const Term& t : TermsOf(study, picks, row)) {
        if (!t.value || (*t.value == 0 && t.weight < 0)) return std::nullopt;
        product *= std::pow(*t.value, t.weight);
    }
    return product;
}

Mean RowMean(const StudyRecord& study, const Cells& picks, int row)
{
    std::optional<double> v = CombinedTerms(study, picks, row);
    if (!v) return {};
    // Turned back from the omega scale as the percentage is shown, to the thousandths.
    if (study.classified ? study.shares : OnOmegaScale(study)) v = mdlOmega::PercentAsShown(*v);
    if (!std::isfinite(*v)) return {std::nullopt, false};
    return {v, true};
}

} // namespace

std::optional<double> CombinedTerms(const StudyRecord& study, const Cells& picks, int row)
{
    if (study.classified) return ClassifiedCombination(study, picks, row);
    return PlainSum(study, picks, row);
}

std::optional<double> ProcessMean(const StudyRecord& study, const Cells& picks, int row)
{
    return RowMean(study, picks, row).value;
}

Filled WithProcessMeans(const StudyRecord& study, const Cells& picks, Cells means, int rows)
{
    Filled f{std::move(means), true, {}};
    f.shown.resize(size_t(std::max(0, f.means.rows)));
    if ((study.dataKind < 1 && !study.classified) || study.outerLevels < 1) return f;
    for (int r = 1; r <= rows; ++r) {
        const Mean m = RowMean(study, picks, r);
        if (!m.finite) {
            f.finite = false;
            f.means.set(r, 0, QString());
            f.means.set(r, 1, QString());
            continue;
        }
        f.means.show(r, 0, m.value, kHundredths);
        if (m.value && r < f.means.rows) f.shown[size_t(r)] = gridtext::AsShown(*m.value, 2);
    }
    return f;
}

// ---------------------------------------------------------------- half-widths

namespace {

std::optional<double> F(double df) { return mdlHykFnction::FCritical(df); }

// A degree of freedom as F's cell takes it: whole, halves to even; none where no whole
// number holds it.
std::optional<int> WholeDf(double df)
{
    if (!std::isfinite(df) || std::fabs(df) > 2e9) return std::nullopt;
    return int(std::nearbyint(df));
}

std::optional<double> Root(double s)
{
    if (std::isnan(s) || s < 0) return std::nullopt;
    return std::sqrt(s);
}

std::optional<double> Root(const std::optional<double>& s) { return s ? Root(*s) : std::nullopt; }

std::optional<double> Scaled(const std::optional<double>& h, double scale)
{
    if (!h || !std::isfinite(scale * *h)) return std::nullopt;
    return scale * *h;
}

// A plain study (measured values, not in percent, no outer factor, no split plot, not
// classified): its half-widths are the engine's, √(F(0.05; 1, φe)·Ve·factor) of its first
// error.
bool Plain(const StudyRecord& s)
{
    return !s.classified && s.dataKind == 1 && !s.percent && !s.splitPlot && s.outerLevels <= 1;
}

// The engine's half-width over the first error, whose φ is taken whole as its cell takes it.
std::optional<double> PlainHalfWidth(const StudyRecord& s, double factor)
{
    const std::optional<int> df = WholeDf(s.error1.df);
    if (!df) return std::nullopt;
    return analysis::HalfWidthFor(s.error1.variance, *df, factor);
}

// (m + a) p (1 - p) at p = m / 2: the term of an estimate of 0 % or 100 % whose confirmation
// runs add a to the replication's inverse m (a = 0 for the process mean itself).
double ExtremeTermPlus(double m, double a) { return (m + a) * (m / 2) * (1 - m / 2); }
double ExtremeTerm(double m) { return ExtremeTermPlus(m, 0); }

// The replications of an estimate: ne, and neR while a row of the outer factor is starred.
struct Replications {
    double ne = 0;
    std::optional<double> neR;
};

Replications ReplicationsOf(const StudyRecord& study, const QStringList& stars)
{
    Replications r{EffectiveReplication(study, stars), std::nullopt};
    const std::optional<double> neR = EffectiveReplicationR(study, stars);
    if (neR && *neR != -1) r.neR = neR;
    return r;
}

ErrorTerm StageError(const StudyRecord& study, int k)
{
    return k >= 0 && size_t(k) < study.stageErrors.size() ? study.stageErrors[size_t(k)] : ErrorTerm{};
}

// The sum of F x Ve / ne over the error terms that enter (the first error, or each stage
// with starred rows; the outer factor's while an R row is starred); no value when one has
// no F or no replication.
std::optional<double> VarianceSum(const StudyRecord& study, const QStringList& stars)
{
    const Replications r = ReplicationsOf(study, stars);
    double V = 0;
    if (!study.splitPlot) {
        const auto F1 = F(study.error1.df);
        if (!F1 || !(r.ne > 0)) return std::nullopt;
        V = *F1 * study.error1.variance / r.ne;
        if (r.neR && study.error2) {
            const auto F2 = F(study.error2->df);
            if (!F2 || !(*r.neR > 0)) return std::nullopt;
            V += *F2 * study.error2->variance / *r.neR;
        }
        return V;
    }
    // Each stage with starred rows, and the outer factor's error while an R row is starred:
    // the engine's sum over the stages.
    std::vector<analysis::StagePart> parts;
    const auto part = [&](const ErrorTerm& e, double ne) {
        const std::optional<int> df = WholeDf(e.df);
        if (!df || !(ne > 0)) return false;
        parts.push_back({e.variance, *df, ne});
        return true;
    };
    for (int k = 1; k <= study.stages; ++k) {
        const double nek = EffectiveReplicationStage(study, stars, k);
        if (nek == -1) continue;
        if (!part(StageError(study, k), nek)) return std::nullopt;
    }
    if (r.neR && !part(StageError(study, study.stages + 1), *r.neR)) return std::nullopt;
    return analysis::StagedVarianceOf(parts);
}

// The split-plot sum of an estimate of 0 % or 100 %: the stages (and the outer error with
// an outer factor), a run of stages with one pooled error counted once with m = the sum of
// 1 / ne over its stages and a = the sum of their shares; a stage without starred rows
// (ne = -1) adds nothing to its run. No value when a term has no F or no replication.
template <typename ShareOf>
std::optional<double> SplitExtremeSum(const StudyRecord& study, const QStringList& stars, ShareOf shareOf)
{
    const int K = study.stages;
    std::vector<double> ne(size_t(K) + 2, -1);
    for (int k = 1; k <= K; ++k) ne[size_t(k)] = EffectiveReplicationStage(study, stars, k);
    int count = K;
    if (study.outerLevels > 1) {
        count = K + 1;
        ne[size_t(count)] = EffectiveReplicationR(study, stars).value_or(-1);
    }
    const auto Ve = [&](int k) { return k == 0 ? 0.0 : StageError(study, k).variance; };
    double s = 0;
    int e = 1;
    while (e <= count) {
        double mRun = 0, aRun = 0;
        bool any = false;
        int last = e;
        for (int x = e; x <= count && (x == e || Ve(x) == Ve(x - 1)); ++x) {
            last = x;
            if (ne[size_t(x)] == -1) continue;
            if (!(ne[size_t(x)] > 0)) return std::nullopt;
            mRun += 1 / ne[size_t(x)];
            aRun += shareOf(x);
            any = true;
        }
        if (any) {
            const auto Fr = F(StageError(study, last).df);
            if (!Fr) return std::nullopt;
            s += *Fr * Ve(last) * ExtremeTermPlus(mRun, aRun);
        }
        e = last + 1;
    }
    return s;
}

// The half-width of a class estimate of 0 % or 100 %.
std::optional<double> ExtremeHalfWidth(const StudyRecord& study, const QStringList& stars)
{
    if (study.splitPlot) return Root(SplitExtremeSum(study, stars, [](int) { return 0.0; }));
    const Replications r = ReplicationsOf(study, stars);
    const auto F1 = F(study.error1.df);
    if (!F1 || !(r.ne > 0)) return std::nullopt;
    const double Ve1 = study.error1.variance;
    if (!r.neR || !study.error2) return Root(*F1 * Ve1 * ExtremeTerm(1 / r.ne));
    const auto F2 = F(study.error2->df);
    if (!F2 || !(*r.neR > 0)) return std::nullopt;
    const double Ve2 = study.error2->variance;
    // Errors pooled into one: one term over both replications.
    if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTerm(1 / r.ne + 1 / *r.neR));
    return Root(*F1 * Ve1 * ExtremeTerm(1 / r.ne) + *F2 * Ve2 * ExtremeTerm(1 / *r.neR));
}

// ---- Classified data.

// One error term of a classified estimate: its F, its variance on the working scale, its
// ne and its share of the confirmation runs' 1 / Nc; in a split-plot design its stage (the
// outer error after the last), else 0.
struct ClassTerm {
    double F = 0, Ve = 0, ne = 0, share = 0;
    int stage = 0;
};

// Percent² to the fraction scale for shares.
double Scale(const StudyRecord& study, double Ve) { return study.shares ? Ve / 10000 : Ve; }

// The error terms over the stars: no value when a term that enters has no F (df below 1)
// or no positive ne.
std::optional<std::vector<ClassTerm>> ClassTerms(const StudyRecord& study, const QStringList& stars)
{
    const double ne1 = EffectiveReplication(study, stars);
    const std::optional<double> ne2 = EffectiveReplicationR(study, stars);
    std::vector<ClassTerm> terms;
    const bool second = study.outerLevels > 1 && ne2 && *ne2 != -1;
    auto add = [&](const ErrorTerm& e, double ne, int stage) {
        const auto f = F(e.df);
        if (!f || !(ne > 0)) return false;
        terms.push_back(ClassTerm{*f, Scale(study, e.variance), ne, 0, stage});
        return true;
    };
    if (!study.splitPlot) {
        if (!add(study.error1, ne1, 0)) return std::nullopt;
        if (second && !add(study.error2.value_or(ErrorTerm{}), *ne2, 0)) return std::nullopt;
        return terms;
    }
    for (int k = 1; k <= study.stages; ++k) {
        const double nek = EffectiveReplicationStage(study, stars, k);
        if (nek == -1) continue;
        if (!add(StageError(study, k), nek, k)) return std::nullopt;
    }
    if (second && !add(StageError(study, study.stages + 1), *ne2, study.stages + 1)) return std::nullopt;
    return terms;
}

// The boundary sum of a split-plot design: the stages in order (and the outer error), a run
// of stages whose errors were pooled into one counted once with m = the sum of 1 / ne of its
// terms and a = the sum of their shares, as (m + a) times the level tables' term over 1 / m
// data, times the F and Ve of the run's last stage.
std::optional<double> SplitBoundarySum(const StudyRecord& study, const std::vector<ClassTerm>& terms)
{
    const int count = study.stages + (study.outerLevels > 1 ? 1 : 0);
    const auto Ve = [&](int k) { return StageError(study, k).variance; };
    double s = 0;
    int e = 1;
    while (e <= count) {
        double m = 0, a = 0;
        bool any = false;
        int last = e;
        for (int x = e; x <= count && (x == e || Ve(x) == Ve(x - 1)); ++x) {
            last = x;
            for (const ClassTerm& t : terms)
                if (t.stage == x) {
                    m += 1 / t.ne;
                    a += t.share;
                    any = true;
                }
        }
        if (any) {
            const auto f = F(StageError(study, last).df);
            if (!f) return std::nullopt;
            s += *f * Scale(study, Ve(last)) * (m + a) * basBSto7::ZeroAverageTerm(1 / m);
        }
        e = last + 1;
    }
    return s;
}

// Σ F·Ve·(1/ne + share) x factor; at a boundary (no factor) the factor of each term is the
// level tables' term over its ne data, and the stages of a split-plot design pool as above.
std::optional<double> ClassSum(const StudyRecord& study, const std::vector<ClassTerm>& terms,
                               std::optional<double> factor)
{
    if (!factor && study.splitPlot) return SplitBoundarySum(study, terms);
    double s = 0;
    for (const ClassTerm& t : terms)
        s += t.F * t.Ve * (1 / t.ne + t.share) * (factor ? *factor : basBSto7::ZeroAverageTerm(t.ne));
    return s;
}

// The class factor of a classified process mean: p (1 - p) for shares, m for the multi
// kinds; none at a boundary (a share of 0 or 1, a multi-kind mean of 0) or for a negative
// m (boundary false).
struct Factor {
    std::optional<double> value;
    bool boundary = false;
};
Factor FactorOf(const StudyRecord& study, double estimate)
{
    if (study.shares) {
        const double p = estimate / 100;
        if (p == 0 || p == 1) return {std::nullopt, true};
        return {p * (1 - p), false};
    }
    if (estimate == 0) return {std::nullopt, true};
    if (!(estimate >= 0)) return {};
    return {estimate, false};
}

// A half-width before it is given the unit the grid shows it in: the root, and the scale
// (100 for counts and classes, and for shares of classified data).
struct Width {
    std::optional<double> root;
    double scale = 1;
};

Width ClassifiedWidth(const StudyRecord& study, const QStringList& stars, double estimate)
{
    const Factor f = FactorOf(study, estimate);
    const auto terms = ClassTerms(study, stars);
    Width w{std::nullopt, study.shares ? 100.0 : 1.0};
    if (terms && (f.boundary || f.value)) w.root = Root(ClassSum(study, *terms, f.value));
    return w;
}

Width WidthOf(const StudyRecord& study, const QStringList& stars, double estimate)
{
    if (study.classified) return ClassifiedWidth(study, stars, estimate);
    if (study.dataKind < 1) return {};
    if (Plain(study)) {
        const double ne = EffectiveReplication(study, stars);
        return {ne > 0 ? PlainHalfWidth(study, 1 / ne) : std::nullopt, 1};
    }
    const std::optional<double> V = VarianceSum(study, stars);
    const double p = estimate / 100;
    if (study.dataKind == 1 && !study.percent) return {Root(V), 1};
    if (study.dataKind <= 2) {
        // Percentages and counts: the binomial weight of the grand mean P (a fraction).
        const double P = study.dataKind == 1 ? study.grandMean / 100 : study.grandMean;
        const double scale = study.dataKind == 2 ? 100 : 1;
        if (!V || !(P > 0 && P < 1)) return {std::nullopt, scale};
        const double w = 1 / ((1 - P) * P);
        return {Root(*V * (1 - p) * p * w), scale};
    }
    if (p == 0 || p == 1) return {ExtremeHalfWidth(study, stars), 100};
    return {V ? Root(*V * (1 - p) * p) : std::nullopt, 100};
}

} // namespace

std::optional<double> HalfWidth(const StudyRecord& study, const QStringList& stars, double estimate)
{
    const Width w = WidthOf(study, stars, estimate);
    return Scaled(w.root, w.scale);
}

QString Shown(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value)) return QString();
    return pf::Format(*value, QStringLiteral("###0.00"));
}

double GrandMeanAt(const StudyRecord& study, const Cells& levels, const QString& step)
{
    // Before the start (a process mean computed for picks read from a file) no step's table
    // holds it: the data's own, as at "Total".
    if (step == kTotalStep || step == kStartStep) return study.dataMean;
    // The step's grand mean as its grand-mean term takes it; the level table gives that of
    // percentage data as a fraction, the half-widths take it in percent, as the data's own
    // grand mean is.
    const double V = basGandS2::LevelMeanFromFactorTable(study, levels, step, 1, 1, 0);
    if (study.dataKind == 1 && study.percent) return V * 100;
    return V;
}

Filled WithHalfWidths(const StudyRecord& study, const QStringList& stars, const Cells& levels, const QString& step,
                      Filled means)
{
    Filled f = std::move(means);
    f.finite = true;
    if (!study.classified && study.dataKind < 1) return f;
    StudyRecord at = study;
    if (!study.classified && (study.dataKind == 2 || (study.dataKind == 1 && study.percent)))
        at.grandMean = GrandMeanAt(study, levels, step);
    for (int r = 1; r < f.means.rows; ++r) {
        const std::optional<double> estimate = size_t(r) < f.shown.size() ? f.shown[size_t(r)] : std::nullopt;
        if (!estimate) continue;
        const Width w = WidthOf(at, stars, *estimate);
        const std::optional<double> h = Scaled(w.root, w.scale);
        f.means.show(r, 1, Shown(h).isEmpty() ? std::nullopt : h, kHundredths);
        // A half-width beyond the numbers is left empty, and said.
        if (w.root && !std::isfinite(w.scale * *w.root)) f.finite = false;
    }
    return f;
}

Filled Estimate(const StudyRecord& study, const EvaluationRecord& r, bool old)
{
    const Side& side = old ? r.oldSide : r.newSide;
    const int rows = std::max(1, study.valueClasses) * (old ? 1 : std::max(1, study.outerLevels));
    const Filled means = WithProcessMeans(study, side.picks, side.means, rows);
    Filled f = WithHalfWidths(study, Stars(r, old), r.levels, r.step, means);
    f.finite = f.finite && means.finite;
    return f;
}

// ---------------------------------------------------------------- confirmation limits

namespace {

// The share of the confirmation runs that goes with an error: its starred df over all of
// them; with none starred the whole share goes to the first error.
double Share(double part, double whole, bool first) { return whole != 0 ? part / whole : (first ? 1.0 : 0.0); }

// T: the variance sum of a confirmation of N runs, each error's 1 / ne plus its share of
// r / N, times F x Ve; no value when a term that enters has no F or no replication.
std::optional<double> ConfirmationVarianceSum(const StudyRecord& study, const QStringList& stars, double N)
{
    if (!study.runSize) return std::nullopt;
    const double rN = *study.runSize / N;
    const double S2 = study.outerLevels > 1 ? StarredDf(study, stars, true) : 0;
    const double neR = EffectiveReplicationR(study, stars).value_or(0);
    const bool second = neR != -1 && study.outerLevels > 1;
    if (!study.splitPlot) {
        const double S1 = StarredDf(study, stars, false);
        const double ne = EffectiveReplication(study, stars);
        const auto F1 = F(study.error1.df);
        if (!F1 || !(ne > 0)) return std::nullopt;
        const double Ve1 = study.error1.variance;
        if (!second) return analysis::ConfirmationFactorOf(ne, N, *study.runSize) * *F1 * Ve1;
        if (!study.error2) return std::nullopt;
        const auto F2 = F(study.error2->df);
        if (!F2 || !(neR > 0)) return std::nullopt;
        const double S = S1 + S2;
        return (1 / ne + Share(S1, S, true) * rN) * *F1 * Ve1 +
               (1 / neR + Share(S2, S, false) * rN) * *F2 * study.error2->variance;
    }
    // Without any starred factor row the whole share goes to stage 1, as without split-plot.
    const double SS = StarredSplitDf(study, stars);
    double T = 0;
    for (int k = 1; k <= study.stages; ++k) {
        const double nek = EffectiveReplicationStage(study, stars, k);
        if (nek == -1) continue;
        const auto Fk = F(StageError(study, k).df);
        if (!Fk || !(nek > 0)) return std::nullopt;
        T += (1 / nek + Share(StarredStageDf(study, stars, k), SS, k == 1) * rN) * *Fk * StageError(study, k).variance;
    }
    if (second) {
        const ErrorTerm outer = StageError(study, study.stages + 1);
        const auto FR = F(outer.df);
        if (!FR || !(neR > 0)) return std::nullopt;
        T += (1 / neR + Share(S2, SS, false) * rN) * *FR * outer.variance;
    }
    return T;
}

// The half-width of the confirmation of a class estimate of 0 % or 100 % (a fraction).
std::optional<double> ConfirmationExtremeHalfWidth(const StudyRecord& study, const QStringList& stars, double N)
{
    if (study.splitPlot) {
        const double SS = StarredSplitDf(study, stars);
        const double SR = StarredDf(study, stars, true);
        return Root(SplitExtremeSum(study, stars, [&](int e) {
            const double S = e <= study.stages ? StarredStageDf(study, stars, e) : SR;
            return Share(S, SS, e == 1) * (1 / N);
        }));
    }
    const Replications r = ReplicationsOf(study, stars);
    const auto F1 = F(study.error1.df);
    if (!F1 || !(r.ne > 0)) return std::nullopt;
    const double Ve1 = study.error1.variance;
    const double q = 1 / (2 * r.ne);
    if (!r.neR || study.outerLevels <= 1) return Root((1 / N + 1 / r.ne) * *F1 * Ve1 * q * (1 - q));
    if (!study.error2) return std::nullopt;
    const auto F2 = F(study.error2->df);
    if (!F2 || !(*r.neR > 0)) return std::nullopt;
    const double Ve2 = study.error2->variance;
    // Errors pooled into one: one term over both replications.
    if (*F1 == *F2 && Ve1 == Ve2) return Root(*F2 * Ve2 * ExtremeTermPlus(1 / r.ne + 1 / *r.neR, 1 / N));
    const double sDf = StarredDf(study, stars, false) + study.classTerm;
    const double sR = StarredDf(study, stars, true);
    const double SA = sDf + sR;
    if (SA == 0) return std::nullopt;
    const double qR = 1 / (2 * *r.neR);
    return Root(Ve1 * *F1 * (1 / r.ne + sDf / (N * SA)) * q * (1 - q) +
                Ve2 * *F2 * (1 / *r.neR + sR / (N * SA)) * qR * (1 - qR));
}

// The classified error terms with their shares of 1 / N: w = 1 / (2 nS) with the first
// error and 1 - w with the outer factor's; in a split-plot design each stage's share
// follows its starred df.
std::optional<std::vector<ClassTerm>> ConfirmationClassTerms(const StudyRecord& study, const QStringList& stars,
                                                             double N)
{
    auto terms = ClassTerms(study, stars);
    if (!terms) return terms;
    if (!study.splitPlot) {
        const double nS = study.classifiedSamples;
        const double w = terms->size() == 2 && nS > 0 ? 1 / (2 * nS) : 1;
        if (!terms->empty()) (*terms)[0].share = w / N;
        if (terms->size() == 2) (*terms)[1].share = (1 - w) / N;
        return terms;
    }
    const double SS = StarredSplitDf(study, stars);
    size_t t = 0;
    for (int k = 1; k <= study.stages && t < terms->size(); ++k) {
        if (EffectiveReplicationStage(study, stars, k) == -1) continue;
        const double S = StarredStageDf(study, stars, k);
        (*terms)[t++].share = (SS != 0 ? S / SS : (k == 1 ? 1.0 : 0.0)) / N;
    }
    if (t < terms->size()) {
        const double SR = study.outerLevels > 1 ? StarredDf(study, stars, true) : 0;
        (*terms)[t].share = (SS != 0 ? SR / SS : 0.0) / N;
    }
    return terms;
}

} // namespace

std::optional<double> ConfirmationHalfWidth(const StudyRecord& study, const QStringList& stars, double estimate,
                                            long long runs)
{
    if (runs < 1) return std::nullopt;
    const double N = double(runs);
    if (study.classified) {
        const auto terms = ConfirmationClassTerms(study, stars, N);
        if (!terms) return std::nullopt;
        const Factor f = FactorOf(study, estimate);
        std::optional<double> h;
        if (f.boundary || f.value) h = Root(ClassSum(study, *terms, f.value));
        return Scaled(h, study.shares ? 100 : 1);
    }
    if (study.dataKind < 1) return std::nullopt;
    if (Plain(study)) {
        const double ne = EffectiveReplication(study, stars);
        if (!study.runSize || !(ne > 0)) return std::nullopt;
        return PlainHalfWidth(study, analysis::ConfirmationFactorOf(ne, N, *study.runSize));
    }
    const std::optional<double> T = ConfirmationVarianceSum(study, stars, N);
    if (!T) return std::nullopt;
    const double p = estimate / 100;
    if (study.dataKind >= 3) {
        if (p == 0 || p == 1) return Scaled(ConfirmationExtremeHalfWidth(study, stars, N), 100);
        return Scaled(Root((1 - p) * p * *T), 100);
    }
    if (study.dataKind == 1 && !study.percent) return Root(*T);
    // Percentages and counts: the binomial weight of the data's grand mean (a fraction).
    const double P = study.dataKind == 1 ? study.dataMean / 100 : study.dataMean;
    if (!(P > 0 && P < 1)) return std::nullopt;
    const double w = 1 / ((1 - P) * P);
    return Scaled(Root(p * (1 - p) * w * *T), study.dataKind == 2 ? 100 : 1);
}

Cells WithConfirmationLimits(const StudyRecord& study, const QStringList& stars, Cells limits, long long runs)
{
    for (int col = 2; col < limits.cols; col += 2) limits.set(1, col, QString());
    // Beside each process mean as it is shown (its cell's number): its limit.
    auto write = [&](int col) {
        const std::optional<double> estimate = limits.value(1, col - 1);
        const std::optional<double> h =
            estimate ? ConfirmationHalfWidth(study, stars, gridtext::AsShown(*estimate, 2), runs) : std::nullopt;
        if (!Shown(h).isEmpty()) limits.show(1, col, h, kPlusMinus);
    };
    if (study.classified || study.dataKind >= 3) {
        for (int c = 1; 2 * c < limits.cols; ++c) {
            if (limits.at(1, 2 * c - 1).isEmpty()) break;
            write(2 * c);
        }
        return limits;
    }
    // No process mean carried (the evaluation screen's was emptied): no limit beside it.
    if (!limits.at(1, 1).isEmpty()) write(2);
    return limits;
}

} // namespace evaluationrecord
