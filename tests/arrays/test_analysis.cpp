// The analysis of studies on L8, L9, L12, L16, L18, L27 and L32 against R
// (tools/arrays_reference.R, its output in tests/fixtures/arrays/): the responses, the ANOVA
// rows with their P値, marks and ρ, the error terms, the response table, the prediction and
// its limits, and the confirmation, for each characteristic, pooled and unpooled rows,
// interactions, a 4-level factor and dummy levels.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

#include "arrays/Analysis.h"

using namespace arrays;

namespace {

struct Reference {
    QString name;
    Study study;
    QStringList lines;  // what R found, one line each
};

std::optional<double> Num(const QString& t)
{
    if (t == QLatin1String("-")) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    EXPECT_TRUE(ok) << t.toStdString();
    return v;
}

Response ResponseOf(const QString& t)
{
    static const std::map<QString, Response> names = {
        {"mean", Response::Mean},       {"smaller", Response::Smaller},
        {"larger", Response::Larger},   {"nominal", Response::Nominal},
        {"variation", Response::NominalVariation}, {"S", Response::Sensitivity}};
    return names.at(t);
}

std::map<QString, int> Levels(const QStringList& w)
{
    std::map<QString, int> out;
    for (int i = 1; i + 1 < w.size(); i += 2) out[w[i]] = w[i + 1].toInt();
    return out;
}

// Reads the study lines into the record through its actions, as a user assigns it.
void ReadStudyLine(Reference& r, const QStringList& w)
{
    Study& s = r.study;
    const QString& k = w[0];
    if (k == QLatin1String("factor")) {
        Factor f;
        f.symbol = w[1];
        f.levels = w[2].toInt();
        f.dummyAs = w[3].toInt();
        for (int i = 4; i < w.size(); ++i) f.columns.push_back(w[i].toInt());
        EXPECT_EQ(AssignFactor(s, f), QString());
    } else if (k == QLatin1String("interaction")) {
        EXPECT_EQ(AddInteraction(s, w[1], w[2]), QString());
    } else if (k == QLatin1String("pool")) {
        TogglePooling(s, w[1]);
    } else if (k == QLatin1String("new")) {
        s.newLevels = Levels(w);
    } else if (k == QLatin1String("old")) {
        s.oldLevels = Levels(w);
    } else if (k == QLatin1String("confirm")) {
        auto& side = w[1] == QLatin1String("new") ? s.confirmation.newObservations : s.confirmation.oldObservations;
        for (int i = 2; i < w.size(); ++i) side.push_back(w[i].toDouble());
    } else if (k == QLatin1String("data")) {
        for (int i = 2; i < w.size(); ++i) s.data[size_t(w[1].toInt() - 1)][size_t(i - 2)] = w[i].toDouble();
    } else {
        r.lines << w.join(QLatin1Char(' '));
    }
}

std::vector<Reference> ReadReferences()
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/arrays_reference.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Reference> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')) || w[0] == QLatin1String("end")) continue;
        if (w[0] == QLatin1String("study")) {
            Reference r;
            r.name = w[1];
            r.study = NewStudy(*ArrayNamed(w[2]), w[4].toInt());
            r.study.response = ResponseOf(w[3]);
            out.push_back(r);
            continue;
        }
        ReadStudyLine(out.back(), w);
    }
    return out;
}

const std::vector<Reference>& References()
{
    static const std::vector<Reference> all = ReadReferences();
    return all;
}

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
                                         ArrayId::L27, ArrayId::L32}));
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
        // The rows in R's order, then T.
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
        EXPECT_EQ(a.rows.back().label, QStringLiteral("T"));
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
