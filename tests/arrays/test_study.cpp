// The assignment's actions and their refusals, the missing observation named, pooling, the
// error taken as e alone when it is significant against e2, and the F distribution's
// p-values against R's pf.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arrays/StudyAnalysis.h"
#include "platform/worksheet.h"

using namespace arrays;

namespace {

Factor One(const char* symbol, int column, int levels = 2, int dummyAs = 0)
{
    Factor f;
    f.symbol = QString::fromUtf8(symbol);
    f.columns = {column};
    f.levels = levels;
    f.dummyAs = dummyAs;
    return f;
}

} // namespace

TEST(ArraysStudy, AnInteractionTakesTheColumnsOfTheTableOrIsRefusedByTheColumnsOwner)
{
    Study s = NewStudy(ArrayId::L8);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    ASSERT_EQ(AssignFactor(s, One("B", 2)), QString());
    ASSERT_EQ(AssignFactor(s, One("C", 3)), QString());
    ASSERT_EQ(AssignFactor(s, One("D", 4)), QString());
    EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("B")),
              QStringLiteral("列3はCに割り付けられているため、A×Bを割り付けられません。"));
    EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("D")), QString());
    EXPECT_EQ(s.interactions.back().columns, std::vector<int>{5});
    EXPECT_EQ(ColumnOwner(s, 5), QStringLiteral("A×D"));
    // A column an interaction holds refuses the next one by the interaction's label.
    ASSERT_EQ(AssignFactor(s, One("E", 6)), QString());
    ASSERT_EQ(AddInteraction(s, QStringLiteral("B"), QStringLiteral("D")),
              QStringLiteral("列6はEに割り付けられているため、B×Dを割り付けられません。"));
    const Study before = s;
    EXPECT_FALSE(AssignFactor(s, One("F", 5)).isEmpty());
    EXPECT_FALSE(AssignFactor(s, One("A", 7)).isEmpty());
    EXPECT_EQ(s, before);
    EXPECT_EQ(EmptyColumns(s), std::vector<int>{7});

    Study l9 = NewStudy(ArrayId::L9);
    ASSERT_EQ(AssignFactor(l9, One("A", 1, 3)), QString());
    ASSERT_EQ(AssignFactor(l9, One("B", 2, 3)), QString());
    ASSERT_EQ(AssignFactor(l9, One("C", 4, 3)), QString());
    EXPECT_EQ(AddInteraction(l9, QStringLiteral("A"), QStringLiteral("B")),
              QStringLiteral("列4はCに割り付けられているため、A×Bを割り付けられません。"));
}

TEST(ArraysStudy, L12AndL18RefuseInteractionsButL18sFirstTwoColumns)
{
    for (ArrayId id : {ArrayId::L12, ArrayId::L18}) {
        Study s = NewStudy(id);
        ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
        ASSERT_EQ(AssignFactor(s, One("B", 3, ArrayOf(id).levelsOf(3))), QString());
        EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("B")),
                  ArrayOf(id).name + QStringLiteral(" では交互作用を列に割り付けられません。"));
    }
    Study s = NewStudy(ArrayId::L18);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    ASSERT_EQ(AssignFactor(s, One("B", 2, 3)), QString());
    EXPECT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_TRUE(s.interactions.back().columns.empty());
}

