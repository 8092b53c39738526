// Classified data on the array road: an L18 study of four classes counted (the numbers of
// tools/accumulation_reference.R, the textbook's formulas written apart from the engine), its
// file read back, the refusals of its counts, percentages and layouts where typed and where
// read, and the window's tabs driven through their controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>

#include "arrays/ArraysTables.h"
#include "arrays/ArraysWindow.h"
#include "arrays/ClassifiedData.h"
#include "arrays/ClassifiedTables.h"
#include "arrays/DataCsv.h"
#include "arrays/Robust.h"
#include "arrays/StudyFile.h"
#include "common/testsupport.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "shell/frm0Start.h"
#include "tablecells.h"

using namespace arrays;

namespace {

// The R reference's L18: A..E on columns 1..5, twelve items a run in four classes.
const std::vector<std::vector<double>> kCounts = {
    {0, 2, 1, 9}, {1, 3, 5, 3}, {1, 4, 1, 6}, {4, 2, 2, 4}, {2, 3, 5, 2}, {3, 5, 1, 3},
    {6, 4, 1, 1}, {3, 1, 1, 7}, {3, 5, 2, 2}, {4, 4, 1, 3}, {6, 2, 1, 3}, {5, 1, 3, 3},
    {4, 5, 1, 2}, {4, 4, 1, 3}, {6, 3, 2, 1}, {7, 1, 3, 1}, {3, 4, 5, 0}, {6, 4, 1, 1}};

Study L18Study(Response kind = Response::ClassCounts)
{
    Study s = NewStudy(ArrayId::L18, 4);
    const char* symbols[] = {"A", "B", "C", "D", "E"};
    for (int c = 1; c <= 5; ++c) {
        Factor f;
        f.symbol = QString::fromLatin1(symbols[c - 1]);
        f.columns = {c};
        f.levels = c == 1 ? 2 : 3;
        f.levelValues.assign(size_t(f.levels), QString());
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    s.response = kind;
    s.observationNames = {QStringLiteral("優"), QStringLiteral("良"), QStringLiteral("可"), QStringLiteral("不可")};
    for (size_t r = 0; r < kCounts.size(); ++r)
        for (size_t k = 0; k < 4; ++k)
            s.data[r][k] = kind == Response::ClassCounts ? kCounts[r][k] : kCounts[r][k] * 100 / 12;
    return s;
}

void ExpectRelative(double actual, double expected, double relative, const char* what)
{
    EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::abs(expected))) << what;
}

} // namespace

