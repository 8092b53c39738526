// Robust designs on the array road against R (tools/robust_reference.R, its output in
// tests/fixtures/arrays/robust_reference.txt): the runs' quantities, their response tables,
// the ANOVA of η and of the second characteristic, the noise factors' tables, the control ×
// noise tables, the crossed ANOVA in two strata, the two-step prediction with its adjustment
// factor, the confirmation, the interaction plots' points and the percentages' omega
// prediction; and the outer side's actions and layout.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <map>

#include "arrays/Robust.h"
#include "arrays/StudyFile.h"
#include "processmean/mdlOmega.h"
#include "arraysreference.h"
#include "robustreference.h"

using namespace arrays;
using arraystest::Case;
using arraystest::Cases;
using arraystest::Num;

namespace {

// The tolerance is relative above 1 and absolute below it: a reference of 250 allows 2.5e-6, one
// of 0.003 allows 1e-8. An ASSERT here returns from this helper alone, so a missing reference
// value is reported without being dereferenced and the calling test goes on.
void Near(double got, std::optional<double> want, const QString& what)
{
    ASSERT_TRUE(want.has_value()) << what.toStdString();
    EXPECT_NEAR(got, *want, 1e-8 * std::max(1.0, std::abs(*want))) << what.toStdString();
}
// An absent value must be absent on both sides: a number where R has none fails as much as the
// reverse. The dereferenced value is a plain double, so the call below goes to the other overload
// and does not recurse.
void Near(std::optional<double> got, std::optional<double> want, const QString& what)
{
    ASSERT_EQ(got.has_value(), want.has_value()) << what.toStdString();
    if (got) Near(*got, want, what);
}

// The keys are the words the reference file uses in its "effect" lines. A word that is not in the
// map makes at() throw, which fails the test rather than comparing the wrong quantity.
snratio::Response QuantityNamed(const QString& t)
{
    static const std::map<QString, snratio::Response> names = {{"eta", snratio::Response::Eta},
                                                               {"mean", snratio::Response::Mean},
                                                               {"sd", snratio::Response::Sd},
                                                               {"S", snratio::Response::Sensitivity},
                                                               {"beta", snratio::Response::Beta}};
    return names.at(t);
}

// The ANOVA's rows against R's "row" lines of a kind: df, S, V, F, P, mark, ρ.
void CheckRow(const AnovaRow* row, const QStringList& w, const QString& where)
{
    // A row the analysis lacks comes in as a null pointer. The ASSERT leaves the helper before the
    // fields below are read.
    ASSERT_NE(row, nullptr) << where.toStdString();
    // Fields 0 to 2 of a "row" line hold the kind of line, the analysis and the row's label, which
    // the caller has used to find the row. The numbers therefore start at field 3.
    EXPECT_EQ(row->df, w[3].toInt()) << where.toStdString();
    Near(row->S, Num(w[4]), where + " S");
    if (row->kind != RowKind::Total) Near(row->V, Num(w[5]), where + " V");
    Near(row->F, Num(w[6]), where + " F");
    Near(row->P, Num(w[7]), where + " P");
    // The reference writes "-" for a row without a mark, which is compared as an empty string.
    EXPECT_EQ(row->mark, w[8] == QLatin1String("-") ? QString() : w[8]) << where.toStdString();
    Near(row->rho, Num(w[9]), where + " rho");
}

// The values of η as the analysis takes them (the percentages themselves for percentages).
Responses EtaResponses(const Study& s, const RunRatios& runs)
{
    // A percentage study has no η of its own here, so its observations go into the ANOVA that η
    // goes into for the other studies.
    return s.response == Response::Percent ? ResponsesOf(s) : QuantityResponses(s, runs, snratio::Response::Eta);
}

} // namespace

TEST(ArraysRobust, TheReferenceHasItsStudies)
{
    // The other tests loop over these studies, and a fixture that failed to load would let such
    // loops pass without comparing anything. The fixed count and the check for lines rule that
    // out.
    ASSERT_EQ(Cases().size(), 5u);
    for (const Case& c : Cases()) {
        EXPECT_FALSE(c.lines.empty()) << c.name.toStdString();
        EXPECT_TRUE(RunRatiosOf(c.study).ok()) << c.name.toStdString();
    }
}