TEST(ArraysStudy, FourLevelAndDummyLevelFactorsFitOnlyWhereTheRulesAllow)
{
    Study s = NewStudy(ArrayId::L8);
    EXPECT_EQ(FourLevelThirdColumn(s, 1, 2), 3);
    Factor four;
    four.symbol = QStringLiteral("A");
    four.levels = 4;
    four.columns = {1, 2, 4};
    EXPECT_FALSE(AssignFactor(s, four).isEmpty());
    four.columns = {1, 2, 3};
    EXPECT_EQ(AssignFactor(s, four), QString());
    EXPECT_EQ(FourLevelThirdColumn(s, 4, 5), std::nullopt);  // 4 x 5 = 1, taken
    EXPECT_EQ(FourLevelThirdColumn(s, 4, 6), std::nullopt);  // 4 x 6 = 2, taken
    EXPECT_EQ(FourLevelThirdColumn(NewStudy(ArrayId::L9), 1, 2), std::nullopt);
    // The free sets: none on L8 once a 4-level factor is on it (every two of its seven sets
    // meet); on L16 the 35 sets a < b < c of the numbers with a XOR b = c, the 16 that miss
    // columns 1, 2 and 3 once a factor holds them.
    EXPECT_TRUE(FreeFourLevelColumns(s).empty());
    EXPECT_EQ(FreeFourLevelColumns(NewStudy(ArrayId::L8)).size(), 7u);
    EXPECT_TRUE(FreeFourLevelColumns(NewStudy(ArrayId::L9)).empty());
    EXPECT_TRUE(FreeFourLevelColumns(NewStudy(ArrayId::L12)).empty());
    Study l16 = NewStudy(ArrayId::L16);
    auto xorSets = [](const std::set<int>& taken) {
        std::vector<std::array<int, 3>> out;
        for (int a = 1; a <= 15; ++a)
            for (int b = a + 1; b <= 15; ++b)
                if ((a ^ b) > b && !taken.count(a) && !taken.count(b) && !taken.count(a ^ b)) out.push_back({a, b, a ^ b});
        return out;
    };
    EXPECT_EQ(FreeFourLevelColumns(l16), xorSets({}));
    EXPECT_EQ(xorSets({}).size(), 35u);
    four.columns = {1, 2, 3};
    ASSERT_EQ(AssignFactor(l16, four), QString());
    EXPECT_EQ(FreeFourLevelColumns(l16), xorSets({1, 2, 3}));
    EXPECT_EQ(xorSets({1, 2, 3}).size(), 16u);
    // Runs 1..8 of L8 at columns 1 and 2: 11, 11, 12, 12, 21, 21, 22, 22.
    const std::vector<int> levels = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(LevelOf(s, s.factors[0], r), levels[size_t(r - 1)]);

    Study l9 = NewStudy(ArrayId::L9);
    EXPECT_FALSE(AssignFactor(l9, One("A", 1, 2)).isEmpty());     // 2 levels on 3 without a dummy
    EXPECT_FALSE(AssignFactor(l9, One("A", 1, 2, 3)).isEmpty());  // the dummy runs as 1 or 2
    EXPECT_EQ(AssignFactor(l9, One("A", 1, 2, 2)), QString());
    EXPECT_EQ(LevelOf(l9, l9.factors[0], 9), 2);  // run 9 is at level 3 of column 1
    EXPECT_FALSE(AssignFactor(l9, One("B", 2, 3, 1)).isEmpty());  // a dummy only for 2 levels
    EXPECT_FALSE(AssignFactor(l9, One("ab", 2, 3)).isEmpty());
}

TEST(ArraysStudy, TheFirstRunWithAMissingObservationIsNamed)
{
    Study s = NewStudy(ArrayId::L4, 2);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    for (int r = 0; r < 4; ++r) s.data[size_t(r)] = {1.0 + r, 2.0 + r};
    s.data[2][1].reset();
    s.data[3][0].reset();
    const Responses r = ResponsesOf(s);
    EXPECT_EQ(r.refusal, QStringLiteral("実験ＮＯ3 の 2 番目のデータがありません。"));
    EXPECT_EQ(AnovaOf(s, r).refusal, r.refusal);
    // A ratio that cannot be formed is named by the SN ratios' own words.
    s.data[2][1] = 3.0;
    s.data[3][0] = 4.0;
    s.data[0] = {0.0, 2.0};
    s.response = Response::Larger;
    EXPECT_FALSE(ResponsesOf(s).refusal.isEmpty());
    EXPECT_TRUE(ResponsesOf(s).refusal.contains(QStringLiteral("実験ＮＯ1")));
}