// The study's ANOVA through the array road's analysis, each level's cumulative shares and the
// estimate at A1 B3 C2 D1 E2: R's numbers.
TEST(ClassifiedArrays, AnL18StudyOfCountsAnalysesAsTheTextbooksFormulas)
{
    const Study s = L18Study();
    ASSERT_EQ(ClassifiedRefusal(s), QString());
    const Anova a = AnovaOf(s, ResponsesOf(s));
    ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
    struct Row {
        const char* label;
        double S;
        int df;
        double F, P;
    };
    for (const Row& r : std::vector<Row>{{"A", 28.638614385124136, 3, 10.120678714316869, 1.6242013051726338e-06},
                                         {"B", 19.771753431518022, 6, 3.4935971658430951, 0.0020935644319355399},
                                         {"E", 6.4872416877122809, 6, 1.1462720922972149, 0.33382350339319111}}) {
        const AnovaRow* row = a.row(QString::fromLatin1(r.label));
        ASSERT_TRUE(row && row->F && row->P) << r.label;
        ExpectRelative(row->S, r.S, 1e-10, r.label);
        EXPECT_EQ(row->df, r.df);
        ExpectRelative(*row->F, r.F, 1e-9, r.label);
        ExpectRelative(*row->P, r.P, 1e-7, r.label);
    }
    ASSERT_TRUE(a.row(QStringLiteral("(e)")) && a.Ve);
    ExpectRelative(*a.Ve, 0.94323760930550726, 1e-10, "Ve");
    EXPECT_EQ(a.errorDf, 618);

    const ClassifiedView v = ClassifiedViewOf(s);
    ASSERT_EQ(v.byLevel.size(), 5u);
    const std::vector<std::vector<double>> a1a2 = {{0.21296296296296297, 0.48148148148148145, 0.65740740740740744},
                                                   {0.41666666666666669, 0.67592592592592593, 0.84259259259259256}};
    for (size_t l = 0; l < 2; ++l)
        for (size_t j = 0; j < 3; ++j) ExpectRelative(v.byLevel[0].cumulative[l][j], a1a2[l][j], 1e-14, "A's level share");

    const std::map<QString, int> levels = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 2},
                                           {QStringLiteral("D"), 1}, {QStringLiteral("E"), 2}};
    const ClassifiedPrediction p = ClassifiedPredictionOf(s, v.anova, levels, levels);
    ASSERT_TRUE(p.ok());
    const double estimate[] = {0.25622125908328347, 0.3931859572270508, 0.73440125965324199};
    const double half[] = {0.17914826632712211, 0.20045179945429051, 0.18124367549133763};
    for (size_t j = 0; j < 3; ++j) {
        ExpectRelative(p.atNew.estimate.cumulative[j], estimate[j], 1e-12, "estimate");
        ExpectRelative(*p.atNew.estimate.half[j], half[j], 1e-9, "half-width");
    }
    // The tables as shown: the estimate and its limits in percent, the class's own share.
    const Table t = ClassPredictionTable(s, p);
    EXPECT_EQ(t.rows[1][0], QStringLiteral("累積 I（優）"));
    EXPECT_EQ(t.rows[1][1], QStringLiteral("25.62"));
    EXPECT_EQ(t.rows[1][2], QStringLiteral("7.71〜43.54"));
    EXPECT_EQ(t.rows[3][0], QStringLiteral("累積 III（優・良・可）"));
    EXPECT_EQ(t.rows[5][0], QStringLiteral("分類 良"));
    EXPECT_EQ(t.rows[5][1], QStringLiteral("13.70"));
    EXPECT_EQ(t.rows.size(), 1u + 3u + 4u);  // no crossing: no note

    // The same runs as percentages (計量分類値): each run one sample, its cumulative
    // percentages the values, the same P_j; every factor's S and St by the weighted sums
    // written again here, w_j = 1 / (P_j (1 − P_j)), P_j = T_j / (100 N).
    const Study ps = L18Study(Response::ClassPercent);
    const ClassifiedView pv = ClassifiedViewOf(ps);
    ASSERT_TRUE(pv.anova.ok()) << pv.anova.anova.refusal.toStdString();
    ExpectRelative(pv.anova.cumulative[0], 0.31481481481481483, 1e-12, "P1 of percentages");
    EXPECT_EQ(pv.anova.items, 18);
    const size_t runs = ps.data.size(), J = size_t(ps.repeats) - 1;
    std::vector<std::vector<double>> y(runs, std::vector<double>(J, 0));
    std::vector<double> T(J, 0), w(J, 0);
    double St = 0;
    for (size_t r = 0; r < runs; ++r)
        for (size_t j = 0; j < J; ++j) {
            y[r][j] = (j ? y[r][j - 1] : 0) + *ps.data[r][j];
            T[j] += y[r][j];
        }
    for (size_t j = 0; j < J; ++j) {
        const double P = T[j] / (100.0 * double(runs));
        w[j] = 1 / (P * (1 - P));
        double squares = 0;
        for (size_t r = 0; r < runs; ++r) squares += y[r][j] * y[r][j];
        St += w[j] * (squares - T[j] * T[j] / double(runs));
    }
    const analysis::AnovaRow* total = pv.anova.anova.row(QStringLiteral("St"));
    ASSERT_NE(total, nullptr);
    ExpectRelative(total->S, St, 1e-10, "St of percentages");
    EXPECT_EQ(total->df, int((runs - 1) * J));
    for (const Factor& f : ps.factors) {
        double S = 0;
        for (size_t j = 0; j < J; ++j) {
            std::map<int, std::pair<double, int>> byLevel;
            for (size_t r = 0; r < runs; ++r) {
                auto& [sum, n] = byLevel[LevelOf(ps, f, int(r) + 1)];
                sum += y[r][j];
                ++n;
            }
            double between = 0;
            for (const auto& [level, sn] : byLevel) between += sn.first * sn.first / sn.second;
            S += w[j] * (between - T[j] * T[j] / double(runs));
        }
        const analysis::AnovaRow* row = pv.anova.anova.row(f.symbol);
        ASSERT_NE(row, nullptr) << f.symbol.toStdString();
        SCOPED_TRACE(f.symbol.toStdString());
        ExpectRelative(row->S, S, 1e-10, "S of a factor of percentages");
        EXPECT_EQ(row->df, int((f.levels - 1) * J)) << f.symbol.toStdString();
    }
}