TEST(ArraysRobust, EveryRunsQuantitiesAndTheirResponseTablesAreRs)
{
    for (const Case& c : Cases()) {
        const RunRatios runs = RunRatiosOf(c.study);
        ASSERT_TRUE(runs.ok()) << runs.refusal.toStdString();
        for (const QStringList& w : c.find(QStringLiteral("run"))) {
            // The reference numbers runs from 1 and the vector from 0, so run 1 is runs[0].
            const snratio::Ratio& r = runs.runs[size_t(w[1].toInt() - 1)];
            const QString at = c.name + " run " + w[1];
            Near(r.mean, Num(w[2]), at + " mean");
            Near(r.sd, Num(w[3]), at + " sd");
            // A run for which the reference holds no η is passed over here, without a check that
            // the analysis has none either.
            if (Num(w[4])) Near(r.eta, Num(w[4]), at + " eta");
            Near(r.sensitivity, Num(w[5]), at + " S");
            Near(r.beta, Num(w[6]), at + " beta");
        }
        // Many lines share a quantity, one for each factor, so a set counts it once. Each name
        // found must be among the offered ones, and the size check after the loop then shows that
        // no offered quantity lacks its reference lines.
        std::set<QString> quantities;
        for (const QStringList& w : c.find(QStringLiteral("effect"))) {
            quantities.insert(w[1]);
            const snratio::Response q = QuantityNamed(w[1]);
            const std::vector<snratio::Response> offered = QuantitiesOf(c.study.response);
            EXPECT_NE(std::find(offered.begin(), offered.end(), q), offered.end()) << w[1].toStdString();
            // The table is worked out anew for each line, so one line tests one factor of one
            // quantity independently of the lines before it.
            const std::vector<FactorEffect> table = ResponseTableOf(c.study, QuantityResponses(c.study, runs, q));
            const auto e = std::find_if(table.begin(), table.end(), [&](const FactorEffect& f) { return f.symbol == w[2]; });
            ASSERT_NE(e, table.end());
            const QString at = c.name + " " + w[1] + " " + w[2];
            Near(e->width, Num(w[3]), at + " width");
            EXPECT_EQ(e->rank, w[4].toInt()) << at.toStdString();
            // Five fields come before the level means: the kind of line, quantity, symbol, width
            // and rank. A three-level factor thus has 8 fields, 8 - 5 = 3 means, from field 5 on.
            // The ASSERT keeps the loop below within the line.
            ASSERT_EQ(int(e->levelMeans.size()), w.size() - 5) << at.toStdString();
            for (size_t l = 0; l < e->levelMeans.size(); ++l) Near(e->levelMeans[l], Num(w[int(l) + 5]), at);
        }
        EXPECT_EQ(quantities.size(), QuantitiesOf(c.study.response).size()) << c.name.toStdString();
    }
}

TEST(ArraysRobust, TheAnovasOfEtaAndOfTheSecondCharacteristicAreRs)
{
    for (const Case& c : Cases()) {
        const RunRatios runs = RunRatiosOf(c.study);
        const Anova eta = AnovaOf(c.study, EtaResponses(c.study, runs));
        // Which quantity is the second characteristic is the study's own setting, so the same code
        // checks the mean, the sensitivity or whatever else a study names.
        const Anova second =
            SecondAnovaOf(c.study, QuantityResponses(c.study, runs, QuantityOf(c.study.robust.second)));
        ASSERT_TRUE(eta.ok() && second.ok()) << c.name.toStdString();
        int rows = 0;
        for (const QStringList& w : c.find(QStringLiteral("row"))) {
            // The crossed rows share the "row" kind but belong to another analysis, which has its
            // own test.
            if (w[1] == QLatin1String("crossed")) continue;
            const Anova& a = w[1] == QLatin1String("eta") ? eta : second;
            CheckRow(a.row(w[2]), w, c.name + " " + w[1] + " " + w[2]);
            ++rows;
        }
        // The loop looks up only rows the reference names, so a surplus row in the analysis would
        // go unseen without this count. Each of the two tables has a total row with no reference
        // line: two tables of 6 rows would need 10 lines.
        EXPECT_EQ(rows, int(eta.rows.size() + second.rows.size()) - 2) << c.name.toStdString();  // St each
        for (const QStringList& w : c.find(QStringLiteral("final"))) {
            const Anova& a = w[1] == QLatin1String("eta") ? eta : second;
            EXPECT_EQ(a.errorDf, w[2].toInt());
            Near(a.Ve, Num(w[3]), c.name + " Ve");
        }
    }
}

TEST(ArraysRobust, TheNoiseFactorsTablesAndTheCrossedAnovaAreRs)
{
    // Studies without an outer side are skipped, so the number compared is counted and checked at
    // the end. Otherwise an outer side lost in reading would skip its study and still pass.
    int crossed = 0;
    for (const Case& c : Cases()) {
        if (c.study.robust.outer.kind == OuterKind::None) continue;
        const LongData d = LongDataOf(c.study);
        ASSERT_TRUE(d.ok());
        const std::vector<FactorEffect> noise = NoiseTableOf(c.study, d);
        const std::vector<QStringList> tables = c.find(QStringLiteral("noisetable"));
        // The loop starts from the reference's tables, so equal counts are needed to show that the
        // analysis makes no table for a factor R does not have.
        EXPECT_EQ(tables.size(), noise.size());
        for (const QStringList& w : tables) {
            const auto e = std::find_if(noise.begin(), noise.end(), [&](const FactorEffect& f) { return f.symbol == w[1]; });
            ASSERT_NE(e, noise.end());
            Near(e->width, Num(w[2]), c.name + " noise width");
            EXPECT_EQ(e->rank, w[3].toInt());
            // Four fields come before the means here, one fewer than in an "effect" line, because
            // no quantity is named.
            ASSERT_EQ(int(e->levelMeans.size()), w.size() - 4);
            for (size_t l = 0; l < e->levelMeans.size(); ++l) Near(e->levelMeans[l], Num(w[int(l) + 4]), c.name);
        }
        const std::vector<snratio::InteractionPlot> cn = ControlNoiseOf(c.study, d);
        EXPECT_EQ(cn.size(), c.find(QStringLiteral("cn")).size());
        for (const QStringList& w : c.find(QStringLiteral("cn"))) {
            const auto p = std::find_if(cn.begin(), cn.end(),
                                        [&](const snratio::InteractionPlot& x) { return x.first == w[1] && x.second == w[2]; });
            ASSERT_NE(p, cn.end());
            // The table is laid out flat in the reference, one line of the plot after the other,
            // from field 3 on. A 2 by 2 table takes fields 3 to 6 and leaves i at 7, which must
            // equal the number of fields, so leftover reference points fail too.
            int i = 3;
            for (const auto& line : p->means)
                for (const std::optional<double>& m : line) Near(m, Num(w[i++]), c.name + " cn " + w[1] + w[2]);
            EXPECT_EQ(i, w.size());
        }
        const CrossedAnova a = CrossedAnovaOf(c.study, d);
        ASSERT_TRUE(a.ok()) << a.refusal.toStdString();
        int rows = 0;
        for (const QStringList& w : c.find(QStringLiteral("row"))) {
            if (w[1] != QLatin1String("crossed")) continue;
            CheckRow(a.row(w[2]), w, c.name + " crossed " + w[2]);
            ++rows;
        }
        // No row is deducted here, unlike in the ANOVAs of η and of the second characteristic:
        // every row of the crossed table has its line in the reference.
        EXPECT_EQ(rows, int(a.rows.size()));
        // Each of the two strata has its own error, so the line carries two pairs of degrees of
        // freedom and variance: errorDf with Ve, then error2Df with Ve2.
        const QStringList f = c.find(QStringLiteral("crossedfinal")).at(0);
        EXPECT_EQ(a.errorDf, f[1].toInt());
        Near(a.Ve, Num(f[2]), c.name + " Ve");
        EXPECT_EQ(a.error2Df, f[3].toInt());
        Near(a.Ve2, Num(f[4]), c.name + " Ve2");
        ++crossed;
    }
    EXPECT_EQ(crossed, 4);
}

