// The split-plot analysis: the stages' errors, their pooling, the tests and ρ of each
// stage, and the limits of an estimate over the stages.
#include "analysis/Split.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace analysis {

int SplitDesign::stageOf(const QString& term) const
{
    for (size_t k = 0; k < stages.size(); ++k)
        if (std::find(stages[k].terms.begin(), stages[k].terms.end(), term) != stages[k].terms.end()) return int(k) + 1;
    return 0;
}

std::vector<int> SplitDesign::stagesOf(const QString& term) const
{
    std::vector<int> out;
    for (size_t k = 0; k < stages.size(); ++k)
        if (std::find(stages[k].terms.begin(), stages[k].terms.end(), term) != stages[k].terms.end()) out.push_back(int(k) + 1);
    return out;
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

QString NegativeStageErrorText(int stage)
{
    return QStringLiteral("第%1段の誤差の変動が負になるため、分散分析できません。").arg(stage);
}

QString StageUnitsWithoutErrorText(int stage)
{
    return QStringLiteral("第%1段の単位には誤差がありません（%2 の自由度が 0）。").arg(stage).arg(StageErrorLabel(stage));
}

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

// A term's effect at each run (about the grand mean): a factor's level mean, an
// interaction's cell mean less its factors' level means; run-weighted, every run having
// the same number of values.
std::vector<double> EffectAtRuns(const Design& d, const Responses& c, double mean, const QString& term)
{
    const size_t runs = c.runs.size();
    const auto meansBy = [&](auto key) {
        std::map<int, double> sum;
        std::map<int, int> count;
        for (size_t run = 0; run < runs; ++run) {
            sum[key(int(run) + 1)] += c.runTotals[run] / c.perRun - mean;
            ++count[key(int(run) + 1)];
        }
        std::vector<double> out(runs);
        for (size_t run = 0; run < runs; ++run) out[run] = sum[key(int(run) + 1)] / count[key(int(run) + 1)];
        return out;
    };
    if (const DesignFactor* f = d.factor(term)) return meansBy([&](int run) { return f->level(run); });
    for (const DesignInteraction& i : d.interactions) {
        if (i.label() != term) continue;
        const DesignFactor& a = *d.factor(i.first);
        const DesignFactor& b = *d.factor(i.second);
        std::vector<double> v = meansBy([&](int run) { return a.level(run) * 100 + b.level(run); });
        const std::vector<double> ma = meansBy([&](int run) { return a.level(run); });
        const std::vector<double> mb = meansBy([&](int run) { return b.level(run); });
        for (size_t run = 0; run < runs; ++run) v[run] -= ma[run] + mb[run];
        return v;
    }
    return std::vector<double>(runs);
}

// Σ n_ug² / (n_u n_g) over the units u and the groups g of the runs: the trace of the
// projection on the units' means times that on the groups' means.
template <class Key>
double TraceWith(const std::vector<int>& unitOfRun, size_t runs, Key group)
{
    std::map<std::pair<int, int>, int> both;
    std::map<int, int> units, groups;
    for (size_t run = 0; run < runs; ++run) {
        const int u = run < unitOfRun.size() ? unitOfRun[run] : int(run) + 1;
        const int g = group(int(run) + 1);
        ++both[{u, g}];
        ++units[u];
        ++groups[g];
    }
    double t = 0;
    for (const auto& [ug, n] : both) t += double(n) * n / (double(units[ug.first]) * groups[ug.second]);
    return t;
}

// The φ of a term's effects that lie between the units (the trace of the projections).
double DimensionBetween(const Design& d, const QString& term, const std::vector<int>& unitOfRun, size_t runs)
{
    const auto levelOf = [](const DesignFactor& f) { return [&f](int run) { return f.level(run); }; };
    if (const DesignFactor* f = d.factor(term)) return TraceWith(unitOfRun, runs, levelOf(*f)) - 1;
    for (const DesignInteraction& i : d.interactions) {
        if (i.label() != term) continue;
        const DesignFactor& a = *d.factor(i.first);
        const DesignFactor& b = *d.factor(i.second);
        return TraceWith(unitOfRun, runs, [&](int run) { return a.level(run) * 100 + b.level(run); }) -
               TraceWith(unitOfRun, runs, levelOf(a)) - TraceWith(unitOfRun, runs, levelOf(b)) + 1;
    }
    return 0;
}

// A term's part in each stage (element k − 1 for stage k): the variation of its effects
// between the stage's units less that between the units of the stage before, and its φ;
// the last stage's what the whole term has beyond the stages before.
struct TermParts {
    std::vector<double> S;
    std::vector<int> df;
};
TermParts PartsOf(const SplitDesign& d, const Responses& c, double mean, const AnovaRow& whole, double ST)
{
    const size_t K = d.stages.size();
    const std::vector<double> v = EffectAtRuns(d.design, c, mean, whole.label);
    TermParts out;
    double before = 0, dimBefore = 0;
    for (size_t k = 0; k < K; ++k) {
        double S = whole.S, dim = whole.df;
        if (k + 1 < K) {
            const std::vector<int>& unitOfRun = d.stages[k].unitOfRun;
            std::map<int, double> sum;
            std::map<int, int> count;
            for (size_t run = 0; run < v.size(); ++run) {
                const int u = run < unitOfRun.size() ? unitOfRun[run] : int(run) + 1;
                sum[u] += v[run];
                ++count[u];
            }
            S = 0;
            for (const auto& [u, t] : sum) S += t * t / count[u] * c.perRun;
            dim = DimensionBetween(d.design, whole.label, unitOfRun, v.size());
        }
        out.S.push_back(CleanSquares(std::max(0.0, S - before), ST));
        out.df.push_back(int(std::lround(dim - dimBefore)));
        before = S;
        dimBefore = dim;
    }
    return out;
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
    std::map<QString, TermParts> parts;
    for (const QString& term : d.design.terms())
        if (d.stagesOf(term).size() > 1) parts[term] = PartsOf(d, r, a.grandMean, *plain.row(term), ST);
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
            const AnovaRow* plainRow = plain.row(term);
            AnovaRow row;
            row.label = term;
            row.pooled = plainRow->pooled;
            row.S = plainRow->S;
            row.df = plainRow->df;
            if (const auto part = parts.find(term); part != parts.end()) {
                // A term across stages: its part in this stage, where it has one.
                row.S = part->second.S[size_t(k - 1)];
                row.df = part->second.df[size_t(k - 1)];
                if (row.df <= 0) continue;
            } else if (d.stageOf(term) != k) {
                continue;
            }
            S -= row.S;
            df -= row.df;
            if (row.pooled) pooledTerms.push_back(row);
            a.rows.push_back(row);
            a.stageOfRow.push_back(k);
        }
        S = CleanSquares(S, ST);
        // The stage's units vary less than its terms: no error to show.
        if ((S < 0 || df < 0) && a.refusal.isEmpty()) a.refusal = NegativeStageErrorText(k);
        const AnovaRow error = ErrorRow(StageErrorLabel(k), RowKind::Error, S, df);
        a.rows.push_back(error);
        a.stageOfRow.push_back(k);
        a.stageRows.push_back(int(a.rows.size()) - 1);
        b.errorRow.push_back(int(a.rows.size()) - 1);
        // The pooled terms and then the stage's error, as the L16 road pools them.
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
        a.rows.push_back(PooledRow(QStringLiteral("(e)"), RowKind::PooledError, pooled));
        a.stageOfRow.push_back(0);
        row = int(a.rows.size()) - 1;
    }
    const AnovaRow& e = a.rows[size_t(row)];
    std::vector<QString> pooledFrom;
    for (int part : parts) pooledFrom.push_back(a.rows[size_t(part)].label);
    for (int k = from; k <= to; ++k) {
        StageError& se = a.stageErrors[size_t(k - 1)];
        se.pooledFrom = pooledFrom;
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
    if (!a.ok()) {
        a.rows.clear();
        a.stageOfRow.clear();
        a.stageRows.clear();
        a.repetitionRow = -1;
        return a;
    }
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
    // Each term's rows: one in its stage, or a part in each stage of a term across stages.
    for (const QString& term : terms)
        for (size_t i = 0; i < a.rows.size() && i < a.stageOfRow.size(); ++i) {
            const int k = a.stageOfRow[i];
            if (a.rows[i].kind == RowKind::Term && a.rows[i].label == term && k >= 1 && k <= int(inverse.size()))
                inverse[size_t(k - 1)] += double(a.rows[i].df) / a.N;
        }
    return inverse;
}