// The signal factor: k levels make the observations a run a multiple of k; the dynamic
// characteristics refuse a study they cannot compute, in the SN ratios' words, run by run.
TEST(ArraysStudy, TheSignalFactorAndTheDynamicCharacteristicsRefusals)
{
    Study s = NewStudy(ArrayId::L4, 4);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    SetSignalLevels(s, 3);
    EXPECT_EQ(s.signalValues.size(), 3u);
    EXPECT_EQ(s.repeats, 6);  // 4 rounded up to 3 × 2
    EXPECT_EQ(PerSignalLevel(s), 2);
    SetRepeats(s, 7);
    EXPECT_EQ(s.repeats, 9);
    SetRepeats(s, 50);
    EXPECT_EQ(s.repeats, 48);  // the most a multiple of 3 allows
    SetSignalLevels(s, 1);
    EXPECT_TRUE(s.signalValues.empty());
    EXPECT_EQ(s.repeats, 48);
    SetSignalLevels(s, 11);
    EXPECT_EQ(s.signalValues.size(), 10u);
    EXPECT_EQ(s.repeats, 50);

    // Two signal levels M = 1, 2 with two observations each; y about 3M (β = 3).
    s = NewStudy(ArrayId::L4, 4);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    s.response = Response::DynamicZero;
    const std::vector<std::vector<double>> y = {{3.1, 2.9, 6.2, 5.8}, {2.8, 3.3, 6.1, 6.0}, {3.0, 3.2, 5.7, 6.4}, {3.3, 2.7, 6.3, 5.9}};
    for (size_t r = 0; r < 4; ++r)
        for (size_t k = 0; k < 4; ++k) s.data[r][k] = y[r][k];
    const auto refusal = [&s] { return ResponsesOf(s).refusal; };
    EXPECT_EQ(refusal(), QStringLiteral("動特性には外側因子Ｒ（信号因子）が必要です。"));
    SetSignalLevels(s, 2);
    s.signalValues = {QStringLiteral("1"), QStringLiteral("二")};
    EXPECT_EQ(refusal(), QStringLiteral("信号因子（外側因子Ｒ）の水準値が数値でないため、動特性のＳＮ比を求められません。"));
    s.signalValues = {QStringLiteral("2"), QStringLiteral("2")};
    s.response = Response::DynamicReference;
    EXPECT_EQ(refusal(), QStringLiteral("信号因子の水準値がすべて同じため、動特性のＳＮ比を求められません。"));
    s.signalValues = {QStringLiteral("1"), QStringLiteral("2")};
    EXPECT_TRUE(ResponsesOf(s).ok());
    s.data[1] = {3.0, 3.0, 6.0, 6.0};  // on the line through the origin: no scatter
    s.response = Response::DynamicZero;
    EXPECT_EQ(refusal(), QStringLiteral("実験ＮＯ2 はデータのばらつきが 0 のため、動特性のＳＮ比を求められません。"));
    s.data[1] = {1.0, -1.0, 0.5, -0.5};  // no slope to speak of
    EXPECT_EQ(refusal(), QStringLiteral("実験ＮＯ2 は Sβ が誤差分散以下のため、動特性のＳＮ比を求められません。"));
    // About the reference point, fewer than three observations a run.
    Study two = NewStudy(ArrayId::L4, 2);
    two.response = Response::DynamicReference;
    SetSignalLevels(two, 2);
    two.signalValues = {QStringLiteral("1"), QStringLiteral("2")};
    for (auto& run : two.data) run = {3.0, 6.1};
    EXPECT_EQ(ResponsesOf(two).refusal,
              QStringLiteral("実験ＮＯ1 のデータが 2 個しかないため、ＳＮ比を求められません。3 個以上のデータが必要です。"));
    // η by the formulas: run 1 of y, zero point, r = 2·1 + 2·4 = 10, L = 6 + 24 = 30,
    // Sβ = 90, ST = 3.1² + 2.9² + 6.2² + 5.8² = 90.1, Ve = 0.1 / 3.
    s.data[1] = {2.8, 3.3, 6.1, 6.0};
    const Responses r = ResponsesOf(s);
    ASSERT_TRUE(r.ok()) << r.refusal.toStdString();
    const double Ve = (90.1 - 90) / 3;
    EXPECT_NEAR(r.runs[0].response, 10 * std::log10(((90 - Ve) / 10) / Ve), 1e-9);
    // A confirmation whose count is no multiple of the signal's levels is refused.
    EXPECT_EQ(RatioOfSet(s, {3, 6, 9}, QStringLiteral("新水準")).refusal,
              QStringLiteral("新水準 のデータの数が信号因子の水準数 2 の倍数ではないため、動特性のＳＮ比を求められません。"));
}

