// 許容差設計 of a study: its record's actions and the tables of its analysis.
#include "arrays/ToleranceStudy.h"

#include <cmath>

#include "arrays/ArraysTables.h"
#include "arrays/Overall.h"
#include "arrays/Study.h"
#include "arrays/StudyAnalysis.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

using analysis::LossKind;

QString Number(std::optional<double> v)
{
    return v ? pf::RoundTripText(*v) : QString();
}

// Money: grouped by thousands on the screen and in print, plain in a copy, a CSV and a workbook.
QString Cash(double v, bool grouped) { return MoneyText(v, grouped ? arrays::Money::Grouped : arrays::Money::Plain); }

// A value of its own scale (a mean, a slope, a tolerance): six significant figures.
QString Significant(double v) { return QString::number(v, 'g', 6); }

ToleranceComponent* ComponentOf(Study& s, const QString& symbol)
{
    if (!FactorOf(s, symbol)) return nullptr;
    return &s.tolerance.components[symbol];
}

QString FormulaText(LossKind k)
{
    switch (k) {
    case LossKind::Smaller: return QStringLiteral("L = k(σ² + ȳ²)、k = A0/Δ0²");
    case LossKind::Larger: return QStringLiteral("L = A0·Δ0²(1 + 3σ²/ȳ²)/ȳ²");
    default: return QStringLiteral("L = k(σ² + (ȳ − m0)²)、k = A0/Δ0²");
    }
}

QString PartRowLabel(const analysis::TolerancePart& p)
{
    return p.kind == analysis::TolerancePartKind::Error ? QStringLiteral("e（誤差）") : p.label;
}

} // namespace

std::vector<LossKind> ToleranceKinds() { return {LossKind::Nominal, LossKind::Smaller, LossKind::Larger}; }

QString ToleranceKindName(LossKind k)
{
    switch (k) {
    case LossKind::Smaller: return QStringLiteral("望小");
    case LossKind::Larger: return QStringLiteral("望大");
    default: return QStringLiteral("望目");
    }
}

QString ToleranceStudyRefusal(const Study& s)
{
    if (IsClassified(s.response) || s.response == Response::Percent || !s.signalValues.empty())
        return QStringLiteral("許容差設計は計量値の特性で行います（分類値、％データ、動特性は使えません）。");
    if (s.robust.outer.kind != OuterKind::None)
        return QStringLiteral("許容差設計は誤差因子（外側）と組み合わせられません。");
    if (!s.splitStages.empty()) return QStringLiteral("許容差設計は分割法と組み合わせられません。");
    for (const Factor& f : s.factors)
        if (f.levels != 2 && f.levels != 3)
            return analysis::ToleranceComponentRefusal(f.symbol, 1, f.levels);
    if (s.factors.empty()) return QStringLiteral("許容差設計には因子（部品）を割り付けてください。");
    return {};
}

QString MarkTolerance(Study& s, bool on)
{
    if (on) {
        if (const QString refusal = ToleranceStudyRefusal(s); !refusal.isEmpty()) return refusal;
    }
    s.tolerance.on = on;
    if (on) WriteComputedLevels(s);
    return {};
}

std::optional<double> SigmaOf(const ToleranceComponent& c)
{
    if (c.sigma) return c.sigma;
    if (c.tolerance) return *c.tolerance / analysis::kSigmasInTolerance;
    return std::nullopt;
}

QString SetComponentValue(Study& s, const QString& symbol, int column, std::optional<double> v)
{
    ToleranceComponent* c = ComponentOf(s, symbol);
    if (!c) return QStringLiteral("「%1」は割り付けた因子ではありません。").arg(symbol);
    if ((column == 1 || column == 2) && v && !(*v > 0))
        return QStringLiteral("%1 の%2は 0 より大きい数にしてください。")
            .arg(symbol, column == 1 ? QStringLiteral("標準偏差 σ") : QStringLiteral("許容差 Δ"));
    if (column == 3 && v && *v < 0) return QStringLiteral("%1 の部品の損失 A_i は 0 以上の数にしてください。").arg(symbol);
    switch (column) {
    case 0: c->nominal = v; break;
    case 1: c->sigma = v; break;
    case 2: c->tolerance = v; break;
    case 3: c->outCost = v; break;
    default: return {};
    }
    if (s.tolerance.on) WriteComputedLevels(s);
    return {};
}

