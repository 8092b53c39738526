// Several characteristics in one study, against R (tools/overall_reference.R): an L18 weld
// study of strength (望大), bead width (望目, target 6.0) and spatter (望小) measured on the
// same runs; each one's estimate at 現行条件 and at the chosen levels, the quality loss of
// each and in total, the saving per unit and per year, the ratio a gain means, and the levels
// of least total loss against R's exhaustive search; the study's file keeps every
// characteristic, and a study of one characteristic writes its file as before.
#include <gtest/gtest.h>

#include <QFile>

#include "arrays/Characteristics.h"
#include "arrays/LongCsv.h"
#include "arrays/Overall.h"
#include "arrays/StudyFile.h"
#include "platform/quotedfile.h"
#include "robustreference.h"
#include "weldstudy.h"

namespace {

using namespace arrays;

using arraystest::Levels;
using arraystest::WeldStudy;

void Near(std::optional<double> got, double want, const std::string& what)
{
    ASSERT_TRUE(got) << what;
    EXPECT_NEAR(*got, want, 1e-9 * std::max(1.0, std::abs(want))) << what;
}

TEST(ArraysOverall, PredictionsAndLossesAtTwoLevelSetsAreRs)
{
    const Study s = WeldStudy();
    ASSERT_EQ(CharacteristicCount(s), 3);
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    ASSERT_EQ(all.size(), 3u);
    for (const CharacteristicAnalysis& c : all) ASSERT_TRUE(c.ok()) << c.leftOut.toStdString();
    struct Set {
        const char* levels;
        double eta[3], mean, loss[3], total;
    };
    const Set sets[] = {
        {"111111", {51.145436750501766, 32.424976422475915, -14.086393868390331}, 6.2670370370370394,
         {921.80184067271898, 450.14405272731841, 128.1177760140715}, 1500.063669414109},
        {"231232", {53.142535339908555, 30.81650903250793, -14.7495600782499}, 5.7325925925925967,
         {582.00633525382818, 473.93735035731351, 149.25401138663801}, 1205.1976969977798},
    };
    const double halves[3] = {0.60035347325163113, 10.482575363845058, 2.4105825380760639};
    for (const Set& set : sets) {
        double total = 0;
        for (size_t i = 0; i < 3; ++i) {
            const std::string at = std::string(set.levels) + " " + all[i].name.toStdString();
            const CharacteristicPrediction p = PredictionAt(all[i], Levels(set.levels));
            Near(p.main.mean, set.eta[i], at + " eta");
            Near(p.main.half, halves[i], at + " half");
            const analysis::LossOfUnit l = CharacteristicLoss(s, all[i], Levels(set.levels));
            Near(l.perUnit, set.loss[i], at + " loss");
            total += l.perUnit.value_or(0);
        }
        Near(PredictionAt(all[1], Levels(set.levels)).second.mean, set.mean, "width mean");
        EXPECT_NEAR(total, set.total, 1e-9 * set.total);
    }
    // The loss table: each characteristic, the total, the saving per unit and per year, the
    // ratio beside the gain of the larger-the-better strength.
    const Table t = LossTable(s, all);
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].join(QLatin1Char('|')).toStdString(),
              "特性|損失の式|損失係数 k|現行条件 推定（円）|選んだ水準 推定（円）|1個あたりの節約（円）|年間の節約（円）|利得(dB)|損失比");
    // Each its formula and its k: 3000·200² of the strength, 1200/0.5² of the width, 500/10².
    EXPECT_EQ(t.rows[1].join(QLatin1Char('|')).toStdString(),
              "強度|望大　L = k·10^(−η/10)|k = A0·Δ0² = 120000000|921.80|582.01|339.80|16989775.27|2.00|0.6314");
    EXPECT_EQ(t.rows[2].mid(1, 2).join(QLatin1Char('|')).toStdString(),
              "望目　L = k{σ² + (μ − m)²}、σ² = μ²·10^(−η/10)|k = A0/Δ0² = 4800");
    EXPECT_EQ(t.rows[2][8].toStdString(), "");  // no ratio for the unadjusted nominal loss
    EXPECT_EQ(t.rows[3][2].toStdString(), "k = A0/Δ0² = 5");
    EXPECT_EQ(t.rows[4].join(QLatin1Char('|')).toStdString(), "合計|||1500.06|1205.20|294.87|14743298.62||");
    // On the screen and in print the sums of money carry thousands separators.
    const Table grouped = LossTable(s, all, Money::Grouped);
    EXPECT_EQ(grouped.rows[1].mid(3, 4).join(QLatin1Char('|')).toStdString(), "921.80|582.01|339.80|16,989,775.27");
    EXPECT_EQ(grouped.rows[4].mid(3, 4).join(QLatin1Char('|')).toStdString(), "1,500.06|1,205.20|294.87|14,743,298.62");
    // 総合評価 takes every characteristic; each of its best levels by η.
    const Table overall = OverallTable(s, all);
    EXPECT_EQ(overall.rows.size(), 7u);
    EXPECT_EQ(overall.rows[0].size(), 1 + 3 * 3 + 2);
    EXPECT_EQ(overall.rows[0].mid(0, 4).join(QLatin1Char('|')).toStdString(), "因子|競合|選んだ水準|強度 最適水準");
    EXPECT_EQ(overall.rows[1][2].toStdString(), "第2水準");
}

