// The analysis of studies on L8, L9, L12, L16, L18, L27 and L32 against R (the dynamic
// characteristics over a signal factor among them)
// (tools/arrays_reference.R, its output in tests/fixtures/arrays/): the responses, the ANOVA
// rows with their P値, marks and ρ, the error terms, the response table, the prediction and
// its limits, and the confirmation, for each characteristic, pooled and unpooled rows,
// interactions, a 4-level factor and dummy levels.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

#include "arrays/StudyAnalysis.h"
#include "arrays/ArraysTables.h"
#include "arraysreference.h"
#include "common/testsupport.h"

using namespace arrays;
using arraystest::Num;
using arraystest::Reference;
using arraystest::References;

namespace {

void ExpectNear(std::optional<double> got, std::optional<double> want, const std::string& what)
{
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (!want) return;
    EXPECT_NEAR(*got, *want, 1e-9 * std::max(1.0, std::abs(*want))) << what;
}

QStringList LinesOf(const Reference& r, const char* kind)
{
    QStringList out;
    for (const QString& l : r.lines)
        if (l.section(QLatin1Char(' '), 0, 0) == QLatin1String(kind)) out << l;
    return out;
}

} // namespace

TEST(ArraysAnalysis, TheReferenceCoversEveryArrayAndCharacteristic)
{
    std::set<ArrayId> arrays;
    std::set<Response> responses;
    bool pooled = false, interactions = false, repeated = false, single = false;
    std::set<std::vector<std::pair<int, int>>> dummies;
    for (const Reference& r : References()) {
        arrays.insert(r.study.array);
        for (const Factor& f : r.study.factors)
            if (f.dummyAs) dummies.insert(DummyLevels(r.study, f));
        responses.insert(r.study.response);
        pooled = pooled || !r.study.pooled.empty();
        interactions = interactions || !r.study.interactions.empty();
        (r.study.repeats >= 2 ? repeated : single) = true;
    }
    EXPECT_EQ(arrays, (std::set<ArrayId>{ArrayId::L8, ArrayId::L9, ArrayId::L12, ArrayId::L16, ArrayId::L18,
                                         ArrayId::L27, ArrayId::L32, ArrayId::L16_4, ArrayId::L18_6, ArrayId::L25,
                                         ArrayId::L36_2_11}));
    // Each kind of 擬水準: one extra level, two run as two levels, two run as 1 and 4, and maps
    // whose levels go down (L25: 4→2, 5→1; 3→2, 4→1, 5→1), which a map read backwards changes.
    for (const std::vector<std::pair<int, int>>& map :
         {std::vector<std::pair<int, int>>{{4, 1}}, {{3, 1}, {4, 2}}, {{5, 1}, {6, 4}}, {{4, 2}, {5, 1}},
          {{3, 2}, {4, 1}, {5, 1}}})
        EXPECT_TRUE(dummies.count(map)) << map.front().first << "→" << map.front().second;
    // Every characteristic but the percentages, which the robust designs' reference takes, and
    // the classified data, which the accumulation analysis's reference takes (test_classified).
    EXPECT_EQ(responses.size() + 3, kResponses.size());
    for (Response r : {Response::Percent, Response::ClassCounts, Response::ClassPercent}) EXPECT_FALSE(responses.count(r));
    EXPECT_TRUE(pooled && interactions && repeated && single);
}

TEST(ArraysAnalysis, ResponsesAndTheAnovaAreRs)
{
    for (const Reference& r : References()) {
        SCOPED_TRACE(r.name.toStdString());
        const Responses resp = ResponsesOf(r.study);
        ASSERT_TRUE(resp.ok()) << resp.refusal.toStdString();
        for (const QString& l : LinesOf(r, "response")) {
            const QStringList w = l.split(QLatin1Char(' '));
            const RunResponse& run = resp.runs[size_t(w[1].toInt() - 1)];
            ExpectNear(run.mean, Num(w[2]), "mean of run " + w[1].toStdString());
            ExpectNear(run.response, Num(w[3]), "response of run " + w[1].toStdString());
        }
        const Anova a = AnovaOf(r.study, resp);
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
        const QStringList rows = LinesOf(r, "row");
        // The rows in R's order, then St.
        ASSERT_EQ(a.rows.size(), size_t(rows.size() + 1));
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList w = rows[i].split(QLatin1Char(' '));
            const AnovaRow& row = a.rows[size_t(i)];
            const std::string what = w[1].toStdString();
            EXPECT_EQ(row.label, w[1]);
            EXPECT_EQ(row.df, w[2].toInt()) << what;
            ExpectNear(row.S, Num(w[3]), what + " S");
            ExpectNear(row.V, Num(w[4]), what + " V");
            ExpectNear(row.F, Num(w[5]), what + " F");
            ExpectNear(row.P, Num(w[6]), what + " P");
            EXPECT_EQ(row.mark, w[7] == QLatin1String("-") ? QString() : w[7]) << what;
            ExpectNear(row.rho, Num(w[8]), what + " rho");
        }
        const QStringList total = LinesOf(r, "total").value(0).split(QLatin1Char(' '));
        EXPECT_EQ(a.rows.back().label, QStringLiteral("St"));
        EXPECT_EQ(a.rows.back().df, total.value(1).toInt());
        ExpectNear(a.rows.back().S, Num(total.value(2)), "T");
        const QStringList final = LinesOf(r, "final").value(0).split(QLatin1Char(' '));
        EXPECT_EQ(a.errorDf, final.value(1).toInt());
        ExpectNear(a.Ve, Num(final.value(2)), "Ve");
        ExpectNear(a.grandMean, Num(LinesOf(r, "grand").value(0).section(QLatin1Char(' '), 1, 1)), "grand mean");
    }
}