// Where the estimated cumulative shares cross, the class between them shows no share and the
// table says why; the limits stay within 0〜100 %.
TEST(ClassifiedArrays, CrossedEstimatesShowNoNegativeShareAndSaySo)
{
    const Study s = L18Study();
    ClassifiedPrediction p;
    analysis::ClassEstimate& e = p.atNew.estimate;
    e.cumulative = {0.5, 0.45, 0.98};
    e.half = {0.1, 0.1, 0.05};
    e.shares = {0.5, std::nullopt, 0.48, 0.02};
    e.crossed = true;
    const Table t = ClassPredictionTable(s, p);
    EXPECT_EQ(t.rows[3][2], QStringLiteral("93.00〜100.00"));
    EXPECT_EQ(t.rows[5][0], QStringLiteral("分類 良"));
    EXPECT_EQ(t.rows[5][1], QString());
    EXPECT_EQ(t.rows[6][1], QStringLiteral("48.00"));
    // Said beside the table: the share none, and the rule of the classes after a crossing
    // (the class after it: its cumulative share less the largest before it, 48 = 98 − 50).
    ASSERT_EQ(t.rows.size(), 1u + 3u + 4u + 2u);
    EXPECT_EQ(t.rows[t.rows.size() - 2][0], QStringLiteral("推定した累積％が逆転しているため、負になる分類の割合は示しません。"));
    EXPECT_EQ(t.rows.back()[0],
              QStringLiteral("逆転の後の分類の割合は、その累積％からそれより前の最大の累積％を引いた値です（最後の分類は 100％ から引きます）。"));
    EXPECT_EQ(t.rows.back().size(), t.rows.front().size());
}

namespace {

// The L9 of tools/accumulation_limits_reference.R: A, B, C on columns 1..3, four classes
// counted, the third empty in every run.
Study EmptyClassStudy()
{
    const std::vector<std::vector<double>> counts = {{3, 6, 0, 11}, {7, 9, 0, 4},  {6, 6, 0, 6},  {9, 6, 0, 5}, {10, 7, 0, 5},
                                                     {10, 7, 0, 3}, {12, 6, 0, 2}, {14, 4, 0, 1}, {14, 6, 0, 0}};
    Study s = NewStudy(ArrayId::L9, 4);
    for (int c = 1; c <= 3; ++c) {
        Factor f;
        f.symbol = QString(QChar(u'A' + c - 1));
        f.columns = {c};
        f.levels = 3;
        f.levelValues.assign(3, QString());
        EXPECT_EQ(AssignFactor(s, f), QString());
    }
    s.response = Response::ClassCounts;
    s.observationNames = {QStringLiteral("優"), QStringLiteral("良"), QStringLiteral("可"), QStringLiteral("不可")};
    for (size_t r = 0; r < counts.size(); ++r)
        for (size_t k = 0; k < 4; ++k) s.data[r][k] = counts[r][k];
    s.newLevels = {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 1}};
    return s;
}

} // namespace