// 総合評価's rows against R (the lines "overall" of tests/fixtures/arrays/overall_reference.txt):
// each characteristic's best level by η, the factor's ρ in the ANOVA of η and of the mean (where
// its F reaches the 5 % point), and the conflicts where best levels differ with ρ of η above the
// 5 % threshold in both; a threshold raised above a conflict's ρ takes its mark away.
TEST(ArraysOverall, OverallRowsAreRs)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/overall_reference.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<QStringList> want;
    while (!f.atEnd()) {
        const QStringList w = QString::fromUtf8(f.readLine()).simplified().split(QLatin1Char(' '));
        if (w.front() == QLatin1String("overall")) want.push_back(w);
    }
    ASSERT_EQ(want.size(), 6u);
    Study s = WeldStudy();
    const std::vector<OverallRow> rows = OverallRowsOf(s, AnalyseCharacteristics(s));
    ASSERT_EQ(rows.size(), 6u);
    for (size_t r = 0; r < 6; ++r) {
        const QStringList& w = want[r];
        const std::string at = w[1].toStdString();
        EXPECT_EQ(rows[r].symbol, w[1]);
        ASSERT_EQ(rows[r].cells.size(), 3u);
        for (int c = 0; c < 3; ++c) {
            const OverallCell& cell = rows[r].cells[size_t(c)];
            EXPECT_EQ(cell.best, w[2 + 3 * c].toInt()) << at << " " << c;
            // ρ where F reaches its 5 % point, none ("-") otherwise.
            const auto rho = [&](const std::optional<double>& got, const QString& want, const std::string& what) {
                if (want == QLatin1String("-")) EXPECT_FALSE(got) << what;
                else Near(got, want.toDouble(), what);
            };
            rho(cell.rhoMain, w[3 + 3 * c], at + " rho of eta " + std::to_string(c));
            rho(cell.rhoSecond, w[4 + 3 * c], at + " rho of the mean " + std::to_string(c));
        }
        EXPECT_EQ(rows[r].conflict, w[11] == QLatin1String("x")) << at;
    }
    // Above B's smaller ρ of η in its conflict (spatter 56.3, strength 59.3), B has none; C's
    // (11.4 and 26.2) is gone from 12 %.
    s.characteristics.conflictPercent = 12;
    const std::vector<OverallRow> raised = OverallRowsOf(s, AnalyseCharacteristics(s));
    EXPECT_TRUE(raised[1].conflict);
    EXPECT_FALSE(raised[2].conflict);
    s.characteristics.conflictPercent = 57;
    EXPECT_FALSE(OverallRowsOf(s, AnalyseCharacteristics(s))[1].conflict);
    // The table marks them in "競合".
    const Table t = OverallTable(WeldStudy(), AnalyseCharacteristics(WeldStudy()));
    EXPECT_EQ(t.rows[0][1].toStdString(), "競合");
    for (size_t r = 0; r < 6; ++r)
        EXPECT_EQ(t.rows[r + 1][1].toStdString(), want[r][11] == QLatin1String("x") ? "×" : "") << r;
}

// After a confirmation the loss from the confirmed values, the saving per unit and per year of
// 50000 units (R: 3000·200²·mean(1/y²) of each side's strengths: 863.9117, 641.9420, the
// difference 221.9697 a unit and 11098483.17 a year).
TEST(ArraysOverall, TheLossFromTheConfirmation)
{
    Study s = WeldStudy();
    ShowCharacteristic(s, 0);
    s.confirmation.newObservations = {430.5, 441.2, 425.8};
    s.confirmation.oldObservations = {371.9, 380.4, 366.2};
    const Table t = LossTable(s, AnalyseCharacteristics(s));
    ASSERT_EQ(t.rows[0].size(), 13);
    EXPECT_EQ(t.rows[0].mid(9).join(QLatin1Char('|')).toStdString(),
              "確認 現行条件 実測（円）|確認 新水準 実測（円）|確認 1個あたりの節約（円）|確認 年間の節約（円）");
    EXPECT_EQ(t.rows[1].mid(9).join(QLatin1Char('|')).toStdString(), "863.91|641.94|221.97|11098483.17");
    // The others without a confirmation leave theirs empty; the total takes those confirmed.
    EXPECT_EQ(t.rows[2].mid(9).join(QLatin1Char('|')).toStdString(), "|||");
    EXPECT_EQ(t.rows[4].mid(9).join(QLatin1Char('|')).toStdString(), "863.91|641.94|221.97|11098483.17");
    EXPECT_EQ(LossTable(s, AnalyseCharacteristics(s), Money::Grouped).rows[4].mid(9).join(QLatin1Char('|')).toStdString(),
              "863.91|641.94|221.97|11,098,483.17");
    // Without a production count there is no saving a year.
    ASSERT_EQ(SetUnitsPerYear(s, QString()), QString());
    EXPECT_EQ(LossTable(s, AnalyseCharacteristics(s)).rows[1].mid(9).join(QLatin1Char('|')).toStdString(),
              "863.91|641.94|221.97|");
}

