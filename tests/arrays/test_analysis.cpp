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

#include "arrays/Analysis.h"
#include "arraysreference.h"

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
    for (const Reference& r : References()) {
        arrays.insert(r.study.array);
        responses.insert(r.study.response);
        pooled = pooled || !r.study.pooled.empty();
        interactions = interactions || !r.study.interactions.empty();
        (r.study.repeats >= 2 ? repeated : single) = true;
    }
    EXPECT_EQ(arrays, (std::set<ArrayId>{ArrayId::L8, ArrayId::L9, ArrayId::L12, ArrayId::L16, ArrayId::L18,
                                         ArrayId::L27, ArrayId::L32, ArrayId::L16_4, ArrayId::L25, ArrayId::L36_2_11}));
    EXPECT_EQ(responses.size(), kResponses.size());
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