// A class empty in every run: its cumulative class, the same as the one before, is left out,
// its weight "除外" and the reason under the weights beside the ANOVA, every φ that of the
// classes analysed (R: A on φ 4, P値 1.196e-07, as of three classes). The confirmation of 30
// items is judged against its own limits, ±√(F·Ve·p(1 − p)(1/n_e + 1/30)) in a row of their
// own: its shares of I and II lie outside the estimate's limits and inside its own.
TEST(ClassifiedArrays, AnEmptyClassIsLeftOutAndAConfirmationTakesItsOwnItems)
{
    Study s = EmptyClassStudy();
    ASSERT_EQ(ClassifiedRefusal(s), QString());
    const ClassifiedView v = ClassifiedViewOf(s);
    ASSERT_TRUE(v.anova.ok()) << v.anova.anova.refusal.toStdString();
    const AnovaRow* a = v.anova.anova.row(QStringLiteral("A"));
    ASSERT_TRUE(a && a->P);
    EXPECT_EQ(a->df, 4);
    EXPECT_NEAR(*a->P, 1.1961049702662166e-07, 1e-14);
    const Table weights = ClassWeightTable(s, v.anova);
    ASSERT_EQ(weights.rows.size(), 1u + 3u + 1u);
    EXPECT_EQ(weights.rows[3], (QStringList{QStringLiteral("III（優・良・可）"), QStringLiteral("79.33"), QStringLiteral("除外")}));
    EXPECT_EQ(weights.rows[4], (QStringList{QStringLiteral("分類「可」はどの実験にもないため、累積分類 III は II と同じとして解析から除きました。"),
                                            QString(), QString()}));

    // Without a confirmation no row of its limits.
    EXPECT_EQ(ClassifiedPredictionTables(s, v).front().rows.size(), 1u + 3u + 4u);
    s.confirmation.newObservations = {15, 11, 0, 4};
    const Table t = ClassifiedPredictionTables(s, ClassifiedViewOf(s)).front();
    ASSERT_EQ(t.rows.size(), 1u + 2u * 3u + 4u);
    const std::vector<QStringList> expected = {
        {QStringLiteral("累積 I（優）"), QStringLiteral("69.95"), QStringLiteral("52.95〜86.95"), QString(), QString()},
        {QStringLiteral("確認の限界 I"), QString(), QStringLiteral("46.81〜93.09"), QStringLiteral("50.00"), QStringLiteral("範囲内")},
        {QStringLiteral("累積 II（優・良）"), QStringLiteral("95.29"), QStringLiteral("87.44〜100.00"), QString(), QString()},
        {QStringLiteral("確認の限界 II"), QString(), QStringLiteral("84.60〜100.00"), QStringLiteral("86.67"), QStringLiteral("範囲内")},
        {QStringLiteral("累積 III（優・良・可）"), QStringLiteral("95.29"), QStringLiteral("87.44〜100.00"), QString(), QString()},
        {QStringLiteral("確認の限界 III"), QString(), QStringLiteral("84.60〜100.00"), QStringLiteral("86.67"), QStringLiteral("範囲内")}};
    for (size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(t.rows[r + 1].mid(0, 5), expected[r]) << r;
    EXPECT_EQ(t.rows[9].mid(0, 2), (QStringList{QStringLiteral("分類 可"), QStringLiteral("0.00")}));
}

// Percentages typed rounded add to 100 within their rounding and are taken as shares of their
// sum (33.3 three times: 99.9, each a third); beyond it they are refused in words that say how
// far a sum may be, a run of 99.5 typed to one decimal among them.
TEST(ClassifiedArrays, PercentagesTypedRoundedAddTo100WithinTheirRounding)
{
    Study s = EmptyClassStudy();
    s.response = Response::ClassPercent;
    SetRepeats(s, 3);
    const double rows[9][3] = {{33.3, 33.3, 33.3}, {20, 30, 50}, {40, 40, 19}, {25, 25, 50}, {10, 45, 45},
                               {50, 25, 25},       {60, 20, 20}, {70, 20, 10}, {80, 10, 10}};
    for (size_t r = 0; r < 9; ++r)
        for (size_t k = 0; k < 3; ++k) s.data[r][k] = rows[r][k];
    EXPECT_EQ(ClassifiedRefusal(s), QString());
    const ClassifiedRunsOrRefusal runs = ClassifiedRunsOf(s);
    ASSERT_EQ(runs.refusal, QString());
    for (size_t r : {size_t(0), size_t(2)}) {
        double sum = 0;
        for (double v : runs.runs.samples[r].front()) sum += v;
        EXPECT_NEAR(sum, 100, 1e-12) << r;
    }
    EXPECT_NEAR(runs.runs.samples[0].front()[0], 100.0 / 3, 1e-12);
    EXPECT_TRUE(ClassifiedViewOf(s).anova.ok());
    s.confirmation.newObservations = {33, 33, 33};
    EXPECT_EQ(ClassifiedRefusal(s), QString());

    struct Case {
        std::vector<std::optional<double>> run;
        const char* refusal;
    };
    const Case refused[] = {
        {{20, 30, 49.5}, "実験ＮＯ1 の％の合計 99.5 が 100 になりません（入力した桁の丸めによる差は ±0.15 までです）。"},
        {{20, 30, 48}, "実験ＮＯ1 の％の合計 98 が 100 になりません（入力した桁の丸めによる差は ±1.5 までです）。"},
        {{60.25, 41.5, std::nullopt}, "実験ＮＯ1 の％の合計 101.75 が 100 になりません（入力した桁の丸めによる差は ±0.015 までです）。"},
    };
    for (const Case& c : refused) {
        Study bad = s;
        bad.data[0] = c.run;
        EXPECT_EQ(ClassifiedRefusal(bad), QString::fromUtf8(c.refusal));
    }
    s.confirmation.newObservations = {20, 30, 49.5};
    EXPECT_EQ(ClassifiedRefusal(s),
              QStringLiteral("確認実験（新水準）の％の合計 99.5 が 100 になりません（入力した桁の丸めによる差は ±0.15 までです）。"));
}

// Every refusal of a classified study, by its cells, its layout and its confirmation; the
// other characteristics refuse nothing of these.
TEST(ClassifiedArrays, WhatIsNoClassifiedDataIsRefusedInWords)
{
    struct Case {
        const char* what;
        std::function<void(Study&)> change;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"a fractional count", [](Study& s) { s.data[2][1] = 1.5; }, QStringLiteral("実験ＮＯ3 の 2 番目の度数 1.5 は 0 以上の整数ではありません。")},
        {"a negative count", [](Study& s) { s.data[0][0] = -1; }, QStringLiteral("実験ＮＯ1 の 1 番目の度数 -1 は 0 以上の整数ではありません。")},
        {"eleven classes", [](Study& s) { SetRepeats(s, 11); }, QStringLiteral("分類数は 2〜10 です（11 にはできません）。")},
        {"one class", [](Study& s) { SetRepeats(s, 1); }, QStringLiteral("分類数は 2〜10 です（1 にはできません）。")},
        {"a signal factor", [](Study& s) { s.signalValues = {QStringLiteral("1"), QStringLiteral("2")}; },
         QStringLiteral("信号因子のある計画では分類値を扱えません。")},
        {"an outer side", [](Study& s) { s.robust.outer.kind = OuterKind::Compound; },
         QStringLiteral("分類値の特性は誤差因子（外側）や分割法と組み合わせられません。")},
        {"a confirmation of three values", [](Study& s) { s.confirmation.newObservations = {1, 2, 3}; },
         QStringLiteral("確認実験（新水準）には分類ごとの値を 4 個入力してください。")},
        {"a confirmation's fractional count", [](Study& s) { s.confirmation.oldObservations = {1, 2, 3, 0.5}; },
         QStringLiteral("確認実験（旧水準）の度数 0.5 は 0 以上の整数ではありません。")},
    };
    for (const Case& c : cases) {
        Study s = L18Study();
        c.change(s);
        EXPECT_EQ(ClassifiedRefusal(s), c.refusal) << c.what;
        s.response = Response::Mean;
        EXPECT_EQ(ClassifiedRefusal(s), QString()) << c.what;
    }
    // Percentages: a run whole must add to 100 within the rounding of its typed values (half a
    // unit of their last decimal, four times); one typed in part only not beyond it.
    Study p = L18Study(Response::ClassPercent);
    p.data[0] = {25, 25, 25, 25.01};
    EXPECT_EQ(ClassifiedRefusal(p), QString());
    p.data[0] = {25, 25, 25, 25.03};
    EXPECT_EQ(ClassifiedRefusal(p),
              QStringLiteral("実験ＮＯ1 の％の合計 100.03 が 100 になりません（入力した桁の丸めによる差は ±0.02 までです）。"));
    p.data[0] = {60, 30, std::nullopt, std::nullopt};
    EXPECT_EQ(ClassifiedRefusal(p), QString());
    p.data[0] = {60, 50, std::nullopt, std::nullopt};
    EXPECT_EQ(ClassifiedRefusal(p), QStringLiteral("実験ＮＯ1 の％の合計 110 が 100 になりません（入力した桁の丸めによる差は ±2 までです）。"));
    p.data[0] = {60, 30, 10, -0};
    p.data[1] = {120, -20, 0, 0};
    EXPECT_EQ(ClassifiedRefusal(p), QStringLiteral("実験ＮＯ2 の 1 番目のデータ 120 は 0〜100 の％ではありません。"));
    // A cumulative class of none of the items: the L16 road's words.
    Study none = L18Study();
    for (auto& run : none.data) {
        run[1] = *run[1] + *run[0];
        run[0] = 0;
    }
    EXPECT_EQ(AnovaOf(none, ResponsesOf(none)).refusal, analysis::CumulativeClassRefusal(1, false));
    EXPECT_TRUE(ClassifiedAnalysisTables(none, ClassifiedViewOf(none)).empty());
}