QString SetToleranceLoss(Study& s, int field, std::optional<double> v)
{
    if (field == 1 && v && !(*v > 0)) return QStringLiteral("Δ0 は 0 より大きい数にしてください。");
    if ((field == 2 || field == 3) && v && *v < 0)
        return QStringLiteral("%1 は 0 以上の数にしてください。").arg(field == 2 ? QStringLiteral("A0") : QStringLiteral("A"));
    if (field == 1 && v && !std::isfinite(1 / (*v * *v)))
        return QStringLiteral("Δ0 が小さすぎて損失係数 k を計算できません。");
    switch (field) {
    case 0: s.tolerance.target = v; break;
    case 1: s.tolerance.delta0 = v; break;
    case 2: s.tolerance.a0 = v; break;
    case 3: s.tolerance.factoryCost = v; break;
    default: break;
    }
    return {};
}

QString SetToleranceKind(Study& s, LossKind kind)
{
    s.tolerance.kind = kind;
    return {};
}

QString AddGrade(Study& s, const QString& symbol, const analysis::ToleranceGrade& g)
{
    if (const QString refusal = analysis::GradeRefusal(symbol, g); !refusal.isEmpty()) return refusal;
    if (const QString refusal = TextRefusal(g.name); !refusal.isEmpty()) return refusal;
    ToleranceComponent* c = ComponentOf(s, symbol);
    if (!c) return QStringLiteral("「%1」は割り付けた因子ではありません。").arg(symbol);
    c->grades.push_back(g);
    return {};
}

QString SetGrade(Study& s, const QString& symbol, int index, const analysis::ToleranceGrade& g)
{
    if (const QString refusal = analysis::GradeRefusal(symbol, g); !refusal.isEmpty()) return refusal;
    if (const QString refusal = TextRefusal(g.name); !refusal.isEmpty()) return refusal;
    ToleranceComponent* c = ComponentOf(s, symbol);
    if (!c || index < 0 || size_t(index) >= c->grades.size()) return {};
    c->grades[size_t(index)] = g;
    return {};
}

void RemoveGrade(Study& s, const QString& symbol, int index)
{
    ToleranceComponent* c = ComponentOf(s, symbol);
    if (c && index >= 0 && size_t(index) < c->grades.size()) c->grades.erase(c->grades.begin() + index);
}

void WriteComputedLevels(Study& s)
{
    for (Factor& f : s.factors) {
        const auto at = s.tolerance.components.find(f.symbol);
        if (at == s.tolerance.components.end() || !at->second.nominal || !SigmaOf(at->second)) continue;
        const std::vector<double> values = analysis::ToleranceLevelsOf(*at->second.nominal, *SigmaOf(at->second), f.levels);
        if (values.empty()) continue;
        f.levelValues.assign(size_t(f.levels), QString());
        for (size_t l = 0; l < values.size(); ++l) f.levelValues[l] = pf::RoundTripText(values[l]);
    }
}