// The crossed ANOVA and the ANOVA of the observations take their sums about the mean: a study
// measured to 0.1 µm on a 10 mm part, and the same with 10^k (k = 0 .. 6) added to every
// observation, are R's (tools/crossed_reference.R: R on what the observations' texts are,
// less the shift), each row's S, V, F, P and ρ to its last digits.
TEST(ArraysRobust, ACommonLevelOfTheObservationsCancelsNoSumOfTheirAnovas)
{
    // Near would be too loose for this data because its tolerance never drops below 1e-8. For a
    // sum of squares of 2e-6 that is half a percent, while this check allows about 2e-14. The
    // added 1e-15 leaves room for rounding where the reference is zero.
    const auto close = [](std::optional<double> got, std::optional<double> want, const QString& what) {
        ASSERT_EQ(got.has_value(), want.has_value()) << what.toStdString();
        if (want) {
            EXPECT_NEAR(*got, *want, 1e-8 * std::abs(*want) + 1e-15) << what.toStdString();
        }
    };
    // The same fields as in CheckRow, compared with the stricter tolerance. The total row's V is
    // left out here as well.
    const auto check = [&](const AnovaRow* row, const QStringList& w, const QString& at) {
        ASSERT_NE(row, nullptr) << at.toStdString();
        EXPECT_EQ(row->df, w[3].toInt()) << at.toStdString();
        close(row->S, Num(w[4]), at + " S");
        if (row->kind != RowKind::Total) close(row->V, Num(w[5]), at + " V");
        close(row->F, Num(w[6]), at + " F");
        close(row->P, Num(w[7]), at + " P");
        EXPECT_EQ(row->mark, w[8] == QLatin1String("-") ? QString() : w[8]) << at.toStdString();
        close(row->rho, Num(w[9]), at + " rho");
    };
    // The shifts met are collected and compared with the full list at the end, so a fixture
    // without its large shifts, the hard ones, cannot pass.
    std::set<double> shifts;
    for (const Case& c : arraystest::CrossedCases()) {
        shifts.insert(c.find(QStringLiteral("shift")).at(0)[1].toDouble());
        const CrossedAnova crossed = CrossedAnovaOf(c.study, LongDataOf(c.study));
        ASSERT_TRUE(crossed.ok()) << c.name.toStdString() << " " << crossed.refusal.toStdString();
        // The run means stand in as the second characteristic whatever the study itself names,
        // since a shift of the observations moves a mean by just that shift.
        const Anova second = SecondAnovaOf(c.study, QuantityResponses(c.study, RunRatiosOf(c.study), snratio::Response::Mean));
        ASSERT_TRUE(second.ok()) << c.name.toStdString();
        int crossedRows = 0, secondRows = 0;
        for (const QStringList& w : c.find(QStringLiteral("row"))) {
            const bool isCrossed = w[1] == QLatin1String("crossed");
            // In this fixture a row is either of the crossed table or of the ANOVA of the means,
            // so the word in field 1 chooses both the table and the counter.
            check(isCrossed ? crossed.row(w[2]) : second.row(w[2]), w, c.name + " " + w[1] + " " + w[2]);
            ++(isCrossed ? crossedRows : secondRows);
        }
        EXPECT_EQ(crossedRows, int(crossed.rows.size())) << c.name.toStdString();
        EXPECT_EQ(secondRows, int(second.rows.size()) - 1) << c.name.toStdString();  // its St
        const QStringList f = c.find(QStringLiteral("crossedfinal")).at(0);
        EXPECT_EQ(crossed.errorDf, f[1].toInt());
        close(crossed.Ve, Num(f[2]), c.name + " Ve");
        EXPECT_EQ(crossed.error2Df, f[3].toInt());
        close(crossed.Ve2, Num(f[4]), c.name + " Ve2");
        const QStringList g = c.find(QStringLiteral("final")).at(0);
        EXPECT_EQ(second.errorDf, g[2].toInt());
        close(second.Ve, Num(g[3]), c.name + " second Ve");
    }
    // At a shift of 1e6 the squares are about 1e12, where neighbouring doubles lie about 1.2e-4
    // apart. With observations in millimetres, a difference of 0.1 µm has a square of 1e-8, so it
    // would vanish in sums of raw squares less a correction term. Sums about the mean keep it.
    EXPECT_EQ(shifts, (std::set<double>{0, 1, 10, 100, 1e3, 1e4, 1e5, 1e6}));
}