// The file holds the classes (their names the headings, their amounts the data) and reads
// back the same study; each refusal names its line and changes nothing.
TEST(ClassifiedArrays, TheFileKeepsTheClassesAndRefusesBadOnesByLine)
{
    Study s = L18Study();
    s.confirmation.newObservations = {5, 4, 2, 1};
    s.newLevels = {{QStringLiteral("A"), 2}};
    const QByteArray image = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(image, QStringLiteral("c.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, s);
    EXPECT_EQ(StudyImage(*back.study), image);
    Study percent = L18Study(Response::ClassPercent);
    const StudyOrRefusal percentBack = ParseStudy(StudyImage(percent), QStringLiteral("p.txt"));
    ASSERT_TRUE(percentBack.study) << percentBack.refusal.toStdString();
    EXPECT_EQ(*percentBack.study, percent);

    // The data tab's CSV (a class a column, the names its headings) places back the same counts.
    const CsvCells csv = DataCsvCells(pf::tableexport::Csv(DataTable(s)), 18, 4);
    ASSERT_EQ(csv.refusal, QString());
    ASSERT_EQ(csv.runs.size(), 18u);
    for (size_t r = 0; r < 18; ++r)
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(csv.runs[r][qsizetype(k)].toDouble(), kCounts[r][k]);
    EXPECT_EQ(DataTable(s).rows.front(), (QStringList{QStringLiteral("実験ＮＯ"), QStringLiteral("優"), QStringLiteral("良"),
                                                      QStringLiteral("可"), QStringLiteral("不可")}));

    // A class without a name typed is headed by its number as a class.
    Study unnamed = s;
    unnamed.observationNames[2].clear();
    EXPECT_EQ(DataTable(unnamed).rows.front()[3], QStringLiteral("分類3"));

    // Lines: 1 heading, 2 the array, 3..7 the factors, 8 the class names, 9.. the runs.
    struct Case {
        const char* what;
        std::function<void(Study&)> change;
        int line;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"a fractional count", [](Study& t) { t.data[4][2] = 2.5; }, 13,
         QStringLiteral("実験ＮＯ5 の 3 番目の度数 2.5 は 0 以上の整数ではありません。")},
        {"eleven classes", [](Study& t) { SetRepeats(t, 11); }, 2, QStringLiteral("分類数は 2〜10 です（11 にはできません）。")},
        {"percentages not adding to 100",
         [](Study& t) {
             t.response = Response::ClassPercent;
             for (auto& run : t.data) run = {25, 25, 25, 25};
             t.data[1][3] = 20;
         },
         10, QStringLiteral("実験ＮＯ2 の％の合計 95 が 100 になりません（入力した桁の丸めによる差は ±2 までです）。")},
        {"a confirmation's fractional count", [](Study& t) { t.confirmation.newObservations = {1, 1, 1, 0.5}; }, 30,
         QStringLiteral("確認実験（新水準）の度数 0.5 は 0 以上の整数ではありません。")},
    };
    for (const Case& c : cases) {
        // The study written as if nothing refused it (the writer checks nothing), then read.
        Study bad = L18Study();
        c.change(bad);
        const StudyOrRefusal r = ParseStudy(StudyImage(bad), QStringLiteral("bad.txt"));
        EXPECT_FALSE(r.study) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_EQ(r.refusal, LineRefusal(QStringLiteral("bad.txt"), c.line, c.reason)) << c.what;
    }
}

// The window: 分類数 and the characteristic chosen, counts typed (a bad one refused where
// typed, nothing changed), the 解析 tab's tables and band graph, the 推定と確認 tab's
// estimate, the outer side refused, the file saved and read back, the report's picture.
TEST(ClassifiedArrays, TheWindowTakesAClassifiedStudyFromTheDataTabToThePrediction)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);  // whatever study a test before left, given up
    w.newAction->trigger();
    pf::DialogScript::clear();
    w.arrayList->setCurrentRow(int(ArrayId::L18));
    const char* symbols[] = {"A", "B", "C", "D", "E"};
    w.tabs->setCurrentIndex(1);
    for (int c = 1; c <= 5; ++c) {
        w.symbolEdit->setText(QString::fromLatin1(symbols[c - 1]));
        w.columnEdit->setText(QString::number(c));
        w.levelsBox->setCurrentText(QString::number(c == 1 ? 2 : 3));
        w.assignButton->click();
    }
    ASSERT_EQ(w.study().factors.size(), 5u);
    w.tabs->setCurrentIndex(3);
    pf::DialogScript::clear();
    // One observation a run is no classified data: said, and the characteristic kept.
    w.responseBox->setCurrentIndex(int(Response::ClassCounts));
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0],
              QStringLiteral("計数分類値にできません。分類数は 2〜10 です（1 にはできません）。繰り返し数を分類の数（2〜10）にしてから選んでください。"));
    EXPECT_EQ(w.study().response, Response::Mean);
    w.tabs->setCurrentIndex(2);
    w.repeatsBox->setValue(4);
    w.tabs->setCurrentIndex(3);
    w.responseBox->setCurrentIndex(int(Response::ClassCounts));
    ASSERT_EQ(w.study().response, Response::ClassCounts);
    w.tabs->setCurrentIndex(2);
    QLabel* caption = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("分類数")) caption = l;
    EXPECT_NE(caption, nullptr);
    // Eleven classes refused where typed.
    pf::DialogScript::clear();
    w.repeatsBox->setValue(11);
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], QStringLiteral("分類数は 2〜10 です（11 にはできません）。"));
    EXPECT_EQ(w.study().repeats, 4);
    const QStringList names = {QStringLiteral("優"), QStringLiteral("良"), QStringLiteral("可"), QStringLiteral("不可")};
    for (int k = 0; k < 4; ++k) w.dataGrid->item(0, k)->setText(names[k]);
    QStringList lines;
    for (const auto& run : kCounts) {
        QStringList cells;
        for (double v : run) cells << QString::number(v);
        lines << cells.join(QLatin1Char('\t'));
    }
    w.dataGrid->setCurrentCell(1, 0);
    w.PasteData(lines.join(QLatin1Char('\n')));
    ASSERT_EQ(w.study().data[17][0], 6);
    // A fractional count typed: refused, the cell back to the study's.
    pf::DialogScript::clear();
    w.dataGrid->item(3, 1)->setText(QStringLiteral("2.5"));
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], QStringLiteral("実験ＮＯ3 の 2 番目の度数 2.5 は 0 以上の整数ではありません。"));
    EXPECT_EQ(w.study().data[2][1], 4);
    EXPECT_EQ(Cell(w.dataGrid, 3, 1), QStringLiteral("4"));

    // 解析: the accumulation ANOVA, the levels' shares, the weights and the band graph.
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(w.analysisMessage->text(), QString());
    const int a = RowOf(w.anovaGrid, QStringLiteral("A"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(Cell(w.anovaGrid, a, 1), QStringLiteral("28.639"));
    EXPECT_EQ(Cell(w.anovaGrid, a, 2), QStringLiteral("3"));
    EXPECT_EQ(Cell(w.effectGrid, 0, 1), QStringLiteral("A1"));
    EXPECT_EQ(Cell(w.effectGrid, 0, 2), QStringLiteral("21.30"));
    EXPECT_EQ(Cell(w.classWeightGrid, 0, 0), QStringLiteral("I（優）"));
    EXPECT_EQ(Cell(w.classWeightGrid, 0, 1), QStringLiteral("31.48"));
    EXPECT_TRUE(w.bandGraph->isVisibleTo(&w));
    EXPECT_FALSE(w.responseViews->isVisibleTo(&w));
    ASSERT_EQ(w.bandGraph->data().bars.size(), 1u + 2u + 4u * 3u);
    EXPECT_EQ(w.bandGraph->data().bars[1].label, QStringLiteral("A1"));
    const pf::picturefile::Picture picture = w.bandGraph->Picture();
    EXPECT_FALSE(picture.image.isNull());
    EXPECT_TRUE(picture.svg.contains("不可"));

    // 推定と確認 at A1 B3 C2 D1 E2, with a confirmation of one run's counts.
    w.tabs->setCurrentIndex(4);
    const std::vector<std::pair<const char*, int>> levels = {{"A", 1}, {"B", 3}, {"C", 2}, {"D", 1}, {"E", 2}};
    for (size_t i = 0; i < levels.size(); ++i) w.levelGrid->item(int(i), 1)->setText(QString::number(levels[i].second));
    pf::DialogScript::clear();
    w.confirmNewEdit->setText(QStringLiteral("3 2 4"));
    emit w.confirmNewEdit->editingFinished();
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts()[0], QStringLiteral("確認実験（新水準）には分類ごとの値を 4 個入力してください。"));
    w.confirmNewEdit->setText(QStringLiteral("3 2 4 3"));
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(w.study().confirmation.newObservations, (std::vector<double>{3, 2, 4, 3}));
    EXPECT_EQ(Cell(w.predictionGrid, 0, 1), QStringLiteral("25.62"));
    EXPECT_EQ(Cell(w.predictionGrid, 0, 2), QStringLiteral("7.71〜43.54"));
    // The confirmation in its own row: its limits take its own 12 items (1/n_e + 1/12).
    EXPECT_EQ(Cell(w.predictionGrid, 1, 0), QStringLiteral("確認の限界 I"));
    EXPECT_EQ(Cell(w.predictionGrid, 1, 2), QStringLiteral("0.00〜55.60"));
    EXPECT_EQ(Cell(w.predictionGrid, 1, 3), QStringLiteral("25.00"));
    EXPECT_EQ(Cell(w.predictionGrid, 1, 4), QStringLiteral("範囲内"));
    EXPECT_EQ(w.TablesOfTab(4).front().title, QStringLiteral("推定と確認（分類値）"));
    EXPECT_EQ(w.TablesOfTab(3).size(), 4u);

    // The report takes the band graph with the 解析 tab's tables, and no plot of amounts.
    bool band = false;
    for (const pf::reportdocument::Section& section : w.ReportSections())
        for (const auto& g : section.graphs) {
            band = band || g.title == QStringLiteral("帯グラフ");
            EXPECT_NE(g.title, QStringLiteral("要因効果図"));
            EXPECT_NE(g.title, QStringLiteral("交互作用図"));
        }
    EXPECT_TRUE(band);

    // An outer side is refused in words, nothing changed.
    w.tabs->setCurrentIndex(1);
    pf::DialogScript::clear();
    const Study before = w.study();
    w.ChooseOuter(1);
    ASSERT_FALSE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("分類値の特性は誤差因子（外側）や分割法と組み合わせられません。"));
    EXPECT_EQ(w.study(), before);

    // Saved and read back: the same study.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classes.txt"));
    const Study typed = w.study();
    pf::FileDialogScript::answer(path);
    w.saveAsAction->trigger();
    const StudyOrRefusal read = ParseStudy(pf::loadFileBytes(path), path);
    ASSERT_TRUE(read.study) << read.refusal.toStdString();
    EXPECT_EQ(*read.study, typed);
    w.newAction->trigger();
}

