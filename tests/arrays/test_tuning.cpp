// The two-step tuning finished, against R (tools/tuning_reference.R): ln s of each run as the
// second characteristic, its ANOVA and its estimate turned back to s with limits; the 調整
// table's estimates with their limits; a continuous adjustment factor's level for the target
// interpolated between its level values.
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

#include "arrays/ArraysWindow.h"
#include "arrays/Overall.h"
#include "arrays/RobustTables.h"
#include "arrays/StudyFile.h"
#include "arrays/Tuning.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "shell/frm0Start.h"

namespace {

using namespace arrays;

// Checks the tuning calculations against constants worked out in R, all on one L18 data set.
// TuningStudy builds the study from these observations; the numeric tests then take per-run
// ratios, turn them into η and second-characteristic responses, run an ANOVA on both, and pass the
// results to the two-step estimate or the adjustment rows. Those steps feed one another, so
// responses, ANOVAs and study must belong together. Other tests cover refusals, the file round
// trip, and the window, which reads a saved study through scripted dialogs.
const double kData[18][4] = {
    {18.28, 18.08, 18.09, 17.39}, {20.01, 20.18, 19.28, 19.54}, {21.59, 21.90, 22.13, 21.97},
    {21.43, 21.09, 21.18, 20.64}, {23.47, 23.39, 23.14, 23.61}, {18.60, 18.60, 18.53, 18.38},
    {18.91, 19.09, 17.50, 20.47}, {20.54, 19.05, 17.23, 19.41}, {23.04, 21.66, 21.37, 22.93},
    {22.67, 22.98, 22.32, 21.83}, {17.69, 17.71, 17.62, 18.27}, {20.11, 19.72, 19.88, 20.05},
    {24.35, 24.19, 23.66, 24.07}, {19.23, 19.00, 18.92, 18.49}, {20.73, 20.92, 20.53, 20.47},
    {20.43, 22.10, 21.06, 21.56}, {23.45, 22.63, 22.89, 22.43}, {18.19, 18.91, 18.67, 18.31}};

// L18, 望目特性, A..E of 3 levels on columns 2..6, four observations a run; D's level values
// 100, 150, 200.
Study TuningStudy(SecondKind second)
{
    // Four observations a run give s.data the 18 by 4 shape that the copying loop below indexes
    // directly.
    Study s = NewStudy(ArrayId::L18, 4);
    s.response = Response::Nominal;
    const char* symbols[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        Factor f;
        f.symbol = QString::fromLatin1(symbols[i]);
        f.levels = 3;
        // Column 1 of this L18 has two levels, so the three-level factors start at column 2: A
        // takes column 2 and E column 6.
        f.columns = {i + 2};
        // An empty string means the assignment was accepted; otherwise the text is the refusal.
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    // Level values are held as text, which is why a test further down can put a word in place of a
    // number. The formula gives 100, 150 and 200 for l = 1, 2, 3.
    for (int l = 1; l <= 3; ++l) SetLevelValue(s, QStringLiteral("D"), l, QString::number(50 + 50 * l));
    for (int r = 0; r < 18; ++r)
        for (int k = 0; k < 4; ++k) s.data[size_t(r)][size_t(k)] = kData[r][k];
    s.robust.second = second;
    // One level for every factor, so that the estimate at the new levels is complete.
    s.newLevels = {{"A", 2}, {"B", 1}, {"C", 1}, {"D", 2}, {"E", 3}};
    return s;
}

void Near(std::optional<double> got, double want, const char* what)
{
    ASSERT_TRUE(got) << what;
    EXPECT_NEAR(*got, want, 1e-9 * std::max(1.0, std::abs(want))) << what;
}

TEST(ArraysTuning, LogSdIsASecondCharacteristicWithItsAnovaAndItsEstimateTurnedBackToS)
{
    const Study s = TuningStudy(SecondKind::LogSd);
    const std::vector<SecondKind> offered = SecondChoices(s.response);
    ASSERT_NE(std::find(offered.begin(), offered.end(), SecondKind::LogSd), offered.end());
    EXPECT_EQ(EffectiveSecond(s), SecondKind::LogSd);
    EXPECT_EQ(SecondName(SecondKind::LogSd).toStdString(), "ln s");
    // s uses the divisor n − 1. Run 1 has mean 17.96 and squared deviations summing to 0.4586, so
    // s² = 0.4586 / 3 = 0.15287 and ln s = ½ ln 0.15287 = −0.9391.
    const double lns[] = {-0.93909459861322175, -0.8787031764281964,  -1.4851134915728164,  -1.1095817424274879,
                          -1.6234876379071868,  -2.2660373154587594,  0.19454081442881971,  0.31757141038665238,
                          -0.15303618211506562, -0.70625072664453015, -1.2012487567736438,  -1.7368840372484924,
                          -1.221163101126439,   -1.17344267594531,    -1.5871305160546205,  -0.33946601480083949,
                          -0.81618270853890262, -1.1072871078356656};
    const RunRatios runs = RunRatiosOf(s);
    const Responses second = SecondResponses(s, runs);
    ASSERT_TRUE(second.ok()) << second.refusal.toStdString();
    ASSERT_EQ(second.values.size(), 18u);
    for (size_t r = 0; r < 18; ++r) EXPECT_NEAR(second.values[r], lns[r], 1e-12) << r + 1;
    const Anova secondAnova = SecondAnovaOf(s, second);
    // 17 degrees of freedom in total, less 2 for each of the five factors, leave 7.
    EXPECT_EQ(secondAnova.errorDf, 7);
    Near(secondAnova.Ve, 0.19511920742927163, "Ve of ln s");
    const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
    const TwoStep t = TwoStepOf(s, eta, AnovaOf(s, eta), second, secondAnova);
    Near(t.second.atNew.mean, -1.0847059648297952, "ln s estimate");
    // The half-width is √(F × Ve × 11/18): F(1, 7) at 5% is 5.591, Ve is 0.1951, and 11 is 1 for
    // the mean plus 10 for the factors, which gives 0.8165.
    Near(t.second.half, 0.81653017921484294, "ln s half");
    // The ends are turned back one by one, so the limits are not symmetric about s: exp(−1.0847) =
    // 0.338, exp(−1.0847 − 0.8165) = 0.149 and exp(−1.0847 + 0.8165) = 0.765.
    const analysis::BackToSd sd = SdOfPrediction(t.second);
    EXPECT_NEAR(sd.s, 0.33800115551220633, 1e-12);
    Near(sd.lower, 0.14938384509196756, "s lower");
    Near(sd.upper, 0.76477333313553664, "s upper");
    // The table says it turned back, its ends from the lower to the upper.
    const Table table = TwoStepTable(s, t, AnovaOf(s, eta), secondAnova, RobustConfirmationOf(s, t, AnovaOf(s, eta), secondAnova));
    // Without this flag the loop would pass even if the table had no such row.
    bool said = false;
    for (const QStringList& row : table.rows)
        if (row[0] == QStringLiteral("s の信頼限界")) {
            EXPECT_EQ(row[3].toStdString(), "0.1494〜0.7648");
            said = true;
        }
    EXPECT_TRUE(said);
}

TEST(ArraysTuning, LogSdRefusedInWords)
{
    Study one = TuningStudy(SecondKind::LogSd);
    // A single observation leaves no degree of freedom for s. Here every run is short, and the
    // message names the first.
    SetRepeats(one, 1);
    EXPECT_EQ(SecondResponses(one, RunRatiosOf(one)).refusal.toStdString(),
              "実験ＮＯ1 のデータが 2 個以上ないため、ln s を求められません。");
    Study flat = TuningStudy(SecondKind::LogSd);
    // Equal observations make s zero, which has no logarithm. Index 2 is the run that the message
    // calls 3.
    for (int k = 0; k < 4; ++k) flat.data[2][size_t(k)] = 5.0;
    EXPECT_EQ(LogSdResponses(flat).refusal.toStdString(), "実験ＮＯ3 のデータがすべて等しいため、ln s を求められません。");
    // A dynamic characteristic is not offered ln s; a static one with η is.
    for (Response r : {Response::DynamicZero, Response::Mean, Response::Percent}) {
        // The mean and the percentages are in the loop too: they are static, yet ln s must not be
        // offered for them either.
        const std::vector<SecondKind> offered = SecondChoices(r);
        EXPECT_EQ(std::find(offered.begin(), offered.end(), SecondKind::LogSd), offered.end()) << NameOf(r).toStdString();
    }
}

TEST(ArraysTuning, AdjustmentEstimatesWithLimitsAndTheInterpolatedLevel)
{
    Study s = TuningStudy(SecondKind::Sensitivity);
    s.robust.adjustment = QStringLiteral("D");
    s.robust.target = 26.3;
    const RunRatios runs = RunRatiosOf(s);
    const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
    const Responses second = SecondResponses(s, runs);
    const Anova etaAnova = AnovaOf(s, eta), secondAnova = SecondAnovaOf(s, second);
    const TwoStep t = TwoStepOf(s, eta, etaAnova, second, secondAnova);
    // D is moved through its three levels while the other factors stay at t.levels, giving one row
    // per level of D.
    const std::vector<AdjustmentRow> rows = AdjustmentOf(s, eta, etaAnova, second, secondAnova, t.levels, QStringLiteral("D"));
    ASSERT_EQ(rows.size(), 3u);
    const double S[] = {25.771560225301602, 26.593543176727298, 27.613779156016097};
    const double E[] = {36.870116909745079, 36.015179476996579, 38.00684502237705};
    for (size_t l = 0; l < 3; ++l) {
        Near(rows[l].second, S[l], "S");
        // The half-width is the same at every level, since only the estimate moves with D.
        Near(rows[l].secondHalf, 0.36830542919836928, "S half");
        Near(rows[l].eta, E[l], "eta");
        Near(rows[l].etaHalf, 7.3657098641495704, "eta half");
    }
    const std::optional<analysis::InterpolatedLevel> l = InterpolatedAdjustmentOf(s, rows);
    ASSERT_TRUE(l);
    // The target lies between levels 1 and 2: (26.3 − 25.7716) / (26.5935 − 25.7716) = 0.6429 of
    // the step from 100 to 150, which is 132.144.
    EXPECT_NEAR(l->value, 132.14420528928497, 1e-9);
    EXPECT_EQ(l->lower, 1);
    EXPECT_EQ(l->upper, 2);
    const Table table = AdjustmentTable(s, rows);
    // A heading, three levels and one closing row, which holds either the interpolated level or
    // the reason there is none.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.rows[0].join(QLatin1Char('|')).toStdString(),
              "水準|感度 Sの推定値|信頼限界(±)|目標値との差|ＳＮ比 η の推定値|信頼限界(±)|目標に最も近い");
    // The difference is estimate minus target, 26.59 − 26.3 = 0.29. Levels 1 and 3 are 0.53 and
    // 1.31 away, so the mark falls on level 2.
    EXPECT_EQ(table.rows[2].join(QLatin1Char('|')).toStdString(), "第2水準|26.59|0.37|0.29|36.02|7.37|◎");
    EXPECT_EQ(table.rows[4].join(QLatin1Char('|')).toStdString(),
              "補間した水準|132.1442|||||第1水準（100）と第2水準（150）の間を補間");
    // Level values that are not numbers, or a target beyond every level: no interpolation.
    Study words = s;
    // The same rows can be used again because the estimates do not depend on level values; only
    // the interpolation reads them, and level 2 is one of the two it needs.
    SetLevelValue(words, QStringLiteral("D"), 2, QStringLiteral("中"));
    EXPECT_FALSE(InterpolatedAdjustmentOf(words, rows));
    Study beyond = s;
    beyond.robust.target = 30;
    EXPECT_FALSE(InterpolatedAdjustmentOf(beyond, rows));
    const Table far = AdjustmentTable(beyond, rows);
    ASSERT_EQ(far.rows.size(), 5u);
    EXPECT_EQ(far.rows[4].join(QLatin1Char('|')).toStdString(),
              "目標値 30 は調整因子 D のどの水準の推定値（25.77〜27.61）にも届きません。||||||");
}

// ln s chosen as the second characteristic and C, D, E pooled in its ANOVA: the mean keeps its
// own pooling (none), so that the adjustment, which is of the mean, compares the mean's
// estimates (R's, every factor in its model) with the target, and 総合評価's loss takes μ̂ of
// that same model.
TEST(ArraysTuning, WithLogSdTheAdjustmentIsOfTheMeanByItsOwnPooling)
{
    Study s = TuningStudy(SecondKind::LogSd);
    // Pooling goes to the set of the second characteristic in force, here ln s.
    for (const char* label : {"C", "D", "E"}) ToggleSecondPooling(s, QString::fromLatin1(label));
    EXPECT_EQ(s.robust.secondPooled.logSd, (std::set<QString>{"C", "D", "E"}));
    EXPECT_TRUE(s.robust.secondPooled.mean.empty());
    s.robust.adjustment = QStringLiteral("D");
    s.robust.target = 21.5;
    const RunRatios runs = RunRatiosOf(s);
    const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
    const Anova etaAnova = AnovaOf(s, eta);
    // The adjusted study has the mean as its second characteristic, so the responses and ANOVA
    // below must be taken from it and not from s.
    const Study adjusted = AdjustedStudy(s);
    EXPECT_EQ(EffectiveSecond(adjusted), SecondKind::Mean);
    const Responses mean = SecondResponses(adjusted, runs);
    const Anova meanAnova = SecondAnovaOf(adjusted, mean);
    for (const char* f : {"C", "D", "E"}) {
        ASSERT_TRUE(meanAnova.row(QString::fromLatin1(f)));
        EXPECT_FALSE(meanAnova.row(QString::fromLatin1(f))->pooled) << f;
    }
    const std::map<QString, int> lv = {{"A", 2}, {"B", 1}, {"C", 1}, {"D", 2}, {"E", 3}};
    const std::vector<AdjustmentRow> rows = AdjustmentOf(adjusted, eta, etaAnova, mean, meanAnova, lv, QStringLiteral("D"));
    ASSERT_EQ(rows.size(), 3u);
    const double M[] = {19.557500000000012, 21.399583333333339, 23.921666666666674};
    for (size_t l = 0; l < 3; ++l) Near(rows[l].second, M[l], "mean");
    // The table is given s itself, whose ln s brings the explaining note as a sixth row.
    const Table table = AdjustmentTable(s, rows);
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0][1].toStdString(), "平均の推定値");
    EXPECT_EQ(table.rows[2].join(QLatin1Char('|')).toStdString(), "第2水準|21.40|" + table.rows[2][2].toStdString() +
                                                                       "|-0.10|36.02|7.37|◎");
    EXPECT_EQ(table.rows[4][0].toStdString(), "補間した水準");
    // Between levels 2 and 3: 150 + 50 × (21.5 − 21.3996) / (23.9217 − 21.3996) = 151.9907.
    EXPECT_EQ(table.rows[4][1].toStdString(), "151.9907");
    EXPECT_EQ(table.rows[5].join(QLatin1Char('|')).toStdString(),
              "ln s はばらつきの量で目標値に合わせるものではないため、平均の推定値を目標値と比べます。||||||");

    // 総合評価's loss: μ̂ and η̂ each of its own model, ln s's pooling none of theirs.
    s.robust.adjustment.clear();
    ASSERT_EQ(SetCharacteristicTarget(s, 0, 21.0), QString());
    ASSERT_EQ(SetLossData(s, 0, analysis::LossData{2, 800, {}, {}}), QString());
    const std::vector<CharacteristicAnalysis> all = AnalyseCharacteristics(s);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_TRUE(all[0].ok()) << all[0].leftOut.toStdString();
    const CharacteristicPrediction p = PredictionAt(all[0], lv);
    Near(p.second.mean, 21.399583333333339, "mu");
    Near(p.main.mean, 36.015179476996579, "eta");
    // The loss is 800 / 2² × (σ² + (μ̂ − 21)²), with σ² got back from η̂ as μ̂² / 10^(η̂/10) =
    // 457.94 / 3995.0 = 0.1146. So 200 × (0.1146 + 0.1597) = 54.859.
    Near(CharacteristicLoss(s, all[0], lv).perUnit, 54.859072156123887, "loss");
}