TEST(ArraysAnalysis, TheResponseTableIsRs)
{
    for (const Reference& r : References()) {
        SCOPED_TRACE(r.name.toStdString());
        const std::vector<FactorEffect> table = ResponseTableOf(r.study, ResponsesOf(r.study));
        const QStringList effects = LinesOf(r, "effect");
        ASSERT_EQ(table.size(), size_t(effects.size()));
        for (int i = 0; i < effects.size(); ++i) {
            const QStringList w = effects[i].split(QLatin1Char(' '));
            const FactorEffect& e = table[size_t(i)];
            EXPECT_EQ(e.symbol, w[1]);
            ExpectNear(e.width, Num(w[2]), "width of " + w[1].toStdString());
            EXPECT_EQ(e.rank, w[3].toInt()) << w[1].toStdString();
            ASSERT_EQ(e.levelMeans.size(), size_t(w.size() - 4));
            for (size_t l = 0; l < e.levelMeans.size(); ++l)
                ExpectNear(e.levelMeans[l], Num(w[int(l) + 4]), "level mean of " + w[1].toStdString());
        }
    }
}

TEST(ArraysAnalysis, ThePredictionAndTheConfirmationAreRs)
{
    for (const Reference& r : References()) {
        SCOPED_TRACE(r.name.toStdString());
        const Responses resp = ResponsesOf(r.study);
        const Anova a = AnovaOf(r.study, resp);
        const std::map<QString, int> levels = LevelsToPredict(r.study, ResponseTableOf(r.study, resp));
        const Prediction p = PredictionOf(r.study, resp, a, levels, r.study.oldLevels);
        const QStringList w = LinesOf(r, "predict").value(0).split(QLatin1Char(' '));
        ExpectNear(p.ne, Num(w.value(1)), "ne");
        ExpectNear(p.half, Num(w.value(2)), "half width");
        ExpectNear(p.atNew.mean, Num(w.value(3)), "new");
        ExpectNear(p.atOld.mean, Num(w.value(4)), "old");
        // Each side's n_e, R's se.fit² / σ̂² of its levels, and its limits.
        ExpectNear(p.atNew.ne, Num(w.value(1)), "new ne");
        ExpectNear(p.atNew.half, Num(w.value(2)), "new half width");
        ExpectNear(p.atOld.mean ? std::optional<double>(p.atOld.ne) : std::nullopt, Num(w.value(5)), "old ne");
        ExpectNear(p.atOld.half, Num(w.value(6)), "old half width");
        const ConfirmationResult c = ConfirmationOf(r.study, a, p);
        ASSERT_TRUE(c.refusal.isEmpty()) << c.refusal.toStdString();
        for (const QString& l : LinesOf(r, "confirmed")) {
            const QStringList v = l.split(QLatin1Char(' '));
            const ConfirmedSide& side = v[1] == QLatin1String("new") ? c.atNew : c.atOld;
            ExpectNear(side.value, Num(v[2]), v[1].toStdString() + " value");
            ExpectNear(side.half, Num(v[3]), v[1].toStdString() + " half");
            ASSERT_EQ(side.inside.has_value(), v[4] != QLatin1String("-"));
            if (side.inside) {
                EXPECT_EQ(*side.inside, v[4] == QLatin1String("1"));
            }
        }
        const QStringList g = LinesOf(r, "gain").value(0).split(QLatin1Char(' '));
        ExpectNear(c.gain, Num(g.value(1)), "gain");
        ExpectNear(c.reproducibility, Num(g.value(2)), "reproducibility");
    }
}