// The loss of each kind as the study predicts it, from R's predictions of the robust designs
// (tools/robust_reference.R): a dynamic characteristic after adjustment of β to β0
// (k·β0²·10^(−η̂/10)), 望目 after adjustment by its adjustment factor (k·m²·10^(−η̂/10)) and
// without it (k[μ̂²·10^(−η̂/10) + (μ̂ − m)²]), 望小 (k·10^(−η̂/10)) and ％データ (A0 × the
// percentage predicted on the omega scale); k = A0/Δ0², each formula written again here.
TEST(ArraysOverall, EachKindsLossFromRsPredictions)
{
    struct Case {
        const char* study;
        std::optional<double> target;  // m, or β0
        analysis::LossData loss;
        bool adjusted;                 // the study's adjustment factor kept
        bool percent;                  // at its new levels, the percentage's line
    };
    const Case cases[] = {
        {"l8-zero-l4", 2.1, {0.5, 800, {}, {}}, true, false},
        {"l18-l4-nominal", 52.0, {4, 2500, {}, {}}, true, false},
        {"l18-l4-nominal", 52.0, {4, 2500, {}, {}}, false, false},
        {"l8-compound-smaller", {}, {15, 600, {}, {}}, false, false},
        {"l9-percent", {}, {1, 350, {}, {}}, false, true},
    };
    for (const Case& k : cases) {
        const arraystest::Case& r = arraystest::CaseNamed(QString::fromLatin1(k.study));
        const std::string what = std::string(k.study) + (k.adjusted ? " adjusted" : "");
        Study s = r.study;
        if (!k.adjusted) s.robust.adjustment.clear();
        ASSERT_EQ(SetCharacteristicTarget(s, 0, k.target), QString()) << what;
        ASSERT_EQ(SetLossData(s, 0, k.loss), QString()) << what;
        std::map<QString, int> levels = s.newLevels;
        double want = 0;
        const double coefficient = k.loss.a0 / (k.loss.delta0 * k.loss.delta0);
        if (k.percent) {
            want = k.loss.a0 * r.find(QStringLiteral("percent")).at(0)[2].toDouble() / 100;
        } else {
            const QStringList at = r.find(QStringLiteral("levels")).at(0);
            levels.clear();
            for (int i = 1; i + 1 < at.size(); i += 2) levels[at[i]] = at[i + 1].toInt();
            double eta = 0, second = 0;
            for (const QStringList& w : r.find(QStringLiteral("predict")))
                (w[1] == QLatin1String("eta") ? eta : second) = w[4].toDouble();
            const double variance = std::pow(10.0, -eta / 10);
            if (s.response == Response::Nominal && !k.adjusted)
                want = coefficient * (second * second * variance + (second - *k.target) * (second - *k.target));
            else if (k.target)
                want = coefficient * *k.target * *k.target * variance;
            else
                want = coefficient * variance;
        }
        const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
        ASSERT_TRUE(all[0].ok()) << what << ": " << all[0].leftOut.toStdString();
        const analysis::LossOfUnit l = CharacteristicLoss(s, all[0], levels);
        EXPECT_TRUE(l.refusal.isEmpty()) << what << ": " << l.refusal.toStdString();
        EXPECT_EQ(l.adjusted, k.adjusted) << what;
        Near(l.perUnit, want, what);
    }
}

// A 望目 characteristic with an adjustment factor (R's L18 robust study, D adjusting the mean
// to m = 52): today's loss as it is, its mean where 現行条件 puts it, beside the same levels
// adjusted, so that the saving is what adjusting and changing save; R's predictions in the
// formulas written again here; a target the factor's levels reach at none said.
TEST(ArraysOverall, TodaysLossUnadjustedBesideTheAdjusted)
{
    const arraystest::Case& r = arraystest::CaseNamed(QStringLiteral("l18-l4-nominal"));
    Study s = r.study;
    ASSERT_EQ(s.robust.adjustment, QStringLiteral("D"));
    ASSERT_EQ(SetCharacteristicTarget(s, 0, 52.0), QString());
    ASSERT_EQ(SetLossData(s, 0, analysis::LossData{4, 2500, {}, {}}), QString());
    const QStringList at = r.find(QStringLiteral("levels")).at(0);
    std::map<QString, int> levels;
    for (int i = 1; i + 1 < at.size(); i += 2) levels[at[i]] = at[i + 1].toInt();
    s.characteristics.current = levels;
    s.characteristics.chosen = levels;
    double eta = 0, mu = 0;
    for (const QStringList& w : r.find(QStringLiteral("predict")))
        (w[1] == QLatin1String("eta") ? eta : mu) = w[4].toDouble();
    const double k = 2500.0 / 16, variance = std::pow(10.0, -eta / 10);
    const double today = k * (mu * mu * variance + (mu - 52) * (mu - 52)), adjusted = k * 52 * 52 * variance;
    const Table t = LossTable(s, AnalyseCharacteristics(s));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].mid(0, 10).join(QLatin1Char('|')).toStdString(),
              "特性|損失の式|損失係数 k|現行条件 推定（円）|現行条件 調整後（円）|選んだ水準 推定（円）|1個あたりの節約（円）|"
              "年間の節約（円）|利得(dB)|損失比");
    const QStringList& row = t.rows[1];
    EXPECT_EQ(row.mid(1, 2).join(QLatin1Char('|')).toStdString(), "望目（調整後）　L = k·m²·10^(−η/10)|k = A0/Δ0² = 156.25");
    EXPECT_EQ(row[3], Fixed(today, 2));
    EXPECT_EQ(row[4], Fixed(adjusted, 2));
    EXPECT_EQ(row[5], Fixed(adjusted, 2));
    EXPECT_EQ(row[6], Fixed(today - adjusted, 2));
    EXPECT_GT(today - adjusted, 1);
    EXPECT_EQ(t.rows[2][3], Fixed(today, 2));  // the total of today's losses as they are
    // A target beyond the means D reaches at the levels chosen (R: 39.28, 48.88, 62.50).
    ASSERT_EQ(SetCharacteristicTarget(s, 0, 70.0), QString());
    const Table beyond = LossTable(s, AnalyseCharacteristics(s));
    ASSERT_EQ(beyond.rows[0].back().toStdString(), "注");
    EXPECT_EQ(beyond.rows[1].back().toStdString(), "目標値 70 は調整因子 D のどの水準の推定値（39.28〜62.50）にも届きません。");
    EXPECT_EQ(beyond.rows[2].back().toStdString(), "");
}