TEST(ArraysStudy, PoolingATermMovesItsSquaresIntoTheErrorAndBack)
{
    Study s = NewStudy(ArrayId::L4);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    ASSERT_EQ(AssignFactor(s, One("B", 2)), QString());
    // y = 10, 12, 15, 19: A (runs 1-2 vs 3-4) S = (22 - 34)^2 / 4 = 36, B (1,3 vs 2,4)
    // S = (25 - 31)^2 / 4 = 9, column 3 (1,4 vs 2,3) S = (29 - 27)^2 / 4 = 1.
    const double y[] = {10, 12, 15, 19};
    for (int r = 0; r < 4; ++r) s.data[size_t(r)][0] = y[r];
    Anova a = AnovaOf(s, ResponsesOf(s));
    EXPECT_DOUBLE_EQ(a.row(QStringLiteral("A"))->S, 36);
    EXPECT_DOUBLE_EQ(a.row(QStringLiteral("e"))->S, 1);
    EXPECT_DOUBLE_EQ(*a.row(QStringLiteral("A"))->F, 36);
    TogglePooling(s, QStringLiteral("B"));
    a = AnovaOf(s, ResponsesOf(s));
    EXPECT_TRUE(a.row(QStringLiteral("B"))->pooled);
    EXPECT_FALSE(a.row(QStringLiteral("B"))->F);
    EXPECT_DOUBLE_EQ(a.row(QStringLiteral("e"))->S, 10);
    EXPECT_EQ(a.row(QStringLiteral("e"))->df, 2);
    EXPECT_DOUBLE_EQ(*a.row(QStringLiteral("A"))->F, 36 / 5.0);
    TogglePooling(s, QStringLiteral("B"));
    TogglePooling(s, QStringLiteral("Z"));  // no such row: nothing
    EXPECT_TRUE(s.pooled.empty());
    // Every column taken and nothing pooled: no error, no F.
    ASSERT_EQ(AssignFactor(s, One("C", 3)), QString());
    a = AnovaOf(s, ResponsesOf(s));
    EXPECT_FALSE(a.Ve);
    EXPECT_FALSE(a.row(QStringLiteral("A"))->F);
    EXPECT_FALSE(PredictionOf(s, ResponsesOf(s), a, {{"A", 1}, {"B", 1}, {"C", 1}}, {}).half);
}

TEST(ArraysStudy, AnErrorSignificantAgainstTheWithinRunErrorTestsTheRowsAlone)
{
    // L4, A on column 1, n = 2; column 2 and 3 empty. Runs' means 10, 20, 10, 30 with
    // within-run differences of ±0.1: e (columns 2, 3) is far above e2.
    Study s = NewStudy(ArrayId::L4, 2);
    ASSERT_EQ(AssignFactor(s, One("A", 1)), QString());
    const double means[] = {10, 20, 10, 30};
    for (int r = 0; r < 4; ++r) s.data[size_t(r)] = {means[r] - 0.1, means[r] + 0.1};
    const Anova a = AnovaOf(s, ResponsesOf(s));
    ASSERT_TRUE(a.ok());
    // By hand: grand mean 17.5; A: levels (10, 20 | 10, 30), means 15 and 20: S = 8·2.5²·2 = 50,
    // between runs 2·(7.5² + 2.5² + 7.5² + 12.5²) = 550, e = 500 on 2 df, e2 = 8·0.01 = 0.08 on 4.
    EXPECT_NEAR(a.row(QStringLiteral("A"))->S, 50, 1e-9);
    EXPECT_NEAR(a.row(QStringLiteral("e"))->S, 500, 1e-9);
    EXPECT_NEAR(a.row(QStringLiteral("e2"))->S, 0.08, 1e-9);
    EXPECT_EQ(a.row(QStringLiteral("(e)")), nullptr);
    EXPECT_EQ(a.errorDf, 2);
    EXPECT_NEAR(*a.Ve, 250, 1e-9);
    // ρ: none for A (F = 0.2, no mark), e2 its share, e the rest.
    EXPECT_FALSE(a.row(QStringLiteral("A"))->rho);
    EXPECT_NEAR(*a.row(QStringLiteral("e2"))->rho, 0.08 / 550.08 * 100, 1e-9);
    EXPECT_NEAR(*a.row(QStringLiteral("e"))->rho, 100 - 0.08 / 550.08 * 100, 1e-9);
}

