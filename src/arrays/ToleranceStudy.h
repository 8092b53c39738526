#pragma once
// 許容差設計 of a study: its factors are components, each with its nominal value m and its
// standard deviation σ (typed, or its tolerance Δ typed and σ = Δ/3), their levels computed
// from them (analysis/Tolerance.h) and written as the factors' level values; the output of
// each run is the study's observations (the characteristic shown), its target m0 and the loss
// A0 at its functional limit Δ0; the grades each component can be bought in; the factory's
// cost A of a unit out of tolerance and each component's A_i. Free functions of the record:
// the marking, the values typed with their refusals, the analysis and its tables.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Tolerance.h"
#include "platform/tableexport.h"

namespace arrays {

struct Study;
using pf::tableexport::Table;

struct ToleranceComponent {
    std::optional<double> nominal;    // m
    std::optional<double> sigma;      // σ as typed
    std::optional<double> tolerance;  // Δ as typed: σ = Δ/3 where no σ is typed
    std::optional<double> outCost;    // A_i: the cost of the component out of its tolerance
    std::vector<analysis::ToleranceGrade> grades;
    friend bool operator==(const ToleranceComponent&, const ToleranceComponent&) = default;
};
struct ToleranceStudy {
    bool on = false;
    std::map<QString, ToleranceComponent> components;  // by factor symbol
    analysis::LossKind kind = analysis::LossKind::Nominal;  // 望目, 望小 or 望大
    std::optional<double> target, delta0, a0;  // m0, Δ0, A0
    std::optional<double> factoryCost;         // A
    friend bool operator==(const ToleranceStudy&, const ToleranceStudy&) = default;
};

// "望目", "望小", "望大": the kinds a tolerance study's output may be.
std::vector<analysis::LossKind> ToleranceKinds();
QString ToleranceKindName(analysis::LossKind k);

// Why the study cannot be a tolerance study, in words; empty when it can: measured data of one
// characteristic at a time, no outer side, no stages, no classes, no signal factor, factors
// of 2 or 3 levels.
QString ToleranceStudyRefusal(const Study& s);
// 許容差設計 on (the factors' level values then computed) or off (they stay as they are).
QString MarkTolerance(Study& s, bool on);
// The σ a component is taken with: as typed, else Δ/3; none without either.
std::optional<double> SigmaOf(const ToleranceComponent& c);
// The component's values typed: column 0 m, 1 σ, 2 Δ, 3 A_i; none empties it. Refused in
// words: a σ or Δ of 0 or below, a negative cost.
QString SetComponentValue(Study& s, const QString& symbol, int column, std::optional<double> v);
// The output's loss data: 0 m0, 1 Δ0, 2 A0, 3 A; Δ0 above 0, A0 and A not negative.
QString SetToleranceLoss(Study& s, int field, std::optional<double> v);
QString SetToleranceKind(Study& s, analysis::LossKind kind);
// A grade of a component added, changed (name, ratio, cost) or taken off.
QString AddGrade(Study& s, const QString& symbol, const analysis::ToleranceGrade& g);
QString SetGrade(Study& s, const QString& symbol, int index, const analysis::ToleranceGrade& g);
void RemoveGrade(Study& s, const QString& symbol, int index);
// Each factor's level values written from its m and σ (those without either left as they are).
void WriteComputedLevels(Study& s);

// The analysis of the study's output, its design as the engine takes it (the factors in their
// order), and each component's grades in that order.
struct ToleranceResult {
    analysis::Design design;
    analysis::Responses output;
    analysis::ToleranceAnalysis analysis;
    std::vector<std::vector<analysis::ToleranceGrade>> grades;
    analysis::ToleranceLossData loss;
    std::optional<double> lossNow;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
ToleranceResult ToleranceResultOf(const Study& s);

// The tables: 部品 (a component a row: "部品", "因子名", "水準数", "公称値 m", "標準偏差 σ",
// "許容差 Δ", "σ の求め方", "第1水準" .. "第3水準", "部品の損失 A_i"), 分散の分解 ("要因", "S",
// "φ", "分散", "寄与率(%)", "損失"), 等級 (a grade a row: "部品", "等級", "比 r", "追加費用"),
// 等級の効果 ("部品", "等級", "減る損失", "追加費用", "差し引き"), 許容差 ("対象", "傾き b",
// "損失 A", "許容差").
Table ComponentTable(const Study& s);
// Money (the losses, costs and savings) grouped by thousands where `grouped` (the screen, print,
// the report), plain otherwise (a copy, a CSV, a workbook).
Table VarianceTable(const Study& s, const ToleranceResult& r, bool grouped);
Table GradeTable(const Study& s);
Table GradeEffectTable(const Study& s, const ToleranceResult& r, bool grouped);
Table ToleranceTable(const Study& s, const ToleranceResult& r, bool grouped);
// The sets of grades tried at once, on the window's thread and for the reports; more are
// searched off it, with a bar and キャンセル.
inline constexpr long long kMostGradeSetsAtOnce = 4096;
long long GradeSetsOf(const ToleranceResult& r);
// The least-cost set where there are no more sets than that, none otherwise.
std::optional<analysis::GradeChoice> LeastCostAtOnce(const ToleranceResult& r);
// The least-cost set as a table ("部品", "等級", "比 r", "追加費用"; then "損失", "追加費用の合計",
// "合計", "1個あたりの節約", "年間の節約"), and in words.
Table LeastCostTable(const Study& s, const ToleranceResult& r, const analysis::GradeChoice& c, bool grouped);
QString LeastCostText(const Study& s, const analysis::GradeChoice& c);
// The summary above the tables: the mean, σ², k and the loss now, with the loss's formula.
QString ToleranceSummary(const Study& s, const ToleranceResult& r);
// 部品の値: "実験ＮＯ", each component's symbol; a run a row, each component's value at its level
// (the data tab shows it under the data of a tolerance study).
Table ComponentValuesTable(const Study& s);
// Every table, as the window shows them and the reports take them (the least-cost set's where
// it is found at once).
std::vector<Table> ToleranceTables(const Study& s, bool grouped);

} // namespace arrays
