#pragma once
// The analysis of a study of any array, computed from plain records: the analysis of
// variance of the responses, the response table, and the prediction at chosen levels with
// its limits and the confirmation against them. Free functions of plain values; every
// number unrounded (a screen that takes a value as shown rounds it itself, see README.md).
//
// A design (Design) is what the analysis needs of a study: its factors, each with its
// level at every run (a dummy level counted as the level it runs as), its interactions and
// the rows pooled. The responses (Responses) are the values analysed: every observation
// (N = runs × n) or one value a run (η, S), N = runs.
// The ANOVA, of the responses taken about their grand mean (y − ȳ, so that a common level
// of the observations cancels nothing): S_T = Σ(y − ȳ)². A factor: S = Σ T_l²/N_l over its
// levels, T_l the level's total of y − ȳ, φ = levels − 1; an interaction A×B:
// S = S_AB − S_A − S_B over the cells of A and B, φ = φ_A·φ_B. The error e: what the runs'
// differences leave when the unpooled rows are taken off (the empty columns, the pooled
// rows, a dummy level's second degree of freedom, L18's columns 1 and 2 interaction when
// it is not assigned). With n ≥ 2 values a run also e2, within the runs, Σ of each value
// less its run's mean squared, φ = runs·(n − 1);
// then the error that tests the rows is e alone when e is significant against e2 at 5 %,
// else e and e2 pooled ("(e)"); e alone when e2 is 0, e2 alone when e is 0.
// F = V / Ve, P値 = P(F(φ, φe) > F), marks "*" above F(0.05; φ, φe) and "**" above
// F(0.01; φ, φe); ρ = (S − φ·Ve) / S_T × 100 for each row marked "*" or "**" (as the L16
// road gives it), e2 when it stands apart from the error its S / S_T × 100, and the error
// row the rest of 100.
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace analysis {

// ---- The design and the responses.

struct DesignFactor {
    QString symbol;
    int levels = 2;
    std::vector<int> runLevels;  // the level of run 1, 2, ...: 1..levels
    int level(int run) const { return runLevels[size_t(run - 1)]; }
};
struct DesignInteraction {
    QString first, second;  // the two factors' symbols
    QString label() const { return first + QStringLiteral("×") + second; }
};
struct Design {
    std::vector<DesignFactor> factors;  // in the order assigned
    std::vector<DesignInteraction> interactions;
    std::set<QString> pooled;  // the rows pooled into the error: "A", "A×B"
    const DesignFactor* factor(const QString& symbol) const;
    // The term rows in order: the factors, then the interactions.
    std::vector<QString> terms() const;
};

struct RunResponse {
    int run = 0;
    double mean = 0;      // the mean of the run's observations
    double response = 0;  // the mean (データ), or η, or S
};
struct Responses {
    std::vector<RunResponse> runs;
    // The values analysed: runs × n observations (データ), or one a run; run-major.
    std::vector<double> values;
    std::vector<double> runTotals;  // the sum of each run's values
    int perRun = 1;   // how many values a run has in `values`
    QString refusal;  // the first run with a missing observation, or whose ratio cannot be formed
    bool ok() const { return refusal.isEmpty(); }
};
// "実験ＮＯ{run} の値が大きすぎるため、分散分析できません。": the first run whose values take a
// sum of the analysis beyond a double.
QString TooLargeText(int run);
// The sum of the values.
double Sum(const std::vector<double>& v);

// ---- The ANOVA.

enum class RowKind { Term, Error, WithinError, PooledError, Total };

struct AnovaRow {
    QString label;  // "A", "A×B", "e", "e2", "(e)", "St" (the total, as the L16 road names it)
    RowKind kind = RowKind::Term;
    bool pooled = false;  // a term row pooled into e
    double S = 0;
    int df = 0;
    std::optional<double> V, F, P, rho;
    QString mark;  // "", "*", "**"
};

struct Anova {
    std::vector<AnovaRow> rows;  // the terms in order, e, e2 and (e) where there are, St
    double grandMean = 0;
    int N = 0;                    // the number of responses
    std::optional<double> Ve;     // the error that tests the rows, its variance
    int errorDf = 0;              //   and degrees of freedom
    QString refusal;
    // What the table says beside it, a line each (the stages of a split study).
    std::vector<QString> notes;
    bool ok() const { return refusal.isEmpty(); }
    const AnovaRow* row(const QString& label) const;
};
Anova AnovaOf(const Design& d, const Responses& r);

// ---- The parts of an ANOVA, shared by every analysis built of them (the second
// characteristic's, the crossed one of the robust design).

// A sum of squares that is zero but for rounding (against `total`) is zero.
double CleanSquares(double S, double total);
// The mean of the values, corrected once by the mean of their deviations from it (exact to
// the last digits whatever their common level): the sums of squares are taken about it.
double MeanOf(const std::vector<double>& v);
// The sums and counts of values by a key.
struct Groups {
    std::map<int, double> sum;
    std::map<int, int> count;
};
// Σ T²/N over the groups (less the correction term where the values are not about their mean).
double SquaresOf(const Groups& g);
// An error row: V = S / φ where φ > 0.
AnovaRow ErrorRow(const QString& label, RowKind kind, double S, int df);
// A term's row of a table whose sums of squares `squaresBy` takes of the runs grouped by a
// key of the run (a callable of the run's number): a factor's by its levels, an
// interaction A×B's by the cells of A and B less A's and B's; φ the levels' less one (an
// interaction's the product of its factors'), times `dfTimes` (the cumulative classes of an
// accumulation analysis less one). Its label and whether it is pooled from the design.
template <class SquaresBy>
AnovaRow TermRowBy(const Design& d, const QString& label, SquaresBy squaresBy, int dfTimes = 1)
{
    AnovaRow row;
    row.label = label;
    row.pooled = d.pooled.count(label) > 0;
    if (const DesignFactor* f = d.factor(label)) {
        row.S = squaresBy([f](int run) { return f->level(run); });
        row.df = (f->levels - 1) * dfTimes;
        return row;
    }
    for (const DesignInteraction& i : d.interactions) {
        if (i.label() != label) continue;
        const DesignFactor* a = d.factor(i.first);
        const DesignFactor* b = d.factor(i.second);
        const double cells = squaresBy([a, b](int run) { return a->level(run) * 10 + b->level(run); });
        const double sa = squaresBy([a](int run) { return a->level(run); });
        const double sb = squaresBy([b](int run) { return b->level(run); });
        row.S = cells - sa - sb;
        row.df = (a->levels - 1) * (b->levels - 1) * dfTimes;
    }
    return row;
}
// Rows pooled into one error row (the error and the rows pooled into it; e and e2 into
// "(e)"): their S and φ added in the order given, V = S / φ where φ > 0.
AnovaRow PooledRow(const QString& label, RowKind kind, const std::vector<const AnovaRow*>& rows);
// The error that tests the rows of e (index `e`) and e2 (`e2`, −1: none): e alone when e2 is 0
// or e is significant against e2 at 5 %, e2 alone when e is 0, else both pooled into "(e)",
// which is appended; its index in rows.
int FinalError(std::vector<AnovaRow>& rows, int e, int e2);
// The table closed once its terms, e (index `e`) and e2 (`e2`, −1: none) stand: the final
// error chosen (FinalError), a's Ve and φe, every term tested against it, ρ of every row in
// the strata of the runs (`between`) and within them (`within`), and the St row (ST, φ
// totalDf) appended.
void CloseTable(Anova& a, int e, int e2, double between, double within, double ST, int totalDf);
// A term row tested against the error: V, and unless pooled or without an error F, P値 and
// its mark.
void TestRow(AnovaRow& row, std::optional<double> Ve, int errorDf);
// Whether a variance va is significant against vb at 5 %: va / vb above F(0.05; φa, φb) (f5),
// strictly; never against a vb of 0 or without the point.
bool SignificantAgainst(double va, double vb, std::optional<double> f5);
// The mark of a test: "**" for F above F(0.01; φ, φe) (f1), "*" above F(0.05; φ, φe) (f5),
// else none (none above a point that is not there).
QString MarkOf(double F, std::optional<double> f5, std::optional<double> f1);
// The contribution ratio of a row: ρ = (S − φ·Ve) / S_T × 100.
double ContributionOf(double S, double df, double Ve, double ST);
// The upper p point of F(d1, d2) (none where a degree of freedom is below 1), each worked
// out once for its three numbers.
std::optional<double> UpperPoint(double p, int d1, int d2);
// √(F(0.05; 1, φe)·Ve·factor), or none without an error.
std::optional<double> HalfWidthOf(const Anova& a, double factor);
// The same of an error given by its variance and degrees of freedom (as a record keeps
// them): none where φe is below 1 or the radicand is no number of 0 or more.
std::optional<double> HalfWidthFor(double Ve, int errorDf, double factor);
// The rows of one stratum of an ANOVA (the runs' differences; within the runs) for ρ.
struct Stratum {
    std::vector<AnovaRow*> terms;
    std::optional<double> Ve;   // the error that tests them
    AnovaRow* rest = nullptr;   // the error row that takes what the terms leave
    double S = 0;               // the stratum's sum of squares
};
// ρ (%): each term marked "*" or "**" (S − φ·Ve) / S_T × 100; a stratum's error row its
// stratum's S / S_T × 100 less its terms' ρ, the first stratum's the rest of 100; one error
// row taking every stratum's rest (the pooled (e)) the rest of 100. None without S_T or an
// error.
void Contributions(const std::vector<Stratum>& strata, double ST);

// ---- The response table.

struct FactorEffect {
    QString symbol;
    std::vector<double> levelMeans;  // levels 1..L
    double width = 0;                // 効果の幅
    int rank = 0;                    // 順位: 1 for the widest; ties share
};
std::vector<FactorEffect> ResponseTableOf(const Design& d, const Responses& r);
// Each effect's width (its largest level mean less its smallest) and rank in the table.
void RankByWidth(std::vector<FactorEffect>& table);
// The mean response of the runs at level `a` of factor fa and level `b` of factor fb.
std::optional<double> CellMean(const Responses& r, const DesignFactor& fa, int a, const DesignFactor& fb, int b);

// ---- The prediction.

// One term of an estimate made of means: a mean (or an effect, a mean less the grand mean)
// and the weight it is added with (a picked level +1, a negated one −1, the grand mean
// −(k − 1) once for k level means).
struct MeanTerm {
    double weight = 1;
    double value = 0;
};
// The estimate the terms make: Σ weight·value, in their order.
double CombinationOf(const std::vector<MeanTerm>& terms);
// The gain of the new levels over the old: μ_new − μ_old.
double GainOf(double atNew, double atOld);
// The value the new levels should give where the old ones gave `actualOld`: the actual value
// with the predicted gain carried over, actualOld − (μ_old − μ_new).
double FieldEstimateOf(double actualOld, double atNew, double atOld);
// The reproducibility of a confirmed gain, in percent of the predicted one; none while the
// predicted gain is not above 0.
std::optional<double> ReproducibilityOf(double confirmedGain, double predictedGain);

struct Estimate {
    std::optional<double> mean;  // no value: a factor of the estimate has no level chosen
    std::vector<QString> unchosen;  // then every such factor, in the order assigned
    // The estimate's variance under the additive model is Ve / ne: 1/ne = Σ w² over the
    // observations, w each one's weight in the means the estimate adds (1/ne = Σ 1/n_i −
    // (k − 1)/N over its k means, n_i the observations behind each; N / (1 + Σφ) where every
    // level is run equally often).
    double ne = 0;
    std::optional<double> half;  // ±√(F(0.05; 1, φe)·Ve/ne); none without an error or a mean
};
// n_e = N / Σφ, Σφ the degrees of freedom in the estimate with the mean's 1; 0 without data
// or degrees of freedom.
double EffectiveReplicationOf(double N, double df);
// The factor of Ve in a confirmation's variance: 1/ne + r/runs, the estimate's own share and
// that of `runs` confirmation runs of r observations' weight each (r = 1 but where the
// repetitions vary, their harmonic mean).
double ConfirmationFactorOf(double ne, double runs, double runSize = 1);

// The factors an estimate at chosen levels takes: every factor unpooled or in an unpooled
// interaction, in the order assigned, each with its level from `levels`; those without a
// level (none, or beyond the factor's levels) in `unchosen`.
struct ChosenFactors {
    std::vector<std::pair<const DesignFactor*, int>> chosen;  // a factor and its level
    std::vector<QString> unchosen;
};
ChosenFactors ChosenFactorsOf(const Design& d, const std::map<QString, int>& levels);
// Whether a factor is in an estimate: unpooled, or in an unpooled interaction.
bool InEstimate(const Design& d, const QString& symbol);

struct Prediction {
    std::vector<QString> terms;  // the rows in the estimate (a factor of an interaction joins it)
    double ne = 0;               // atNew's
    std::optional<double> half;  // atNew's
    Estimate atNew, atOld;
    std::optional<double> gain() const
    {
        if (!atNew.mean || !atOld.mean) return std::nullopt;
        return GainOf(*atNew.mean, *atOld.mean);
    }
};
// μ = T̄ + Σ(level mean − T̄) over the factors, an unpooled interaction A×B putting
// (mean of the AᵢBⱼ cell − T̄) in place of its factors' terms.
Prediction PredictionOf(const Design& d, const Responses& r, const Anova& anova, const std::map<QString, int>& newLevels,
                        const std::map<QString, int>& oldLevels);

struct ConfirmedSide {
    std::optional<double> value;  // the mean, η or S of the observations
    std::optional<double> half;   // ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/r)), r the sets (η, S) or observations
    std::optional<bool> inside;   // whether the value lies within the prediction's limits
};
struct ConfirmationResult {
    ConfirmedSide atNew, atOld;
    std::optional<double> gain;             // 利得（確認）
    std::optional<double> reproducibility;  // 再現性 (%), while the predicted gain is above 0
    QString refusal;                        // a side whose η cannot be formed, named
};
// A side's value against its estimate, `count` values confirmed (r sets, or the observations
// of the mean): ±√(F(0.05; 1, φe)·Ve·(1/ne + 1/count)) with the estimate's ne, and whether the
// value lies within, both only beside an estimate.
ConfirmedSide ConfirmedAgainst(double value, const Anova& anova, const Estimate& predicted, double count);
// Both sides confirmed: the gain of the values, and while the predicted gain is above 0 the
// reproducibility, the confirmed gain in percent of it.
ConfirmationResult ConfirmationOf(const ConfirmedSide& atNew, const ConfirmedSide& atOld, const Prediction& p);

} // namespace analysis