namespace {

// The band graph at widths from narrow to wide: its scale's last label, "100%", inside the
// graph (the rightmost columns of pixels white), and drawn (dark pixels under the bars'
// right end).
TEST(ClassifiedArrays, TheBandGraphsScaleStaysInsideTheGraph)
{
    arrays::BandGraphData data;
    data.classes = {QStringLiteral("優"), QStringLiteral("良"), QStringLiteral("可")};
    data.bars = {{QStringLiteral("全体"), {0.3, 0.3, 0.4}}, {QStringLiteral("A1"), {0.5, 0.2, 0.3}}};
    for (const int width : {320, 640, 1000}) {
        SCOPED_TRACE(width);
        arrays::BandGraph g;
        g.setData(data);
        g.resize(width, 200);
        const QImage image = g.grab().toImage();
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        int lastDark = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = image.height() * 3 / 4; y < image.height(); ++y)
                if (dark(x, y)) lastDark = x;
        EXPECT_GT(lastDark, image.width() * 9 / 10);
        EXPECT_LT(lastDark, image.width() - 3);
    }
}

} // namespace

// The window says its lines beside the tables, not in them: the class left out under the
// weights (their grid keeps its three columns narrow), a crossing and its rule under the
// 推定と確認 table; the confirmation's own limits in their rows. The tables the tab hands to
// copies and reports keep the lines as their last rows.
TEST(ClassifiedArrays, TheWindowSaysALeftOutClassAndACrossingUnderItsTables)
{
    frm0Start->Show();
    frm0Start->cmdArrays.Click();
    ArraysWindow& w = Window();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbNo);  // whatever study a test before left, given up
    w.newAction->trigger();
    pf::DialogScript::clear();
    w.arrayList->setCurrentRow(int(ArrayId::L9));
    w.tabs->setCurrentIndex(1);
    for (int c = 1; c <= 3; ++c) {
        w.symbolEdit->setText(QString(QChar(u'A' + c - 1)));
        w.columnEdit->setText(QString::number(c));
        w.levelsBox->setCurrentText(QStringLiteral("3"));
        w.assignButton->click();
    }
    w.tabs->setCurrentIndex(2);
    w.repeatsBox->setValue(4);
    w.tabs->setCurrentIndex(3);
    w.responseBox->setCurrentIndex(int(Response::ClassCounts));
    const Study reference = EmptyClassStudy();
    const auto type = [&](const std::vector<std::vector<double>>& counts) {
        w.tabs->setCurrentIndex(2);
        for (int r = 1; r <= 9; ++r)
            for (int k = 1; k <= 4; ++k) w.DataCellTyped(r, k, QString::number(counts[size_t(r - 1)][size_t(k - 1)]));
    };
    std::vector<std::vector<double>> counts;
    for (const auto& run : reference.data) counts.push_back({*run[0], *run[1], *run[2], *run[3]});
    type(counts);
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    w.tabs->setCurrentIndex(3);
    EXPECT_EQ(w.classWeightGrid->rowCount(), 3);
    EXPECT_EQ(Cell(w.classWeightGrid, 2, 2), QStringLiteral("除外"));
    EXPECT_FALSE(w.classWeightNote->isHidden());
    EXPECT_EQ(w.classWeightNote->text(), QStringLiteral("分類「分類3」はどの実験にもないため、累積分類 III は II と同じとして解析から除きました。"));
    EXPECT_EQ(w.TablesOfTab(3)[3].rows.back().front(), w.classWeightNote->text());

    w.tabs->setCurrentIndex(4);
    const std::vector<std::pair<const char*, int>> levels = {{"A", 3}, {"B", 3}, {"C", 1}};
    for (size_t i = 0; i < levels.size(); ++i) w.levelGrid->item(int(i), 1)->setText(QString::number(levels[i].second));
    w.confirmNewEdit->setText(QStringLiteral("15 11 0 4"));
    emit w.confirmNewEdit->editingFinished();
    EXPECT_EQ(Cell(w.predictionGrid, 1, 0), QStringLiteral("確認の限界 I"));
    EXPECT_EQ(Cell(w.predictionGrid, 1, 2), QStringLiteral("46.81〜93.09"));
    EXPECT_EQ(Cell(w.predictionGrid, 1, 4), QStringLiteral("範囲内"));
    EXPECT_TRUE(w.predictionNote->isHidden());

    // Where A and B are 1, nine items in ten in class 1 and nearly all the rest in class 4;
    // elsewhere class 1 is rare: at A1 B1 the estimate of I passes that of II.
    const std::vector<double> near = {45, 1, 0, 4}, far = {112, 337, 0, 51};
    type({near, near, near, near, far, far, near, far, far});
    w.tabs->setCurrentIndex(4);
    const std::vector<std::pair<const char*, int>> crossing = {{"A", 1}, {"B", 1}, {"C", 1}};
    for (size_t i = 0; i < crossing.size(); ++i) w.levelGrid->item(int(i), 1)->setText(QString::number(crossing[i].second));
    EXPECT_FALSE(w.predictionNote->isHidden());
    EXPECT_EQ(w.predictionNote->text(), CrossedText() + QLatin1Char('\n') + CrossedRuleText());
    for (int r = 0; r < w.predictionGrid->rowCount(); ++r) EXPECT_FALSE(Cell(w.predictionGrid, r, 0).endsWith(QStringLiteral("。"))) << r;
    const Table shown = w.TablesOfTab(4).front();
    EXPECT_EQ(shown.rows.back().front(), CrossedRuleText());
    pf::DialogScript::clear();
}