// The loss data as each kind takes them: the two k of a 望目 whose sides differ, 損失比 of
// 望目（ばらつきのみ） (its loss k·10^(−η/10): the ratio of the losses), ％データ's A0 without a
// Δ0 (R's percentage, A0 × p / 100), and a Δ0 whose k passes a double's range refused.
TEST(ArraysOverall, EachKindsLossDataAndItsCoefficients)
{
    Study s = WeldStudy();
    ASSERT_EQ(SetLossData(s, 1, analysis::LossData{0.5, 1200, 0.8, 1500}), QString());
    const Table two = LossTable(s, AnalyseCharacteristics(s));
    EXPECT_EQ(two.rows[2].mid(1, 2).join(QLatin1Char('|')).toStdString(),
              "望目　L = k₋ または k₊ ×(y − m)² の期待値（m より下 k₋、上 k₊）|k₋ = 4800、k₊ = 2343.75");
    // 望目（ばらつきのみ）: the ratio the gain means is that of its losses.
    Study variation = WeldStudy();
    ShowCharacteristic(variation, 1);
    variation.response = Response::NominalVariation;
    ASSERT_EQ(SetCharacteristicTarget(variation, 1, std::nullopt), QString());
    const Table v = LossTable(variation, AnalyseCharacteristics(variation));
    ASSERT_EQ(v.rows[2][1].toStdString(), "望目（ばらつきのみ）　L = k·σ²、σ² = 10^(−η/10)");
    const double before = v.rows[2][3].toDouble(), after = v.rows[2][4].toDouble();
    ASSERT_FALSE(v.rows[2][8].isEmpty());
    EXPECT_NEAR(v.rows[2][8].toDouble(), after / before, 1e-4 + 1e-3 * after / before);
    // ％データ: A0 alone; a Δ0 of none is refused of the others.
    const arraystest::Case& p = arraystest::CaseNamed(QStringLiteral("l9-percent"));
    Study percent = p.study;
    ASSERT_EQ(SetLossData(percent, 0, analysis::LossData{0, 350, {}, {}}), QString());
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(percent);
    Near(CharacteristicLoss(percent, all[0], percent.newLevels).perUnit,
         350 * p.find(QStringLiteral("percent")).at(0)[2].toDouble() / 100, "percent");
    EXPECT_EQ(CharacteristicsTable(percent).rows[1].mid(4, 2).join(QLatin1Char('|')).toStdString(), "|350");
    const StudyOrRefusal back = ParseStudy(StudyImage(percent), QStringLiteral("percent.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, percent);
    // Its kind changed since: the loss has no Δ0 and says so, and the file still reads back.
    Study changed = percent;
    changed.response = Response::Smaller;
    KeepShown(changed);
    const std::vector<CharacteristicAnalysis> smaller = AnalyseCharacteristics(changed);
    EXPECT_EQ(CharacteristicLoss(changed, smaller[0], changed.newLevels).refusal.toStdString(), "損失のデータ（Δ0）がありません。");
    const StudyOrRefusal read = ParseStudy(StudyImage(changed), QStringLiteral("smaller.txt"));
    ASSERT_TRUE(read.study) << read.refusal.toStdString();
    EXPECT_EQ(*read.study, changed);
    EXPECT_EQ(SetLossData(s, 2, analysis::LossData{0, 500, {}, {}}).toStdString(), "Δ0 は 0 より大きい値にしてください。");
    // k past a double's range either way, refused by its formula.
    const struct {
        int characteristic;
        analysis::LossData data;
        const char* formula;
    } overflows[] = {
        {2, {1e-200, 500, {}, {}}, "A0/Δ0²"},  // 望小: Δ0² lost to 0
        {2, {1e200, 500, {}, {}}, "A0/Δ0²"},   // k lost to 0
        {0, {1e200, 3000, {}, {}}, "A0·Δ0²"},  // 望大: past the largest double
        {0, {1e-200, 3000, {}, {}}, "A0·Δ0²"},
        {1, {0.5, 1200, 1e-170, 1500}, "A0/Δ0²"},  // the upper side of 望目
    };
    const Study kept = s;
    for (const auto& c : overflows) {
        EXPECT_EQ(SetLossData(s, c.characteristic, c.data).toStdString(),
                  "損失係数 k = " + std::string(c.formula) + " が数の範囲を超えるため、損失を求められません。Δ0 と A0 を見直してください。")
            << c.data.delta0;
    }
    EXPECT_EQ(s, kept);
}

TEST(ArraysOverall, LeastLossLevelsAreRsExhaustiveSearch)
{
    const Study s = WeldStudy();
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    const LeastLoss l = LeastLossOf(s, all);
    ASSERT_TRUE(l.refusal.isEmpty()) << l.refusal.toStdString();
    EXPECT_EQ(l.search.method, analysis::SearchMethod::Exhaustive);
    EXPECT_EQ(l.search.evaluated, 486);
    EXPECT_EQ(l.levels, Levels("222231"));
    Near(l.search.loss, 794.93489578976494, "least");
    EXPECT_EQ(LeastLossText(s, l).toStdString(),
              "損失最小の水準（全組合せ、486 通りを評価）: A2 B2 C2 D2 E3 F1　合計損失 794.93 円");
    // A factor pooled in every characteristic's ANOVAs stays at 現行条件.
    Study pooled = s;
    for (int i = 0; i < 3; ++i) {
        ShowCharacteristic(pooled, i);
        TogglePooling(pooled, QStringLiteral("F"));
        ToggleSecondPooling(pooled, QStringLiteral("F"));
    }
    const LeastLoss held = LeastLossOf(pooled, AnalyseCharacteristics(pooled));
    EXPECT_EQ(held.levels.at(QStringLiteral("F")), 1);
    EXPECT_EQ(held.searched.size(), 5u);
    EXPECT_EQ(held.search.evaluated, 162);
}

TEST(ArraysOverall, RefusalsWhereTyped)
{
    Study s = WeldStudy();
    const Study before = s;
    EXPECT_EQ(SetLossData(s, 0, analysis::LossData{0, 10, {}, {}}).toStdString(), "Δ0 は 0 より大きい値にしてください。");
    EXPECT_EQ(SetLossData(s, 0, analysis::LossData{1, -1, {}, {}}).toStdString(), "A0 は 0 以上の値にしてください。");
    EXPECT_EQ(SetLossData(s, 1, analysis::LossData{1, 10, -2.0, {}}).toStdString(), "Δ0 は 0 より大きい値にしてください。");
    EXPECT_EQ(SetCharacteristicTarget(s, 2, 3.0).toStdString(), "望小 には目標値がありません。");
    EXPECT_EQ(AddCharacteristic(s, QStringLiteral("強度")).toStdString(), "特性名「強度」はすでに使われています。");
    EXPECT_EQ(RenameCharacteristic(s, 2, QStringLiteral("ビード幅")).toStdString(), "特性名「ビード幅」はすでに使われています。");
    EXPECT_EQ(SetUnitsPerYear(s, QStringLiteral("1.5")).toStdString(), "年間生産数は 0 以上の整数にしてください。");
    EXPECT_EQ(SetUnitsPerYear(s, QStringLiteral("abc")).toStdString(), "年間生産数は 0 以上の整数にしてください。");
    EXPECT_EQ(s, before);
    for (int i = 3; i < kMostCharacteristics; ++i) EXPECT_EQ(AddCharacteristic(s, QString()), QString());
    EXPECT_EQ(CharacteristicCount(s), 10);
    EXPECT_EQ(AddCharacteristic(s, QStringLiteral("11")).toStdString(), "特性は 10 個までです。");
    // A characteristic with a missing observation is left out and named.
    Study missing = WeldStudy();
    ShowCharacteristic(missing, 1);
    missing.data[4][1].reset();
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(missing);
    EXPECT_FALSE(all[1].ok());
    EXPECT_EQ(LeftOutText(all).toStdString(), "総合評価から外した特性: ビード幅（実験ＮＯ5 の 2 番目のデータがありません。）");
    // Classified data are left out too, and 計数分類値 says it has no loss form.
    Study classified = WeldStudy();
    ShowCharacteristic(classified, 2);
    classified.response = Response::ClassCounts;
    const std::vector<CharacteristicAnalysis> three = AnalyseCharacteristics(classified);
    EXPECT_FALSE(three[2].ok());
    EXPECT_EQ(LeftOutText(three).toStdString(), "総合評価から外した特性: スパッタ（分類値の特性は総合評価に入りません。）");
    const Table loss = LossTable(classified, three);
    ASSERT_EQ(loss.rows.size(), 5u);
    EXPECT_EQ(loss.rows[3].mid(0, 3).join(QLatin1Char('|')).toStdString(), "スパッタ|計数分類値|計数分類値には損失の式がありません。");
    // The total is that of the two others.
    EXPECT_EQ(loss.rows[4].mid(0, 5).join(QLatin1Char('|')).toStdString(), "合計|||1371.95|1055.94");
}

TEST(ArraysOverall, TheFileKeepsEveryCharacteristic)
{
    Study s = WeldStudy();
    ShowCharacteristic(s, 2);
    const QByteArray bytes = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(bytes, QStringLiteral("weld.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    Study shown = s;
    ShowCharacteristic(shown, 0);
    EXPECT_EQ(*back.study, shown);
    EXPECT_EQ(StudyImage(*back.study), bytes);
    // Refused by line, the study's file otherwise read: a Δ0 of 0 in the file.
    QByteArray bad = bytes;
    const QByteArray line = pf::encodeCp932(QStringLiteral("\"強度\",\"N\",\"\",200,3000,\"\",\"\""));
    ASSERT_TRUE(bad.contains(line));
    bad.replace(line, pf::encodeCp932(QStringLiteral("\"強度\",\"N\",\"\",0,3000,\"\",\"\"")));
    const StudyOrRefusal refused = ParseStudy(bad, QStringLiteral("weld.txt"));
    EXPECT_FALSE(refused.study);
    EXPECT_TRUE(refused.refusal.contains(QStringLiteral("Δ0 は 0 より大きい値にしてください。"))) << refused.refusal.toStdString();
}

// What is refused where typed is refused where read, by the line that holds it, nothing read.
TEST(ArraysOverall, RefusalsWhereRead)
{
    const QByteArray bytes = StudyImage(WeldStudy());
    struct Case {
        const char* line;
        const char* instead;
        const char* reason;
    };
    const Case cases[] = {
        {"\"特性の一覧\",3,\"円\",50000,5", "\"特性の一覧\",11,\"円\",50000,5", "11 は 1〜10 の数ではありません。"},
        {"\"特性の一覧\",3,\"円\",50000,5", "\"特性の一覧\",3,\"円\",50000.5,5", "年間生産数は 0 以上の整数にしてください。"},
        {"\"強度\",\"N\",\"\",200,3000,\"\",\"\"", "\"強度\",\"N\",\"\",-200,3000,\"\",\"\"",
         "Δ0 は 0 より大きい値にしてください。"},
        {"\"強度\",\"N\",\"\",200,3000,\"\",\"\"", "\"強度\",\"N\",\"\",200,-3000,\"\",\"\"",
         "A0 は 0 以上の値にしてください。"},
        {"\"ビード幅\",\"\",6,0.5,1200,\"\",\"\"", "\"強度\",\"\",6,0.5,1200,\"\",\"\"",
         "特性名「強度」はすでに使われています。"},
        {"\"スパッタ\",\"\",\"\",10,500,\"\",\"\"", "\"スパッタ\",\"\",3,10,500,\"\",\"\"",
         "望小 には目標値がありません。"},
        {"\"スパッタ\",\"\",\"\",10,500,\"\",\"\"", "\"スパッタ\",\"\",\"\",10,500,12,800",
         "上側の Δ0、A0 は望目の特性だけに入力できます。"},
    };
    for (const Case& c : cases) {
        const QByteArray line = pf::encodeCp932(QString::fromUtf8(c.line));
        const qsizetype at = bytes.indexOf("\n" + line);
        ASSERT_GE(at, 0) << c.line;
        ASSERT_TRUE(bytes.mid(at + 1 + line.size(), 1) == "\r" || bytes.mid(at + 1 + line.size(), 1) == "\n") << c.line;
        const int number = int(bytes.left(at + 1).count('\n')) + 1;
        QByteArray bad = bytes;
        bad.replace(at + 1, line.size(), pf::encodeCp932(QString::fromUtf8(c.instead)));
        const StudyOrRefusal read = ParseStudy(bad, QStringLiteral("weld.txt"));
        EXPECT_FALSE(read.study) << c.instead;
        EXPECT_EQ(read.line, number) << c.instead;
        EXPECT_EQ(read.refusal.toStdString(),
                  QStringLiteral("「weld.txt」の %1 行目を読み込めません。").arg(number).toStdString() + c.reason);
    }
}

// A NUL in a name read from a file (a characteristic's as a factor's) is refused by the line
// that holds it, as a name typed with one: nothing read.
TEST(ArraysOverall, ANulInANameIsRefusedByItsLine)
{
    const QByteArray bytes = StudyImage(WeldStudy());
    const QByteArray nul("\0", 1);
    const struct {
        const char* what;
        QByteArray start, instead;  // a line's start, and what takes its place
    } cases[] = {{"a characteristic's name", pf::encodeCp932(QStringLiteral("\"強度\",\"N\"")),
                  pf::encodeCp932(QStringLiteral("\"強")) + nul + pf::encodeCp932(QStringLiteral("度\",\"N\""))},
                 {"a factor's name", "\"A\",\"\"", "\"A\",\"" + pf::encodeCp932(QStringLiteral("温")) + nul + "\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype at = bytes.indexOf("\n" + c.start);
        ASSERT_GE(at, 0);
        const int number = int(bytes.left(at + 1).count('\n')) + 1;
        const StudyOrRefusal read = ParseStudy(QByteArray(bytes).replace(at + 1, c.start.size(), c.instead), QStringLiteral("weld.txt"));
        EXPECT_FALSE(read.study);
        EXPECT_EQ(read.line, number) << read.refusal.toStdString();
        EXPECT_TRUE(read.refusal.endsWith(QStringLiteral("には使えない文字（NUL）があります。"))) << read.refusal.toStdString();
        EXPECT_FALSE(read.refusal.contains(QChar(0)));
    }
}

TEST(ArraysOverall, SharedChangesReachEveryCharacteristic)
{
    // F pooled in the strength's ANOVA and chosen there; F taken off while the spatter is shown.
    Study s = WeldStudy();
    ShowCharacteristic(s, 0);
    TogglePooling(s, QStringLiteral("F"));
    s.newLevels[QStringLiteral("F")] = 3;
    ShowCharacteristic(s, 2);
    RemoveFactor(s, QStringLiteral("F"));
    // A compound noise factor of 2 levels: every characteristic's run holds a multiple of 2.
    ASSERT_EQ(SetCompoundOuter(s, 2), QString());
    const Study strength = CharacteristicStudy(s, 0);
    EXPECT_TRUE(strength.pooled.empty());
    EXPECT_FALSE(strength.newLevels.count(QStringLiteral("F")));
    EXPECT_EQ(strength.repeats, 4);
    EXPECT_EQ(*strength.data[0][0], 340.44);
    EXPECT_EQ(s.repeats % 2, 0);
    const StudyOrRefusal back = ParseStudy(StudyImage(s), QStringLiteral("weld.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(CharacteristicStudy(*back.study, 0).repeats, 4);
    EXPECT_EQ(CharacteristicStudy(*back.study, 1).repeats, 4);
    // The bead width analysed as 望小 after its target and both sides' loss were typed: the
    // file keeps neither the target nor the upper side, and reads.
    Study kind = WeldStudy();
    ASSERT_EQ(SetLossData(kind, 1, analysis::LossData{0.5, 1200, 0.8, 1500}), QString());
    ShowCharacteristic(kind, 1);
    kind.response = Response::Smaller;
    const StudyOrRefusal read = ParseStudy(StudyImage(kind), QStringLiteral("weld.txt"));
    ASSERT_TRUE(read.study) << read.refusal.toStdString();
    const Characteristic width = CharacteristicInfo(*read.study, 1);
    EXPECT_FALSE(width.target);
    ASSERT_TRUE(width.loss);
    EXPECT_FALSE(width.loss->upperDelta0);
}

TEST(ArraysOverall, AStudyOfOneCharacteristicWritesItsFileAsBefore)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/robust_l18_l4.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    const StudyOrRefusal read = ParseStudy(before, QStringLiteral("robust_l18_l4.txt"));
    ASSERT_TRUE(read.study) << read.refusal.toStdString();
    EXPECT_EQ(CharacteristicCount(*read.study), 1);
    EXPECT_EQ(StudyImage(*read.study), before);
    Study plain = WeldStudy();
    plain.characteristics = {};
    EXPECT_FALSE(StudyImage(plain).contains(pf::encodeCp932(CharacteristicsHeading())));
}

// The long table of a study of several characteristics holds every characteristic's
// observations under its name, whichever is shown; one characteristic keeps its kind's name.
TEST(ArraysOverall, TheLongTableHoldsEveryCharacteristic)
{
    for (int shown = 0; shown < 3; ++shown) {
        Study s = WeldStudy();
        ShowCharacteristic(s, shown);
        const pf::tableexport::Table t = LongTable(s);
        ASSERT_FALSE(t.rows.empty());
        const int name = int(t.rows.front().indexOf(QStringLiteral("characteristic")));
        const int value = int(t.rows.front().indexOf(QStringLiteral("value")));
        ASSERT_GE(name, 0);
        size_t row = 1;
        for (int i = 0; i < 3; ++i) {
            const Study c = CharacteristicStudy(WeldStudy(), i);
            for (const auto& run : c.data)
                for (const std::optional<double>& y : run) {
                    ASSERT_LT(row, t.rows.size()) << shown;
                    EXPECT_EQ(t.rows[row][name], CharacteristicName(s, i)) << shown << " row " << row;
                    EXPECT_EQ(t.rows[row][value].toDouble(), y.value_or(0)) << shown << " row " << row;
                    ++row;
                }
        }
        EXPECT_EQ(row, t.rows.size()) << shown;
    }
    Study one = WeldStudy();
    one.characteristics = {};
    const pf::tableexport::Table t = LongTable(one);
    EXPECT_EQ(t.rows.back()[t.rows.front().indexOf(QStringLiteral("characteristic"))], NameOf(one.response));
}

// An L4 study with A (低, 高) and B: a run's counts in the classes 良, (unnamed), 不良, run 4's
// last missing; and the same study holding first a measured characteristic 寸法 of two
// observations a run, then the counts as 外観.
Study ClassesOnL4(bool withMeasured)
{
    Study s = NewStudy(ArrayId::L4, 2);
    for (int c = 1; c <= 2; ++c) {
        Factor f;
        f.symbol = c == 1 ? QStringLiteral("A") : QStringLiteral("B");
        f.columns = {c};
        f.levels = 2;
        f.levelValues = c == 1 ? std::vector<QString>{QStringLiteral("低"), QStringLiteral("高")} : std::vector<QString>{QString(), QString()};
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    if (withMeasured) {
        s.data = {{10.5, 10.25}, {9.75, 11}, {10, 10.125}, {12, 11.5}};
        EXPECT_EQ(RenameCharacteristic(s, 0, QStringLiteral("寸法")), QString());
        EXPECT_EQ(AddCharacteristic(s, QStringLiteral("外観")), QString());
    }
    SetRepeats(s, 3);
    s.response = Response::ClassCounts;
    s.observationNames = {QStringLiteral("良"), QString(), QStringLiteral("不良")};
    s.data = {{8, 3, 1}, {6, 4, 2}, {12, 0, 0}, {5, 5, std::nullopt}};
    return s;
}

// A classified characteristic's amounts stand in the long table under their classes' names
// (an unnamed class under its heading), the repetition empty; a measured characteristic beside
// it keeps its repeats with the class empty. Whichever characteristic is shown, the same table.
TEST(ArraysOverall, TheLongTableNamesTheClassesOfAClassifiedCharacteristic)
{
    const QStringList head = {QStringLiteral("run"), QStringLiteral("A"), QStringLiteral("A_value"), QStringLiteral("B"),
                              QStringLiteral("B_value"), QStringLiteral("repetition"), QStringLiteral("class"),
                              QStringLiteral("characteristic"), QStringLiteral("value")};
    const auto rows = [](const QString& text) {
        std::vector<QStringList> out;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) out.push_back(line.split(u','));
        return out;
    };
    const std::vector<QStringList> counts = rows(QStringLiteral(
        "1,1,低,1,,,良,%1,8\n1,1,低,1,,,分類2,%1,3\n1,1,低,1,,,不良,%1,1\n"
        "2,1,低,2,,,良,%1,6\n2,1,低,2,,,分類2,%1,4\n2,1,低,2,,,不良,%1,2\n"
        "3,2,高,1,,,良,%1,12\n3,2,高,1,,,分類2,%1,0\n3,2,高,1,,,不良,%1,0\n"
        "4,2,高,2,,,良,%1,5\n4,2,高,2,,,分類2,%1,5\n4,2,高,2,,,不良,%1,\n"));
    const std::vector<QStringList> measured = rows(QStringLiteral(
        "1,1,低,1,,1,,寸法,10.5\n1,1,低,1,,2,,寸法,10.25\n2,1,低,2,,1,,寸法,9.75\n2,1,低,2,,2,,寸法,11\n"
        "3,2,高,1,,1,,寸法,10\n3,2,高,1,,2,,寸法,10.125\n4,2,高,2,,1,,寸法,12\n4,2,高,2,,2,,寸法,11.5\n"));
    const auto named = [](std::vector<QStringList> r, const QString& name) {
        for (QStringList& row : r) row[7] = row[7].arg(name);
        return r;
    };
    struct Case {
        const char* what;
        Study study;
        std::vector<QStringList> want;
    };
    Study second = ClassesOnL4(true);
    ShowCharacteristic(second, 0);
    std::vector<QStringList> both = measured;
    for (const QStringList& r : named(counts, QStringLiteral("外観"))) both.push_back(r);
    const Case cases[] = {
        {"counts alone", ClassesOnL4(false), named(counts, QStringLiteral("計数分類値"))},
        {"counts shown beside a measured one", ClassesOnL4(true), both},
        {"the measured one shown", second, both},
    };
    for (const Case& c : cases) {
        const pf::tableexport::Table t = LongTable(c.study);
        ASSERT_FALSE(t.rows.empty()) << c.what;
        EXPECT_EQ(t.rows.front(), head) << c.what;
        EXPECT_EQ(std::vector<QStringList>(t.rows.begin() + 1, t.rows.end()), c.want) << c.what;
    }
    // The classified characteristic taken off: no class column, the repeats as before.
    Study plain = ClassesOnL4(true);
    ASSERT_EQ(RemoveCharacteristic(plain, 1), QString());
    const pf::tableexport::Table t = LongTable(plain);
    QStringList plainHead = head;
    plainHead.removeAll(QStringLiteral("class"));
    EXPECT_EQ(t.rows.front(), plainHead);
    std::vector<QStringList> want;
    for (QStringList r : measured) {
        r.removeAt(6);
        r[6] = NameOf(Response::Mean);
        want.push_back(r);
    }
    EXPECT_EQ(std::vector<QStringList>(t.rows.begin() + 1, t.rows.end()), want);
}

} // namespace