// The half-normal plot of every column's effect on the runs' responses against R (the
// reference studies: means with n = 1 and n = 3 with an interaction and empty columns, η of
// L12), and the refusal of every study with a 3-level column, a 4-level factor or a dummy
// level.
TEST(ArraysAnalysis, TheHalfNormalPlotOfTheColumnsEffectsIsRs)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/arrays_halfnormal.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int plots = 0, refusals = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList head = lines[i].split(QLatin1Char(' '));
        if (head[0] != QLatin1String("halfnormal")) continue;
        const Reference* ref = nullptr;
        for (const Reference& r : References())
            if (r.name == head[1]) ref = &r;
        ASSERT_TRUE(ref) << head[1].toStdString();
        const halfnormal::PlotOrRefusal got = HalfNormalOf(ref->study, ResponsesOf(ref->study));
        if (head.size() > 2) {
            EXPECT_FALSE(got.plot) << head[1].toStdString();
            EXPECT_EQ(got.refusal, QStringLiteral("効果の半正規プロットは、２水準の列だけの計画で描けます。"));
            ++refusals;
            continue;
        }
        ASSERT_TRUE(got.plot) << head[1].toStdString() << " " << got.refusal.toStdString();
        size_t k = 0;
        for (++i; lines[i] != QLatin1String("end"); ++i) {
            const QStringList t = lines[i].split(QLatin1Char(' '));
            const std::string at = head[1].toStdString() + " " + lines[i].toStdString();
            if (t[0] == QLatin1String("point")) {
                ASSERT_LT(k, got.plot->points.size()) << at;
                const halfnormal::Point& p = got.plot->points[k++];
                EXPECT_EQ(p.label, t[1]) << at;
                ExpectNear(p.effect, Num(t[2]), at);
                ExpectNear(p.quantile, Num(t[3]), at);
                EXPECT_EQ(p.beyond, t[4] == QLatin1String("1")) << at;
            } else if (t[0] == QLatin1String("lenth")) {
                ASSERT_TRUE(got.plot->lenth) << at;
                ExpectNear(got.plot->lenth->s0, Num(t[1]), at);
                ExpectNear(got.plot->lenth->pse, Num(t[2]), at);
                ExpectNear(got.plot->lenth->me, Num(t[3]), at);
            }
        }
        EXPECT_EQ(k, got.plot->points.size()) << head[1].toStdString();
        ++plots;
    }
    EXPECT_GE(plots, 3);
    EXPECT_GE(refusals, 5);
    // A run that cannot give its response is named as the analysis names it.
    Study s = References().front().study;
    s.data[3][0].reset();
    EXPECT_EQ(HalfNormalOf(s, ResponsesOf(s)).refusal, MissingText(4, 1));
}