std::vector<QString> SplitNotesOf(const SplitDesign& d, const SplitAnova& a)
{
    std::vector<QString> notes;
    if (!a.ok() || a.stageErrors.size() != d.stages.size()) return notes;
    for (int k = 1; k <= int(d.stages.size()); ++k) {
        const StageError& se = a.stageErrors[size_t(k - 1)];
        // The stage's own error, "(ek)" where a term of it is pooled.
        int own = -1;
        QStringList tested;
        for (size_t i = 0; i < a.rows.size(); ++i) {
            if (a.stageOfRow[i] != k) continue;
            if (a.rows[i].kind == RowKind::Error || a.rows[i].kind == RowKind::PooledError) own = int(i);
            if (a.rows[i].kind == RowKind::Term && !a.rows[i].pooled && !tested.contains(a.rows[i].label)) tested << a.rows[i].label;
        }
        if (own < 0 || a.rows[size_t(own)].df > 0 || se.row < 0 || tested.isEmpty()) continue;
        const QStringList from(se.pooledFrom.begin(), se.pooledFrom.end());
        notes.push_back(StageUnitsWithoutErrorText(k) +
                        QStringLiteral("第%1段の %2 は、%3 をプールした %4 で検定しています。")
                            .arg(k)
                            .arg(tested.join(QStringLiteral("、")), from.join(QStringLiteral("・")), a.rows[size_t(se.row)].label));
    }
    for (const QString& term : d.design.terms()) {
        QStringList stages;
        for (size_t i = 0; i < a.rows.size(); ++i)
            if (a.rows[i].kind == RowKind::Term && a.rows[i].label == term) stages << QStringLiteral("第%1段").arg(a.stageOfRow[i]);
        if (stages.size() > 1)
            notes.push_back(QStringLiteral("%1 は列が%2にまたがるため、段ごとの部分に分けて、それぞれの段の誤差で検定しています。")
                                .arg(term, stages.join(QStringLiteral("と"))));
    }
    return notes;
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