ToleranceResult ToleranceResultOf(const Study& s)
{
    ToleranceResult r;
    if (const QString refusal = ToleranceStudyRefusal(s); !refusal.isEmpty()) {
        r.refusal = refusal;
        return r;
    }
    // The output as it was measured: every observation, whatever the characteristic's ratio,
    // pooled as the analysis of the data pools it (another characteristic's pooling is its
    // ratio's, not the output's).
    Study t = s;
    if (t.response != Response::Mean) t.pooled.clear();
    t.response = Response::Mean;
    r.design = DesignOf(t);
    r.output = ResponsesOf(t);
    r.analysis = analysis::ToleranceAnalysisOf(r.design, r.output);
    if (!r.analysis.ok()) {
        r.refusal = r.analysis.refusal;
        return r;
    }
    for (const Factor& f : s.factors) {
        const auto at = s.tolerance.components.find(f.symbol);
        r.grades.push_back(at == s.tolerance.components.end() ? std::vector<analysis::ToleranceGrade>{} : at->second.grades);
    }
    r.loss = {s.tolerance.kind, s.tolerance.target.value_or(0), s.tolerance.delta0.value_or(0), s.tolerance.a0.value_or(0)};
    if (s.tolerance.kind != LossKind::Nominal || s.tolerance.target)
        r.lossNow = analysis::ToleranceLossOf(r.loss.kind, r.analysis.mean, r.analysis.variance, r.loss.target,
                                              r.loss.delta0, r.loss.a0);
    return r;
}

Table ComponentTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("部品");
    t.rows.push_back({QStringLiteral("部品"), QStringLiteral("因子名"), QStringLiteral("水準数"), QStringLiteral("公称値 m"),
                      QStringLiteral("標準偏差 σ"), QStringLiteral("許容差 Δ"), QStringLiteral("σ の求め方"),
                      QStringLiteral("第1水準"), QStringLiteral("第2水準"), QStringLiteral("第3水準"),
                      QStringLiteral("部品の損失 A_i")});
    for (const Factor& f : s.factors) {
        const auto at = s.tolerance.components.find(f.symbol);
        const ToleranceComponent c = at == s.tolerance.components.end() ? ToleranceComponent{} : at->second;
        const std::optional<double> sigma = SigmaOf(c);
        QString how;
        if (c.sigma) how = QStringLiteral("入力");
        else if (c.tolerance) how = QStringLiteral("Δ/3");
        QStringList row{f.symbol, f.name, QString::number(f.levels), Number(c.nominal), Number(c.sigma), Number(c.tolerance), how};
        const std::vector<double> values =
            c.nominal && sigma ? analysis::ToleranceLevelsOf(*c.nominal, *sigma, f.levels) : std::vector<double>{};
        for (size_t l = 0; l < 3; ++l) row << (l < values.size() ? pf::RoundTripText(values[l]) : QString());
        row << Number(c.outCost);
        t.rows.push_back(row);
    }
    return t;
}

Table VarianceTable(const Study& s, const ToleranceResult& r, bool grouped)
{
    Table t;
    t.title = QStringLiteral("分散の分解");
    t.rows.push_back({QStringLiteral("要因"), QStringLiteral("S"), QStringLiteral("φ"), QStringLiteral("分散"),
                      QStringLiteral("寄与率(%)"), QStringLiteral("損失")});
    if (!r.ok()) return t;
    const std::optional<double> varianceLoss =
        analysis::VarianceLossOf(r.loss.kind, r.analysis.mean, r.analysis.variance, r.loss.target, r.loss.delta0, r.loss.a0);
    const double total = r.analysis.ST;
    for (const analysis::TolerancePart& p : r.analysis.parts) {
        const bool shareable = varianceLoss && r.lossNow;
        t.rows.push_back({PartRowLabel(p), AnovaNumberText(p.S, total), QString::number(p.df),
                          AnovaNumberText(p.variance, r.analysis.variance), Fixed(p.share, 2),
                          shareable ? Cash(*varianceLoss * p.share / 100, grouped) : QString()});
    }
    t.rows.push_back({QStringLiteral("St"), AnovaNumberText(total, total), QString::number(r.analysis.N - 1),
                      AnovaNumberText(r.analysis.variance, r.analysis.variance), Fixed(100, 2),
                      r.lossNow && varianceLoss ? Cash(*varianceLoss, grouped) : QString()});
    return t;
}

