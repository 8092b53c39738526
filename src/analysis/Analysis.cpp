/*
 * Works out the analysis of variance, the response tables and the half widths for the responses of
 * a design. AnovaOf refuses data whose sums leave a double, centres the values on their grand
 * mean, makes one row per term, and takes the between-run error as what the terms leave over.
 * CloseTable then settles which error row the terms are tested against, and fills in F, P, marks
 * and contributions before adding the total row. ResponseTableOf and CellMean work on the runs'
 * uncentred responses instead. The only state kept between calls is the per-thread store of F
 * points in UpperPoint.
 */
#include "analysis/Analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/worksheet.h"

namespace analysis {

// The pointer leads into the design's own factors, so it holds only while they are unchanged; an
// unknown symbol gives null.
const DesignFactor* Design::factor(const QString& symbol) const
{
    for (const DesignFactor& f : factors)
        if (f.symbol == symbol) return &f;
    return nullptr;
}

// Factors come before interactions, and AnovaOf lays out its term rows in this order.
std::vector<QString> Design::terms() const
{
    std::vector<QString> out;
    for (const DesignFactor& f : factors) out.push_back(f.symbol);
    for (const DesignInteraction& i : interactions) out.push_back(i.label());
    return out;
}

namespace {

// The sums and counts of the values by a key of the run (each run's total and count taken
// once: a key groups runs, not observations).
template <class Key>
Groups GroupBy(const Responses& r, Key key)
{
    Groups g;
    for (size_t run = 0; run < r.runs.size(); ++run) {
        // Keys take run numbers from 1, while the totals are indexed from 0.
        const int k = key(int(run) + 1);
        g.sum[k] += r.runTotals[run];
        // Counts observations although the loop goes by runs, since SquaresOf divides a squared
        // total by the number of values in it: 4 runs of 3 values count 12.
        g.count[k] += r.perRun;
    }
    return g;
}

// The responses taken about their grand mean: each value less the mean, each run's total
// the sum of its values so taken. Every sum of squares of the analysis is made of these, so
// that a common level of the observations (a length of 1000.0012 mm measured to 0.1 µm)
// cancels nothing.
Responses AboutTheMean(const Responses& r, double mean)
{
    Responses c = r;
    for (double& v : c.values) v -= mean;
    for (size_t run = 0; run < c.runTotals.size(); ++run) {
        double t = 0;
        // Values lie run after run, perRun to each: with 3 a run, the run at index 2 holds values
        // 6 to 8.
        for (int k = 0; k < c.perRun; ++k) t += c.values[run * size_t(c.perRun) + size_t(k)];
        c.runTotals[run] = t;
    }
    return c;
}

// The run to name when a sum of the analysis goes beyond a double: the first whose value is
// not finite (a ratio that could not be formed), else the one of the value of the largest
// size (1e200, whose square is beyond).
int RunOfTheLargest(const Responses& r)
{
    size_t at = 0;
    for (size_t i = 0; i < r.values.size(); ++i) {
        // Value index back to run number: with 3 values a run, index 7 gives 7 / 3 + 1 = run 3.
        if (!std::isfinite(r.values[i])) return int(i / size_t(r.perRun)) + 1;
        if (std::abs(r.values[i]) > std::abs(r.values[at])) at = i;
    }
    return int(at / size_t(r.perRun)) + 1;
}

// Whether the sum of the values and their squares about the mean are within a double.
bool SumsAreFinite(const Responses& r)
{
    double sum = 0;
    for (double v : r.values) sum += v;
    // An infinite or NaN value carries into the sum, so this also catches values that were never
    // finite.
    if (!std::isfinite(sum)) return false;
    const double mean = sum / double(r.values.size());
    double squares = 0;
    for (double v : r.values) squares += (v - mean) * (v - mean);
    return std::isfinite(squares);
}

// ST is between plus within, but for rounding; runs gives the degrees of freedom of both error
// rows.
struct Totals {
    double ST = 0, between = 0, within = 0;
    int runs = 0;
};
// The totals of responses taken about their mean.
Totals TotalsOf(const Responses& c)
{
    Totals t;
    double squares = 0;
    for (double v : c.values) squares += v * v;
    t.ST = squares;
    t.runs = int(c.runs.size());
    // Each run is a group of its own, so this sums T² / perRun over the runs.
    t.between = CleanSquares(SquaresOf(GroupBy(c, [](int run) { return run; })), squares);
    // Within the runs: each value about its run's mean.
    for (size_t run = 0; run < c.runTotals.size(); ++run) {
        // Summed directly rather than as ST less between, which would lose digits when the runs
        // differ far more than their repeats. With one value a run the deviation is zero.
        const double mean = c.runTotals[run] / c.perRun;
        for (int k = 0; k < c.perRun; ++k) {
            const double d = c.values[run * size_t(c.perRun) + size_t(k)] - mean;
            t.within += d * d;
        }
    }
    t.within = CleanSquares(t.within, squares);
    return t;
}

AnovaRow TermRow(const Design& d, const Responses& r, const QString& label)
{
    return TermRowBy(d, label, [&r](auto key) { return SquaresOf(GroupBy(r, key)); });
}

} // namespace

double Sum(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v) s += x;
    return s;
}

