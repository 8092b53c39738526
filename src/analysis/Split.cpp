// The split-plot analysis: the stages' errors, their pooling, the tests and ρ of each
// stage, and the limits of an estimate over the stages.
#include "analysis/Split.h"

#include <algorithm>
#include <cmath>

namespace analysis {

int SplitDesign::stageOf(const QString& term) const
{
    for (size_t k = 0; k < stages.size(); ++k)
        if (std::find(stages[k].terms.begin(), stages[k].terms.end(), term) != stages[k].terms.end()) return int(k) + 1;
    return 0;
}

const AnovaRow* SplitAnova::row(const QString& label) const
{
    for (const AnovaRow& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

QString StageWithoutErrorText(int stage)
{
    return QStringLiteral("第%1段の誤差に自由度がなく、繰り返しもないため、分散分析できません。").arg(stage);
}

QString StageErrorLabel(int stage) { return QStringLiteral("e") + QString::number(stage); }

namespace {

// Σ T²/N of the values about their mean grouped by the units of a stage.
double UnitSquares(const Responses& r, double mean, const std::vector<int>& unitOfRun)
{
    Groups g;
    for (size_t run = 0; run < r.runs.size(); ++run) {
        double t = 0;
        for (int k = 0; k < r.perRun; ++k) t += r.values[run * size_t(r.perRun) + size_t(k)] - mean;
        const int unit = run < unitOfRun.size() ? unitOfRun[run] : int(run) + 1;
        g.sum[unit] += t;
        g.count[unit] += r.perRun;
    }
    return SquaresOf(g);
}

int UnitCount(const std::vector<int>& unitOfRun)
{
    std::vector<int> u = unitOfRun;
    std::sort(u.begin(), u.end());
    return int(std::unique(u.begin(), u.end()) - u.begin());
}

// What the table is built of: each stage's error (its pooled terms with it) and variation,
// and the strata of ρ, each pooled group of stages with the row of its error.
struct Building {
    std::vector<int> errorRow;
    std::vector<double> stageS;
    std::vector<Stratum> strata;
    std::vector<int> strataRows;
};

// Each stage's terms, its error "ek" ("(ek)" with its pooled terms) and the repetitions'.
void AddStageRows(const SplitDesign& d, const Responses& r, const Anova& plain, SplitAnova& a, Building& b)
{
    const int K = int(d.stages.size());
    const double ST = plain.row(QStringLiteral("St"))->S;
    double unitsBefore = 0;
    int countBefore = 1;
    for (int k = 1; k <= K; ++k) {
        const SplitStage& stage = d.stages[size_t(k - 1)];
        const bool last = k == K;
        const double units = last ? ST - (r.perRun >= 2 ? plain.row(QStringLiteral("e2"))->S : 0)
                                  : CleanSquares(UnitSquares(r, a.grandMean, stage.unitOfRun), ST);
        const int count = last ? int(r.runs.size()) : UnitCount(stage.unitOfRun);
        double S = units - unitsBefore;
        int df = count - countBefore;
        b.stageS.push_back(S);
        std::vector<AnovaRow> pooledTerms;
        for (const QString& term : d.design.terms()) {
            if (d.stageOf(term) != k) continue;
            const AnovaRow* plainRow = plain.row(term);
            AnovaRow row;
            row.label = term;
            row.pooled = plainRow->pooled;
            row.S = plainRow->S;
            row.df = plainRow->df;
            S -= row.S;
            df -= row.df;
            if (row.pooled) pooledTerms.push_back(row);
            a.rows.push_back(row);
            a.stageOfRow.push_back(k);
        }
        a.rows.push_back(ErrorRow(StageErrorLabel(k), RowKind::Error, CleanSquares(S, ST), df));
        a.stageOfRow.push_back(k);
        a.stageRows.push_back(int(a.rows.size()) - 1);
        b.errorRow.push_back(int(a.rows.size()) - 1);
        // The pooled terms and then the stage's error, as the L16 road pools them.
        const AnovaRow error = ErrorRow(StageErrorLabel(k), RowKind::Error, S, df);
        std::vector<const AnovaRow*> taken;
        for (const AnovaRow& row : pooledTerms) taken.push_back(&row);
        taken.push_back(&error);
        const AnovaRow pooled = PooledRow(QString(), RowKind::PooledError, taken);
        if (pooled.df > df) {
            a.rows.push_back(ErrorRow(QStringLiteral("(") + StageErrorLabel(k) + QLatin1Char(')'), RowKind::PooledError,
                                      CleanSquares(pooled.S, ST), pooled.df));
            a.stageOfRow.push_back(k);
            b.errorRow.back() = int(a.rows.size()) - 1;
        }
        unitsBefore = units;
        countBefore = count;
    }
    if (r.perRun >= 2) {
        const AnovaRow* within = plain.row(QStringLiteral("e2"));
        a.rows.push_back(ErrorRow(StageErrorLabel(K + 1), RowKind::WithinError, within->S, within->df));
        a.stageOfRow.push_back(K + 1);
        a.repetitionRow = int(a.rows.size()) - 1;
    }
}

// The stages from..to (and the repetitions with them) test against the sum of their errors.
void Take(SplitAnova& a, Building& b, int from, int to, bool withRepetition)
{
    std::vector<int> parts;
    for (int k = from; k <= to; ++k) parts.push_back(b.errorRow[size_t(k - 1)]);
    if (withRepetition) parts.push_back(a.repetitionRow);
    int row = parts.front();
    if (parts.size() > 1) {
        std::vector<const AnovaRow*> pooled;
        for (int part : parts) pooled.push_back(&a.rows[size_t(part)]);
        const AnovaRow sum = PooledRow(QStringLiteral("(e)"), RowKind::PooledError, pooled);
        a.rows.push_back(sum);
        a.stageOfRow.push_back(0);
        row = int(a.rows.size()) - 1;
    }
    const AnovaRow& e = a.rows[size_t(row)];
    for (int k = from; k <= to; ++k) {
        StageError& se = a.stageErrors[size_t(k - 1)];
        se.row = row;
        se.df = e.df;
        if (e.V && *e.V > 0) se.Ve = e.V;
    }
    Stratum s;
    s.Ve = e.V && *e.V > 0 ? e.V : std::nullopt;
    for (int k = from; k <= to; ++k) s.S += b.stageS[size_t(k - 1)];
    if (withRepetition) s.S += a.rows[size_t(a.repetitionRow)].S;
    b.strata.push_back(s);
    b.strataRows.push_back(row);
}

// Each stage's error against the repetitions' (without them, against the last stage's) at
// 5 %, and the stages pooled up to each significant one, the rest with the repetitions.
void PoolStages(SplitAnova& a, Building& b)
{
    const int K = int(b.errorRow.size());
    auto varianceOf = [&](int row) { return StageVariance{a.rows[size_t(row)].V.value_or(0), a.rows[size_t(row)].df}; };
    std::vector<StageVariance> stages;
    for (int row : b.errorRow) stages.push_back(varianceOf(row));
    std::optional<StageVariance> repetition;
    if (a.repetitionRow >= 0) repetition = varianceOf(a.repetitionRow);
    a.stageErrors.resize(size_t(K));
    for (const StageRun& run : StageRunsOf(stages, repetition)) {
        if (run.from <= run.to) {
            Take(a, b, run.from, run.to, run.withRepetition);
            continue;
        }
        // Every stage stands against the repetitions, which test no term of their own.
        Stratum s;
        s.S = a.rows[size_t(a.repetitionRow)].S;
        b.strata.push_back(s);
        b.strataRows.push_back(a.repetitionRow);
    }
}

// Each term tested against its stage's error; a stage with a term to test and no error
// refused; ρ by the pooled groups of stages.
void TestStages(SplitAnova& a, Building& b, double ST)
{
    for (size_t i = 0; i < a.rows.size(); ++i) {
        AnovaRow& row = a.rows[i];
        if (row.kind != RowKind::Term) continue;
        const StageError& se = a.stageErrors[size_t(a.stageOfRow[i] - 1)];
        TestRow(row, se.Ve, se.df);
        if (!row.pooled && se.df <= 0 && a.refusal.isEmpty()) a.refusal = StageWithoutErrorText(a.stageOfRow[i]);
    }
    for (size_t s = 0; s < b.strata.size(); ++s) {
        b.strata[s].rest = &a.rows[size_t(b.strataRows[s])];
        for (size_t i = 0; i < a.rows.size(); ++i)
            if (a.rows[i].kind == RowKind::Term && a.stageErrors[size_t(a.stageOfRow[i] - 1)].row == b.strataRows[s])
                b.strata[s].terms.push_back(&a.rows[i]);
    }
    Contributions(b.strata, ST);
}

} // namespace

std::vector<StageRun> StageRunsOf(const std::vector<StageVariance>& stages, const std::optional<StageVariance>& repetition)
{
    const int K = int(stages.size());
    const bool repeats = repetition && repetition->V != 0;
    std::vector<bool> significant(size_t(K) + 1);
    for (int k = 1; k <= K; ++k) {
        const StageVariance& e = stages[size_t(k - 1)];
        if (!repeats && k == K) break;
        const StageVariance& against = repeats ? *repetition : stages[size_t(K - 1)];
        if (e.df <= 0 || e.V == 0 || against.V == 0 || against.df <= 0) continue;
        significant[size_t(k)] = SignificantAgainst(e.V, against.V, UpperPoint(0.05, e.df, against.df));
    }
    std::vector<StageRun> runs;
    int prev = 0;
    for (int c = 1; c <= K; ++c) {
        if (!significant[size_t(c)]) continue;
        runs.push_back({prev + 1, c, false});
        prev = c;
    }
    if (prev < K || repeats) runs.push_back({prev + 1, K, repeats});
    return runs;
}

std::optional<double> StagedVarianceOf(const std::vector<StagePart>& parts)
{
    double sum = 0;
    for (const StagePart& p : parts) {
        const std::optional<double> f = UpperPoint(0.05, 1, p.df);
        if (!f) return std::nullopt;
        sum += *f * p.Ve / p.ne;
    }
    return sum;
}

SplitAnova SplitAnovaOf(const SplitDesign& d, const Responses& r)
{
    SplitAnova a;
    const Anova plain = AnovaOf(d.design, r);
    if (!plain.ok()) {
        a.refusal = plain.refusal;
        return a;
    }
    if (d.stages.empty()) {
        a.refusal = QStringLiteral("段がありません。");
        return a;
    }
    a.N = plain.N;
    a.grandMean = plain.grandMean;
    const double ST = plain.row(QStringLiteral("St"))->S;
    Building b;
    AddStageRows(d, r, plain, a, b);
    PoolStages(a, b);
    TestStages(a, b, ST);
    a.rows.push_back(ErrorRow(QStringLiteral("St"), RowKind::Total, ST, a.N - 1));
    a.rows.back().V.reset();
    a.stageOfRow.push_back(0);
    return a;
}

std::vector<double> StageInverseReplications(const SplitDesign& d, const SplitAnova& a, const std::vector<QString>& terms)
{
    std::vector<double> inverse(d.stages.size());
    if (a.N <= 0 || inverse.empty()) return inverse;
    inverse[0] = 1.0 / a.N;
    for (const QString& term : terms) {
        const int k = d.stageOf(term);
        const AnovaRow* row = a.row(term);
        if (k >= 1 && row) inverse[size_t(k - 1)] += double(row->df) / a.N;
    }
    return inverse;
}

std::optional<double> SplitHalfWidthOf(const SplitDesign& d, const SplitAnova& a, const std::vector<QString>& terms,
                                       double extra)
{
    if (!a.ok() || a.stageErrors.size() != d.stages.size()) return std::nullopt;
    const std::vector<double> inverse = StageInverseReplications(d, a, terms);
    // Each stage's share of the extra: its terms' φ over all of theirs.
    std::vector<double> share(inverse.size());
    double all = 0;
    for (size_t k = 0; k < inverse.size(); ++k) {
        share[k] = inverse[k] * a.N - (k == 0 ? 1 : 0);
        all += share[k];
    }
    for (size_t k = 0; k < share.size(); ++k) share[k] = all > 0 ? share[k] / all : (k == 0 ? 1.0 : 0.0);
    std::vector<StagePart> parts;
    for (size_t k = 0; k < inverse.size(); ++k) {
        const double part = inverse[k] + share[k] * extra;
        if (part <= 0) continue;
        const StageError& se = a.stageErrors[k];
        if (!se.Ve) return std::nullopt;
        parts.push_back({*se.Ve, se.df, 1 / part});
    }
    const std::optional<double> sum = StagedVarianceOf(parts);
    return sum ? std::optional<double>(std::sqrt(*sum)) : std::nullopt;
}

Prediction SplitPredictionOf(const SplitDesign& d, const Responses& r, const SplitAnova& a,
                             const std::map<QString, int>& newLevels, const std::map<QString, int>& oldLevels)
{
    if (!a.ok()) return {};
    // The plain estimate, with no error of its own: the limits are the stages'.
    Anova plain;
    plain.grandMean = a.grandMean;
    plain.N = a.N;
    Prediction p = PredictionOf(d.design, r, plain, newLevels, oldLevels);
    const std::optional<double> half = SplitHalfWidthOf(d, a, p.terms, 0);
    const std::vector<double> inverse = StageInverseReplications(d, a, p.terms);
    double total = 0;
    for (double v : inverse) total += v;
    for (Estimate* e : {&p.atNew, &p.atOld}) {
        if (!e->mean) continue;
        e->ne = total > 0 ? 1 / total : 0;
        e->half = half;
    }
    p.ne = p.atNew.ne;
    p.half = p.atNew.half;
    return p;
}

ConfirmedSide SplitConfirmedAgainst(double value, const SplitDesign& d, const SplitAnova& a, const Prediction& p,
                                    const Estimate& predicted, double count)
{
    ConfirmedSide side;
    side.value = value;
    if (!predicted.mean || !(count > 0)) return side;
    side.half = SplitHalfWidthOf(d, a, p.terms, 1 / count);
    if (side.half) side.inside = std::abs(value - *predicted.mean) <= *side.half;
    return side;
}

} // namespace analysis