// Observations on a large common level with a small spread (tools/arrays_sums_reference.R:
// lengths of about 10^k mm measured to 0.1 µm, R's aov of their parts below the level):
// every S, V, F and P of the ANOVA, e and e2 among them, is R's whatever the level, and the
// table shows the same digits at every level.
TEST(ArraysAnalysis, ACommonLevelOfTheObservationsCancelsNothing)
{
    const std::vector<QStringList> lines = testsupport::referenceLines(testsupport::fixture(QStringLiteral("arrays/arrays_sums.txt")));
    ASSERT_FALSE(lines.empty());
    // The same table but for the last digit of a number whose decimal value ties there (the
    // observations 20.13 and 100 + 20.13 are other doubles by a unit of their last digit).
    const auto ExpectTheSameDigits = [](const Table& got, const Table& want) {
        ASSERT_EQ(got.rows.size(), want.rows.size());
        for (size_t r = 0; r < want.rows.size(); ++r) {
            ASSERT_EQ(got.rows[r].size(), want.rows[r].size());
            for (qsizetype c = 0; c < want.rows[r].size(); ++c) {
                const QString& g = got.rows[r][c];
                const QString& w = want.rows[r][c];
                const std::string at = want.rows[r][0].toStdString() + " " + want.rows[0][c].toStdString() + ": " +
                                       g.toStdString() + " for " + w.toStdString();
                if (g == w) continue;
                bool gn = false, wn = false;
                const double gv = QString(g).remove(QLatin1Char('*')).toDouble(&gn);
                const double wv = QString(w).remove(QLatin1Char('*')).toDouble(&wn);
                ASSERT_TRUE(gn && wn) << at;
                EXPECT_EQ(QString(g).count(QLatin1Char('*')), QString(w).count(QLatin1Char('*'))) << at;
                const QString digits = QString(w).remove(QLatin1Char('*'));
                const qsizetype point = digits.indexOf(QLatin1Char('.'));
                const double unit = std::pow(10.0, -double(point < 0 ? 0 : digits.size() - point - 1));
                EXPECT_LE(std::abs(gv - wv), unit * 1.0001) << at;
            }
        }
    };
    int studies = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i][0] != QLatin1String("study")) continue;
        const QString name = lines[i][1];
        Study base = NewStudy(*ArrayNamed(lines[i][2]), lines[i][3].toInt());
        std::vector<QStringList> rows;
        QStringList total, final;
        for (++i; lines[i][0] != QLatin1String("end"); ++i) {
            const QStringList& w = lines[i];
            if (w[0] == QLatin1String("factor")) {
                Factor f;
                f.symbol = w[1];
                f.columns = {w[2].toInt()};
                ASSERT_EQ(AssignFactor(base, f), QString());
            } else if (w[0] == QLatin1String("data")) {
                for (int k = 2; k < w.size(); ++k) base.data[size_t(w[1].toInt() - 1)][size_t(k - 2)] = w[k].toDouble();
            } else if (w[0] == QLatin1String("row")) {
                rows.push_back(w);
            } else if (w[0] == QLatin1String("total")) {
                total = w;
            } else if (w[0] == QLatin1String("final")) {
                final = w;
            }
        }
        std::optional<Table> shownAtZero;
        for (int k = -1; k <= 6; ++k) {
            const double level = k < 0 ? 0 : std::pow(10.0, k);
            SCOPED_TRACE(name.toStdString() + " on a level of " + std::to_string(level));
            Study s = base;
            for (auto& run : s.data)
                for (auto& y : run) *y += level;
            const Anova a = AnovaOf(s, ResponsesOf(s));
            ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
            ASSERT_EQ(a.rows.size(), rows.size() + 1);
            // Near R's to a hundred-thousandth of the value, far below the digits shown (the
            // observations on a level of 10^6 hold their parts below it to about 1e-10).
            const auto near = [](std::optional<double> got, std::optional<double> want, const std::string& what) {
                ASSERT_EQ(got.has_value(), want.has_value()) << what;
                if (want) {
                    EXPECT_NEAR(*got, *want, 1e-5 * std::abs(*want) + 1e-15) << what;
                }
            };
            for (size_t r = 0; r < rows.size(); ++r) {
                const QStringList& w = rows[r];
                const AnovaRow& row = a.rows[r];
                const std::string what = w[1].toStdString();
                EXPECT_EQ(row.label, w[1]);
                EXPECT_EQ(row.df, w[2].toInt()) << what;
                near(row.S, Num(w[3]), what + " S");
                near(row.V, Num(w[4]), what + " V");
                near(row.F, Num(w[5]), what + " F");
                near(row.P, Num(w[6]), what + " P");
                EXPECT_EQ(row.mark, w[7] == QLatin1String("-") ? QString() : w[7]) << what;
            }
            near(a.rows.back().S, Num(total.value(2)), "St");
            EXPECT_EQ(a.errorDf, final.value(1).toInt());
            near(a.Ve, Num(final.value(2)), "Ve");
            const Table shown = AnovaTable(a);
            if (!shownAtZero) shownAtZero = shown;
            ExpectTheSameDigits(shown, *shownAtZero);
        }
        ++studies;
    }
    EXPECT_EQ(studies, 2);
    // The reference studies of means on levels up to 10^6: the same table as on their own.
    for (const Reference& r : References()) {
        if (r.study.response != Response::Mean) continue;
        SCOPED_TRACE(r.name.toStdString());
        const Table alone = AnovaTable(AnovaOf(r.study, ResponsesOf(r.study)));
        for (int k = 1; k <= 6; ++k) {
            Study s = r.study;
            for (auto& run : s.data)
                for (auto& y : run) *y += std::pow(10.0, k);
            SCOPED_TRACE("on a level of 10^" + std::to_string(k));
            ExpectTheSameDigits(AnovaTable(AnovaOf(s, ResponsesOf(s))), alone);
        }
    }
}