TEST(ArraysStudy, TheFDistributionsPValuesAreRs)
{
    // R: pf(x, d1, d2, lower.tail = FALSE)
    struct Case {
        double x, d1, d2, p;
    };
    const Case cases[] = {{4.9646027437307, 1, 10, 0.05}, {3.0, 2, 7, 0.114562216339},
                          {0.5, 4, 20, 0.736037188911}, {0, 3, 5, 1}};
    for (const Case& c : cases) EXPECT_NEAR(*pf::Fdist(c.x, c.d1, c.d2), c.p, 1e-9) << c.x;
    EXPECT_FALSE(pf::Fdist(-1, 1, 1));
    EXPECT_FALSE(pf::Fdist(1, 0, 1));
    EXPECT_FALSE(pf::Fdist(std::nan(""), 1, 1));
}

TEST(ArraysStudy, AFactorNamedTIsNotTheTotal)
{
    Study s = NewStudy(ArrayId::L4);
    for (const auto& [symbol, column] : {std::pair{"T", 1}, std::pair{"E", 2}}) {
        Factor f;
        f.symbol = QString::fromLatin1(symbol);
        f.columns = {column};
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    const double y[] = {3, 5, 8, 13};
    for (int r = 0; r < 4; ++r) s.data[size_t(r)][0] = y[r];
    const Anova a = AnovaOf(s, ResponsesOf(s));
    ASSERT_TRUE(a.ok());
    // One row reads "T": the factor's.
    EXPECT_EQ(std::count_if(a.rows.begin(), a.rows.end(), [](const AnovaRow& r) { return r.label == QStringLiteral("T"); }),
              1);
    EXPECT_EQ(a.row(QStringLiteral("T"))->kind, RowKind::Term);
    EXPECT_EQ(a.row(QStringLiteral("E"))->kind, RowKind::Term);
    EXPECT_EQ(a.rows.back().label, QStringLiteral("St"));
    EXPECT_EQ(a.rows.back().kind, RowKind::Total);
}

// The multi-level and mixed arrays: each factor on a column of its own levels, or of more by
// dummy levels each running as a level named; the interactions of the 4- and 5-level tables
// on their columns, a 4-level factor of the 2-level series by a 2-level one on three
// columns, and on the mixed arrays only the pairs apart from every other column.
TEST(ArraysStudy, FactorsOfTwoToSixLevelsTakeColumnsOfTheirLevelsOrMoreByDummyLevels)
{
    Study l18 = NewStudy(ArrayId::L18_6);
    EXPECT_EQ(AssignFactor(l18, One("A", 1, 6)), QString());
    EXPECT_EQ(AssignFactor(l18, One("B", 2, 6)), QStringLiteral("6水準の因子は列2（3水準）に割り付けられません。"));
    Study l25 = NewStudy(ArrayId::L25);
    EXPECT_EQ(AssignFactor(l25, One("A", 1, 5)), QString());
    EXPECT_EQ(AssignFactor(l25, One("B", 2, 3)), QStringLiteral("3水準の因子は列2（5水準）に割り付けられません。"));
    Factor b = One("B", 2, 3, 2);
    b.moreDummies = {3};
    EXPECT_EQ(AssignFactor(l25, b), QString());
    // Column 2's levels 4 and 5 run as 2 and 3.
    const Factor& placed = *FactorOf(l25, QStringLiteral("B"));
    for (int r = 1; r <= 25; ++r) {
        const int column = ArrayOf(ArrayId::L25).level(r, 2);
        EXPECT_EQ(LevelOf(l25, placed, r), column == 4 ? 2 : column == 5 ? 3 : column);
    }
    EXPECT_EQ(DummyLevels(l25, placed), (std::vector<std::pair<int, int>>{{4, 2}, {5, 3}}));
    // Unnamed further levels run as 1; a dummy level interacts with nothing.
    ASSERT_EQ(AssignFactor(l25, One("C", 3, 2, 2)), QString());
    EXPECT_EQ(DummyLevels(l25, *FactorOf(l25, QStringLiteral("C"))), (std::vector<std::pair<int, int>>{{3, 2}, {4, 1}, {5, 1}}));
    // Each refusal of an interaction names its own reason.
    EXPECT_EQ(AddInteraction(l25, QStringLiteral("A"), QStringLiteral("B")),
              QStringLiteral("Bは擬水準の因子のため、交互作用を割り付けられません。"));
    {
        Study l16 = NewStudy(ArrayId::L16);
        Factor four = One("A", 1, 4);
        four.columns = {1, 2, 3};
        ASSERT_EQ(AssignFactor(l16, four), QString());
        four.symbol = QStringLiteral("B");
        four.columns = {4, 8, 12};
        ASSERT_EQ(AssignFactor(l16, four), QString());
        EXPECT_EQ(AddInteraction(l16, QStringLiteral("A"), QStringLiteral("B")),
                  QStringLiteral("4水準の因子の交互作用は2水準の因子との間にだけ割り付けられます。"));
    }
    // A 3-level factor on 4水準の列 of the 2-level series, its level 4 running as 3.
    Study l8 = NewStudy(ArrayId::L8);
    Factor three = One("A", 1, 3, 3);
    three.columns = {1, 2, 3};
    EXPECT_EQ(AssignFactor(l8, three), QString());
    EXPECT_EQ(AssignFactor(l8, One("B", 4, 3, 1)), QStringLiteral("3水準の因子は列4（2水準）に割り付けられません。"));
    EXPECT_EQ(AssignFactor(l8, One("B", 4, 4)), QStringLiteral("4水準の因子は2水準系の直交表の2列とその交互作用列に割り付けます。"));
    EXPECT_EQ(AssignFactor(l8, One("B", 4, 7)), QStringLiteral("因子の水準数は 2〜6 です。"));
    EXPECT_EQ(AssignFactor(l8, One("B", 4, 5)), QStringLiteral("5水準の因子は列4（2水準）に割り付けられません。"));
}

TEST(ArraysStudy, InteractionsTakeTheColumnsOfTheirTablesOrAreRefusedNamingTheArray)
{
    const struct Case {
        ArrayId id;
        std::vector<std::pair<int, int>> factors;  // column, levels
        std::vector<int> columns;                  // the interaction's columns; none: refused
        bool refused;
    } cases[] = {
        {ArrayId::L16_4, {{1, 4}, {2, 4}}, {3, 4, 5}, false},
        {ArrayId::L64_4, {{1, 4}, {6, 4}}, {7, 8, 9}, false},
        {ArrayId::L25, {{1, 5}, {2, 5}}, {3, 4, 5, 6}, false},
        {ArrayId::L81, {{1, 3}, {14, 3}}, {15, 16}, false},
        {ArrayId::L64, {{1, 2}, {32, 2}}, {33}, false},
        {ArrayId::L36_2_3, {{1, 2}, {4, 3}}, {}, false},
        {ArrayId::L50, {{1, 2}, {2, 5}}, {}, false},
        {ArrayId::L54, {{1, 2}, {2, 3}}, {}, false},
        {ArrayId::L18_6, {{1, 6}, {2, 3}}, {}, true},
        {ArrayId::L32_4, {{1, 2}, {2, 4}}, {}, false},
        {ArrayId::L32_4, {{2, 4}, {3, 4}}, {}, true},
        {ArrayId::L36_2_11, {{1, 2}, {12, 3}}, {}, true},
        {ArrayId::L54, {{1, 2}, {3, 3}}, {}, true},
    };
    for (const Case& c : cases) {
        Study s = NewStudy(c.id);
        SCOPED_TRACE(ArrayOf(c.id).name.toStdString());
        ASSERT_EQ(AssignFactor(s, One("A", c.factors[0].first, c.factors[0].second)), QString());
        ASSERT_EQ(AssignFactor(s, One("B", c.factors[1].first, c.factors[1].second)), QString());
        const QString refusal = AddInteraction(s, QStringLiteral("A"), QStringLiteral("B"));
        if (c.refused) {
            EXPECT_EQ(refusal, ArrayOf(c.id).name + QStringLiteral(" では交互作用を列に割り付けられません。"));
            continue;
        }
        ASSERT_EQ(refusal, QString());
        EXPECT_EQ(s.interactions.back().columns, c.columns);
    }
    // A 4-level factor on columns 1, 2, 3 of L16 by a 2-level factor on column 4: 5, 6, 7.
    Study s = NewStudy(ArrayId::L16);
    Factor four = One("A", 1, 4);
    four.columns = {1, 2, 3};
    ASSERT_EQ(AssignFactor(s, four), QString());
    ASSERT_EQ(AssignFactor(s, One("B", 4)), QString());
    ASSERT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("B")), QString());
    EXPECT_EQ(s.interactions.back().columns, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(ColumnOwner(s, 6), QStringLiteral("A×B"));
}