// The window's 推定と確認 tab shows the same: with ln s pooled of C, D, E and shown, 調整 is of
// the mean (R's estimates), ◎ at its level nearest the target, and says so under its table.
TEST(ArraysTuning, TheWindowAdjustsTheMeanWhereLnSIsShown)
{
    Study s = TuningStudy(SecondKind::LogSd);
    for (const char* label : {"C", "D", "E"}) ToggleSecondPooling(s, QString::fromLatin1(label));
    s.robust.adjustment = QStringLiteral("D");
    s.robust.target = 21.5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tuning.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(StudyImage(s));
    // Closed before the window opens it, so that all the bytes are on disk.
    f.close();
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    // The answers must be queued before the action is triggered. The No is for a save question
    // over a study left changed; the clear afterwards drops it if nothing was asked.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);
    pf::FileDialogScript::answer(path);
    w.openAction->trigger();
    pf::DialogScript::clear();
    ASSERT_EQ(w.study(), s);
    w.tabs->setCurrentIndex(4);
    // The heading and the note stand outside the grid, so its rows are the three levels and the
    // interpolated one.
    ASSERT_EQ(w.adjustGrid->rowCount(), 4);
    EXPECT_EQ(w.adjustGrid->horizontalHeaderItem(1)->text().toStdString(), "平均の推定値");
    const char* means[] = {"19.56", "21.40", "23.92"};
    for (int l = 0; l < 3; ++l) EXPECT_EQ(w.adjustGrid->item(l, 1)->text().toStdString(), means[l]);
    EXPECT_EQ(w.adjustGrid->item(1, 6)->text().toStdString(), "◎");
    EXPECT_FALSE(w.adjustNote->isHidden());
    EXPECT_EQ(w.adjustNote->text().toStdString(),
              "ln s はばらつきの量で目標値に合わせるものではないため、平均の推定値を目標値と比べます。");
}

TEST(ArraysTuning, LogSdKeptInTheFile)
{
    Study s = TuningStudy(SecondKind::LogSd);
    const QByteArray bytes = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(bytes, QStringLiteral("tuning.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(back.study->robust.second, SecondKind::LogSd);
    // Comparing the bytes written again also catches a field that is read but written back
    // differently.
    EXPECT_EQ(StudyImage(*back.study), bytes);
    EXPECT_TRUE(bytes.contains("ln s"));
}

} // namespace