// Clears a rounding residue of either sign, measured against the total: with a total of 100,
// anything up to 1e-8 in size becomes 0. A larger negative value passes unchanged.
double CleanSquares(double S, double total) { return std::abs(S) <= 1e-10 * std::abs(total) ? 0 : S; }

// The second pass adds back the mean of the deviations, which corrects the rounding of the first
// division. The values must not be empty.
double MeanOf(const std::vector<double>& v)
{
    double mean = Sum(v) / double(v.size());
    double deviations = 0;
    for (double x : v) deviations += x - mean;
    return mean + deviations / double(v.size());
}

// Shares out 100% of ST. Marked terms take their contribution first, and the remainder goes to the
// strata's rest rows. With ST 100, strata of S 80 and 20, Ve 1 and one marked term of S 50 and φ 2
// in the first, the term gets 48, the second rest row 20 and the first 100 - 48 - 20 = 32. Without
// a positive ST or any Ve, no row gets a contribution.
void Contributions(const std::vector<Stratum>& strata, double ST)
{
    if (strata.empty() || ST <= 0) return;
    if (std::none_of(strata.begin(), strata.end(), [](const Stratum& s) { return s.Ve.has_value(); })) return;
    std::vector<double> taken(strata.size());
    for (size_t k = 0; k < strata.size(); ++k)
        for (AnovaRow* row : strata[k].terms)
            if (!row->mark.isEmpty() && strata[k].Ve) {
                row->rho = ContributionOf(row->S, row->df, *strata[k].Ve, ST);
                taken[k] += *row->rho;
            }
    double rest = 100;
    for (double t : taken) rest -= t;
    // When all strata share one rest row, it must get the whole remainder once; the loop below
    // would write it again for each stratum.
    const bool one = std::all_of(strata.begin(), strata.end(), [&](const Stratum& s) { return s.rest == strata[0].rest; });
    if (!one)
        for (size_t k = 1; k < strata.size(); ++k) {
            strata[k].rest->rho = strata[k].S / ST * 100 - taken[k];
            rest -= *strata[k].rest->rho;
        }
    strata[0].rest->rho = rest;
}

// No correction term is subtracted, so the totals must come from centred values. Two levels of 4
// values with totals 6 and -6 give 36/4 + 36/4 = 18.
double SquaresOf(const Groups& g)
{
    double s = 0;
    for (const auto& [k, t] : g.sum) s += t * t / g.count.at(k);
    return s;
}

// V stays unset when no degrees of freedom are left, which the callers read as no variance to test
// with.
AnovaRow ErrorRow(const QString& label, RowKind kind, double S, int df)
{
    AnovaRow row;
    row.label = label;
    row.kind = kind;
    row.S = S;
    row.df = df;
    if (df > 0) row.V = S / df;
    return row;
}

// The variance comes from the summed S and φ, so each row weighs by its degrees of freedom.
AnovaRow PooledRow(const QString& label, RowKind kind, const std::vector<const AnovaRow*>& rows)
{
    double S = 0;
    int df = 0;
    for (const AnovaRow* row : rows) {
        S += row->S;
        df += row->df;
    }
    return ErrorRow(label, kind, S, df);
}

// Each upper point of F worked out once: the rows of an ANOVA are tested against the same
// degrees of freedom, mostly with the same φ of their own, and the quantile's search (in
// extended precision) costs more than all the rest of a row.
std::optional<double> UpperPoint(double p, int d1, int d2)
{
    // One store per thread needs no lock. A point that could not be found is kept as well, so its
    // search is not repeated.
    thread_local std::map<std::tuple<double, int, int>, std::optional<double>> kept;
    const auto key = std::make_tuple(p, d1, d2);
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    if (kept.size() >= 1024) kept.clear();
    return kept[key] = pf::Finv(p, d1, d2);
}