TEST(ArraysRobust, TheTwoStepPredictionTheAdjustmentAndTheConfirmationAreRs)
{
    for (const Case& c : Cases()) {
        // Percentages are predicted on the omega scale and have their own test below.
        if (c.study.response == Response::Percent) continue;
        const Study& s = c.study;
        const RunRatios runs = RunRatiosOf(s);
        const Responses eta = QuantityResponses(s, runs, snratio::Response::Eta);
        const Responses second = QuantityResponses(s, runs, QuantityOf(s.robust.second));
        const Anova etaAnova = AnovaOf(s, eta), secondAnova = SecondAnovaOf(s, second);
        // The levels chosen here feed the adjustment table and the prediction feeds the
        // confirmation, so a wrong choice of levels shows up in the later checks as well.
        const TwoStep t = TwoStepOf(s, eta, etaAnova, second, secondAnova);
        const QStringList levels = c.find(QStringLiteral("levels")).at(0);
        std::map<QString, int> want;
        // The line alternates symbol and level after its first word: "levels A 1 B 2" gives A at 1
        // from i = 1 and B at 2 from i = 3. The bound on i + 1 stops the loop before a symbol
        // without a level. As maps are compared, the order of the factors does not matter.
        for (int i = 1; i + 1 < levels.size(); i += 2) want[levels[i]] = levels[i + 1].toInt();
        EXPECT_EQ(t.levels, want) << c.name.toStdString();
        for (const QStringList& w : c.find(QStringLiteral("predict"))) {
            const Prediction& p = w[1] == QLatin1String("eta") ? t.eta : t.second;
            const QString at = c.name + " predict " + w[1];
            Near(p.ne, Num(w[2]), at + " ne");
            Near(p.half, Num(w[3]), at + " half");
            Near(p.atNew.mean, Num(w[4]), at);
        }
        // mid(1) drops the word that names the kind of line. The lists are compared in order, so
        // the factors must also come in R's order.
        const QStringList adjusting = c.find(QStringLiteral("adjusting")).at(0).mid(1);
        const std::vector<QString> got = AdjustmentFactors(s, etaAnova, secondAnova);
        EXPECT_EQ(QStringList(got.begin(), got.end()), adjusting) << c.name.toStdString();
        // A study that names an adjustment factor must also have a target, which is dereferenced
        // below to find the level whose second characteristic comes nearest to it.
        if (!s.robust.adjustment.isEmpty()) {
            const std::vector<AdjustmentRow> rows =
                AdjustmentOf(s, eta, etaAnova, second, secondAnova, t.levels, s.robust.adjustment);
            const std::vector<QStringList> want = c.find(QStringLiteral("adjustrow"));
            // The loop indexes both lists with one counter, so a difference in length has to end
            // the test here.
            ASSERT_EQ(rows.size(), want.size());
            for (size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].level, want[i][1].toInt());
                Near(rows[i].second, Num(want[i][2]), c.name + " adjust second");
                Near(rows[i].eta, Num(want[i][3]), c.name + " adjust eta");
            }
            EXPECT_EQ(NearestLevel(rows, *s.robust.target), c.find(QStringLiteral("nearest")).at(0)[1].toInt());
        }
        const RobustConfirmation conf = RobustConfirmationOf(s, t, etaAnova, secondAnova);
        ASSERT_TRUE(conf.refusal.isEmpty()) << conf.refusal.toStdString();
        for (const QStringList& w : c.find(QStringLiteral("confirmed"))) {
            const ConfirmedSide& side = w[1] == QLatin1String("eta") ? conf.eta : conf.second;
            // One count of sets serves both characteristics, since each set of outer runs yields
            // one η and one value of the second.
            EXPECT_EQ(conf.sets, w[2].toInt());
            Near(side.value, Num(w[3]), c.name + " confirmed " + w[1]);
            Near(side.half, Num(w[4]), c.name + " confirmed half " + w[1]);
            EXPECT_EQ(side.inside, w[5] == QLatin1String("1")) << c.name.toStdString();
        }
    }
}

// The 推定と確認 tab's own prediction and confirmation of a study with an outer side: η at the
// two steps' levels as the two steps predict it, the confirmation in whole sets of the outer
// runs (one η a set, r sets in ±√(F·Ve·(1/ne + 1/r))), as R finds them; a count that is no
// multiple of a run's observations is refused by the side it names.
TEST(ArraysRobust, ThePredictionTabConfirmsInWholeOuterSetsAsTheTwoStepsAndR)
{
    int cases = 0;
    for (const Case& c : Cases()) {
        if (c.study.robust.outer.kind == OuterKind::None) continue;
        const Study& s = c.study;
        const Responses r = ResponsesOf(s);
        const Anova a = AnovaOf(s, r);
        // The empty last argument means no old levels, so only the new side is predicted and
        // confirmed.
        const Prediction p = PredictionOf(s, r, a, LevelsToPredict(s, ResponseTableOf(s, r)), {});
        // Only the first "predict" line is read, and the ASSERT below makes sure that it is the
        // one for η.
        const QStringList predicted = c.find(QStringLiteral("predict")).at(0);
        ASSERT_EQ(predicted[1], QStringLiteral("eta"));
        Near(p.ne, Num(predicted[2]), c.name + " ne");
        Near(p.half, Num(predicted[3]), c.name + " half");
        Near(p.atNew.mean, Num(predicted[4]), c.name + " eta");
        const ConfirmationResult confirmed = ConfirmationOf(s, a, p);
        ASSERT_TRUE(confirmed.refusal.isEmpty()) << confirmed.refusal.toStdString();
        const QStringList want = c.find(QStringLiteral("confirmed")).at(0);
        ASSERT_EQ(want[1], QStringLiteral("eta"));
        Near(confirmed.atNew.value, Num(want[3]), c.name + " confirmed");
        Near(confirmed.atNew.half, Num(want[4]), c.name + " confirmed half");
        EXPECT_EQ(confirmed.atNew.inside, want[5] == QLatin1String("1")) << c.name.toStdString();

        // The change is made on a copy and the prediction is kept, so only the count of 3 can
        // cause the refusal. It works as long as a run of the study has neither 1 nor 3
        // observations, both of which divide 3.
        Study uneven = s;
        uneven.confirmation.oldObservations = {1, 2, 3};
        EXPECT_EQ(ConfirmationOf(uneven, a, p).refusal,
                  QStringLiteral("確認実験（旧水準）のデータの数 3 が、1回の実験のデータの数 %1 の倍数ではありません。")
                      .arg(s.repeats));
        ++cases;
    }
    EXPECT_EQ(cases, 4);
}