// A study whose sums of squares go beyond a double (a value of 1e200, whose square is) is
// refused by the run that holds it, and no table shows "nan" or "inf".
TEST(ArraysAnalysis, AStudyWhoseSumsAreNotFiniteIsRefusedByItsRun)
{
    for (const Reference& r : References()) {
        SCOPED_TRACE(r.name.toStdString());
        for (double huge : {1e200, -1e200, 1.7976931348623157e308}) {
            Study s = r.study;
            const size_t run = s.data.size() / 2;
            s.data[run].back() = huge;
            const Responses resp = ResponsesOf(s);
            if (!resp.ok()) continue;  // a ratio of its own refusal
            const Anova a = AnovaOf(s, resp);
            // A mean takes the value itself; a ratio (η of 望大特性 takes 1/y²) may stay finite.
            if (s.response == Response::Mean || !std::isfinite(resp.runs[run].response)) {
                EXPECT_EQ(a.refusal, QStringLiteral("実験ＮＯ%1 の値が大きすぎるため、分散分析できません。").arg(run + 1));
            } else {
                EXPECT_TRUE(a.ok()) << a.refusal.toStdString();
            }
            const std::vector<FactorEffect> table = ResponseTableOf(s, resp);
            for (const Table& t : {RunTable(s, resp), AnovaTable(a), EffectTable(table)})
                for (const QStringList& row : t.rows)
                    for (const QString& cell : row) {
                        EXPECT_FALSE(cell.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << cell.toStdString();
                        EXPECT_FALSE(cell.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << cell.toStdString();
                    }
        }
    }
}

// Every table rounds a tie of the decimal value half away from zero, as the L16 road and the
// SN window do: 31.255 "31.26" (its double lies below the tie), -31.255 "-31.26", 2.00005 at
// four decimals "2.0001".
TEST(ArraysAnalysis, TheTablesRoundTiesHalfAwayFromZero)
{
    Study s = NewStudy(ArrayId::L4, 1);
    for (const auto& [symbol, column] : {std::pair{"A", 1}, std::pair{"B", 2}}) {
        Factor f;
        f.symbol = QString::fromLatin1(symbol);
        f.columns = {column};
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    // A at level 1: runs 1 and 2; at level 2: runs 3 and 4.
    s.data = {{31.255}, {31.255}, {-31.255}, {-31.255}};
    const Responses r = ResponsesOf(s);
    const Table effects = EffectTable(ResponseTableOf(s, r));
    EXPECT_EQ(effects.rows[1], (QStringList{"A", "31.26", "-31.26", "62.51", "1"}));
    EXPECT_EQ(effects.rows[2], (QStringList{"B", "0.00", "0.00", "0.00", "2"}));
    const Table runs = RunTable(s, r);
    EXPECT_EQ(runs.rows[1], (QStringList{"1", "31.2550", "31.2550"}));
    s.data = {{2.00005}, {-2.00005}, {1.00005}, {0.5}};
    const Table four = RunTable(s, ResponsesOf(s));
    EXPECT_EQ(four.rows[1][1], QStringLiteral("2.0001"));
    EXPECT_EQ(four.rows[2][1], QStringLiteral("-2.0001"));
    EXPECT_EQ(four.rows[3][1], QStringLiteral("1.0001"));
    EXPECT_EQ(Fixed(-0.004, 2), QStringLiteral("0.00"));  // no "-0.00"
    EXPECT_EQ(Fixed(47.195, 2), QStringLiteral("47.20"));
}

// A row's mark is its F against the upper 5 % and 1 % points of F(φ, φe) of its own φ and the
// error's φe, however many rows before it were tested and with what φ. R's points:
// qf(.95, 1, 10) 4.9646, qf(.99, 1, 10) 10.0443, qf(.95, 2, 10) 4.1028, qf(.99, 2, 10) 7.5594,
// qf(.95, 1, 12) 4.7472, qf(.99, 1, 12) 9.3302.
TEST(ArraysAnalysis, EachRowIsMarkedByThePointsOfItsOwnDegreesOfFreedom)
{
    struct Case {
        int df, errorDf;
        double F;
        const char* mark;
    };
    const Case cases[] = {
        {1, 10, 4.5, ""},  {2, 10, 4.5, "*"},  {1, 10, 8.0, "*"},  {2, 10, 8.0, "**"}, {1, 12, 4.85, "*"},
        {1, 10, 4.85, ""}, {1, 12, 9.5, "**"}, {1, 10, 9.5, "*"},  {2, 10, 4.0, ""},   {1, 10, 10.5, "**"},
    };
    for (const Case& c : cases) {
        AnovaRow row;
        row.S = c.F * c.df;   // V = F with Ve = 1
        row.df = c.df;
        TestRow(row, 1.0, c.errorDf);
        EXPECT_EQ(row.mark, QString::fromLatin1(c.mark)) << "F " << c.F << " on " << c.df << " and " << c.errorDf;
    }
}