// Gives the index of the row to test against, and may append a pooled row. The between-run error e
// stands alone if there is no e2, if e2 has no variance, or if e is significant against e2; an e
// of exactly zero yields to e2. Otherwise both are pooled: S 6 with φ 2 and S 16 with φ 8 give F =
// 3/2 = 1.5, below the 5% point of about 4.46, so (e) gets S 22, φ 10 and V 2.2.
int FinalError(std::vector<AnovaRow>& rows, int e, int e2)
{
    if (e2 < 0) return e;
    const AnovaRow a = rows[size_t(e)], b = rows[size_t(e2)];
    const double va = a.V.value_or(0), vb = b.V.value_or(0);
    if (vb == 0) return e;
    if (va == 0 && a.S == 0) return e2;
    const std::optional<double> f5 = UpperPoint(0.05, a.df, b.df);
    if (va != 0 && SignificantAgainst(va, vb, f5)) return e;
    rows.push_back(PooledRow(QStringLiteral("(e)"), RowKind::PooledError, {&a, &b}));
    return int(rows.size()) - 1;
}

// FinalError must run first, because it may grow the rows; the strata hold pointers to them from
// then on. The total row is appended only after Contributions has finished with those pointers.
void CloseTable(Anova& a, int e, int e2, double between, double within, double ST, int totalDf)
{
    const int finalError = FinalError(a.rows, e, e2);
    const AnovaRow& fe = a.rows[size_t(finalError)];
    a.errorDf = fe.df;
    // A zero error variance leaves Ve unset, so TestRow gives no F and Contributions does nothing.
    if (fe.V && *fe.V > 0) a.Ve = fe.V;
    std::vector<Stratum> strata(1);
    for (AnovaRow& row : a.rows)
        if (row.kind == RowKind::Term) {
            TestRow(row, a.Ve, a.errorDf);
            strata[0].terms.push_back(&row);
        }
    strata[0] = {strata[0].terms, a.Ve, &a.rows[size_t(finalError)], between};
    // If e alone is the final error, e2 keeps a share of its own. If e2 or the pooled row is
    // final, both strata point to that one row and it takes the whole remainder.
    if (e2 >= 0) strata.push_back({{}, a.Ve, &a.rows[size_t(finalError == e ? e2 : finalError)], within});
    Contributions(strata, ST);
    a.rows.push_back(ErrorRow(QStringLiteral("St"), RowKind::Total, ST, totalDf));
    a.rows.back().V.reset();
}

// V is set even for a row that is then not tested: one pooled into the error, or any row when
// there is no positive Ve.
void TestRow(AnovaRow& row, std::optional<double> Ve, int errorDf)
{
    row.V = row.df > 0 ? std::optional<double>(row.S / row.df) : std::nullopt;
    if (row.pooled || !row.V || !Ve || *Ve <= 0) return;
    row.F = *row.V / *Ve;
    row.P = pf::Fdist(*row.F, row.df, errorDf);
    const std::optional<double> f5 = UpperPoint(0.05, row.df, errorDf), f1 = UpperPoint(0.01, row.df, errorDf);
    row.mark = MarkOf(*row.F, f5, f1);
}

// A missing F point counts as not significant, and a ratio equal to the point does too.
bool SignificantAgainst(double va, double vb, std::optional<double> f5) { return vb != 0 && f5 && va / vb > *f5; }

// The 1% point is tried first, since an F beyond it is beyond the 5% point as well.
QString MarkOf(double F, std::optional<double> f5, std::optional<double> f1)
{
    if (f1 && F > *f1) return QStringLiteral("**");
    if (f5 && F > *f5) return QStringLiteral("*");
    return {};
}

// Takes out the error expected in S, φ times Ve, before forming the percentage: S 50, φ 2, Ve 1
// and ST 100 give 48.
double ContributionOf(double S, double df, double Ve, double ST) { return (S - df * Ve) / ST * 100; }

std::optional<double> HalfWidthOf(const Anova& a, double factor)
{
    if (!a.Ve) return std::nullopt;
    return HalfWidthFor(*a.Ve, a.errorDf, factor);
}

// The square root of F(0.05; 1, φe) × Ve × factor: with φe 8, Ve 2 and factor 0.5, about √5.32 =
// 2.31.
std::optional<double> HalfWidthFor(double Ve, int errorDf, double factor)
{
    const std::optional<double> f = UpperPoint(0.05, 1, errorDf);
    if (!f) return std::nullopt;
    const double radicand = *f * Ve * factor;
    // Written as a negation so that NaN is turned away along with negative values.
    if (!(radicand >= 0)) return std::nullopt;
    return std::sqrt(radicand);
}