TEST(ArraysRobust, TheInteractionPlotsPointsAreTapplys)
{
    int plots = 0;
    for (const Case& c : Cases()) {
        const RunRatios runs = RunRatiosOf(c.study);
        for (const QStringList& w : c.find(QStringLiteral("inter"))) {
            // For a percentage study, a line marked "eta" is compared with the plot of the run
            // means, as there is no η to plot.
            const bool eta = w[1] == QLatin1String("eta") && c.study.response != Response::Percent;
            const Responses r = QuantityResponses(c.study, runs, eta ? snratio::Response::Eta : snratio::Response::Mean);
            // The two factors must match in the order given, so B×A in the reference would not
            // find A×B in the study. The pointer refers into the study held by the case, which
            // outlives the loop.
            const Interaction* i = nullptr;
            for (const Interaction& x : c.study.interactions)
                if (x.first == w[2] && x.second == w[3]) i = &x;
            ASSERT_NE(i, nullptr);
            const snratio::InteractionPlot p = InteractionPlotOf(c.study, r, *i);
            EXPECT_EQ(p.first, w[2]);
            // The points start at field 4, after the quantity and the two factors. The final value
            // of k must use up the line, as in the control × noise tables.
            int k = 4;
            for (const auto& line : p.means)
                for (const std::optional<double>& m : line) Near(m, Num(w[k++]), c.name + " inter " + w[1]);
            EXPECT_EQ(k, w.size());
            ++plots;
        }
    }
    EXPECT_EQ(plots, 6);
}

TEST(ArraysRobust, PercentagesArePredictedOnTheOmegaScaleAsR)
{
    // The percentage study is expected last in the fixture. The ASSERT stops the test if a study
    // is ever added after it.
    const Case& c = Cases().back();
    ASSERT_EQ(c.study.response, Response::Percent);
    EXPECT_EQ(PercentRefusal(c.study), QString());
    const Responses r = ResponsesOf(c.study);
    const Anova a = AnovaOf(c.study, r);
    const PercentEstimate p = PercentPredictionOf(c.study, r, a, c.study.newLevels);
    const QStringList w = c.find(QStringLiteral("percent")).at(0);
    Near(p.omega, Num(w[1]), QStringLiteral("omega"));
    Near(p.percent, Num(w[2]), QStringLiteral("percent"));
    Near(p.lower, Num(w[3]), QStringLiteral("lower"));
    Near(p.upper, Num(w[4]), QStringLiteral("upper"));
    Near(p.halfOmega, Num(w[5]), QStringLiteral("half"));
    // Limits equally far away on the omega scale are not so in percent. On the usual scale
    // 10·log10(p/(100 - p)), 90 % is 9.54, and 3 either way gives 94.7 % and 81.9 %, so the upper
    // limit is 4.7 away and the lower one 8.1. The side nearer 100 is squeezed.
    EXPECT_LT(*p.upper - *p.percent, *p.percent - *p.lower);  // not symmetric
    const PercentEstimate old = PercentPredictionOf(c.study, r, a, c.study.oldLevels);
    const QStringList o = c.find(QStringLiteral("percentold")).at(0);
    Near(old.omega, Num(o[1]), QStringLiteral("old omega"));
    Near(old.percent, Num(o[2]), QStringLiteral("old percent"));
    Near(old.lower, Num(o[3]), QStringLiteral("old lower"));
    Near(old.upper, Num(o[4]), QStringLiteral("old upper"));
    // At 0 % and 100 % the logarithm of the ratio would run to infinity, so the values the
    // conversion gives at its ends are compared separately. The round trip after them checks that
    // the two conversions are inverses.
    const QStringList ends = c.find(QStringLiteral("omegaends")).at(0);
    Near(mdlOmega::OmegaOfPercent(0), Num(ends[1]), QStringLiteral("0 %"));
    Near(mdlOmega::OmegaOfPercent(100), Num(ends[2]), QStringLiteral("100 %"));
    Near(mdlOmega::PercentOfOmega(mdlOmega::OmegaOfPercent(37.5)), 37.5, QStringLiteral("back"));

    // Each side's confirmation against its own limits, and the gains on the omega scale.
    const Prediction pr = PredictionOf(c.study, r, a, c.study.newLevels, c.study.oldLevels);
    const PercentConfirmation k = PercentConfirmationOf(c.study, a, pr, p, old);
    ASSERT_TRUE(k.refusal.isEmpty()) << k.refusal.toStdString();
    for (const QStringList& side : c.find(QStringLiteral("percentconfirmed"))) {
        // Any word other than "new" selects the old side.
        const PercentConfirmedSide& got = side[1] == QLatin1String("new") ? k.atNew : k.atOld;
        Near(got.value, Num(side[2]), side[1] + " value");
        Near(got.lower, Num(side[3]), side[1] + " lower");
        Near(got.upper, Num(side[4]), side[1] + " upper");
        EXPECT_EQ(got.inside, side[5] == QLatin1String("1"));
        Near(got.halfOmega, Num(side[6]), side[1] + " half");
    }
    const QStringList gain = c.find(QStringLiteral("percentgain")).at(0);
    Near(k.gain, Num(gain[1]), QStringLiteral("gain"));
    Near(k.confirmedGain, Num(gain[2]), QStringLiteral("confirmed gain"));
    Near(k.reproducibility, Num(gain[3]), QStringLiteral("reproducibility"));

    // What is not a percentage is refused, the observations first.
    Study bad = c.study;
    // The wrong values are added to the same copy one after the other. With only the confirmation
    // at fault, the confirmation is named.
    bad.confirmation.oldObservations.push_back(-0.5);
    EXPECT_EQ(PercentRefusal(bad), QStringLiteral("確認実験（旧水準）の -0.5 は 0〜100 の％ではありません。"));
    // Index [3][1] is the second observation of run 4, as the message counts from 1. The bad
    // confirmation value is still there, so this also shows which of the two is reported first.
    bad.data[3][1] = 100.5;
    EXPECT_EQ(PercentRefusal(bad), QStringLiteral("実験ＮＯ4 の 2 番目のデータ 100.5 は 0〜100 の％ではありません。"));
    // Both wrong values remain, yet nothing is refused: the range 0 to 100 applies to percentages
    // alone.
    bad.response = Response::Mean;
    EXPECT_EQ(PercentRefusal(bad), QString());
}