Table GradeTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("等級");
    t.rows.push_back({QStringLiteral("部品"), QStringLiteral("等級"), QStringLiteral("比 r"), QStringLiteral("追加費用")});
    for (const Factor& f : s.factors) {
        const auto at = s.tolerance.components.find(f.symbol);
        if (at == s.tolerance.components.end()) continue;
        for (const analysis::ToleranceGrade& g : at->second.grades)
            t.rows.push_back({f.symbol, g.name, pf::RoundTripText(g.ratio), pf::RoundTripText(g.cost)});
    }
    return t;
}

Table GradeEffectTable(const Study& s, const ToleranceResult& r, bool grouped)
{
    Table t;
    t.title = QStringLiteral("等級の効果");
    t.rows.push_back({QStringLiteral("部品"), QStringLiteral("等級"), QStringLiteral("減る損失"), QStringLiteral("追加費用"),
                      QStringLiteral("差し引き")});
    if (!r.ok() || !r.lossNow) return t;
    for (const analysis::GradeEffect& e : analysis::GradeEffectsOf(r.analysis, r.design, r.loss, r.grades))
        t.rows.push_back({e.symbol, e.grade, Cash(e.lossSaved, grouped), Cash(e.cost, grouped), Cash(e.net(), grouped)});
    return t;
}

Table ToleranceTable(const Study& s, const ToleranceResult& r, bool grouped)
{
    Table t;
    t.title = QStringLiteral("許容差");
    t.rows.push_back({QStringLiteral("対象"), QStringLiteral("傾き b"), QStringLiteral("損失 A"), QStringLiteral("許容差")});
    const ToleranceStudy& d = s.tolerance;
    if (d.delta0 && d.a0 && d.factoryCost) {
        const auto delta = analysis::FactoryToleranceOf(d.kind, *d.delta0, *d.a0, *d.factoryCost);
        t.rows.push_back({QStringLiteral("出力（工場）"), QString(), Cash(*d.factoryCost, grouped), delta ? Significant(*delta) : QString()});
    }
    if (!r.ok()) return t;
    for (size_t i = 0; i < s.factors.size(); ++i) {
        const Factor& f = s.factors[i];
        const auto at = d.components.find(f.symbol);
        if (at == d.components.end() || !at->second.nominal || !SigmaOf(at->second)) continue;
        const std::vector<double> values = analysis::ToleranceLevelsOf(*at->second.nominal, *SigmaOf(at->second), f.levels);
        const auto b = analysis::SlopeOf(r.design, r.output, int(i), values);
        std::optional<double> delta;
        if (b && d.delta0 && d.a0 && at->second.outCost)
            delta = analysis::ComponentToleranceOf(*d.delta0, *d.a0, *at->second.outCost, *b);
        t.rows.push_back({f.symbol, b ? Significant(*b) : QString(),
                          at->second.outCost ? Cash(*at->second.outCost, grouped) : QString(), delta ? Significant(*delta) : QString()});
    }
    return t;
}

long long GradeSetsOf(const ToleranceResult& r)
{
    long long sets = 1;
    for (const auto& g : r.grades) {
        if (sets > kMostGradeSetsAtOnce) break;
        sets *= static_cast<long long>(g.size() + 1);
    }
    return sets;
}

std::optional<analysis::GradeChoice> LeastCostAtOnce(const ToleranceResult& r)
{
    if (!r.ok() || !r.lossNow || GradeSetsOf(r) > kMostGradeSetsAtOnce) return std::nullopt;
    return analysis::LeastCostGrades(r.analysis, r.design, r.loss, r.grades);
}