QString TooLargeText(int run)
{
    return QStringLiteral("実験ＮＯ%1 の値が大きすぎるため、分散分析できません。").arg(run);
}

// The pointer holds until the rows change; a label not in the table gives null.
const AnovaRow* Anova::row(const QString& label) const
{
    for (const AnovaRow& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

Anova AnovaOf(const Design& d, const Responses& r)
{
    Anova a;
    if (!r.ok() || r.values.empty()) {
        a.refusal = r.ok() ? QStringLiteral("データがありません。") : r.refusal;
        return a;
    }
    if (!SumsAreFinite(r)) {
        a.refusal = TooLargeText(RunOfTheLargest(r));
        return a;
    }
    a.N = int(r.values.size());
    a.grandMean = MeanOf(r.values);
    const Responses c = AboutTheMean(r, a.grandMean);
    const Totals t = TotalsOf(c);
    double taken = 0;
    int takenDf = 0;
    for (const QString& label : d.terms()) {
        a.rows.push_back(TermRow(d, c, label));
        // An interaction's cells less its factors: zero but for rounding is zero, never below.
        a.rows.back().S = CleanSquares(a.rows.back().S, t.ST);
        // A pooled term keeps its row, but its S and φ are not taken out, so they stay in e.
        if (!a.rows.back().pooled) {
            taken += a.rows.back().S;
            takenDf += a.rows.back().df;
        }
    }
    // Kept as an index, since later rows may move the vector's storage.
    const int e = int(a.rows.size());
    // With 8 runs of 3 values and terms taking 5 degrees of freedom, e gets 8 - 1 - 5 = 2 and e2
    // gets 8 × 2 = 16, which add up to the total's 23.
    a.rows.push_back(ErrorRow(QStringLiteral("e"), RowKind::Error, CleanSquares(t.between - taken, t.ST), t.runs - 1 - takenDf));
    int e2 = -1;
    if (r.perRun >= 2) {
        e2 = int(a.rows.size());
        a.rows.push_back(ErrorRow(QStringLiteral("e2"), RowKind::WithinError, t.within, t.runs * (r.perRun - 1)));
    }
    CloseTable(a, e, e2, t.between, t.within, t.ST, a.N - 1);
    // Finite sums can still give an infinite quotient, so the finished table is checked too. The
    // refusal goes out in a fresh Anova, so no half-filled rows reach the caller.
    for (const AnovaRow& row : a.rows)
        if (!std::isfinite(row.S) || (row.V && !std::isfinite(*row.V)) || (row.F && !std::isfinite(*row.F))) {
            Anova refused;
            refused.refusal = TooLargeText(RunOfTheLargest(r));
            return refused;
        }
    return a;
}

std::vector<FactorEffect> ResponseTableOf(const Design& d, const Responses& r)
{
    std::vector<FactorEffect> out;
    for (const DesignFactor& f : d.factors) {
        FactorEffect e;
        e.symbol = f.symbol;
        std::vector<double> sum(size_t(f.levels)), count(size_t(f.levels));
        for (const RunResponse& run : r.runs) {
            const int l = f.level(run.run);
            // Levels are numbered from 1.
            sum[size_t(l - 1)] += run.response;
            count[size_t(l - 1)] += 1;
        }
        for (size_t l = 0; l < sum.size(); ++l) e.levelMeans.push_back(count[l] > 0 ? sum[l] / count[l] : 0);
        out.push_back(e);
    }
    RankByWidth(out);
    return out;
}

// Ranks need every width first, hence two passes. Equal widths share a rank and the next is
// skipped: widths 5, 3, 3, 1 rank 1, 2, 2, 4.
void RankByWidth(std::vector<FactorEffect>& table)
{
    for (FactorEffect& e : table) {
        const auto [lo, hi] = std::minmax_element(e.levelMeans.begin(), e.levelMeans.end());
        e.width = e.levelMeans.empty() ? 0 : *hi - *lo;
    }
    for (FactorEffect& e : table) {
        e.rank = 1;
        for (const FactorEffect& other : table)
            if (other.width > e.width) ++e.rank;
    }
}

// Averages the responses of the runs holding both levels; a combination no run holds gives no
// value rather than 0.
std::optional<double> CellMean(const Responses& r, const DesignFactor& fa, int a, const DesignFactor& fb, int b)
{
    double sum = 0;
    int count = 0;
    for (const RunResponse& run : r.runs)
        if (fa.level(run.run) == a && fb.level(run.run) == b) {
            sum += run.response;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / count;
}

} // namespace analysis