// ---- The outer side's actions and layout.

TEST(ArraysRobust, AStudyWithoutAnOuterSideIsTodays)
{
    Study s = NewStudy(ArrayId::L18, 3);
    EXPECT_EQ(s.robust, Robust{});
    // Without an outer side there counts as one outer run, so the product of outer runs and
    // repeats holds for every study.
    EXPECT_EQ(OuterRuns(s), 1);
    EXPECT_EQ(RepeatsPerOuterRun(s), 3);
    // The repeats become those of each outer run: 4 outer runs of 3 make 12 observations a run.
    // Removing the outer side gives back the 3.
    EXPECT_EQ(SetOuterArray(s, ArrayId::L4), QString());
    EXPECT_EQ(s.repeats, 12);
    RemoveOuter(s);
    EXPECT_EQ(s.robust, Robust{});
    EXPECT_EQ(s.repeats, 3);
    SetRepeats(s, 50);
    EXPECT_EQ(s.repeats, 50);
    // Without an outer side the repeats stop at 50, so asking for 51 leaves 50. This is a lower
    // limit than the 100 observations a run may have in all.
    SetRepeats(s, 51);
    EXPECT_EQ(s.repeats, 50);
}

TEST(ArraysRobust, TheObservationsOfARunAreSignalThenOuterRunThenRepeat)
{
    Study s = NewStudy(ArrayId::L8);
    SetSignalLevels(s, 3);
    ASSERT_EQ(SetOuterArray(s, ArrayId::L4), QString());
    ASSERT_EQ(SetRepeatsPerOuterRun(s, 2), QString());
    // 3 signal levels × 4 outer runs × 2 repeats make 24 observations, 8 of them at each signal
    // level.
    EXPECT_EQ(s.repeats, 24);
    EXPECT_EQ(PerSignalLevel(s), 8);
    struct Row {
        int k, signal, outerRun, repeat;
    };
    // The repeat changes fastest and the signal slowest. For k = 8, k - 1 = 7: 7 / 8 = 0 gives
    // signal 1, 7 / 2 = 3 gives outer run 4, and the remainder 1 gives repeat 2. For k = 9 the
    // signal steps to 2 and the other two start again at 1.
    for (const Row& r : {Row{1, 1, 1, 1}, Row{2, 1, 1, 2}, Row{3, 1, 2, 1}, Row{8, 1, 4, 2}, Row{9, 2, 1, 1},
                         Row{24, 3, 4, 2}}) {
        const ObservationPlace p = PlaceOf(s, r.k);
        EXPECT_EQ(p.signal, r.signal) << r.k;
        EXPECT_EQ(p.outerRun, r.outerRun) << r.k;
        EXPECT_EQ(p.repeat, r.repeat) << r.k;
    }
}