Table LeastCostTable(const Study& s, const ToleranceResult& r, const analysis::GradeChoice& c, bool grouped)
{
    Table t;
    t.title = QStringLiteral("損失と費用が最小の等級");
    t.rows.push_back({QStringLiteral("部品"), QStringLiteral("等級"), QStringLiteral("比 r"), QStringLiteral("追加費用")});
    if (!c.refusal.isEmpty() || c.grades.size() != r.grades.size()) return t;
    for (size_t i = 0; i < c.grades.size() && i < s.factors.size(); ++i) {
        const int g = c.grades[i];
        if (g == 0) {
            t.rows.push_back({s.factors[i].symbol, analysis::TodaysGradeName(), QStringLiteral("1"), Cash(0, grouped)});
            continue;
        }
        const analysis::ToleranceGrade& grade = r.grades[i][size_t(g - 1)];
        t.rows.push_back({s.factors[i].symbol, grade.name, pf::RoundTripText(grade.ratio), Cash(grade.cost, grouped)});
    }
    const auto units = s.characteristics.unitsPerYear;
    t.rows.push_back({QStringLiteral("損失"), QString(), QString(), Cash(c.loss, grouped)});
    t.rows.push_back({QStringLiteral("追加費用の合計"), QString(), QString(), Cash(c.cost, grouped)});
    t.rows.push_back({QStringLiteral("合計"), QString(), QString(), Cash(c.total(), grouped)});
    t.rows.push_back({QStringLiteral("1個あたりの節約"), QString(), QString(), Cash(c.savingPerUnit(), grouped)});
    t.rows.push_back({QStringLiteral("年間の節約"), QString(), QString(), units ? Cash(c.savingPerUnit() * double(*units), grouped) : QString()});
    return t;
}

QString LeastCostText(const Study& s, const analysis::GradeChoice& c)
{
    if (!c.refusal.isEmpty()) return c.refusal;
    const QString unit = s.characteristics.moneyUnit;
    const QString sets = QStringLiteral("%1 通り").arg(c.combinations);
    if (c.cancelled)
        return QStringLiteral("キャンセルしました（%1 のうち %2 通りを調べました）。最小とは限りません。").arg(sets).arg(c.evaluated);
    return QStringLiteral("損失と費用が最小の等級（全組合せ、%1）: 合計 %2 %3、1個あたりの節約 %4 %3")
        .arg(sets, Cash(c.total(), true), unit, Cash(c.savingPerUnit(), true));
}

QString ToleranceSummary(const Study& s, const ToleranceResult& r)
{
    if (!r.ok()) return r.refusal;
    const double k = analysis::LossCoefficient(r.loss.kind, r.loss.delta0, r.loss.a0);
    QString text = QStringLiteral("出力の平均 ȳ = %1、分散 σ² = S_T/N = %2（N = %3）")
                       .arg(Significant(r.analysis.mean), Significant(r.analysis.variance))
                       .arg(r.analysis.N);
    text += QStringLiteral("\n%1（%2）").arg(FormulaText(r.loss.kind), ToleranceKindName(r.loss.kind));
    if (r.lossNow)
        text += QStringLiteral("、k = %1、現在の損失 %2 %3（1個あたり）")
                    .arg(Significant(k), Cash(*r.lossNow, true), s.characteristics.moneyUnit);
    else if (r.loss.kind == LossKind::Nominal && !s.tolerance.target)
        text += QStringLiteral("、損失には目標値 m0 を入力してください");
    else
        text += QStringLiteral("、損失には Δ0 と A0 を入力してください");
    return text;
}

Table ComponentValuesTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("部品の値");
    QStringList heading{QStringLiteral("実験ＮＯ")};
    for (const Factor& f : s.factors) heading << f.symbol;
    t.rows.push_back(heading);
    for (int run = 1; run <= ArrayOf(s.array).runs; ++run) {
        QStringList row{QString::number(run)};
        for (const Factor& f : s.factors) {
            const size_t level = size_t(LevelOf(s, f, run) - 1);
            row << (level < f.levelValues.size() ? f.levelValues[level] : QString());
        }
        t.rows.push_back(row);
    }
    return t;
}

std::vector<Table> ToleranceTables(const Study& s, bool grouped)
{
    const ToleranceResult r = ToleranceResultOf(s);
    std::vector<Table> out = {ComponentTable(s), VarianceTable(s, r, grouped), GradeTable(s), GradeEffectTable(s, r, grouped),
                              ToleranceTable(s, r, grouped)};
    if (const auto least = LeastCostAtOnce(r)) out.push_back(LeastCostTable(s, r, *least, grouped));
    return out;
}

} // namespace arrays