TEST(ArraysRobust, OneLimitOfObservationsARun)
{
    Study s = NewStudy(ArrayId::L18);
    ASSERT_EQ(SetOuterArray(s, ArrayId::L18), QString());
    // 18 outer runs × 3 repeats are 54 and pass, while × 6 would be 108. The refusal must leave
    // the 54 as they were.
    EXPECT_EQ(SetRepeatsPerOuterRun(s, 3), QString());
    EXPECT_EQ(s.repeats, 54);
    EXPECT_EQ(SetRepeatsPerOuterRun(s, 6), QStringLiteral("1回の実験のデータは 100 個までです（108 個になります）。"));
    EXPECT_EQ(s.repeats, 54);
    Study d = NewStudy(ArrayId::L8);
    SetSignalLevels(d, 10);
    // The signal levels count towards the limit too: 10 levels × 12 outer runs are 120 even with
    // one repeat.
    EXPECT_EQ(SetOuterArray(d, ArrayId::L12), QStringLiteral("1回の実験のデータは 100 個までです（120 個になります）。"));
    EXPECT_EQ(d.robust, Robust{});
    // L16 would also be too large with 160 observations, but the message is about the choice of
    // array, so that is checked before the count. The 4 compound levels would make only 40, so the
    // number of levels alone refuses them.
    EXPECT_EQ(SetOuterArray(d, ArrayId::L16), QStringLiteral("外側直交表は L4, L8, L9, L12, L18 から選びます。"));
    EXPECT_EQ(SetCompoundOuter(d, 4), QStringLiteral("1因子の誤差因子は2水準か3水準です。"));
}

TEST(ArraysRobust, SymbolsAreUniqueAcrossInnerAndOuterFactors)
{
    Study s = NewStudy(ArrayId::L8);
    Factor a;
    a.symbol = QStringLiteral("A");
    a.columns = {1};
    ASSERT_EQ(AssignFactor(s, a), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("A");
    // The symbol A is taken as well, but the missing outer side is reported first.
    EXPECT_EQ(AssignNoiseFactor(s, n), QStringLiteral("誤差因子（外側）を選んでから誤差因子を割り付けます。"));
    ASSERT_EQ(SetOuterArray(s, ArrayId::L9), QString());
    EXPECT_EQ(AssignNoiseFactor(s, n), QStringLiteral("因子記号 A はすでに使われています。"));
    n.symbol = QStringLiteral("N");
    // L9 has four columns, so 5 is the first number beyond it.
    n.column = 5;
    EXPECT_EQ(AssignNoiseFactor(s, n), QStringLiteral("列5はL9(3^4)にありません。"));
    n.column = 2;
    ASSERT_EQ(AssignNoiseFactor(s, n), QString());
    // The test never sets the number of levels: it comes from the outer array, whose columns have
    // three.
    EXPECT_EQ(s.robust.outer.factors.back().levels, 3);
    // The copy keeps column 2, so with a fresh symbol the occupied column is the only thing left
    // to refuse.
    NoiseFactor o = n;
    o.symbol = QStringLiteral("O");
    EXPECT_EQ(AssignNoiseFactor(s, o), QStringLiteral("列2はNに割り付けられています。"));
    // The check also works the other way: a control factor cannot take a noise factor's symbol,
    // although the two sit in different arrays.
    Factor clash;
    clash.symbol = QStringLiteral("N");
    clash.columns = {2};
    EXPECT_EQ(AssignFactor(s, clash), QStringLiteral("因子記号 N はすでに使われています。"));
    ToggleCrossedTerm(s, QStringLiteral("A×N"));
    EXPECT_EQ(s.robust.crossedTerms, std::set<QString>{QStringLiteral("A×N")});
    // The term A×N cannot outlive N, so taking the noise factor off has to clear it too.
    RemoveNoiseFactor(s, QStringLiteral("N"));
    EXPECT_TRUE(s.robust.crossedTerms.empty());
}

TEST(ArraysRobust, TickingEveryControlByNoiseTermThatLeavesE2NoDegreeOfFreedomIsRefused)
{
    Study s = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetCompoundOuter(s, 2), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    ASSERT_EQ(AssignNoiseFactor(s, n), QString());
    // Seven two-level factors fill all seven columns of the L8. The 8 runs × 2 noise levels give
    // 15 degrees of freedom in all: 7 go to the factors, 1 to N and 7 to the control × noise
    // terms, which leaves none for e2.
    for (int c = 1; c <= 7; ++c) {
        Factor f;
        f.symbol = QString(QChar('A' + c - 1));
        f.columns = {c};
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    // The second observation exceeds the first by 1.5 + 0.1 · run, so the effect of the noise
    // differs between runs. Run index 7, for example, gets 15.1 and 17.3.
    for (int run = 0; run < 8; ++run)
        for (int k = 0; k < 2; ++k) s.data[size_t(run)][size_t(k)] = 10 + run * 0.7 + k * (1.5 + 0.1 * run) + (run % 3) * 0.2;
    for (const QString& label : ControlNoiseLabels(s)) ToggleCrossedTerm(s, label);
    EXPECT_EQ(CrossedAnovaOf(s, LongDataOf(s)).refusal,
              QStringLiteral("制御因子×誤差因子の交互作用を取りすぎて誤差 e2 の自由度がなくなるため、分散分析ができません。"
                             "交互作用のチェックをいくつか外してください。"));
    // Toggling a ticked term unticks it. The one degree of freedom of G×N goes back to e2, which
    // is enough for the analysis.
    ToggleCrossedTerm(s, QStringLiteral("G×N"));
    const CrossedAnova a = CrossedAnovaOf(s, LongDataOf(s));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.row(QStringLiteral("e2"))->df, 1);
}

TEST(ArraysRobust, AFactorTakenOffTakesItsRobustRowsAndTermsWithIt)
{
    Study s = NewStudy(ArrayId::L8);
    for (const auto& [symbol, column] : {std::pair{"A", 1}, std::pair{"B", 2}}) {
        Factor f;
        f.symbol = QString::fromLatin1(symbol);
        f.columns = {column};
        ASSERT_EQ(AssignFactor(s, f), QString());
    }
    ASSERT_EQ(AddInteraction(s, QStringLiteral("A"), QStringLiteral("B")), QString());
    ASSERT_EQ(SetCompoundOuter(s, 2), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    ASSERT_EQ(AssignNoiseFactor(s, n), QString());
    // The ticks mix rows that name A alone, rows that contain it in an interaction, and rows
    // without it, so that the removal can be seen to take the first two kinds and to leave B and
    // B×N.
    ToggleSecondPooling(s, QStringLiteral("A"));
    ToggleSecondPooling(s, QStringLiteral("A×B"));
    ToggleSecondPooling(s, QStringLiteral("B"));
    ToggleCrossedTerm(s, QStringLiteral("A×N"));
    ToggleCrossedTerm(s, QStringLiteral("B×N"));
    ToggleCrossedPooling(s, QStringLiteral("A×N"));
    ToggleCrossedPooling(s, QStringLiteral("A"));
    ToggleCrossedPooling(s, QStringLiteral("A×B"));
    s.robust.adjustment = QStringLiteral("A");
    RemoveFactor(s, QStringLiteral("A"));
    // Pooling for the second characteristic is kept by quantity, and in this study the toggles
    // above go to the set for the mean.
    EXPECT_EQ(s.robust.secondPooled.mean, std::set<QString>{QStringLiteral("B")});
    EXPECT_EQ(s.robust.crossedTerms, std::set<QString>{QStringLiteral("B×N")});
    EXPECT_TRUE(s.robust.crossedPooled.empty());
    EXPECT_TRUE(s.robust.adjustment.isEmpty());
    // What is left writes a file that reads back.
    const QByteArray bytes = StudyImage(s);
    const StudyOrRefusal back = ParseStudy(bytes, QStringLiteral("s.txt"));
    ASSERT_TRUE(back.study) << back.refusal.toStdString();
    EXPECT_EQ(*back.study, s);
}

// Signal levels beyond the room the outer runs and their repeats leave are refused in words,
// the study unchanged; within it each observation keeps its outer run and repeat.
TEST(ArraysRobust, TheSignalLevelsLeaveRoomForTheOuterRuns)
{
    Study s = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetOuterArray(s, ArrayId::L12), QString());
    // The copy is compared after the refusal to show that no part of the change was made. 12 outer
    // runs leave room for 8 signal levels, 96 observations, while 9 would need 108.
    const Study twelve = s;
    EXPECT_EQ(SetSignalLevels(s, 10), QStringLiteral("1回の実験のデータは 100 個までです（120 個になります）。"));
    EXPECT_EQ(s, twelve);
    EXPECT_EQ(SetSignalLevels(s, 8), QString());
    EXPECT_EQ(s.signalValues.size(), 8u);
    EXPECT_EQ(s.repeats, 96);
    Study t = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetCompoundOuter(t, 3), QString());
    ASSERT_EQ(SetRepeatsPerOuterRun(t, 2), QString());
    for (int k = 1; k <= 6; ++k) t.data[0][size_t(k - 1)] = k;  // N1 N1 N2 N2 N3 N3
    ASSERT_EQ(SetSignalLevels(t, 2), QString());
    EXPECT_EQ(t.repeats, 12);
    for (int k = 1; k <= 12; ++k) {
        const ObservationPlace p = PlaceOf(t, k);
        // The six observations there were become those of signal level 1 in their old places, and
        // the six places of level 2 start empty.
        EXPECT_EQ(t.data[0][size_t(k - 1)], p.signal == 1 ? std::optional<double>(k) : std::nullopt) << k;
    }
    // Going from 2 repeats to 1 keeps the first of each outer run: 1, 3 and 5 out of N1 N1 N2 N2
    // N3 N3. Simply cutting the row short would keep 1, 2 and 3 and put them under the wrong noise
    // levels. The three places of signal level 2 stay empty.
    ASSERT_EQ(SetRepeatsPerOuterRun(t, 1), QString());
    EXPECT_EQ(t.data[0], (std::vector<std::optional<double>>{1.0, 3.0, 5.0, std::nullopt, std::nullopt, std::nullopt}));
    // Taking the signal away keeps the observations of its first level.
    ASSERT_EQ(SetSignalLevels(t, 0), QString());
    EXPECT_EQ(t.data[0], (std::vector<std::optional<double>>{1.0, 3.0, 5.0}));
}

// The outer runs are numbered in the data's headings where the noise factors' levels alone
// head two of them alike.
TEST(ArraysRobust, OuterRunsHeadedAlikeAreNumbered)
{
    Study s = NewStudy(ArrayId::L8);
    ASSERT_EQ(SetOuterArray(s, ArrayId::L4), QString());
    NoiseFactor n;
    n.symbol = QStringLiteral("N");
    ASSERT_EQ(AssignNoiseFactor(s, n), QString());
    QStringList heads;
    // With one factor on the L4 its levels run 1, 1, 2, 2 over the four outer runs, so N1 and N2
    // each head two of them and the number is needed to tell them apart.
    for (int k = 1; k <= 4; ++k) heads << ObservationHeading(s, k);
    EXPECT_EQ(heads, QStringList({"外側1 N1", "外側2 N1", "外側3 N2", "外側4 N2"}));
    n.symbol = QStringLiteral("O");
    // Column 2 runs 1, 2, 1, 2, so N and O together differ in all four outer runs and the numbers
    // are dropped.
    n.column = 2;
    ASSERT_EQ(AssignNoiseFactor(s, n), QString());
    heads.clear();
    for (int k = 1; k <= 4; ++k) heads << ObservationHeading(s, k);
    EXPECT_EQ(heads, QStringList({"N1 O1", "N1 O2", "N2 O1", "N2 O2"}));
}
