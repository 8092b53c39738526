// Process means and half-widths against R's lm and predict (tools/pmean_reference.R wrote
// the fixture): for measured data in which every effect is marked or pooled, the picks of
// the marked effects, completed by their grand-mean term, give the fitted value, and the
// effective replication gives the half-width of predict(..., interval = "confidence").
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>

#include "common/recordnumbers.h"
#include "common/testsupport.h"
#include "datasheet/basDateInput.h"
#include "platform/runtime.h"
#include "pmsupport.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlOmega.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/mdlDeclare.h"

namespace {

struct Term {
    QString label;
    QString value;
    QString df;
};
struct Combo {
    double fit = 0, half = 0;
    std::vector<Term> terms;
};
struct Case {
    QString name;
    int n = 0;
    double Ve = 0;
    int df = 0;
    std::vector<std::vector<double>> cube;
    std::vector<Combo> combos;
};
struct Reference {
    std::vector<Case> cases;
    std::vector<std::pair<double, double>> omega;
};

Reference read()
{
    QFile file(testsupport::fixture("processmean/pmean_reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    Reference ref;
    QTextStream in(&file);
    Case* c = nullptr;
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty()) continue;
        if (w[0] == "case") {
            ref.cases.push_back({w[1], w[2].toInt(), w[3].toDouble(), w[4].toInt(), {}, {}});
            c = &ref.cases.back();
        } else if (w[0] == "combo") {
            Combo combo{w[1].toDouble(), w[2].toDouble(), {}};
            for (int t = 0; t < w[3].toInt(); ++t) combo.terms.push_back({w[4 + 3 * t], w[5 + 3 * t], w[6 + 3 * t]});
            c->combos.push_back(combo);
        } else if (w[0] == "omega") {
            ref.omega.emplace_back(w[1].toDouble(), w[2].toDouble());
        } else if (w[0] != "end") {
            std::vector<double> run;
            for (int i = 1; i < w.size(); ++i) run.push_back(w[i].toDouble());
            c->cube.push_back(run);
        }
    }
    return ref;
}

// The shown text of a reference value; a value within 1e-9 of a tie of the last shown
// digit may be shown either way.
void expectShown(const QString& shown, double ref)
{
    const double scaled = ref * 100 - std::floor(ref * 100);
    if (std::fabs(scaled - 0.5) < 1e-7) {
        EXPECT_LE(std::fabs(pf::Val(shown) - ref), 0.005 + 1e-9) << shown.toStdString() << " vs " << ref;
        return;
    }
    EXPECT_EQ(shown, pf::Format(ref, QStringLiteral("###0.00"))) << ref;
}

} // namespace

TEST(ProcessMeanReference, FittedValuesAndHalfWidthsOfLm)
{
    const Reference ref = read();
    ASSERT_EQ(ref.cases.size(), 3u);
    int checked = 0;
    for (const Case& c : ref.cases) {
        SCOPED_TRACE(c.name.toStdString());
        mdlDeclare::DataKind = 1;
        mdlDeclare::OuterFactorDf = 0;
        mdlDeclare::IsPercentData = 0;
        mdlDeclare::RepetitionsVary = 0;
        mdlDeclare::DataPerRun = c.n;
        basDateInput::RepetitionCount = c.n;
        basDateInput::DataCube.clear();
        for (int i = 1; i <= 16; ++i)
            for (int e = 1; e <= c.n; ++e) basDateInput::DataCube.set(1, i, e, c.cube[size_t(i - 1)][size_t(e - 1)]);
        mdlDeclare::ErrorVariance1 = c.Ve;
        mdlDeclare::ErrorDf1 = c.df;
        for (const Combo& combo : c.combos) {
            auto picks = pmtest::Grid(2, 30, {{"新旧の別"}, {"新水準"}});
            auto levels = pmtest::Grid(30, 4);
            auto marks = pmtest::Grid(30, 3);
            std::vector<QString> labels;
            std::vector<QString> values;
            for (size_t t = 0; t < combo.terms.size(); ++t) {
                labels.push_back(combo.terms[t].label);
                values.push_back(combo.terms[t].value);
                pmtest::Row(*levels, *marks, int(t) + 1, combo.terms[t].label, combo.terms[t].df, true);
            }
            pmtest::Terms(*picks, 1, labels, {values});
            recordtest::GrandMeanTermsNew(*picks, *levels, QStringLiteral("Total"));
            auto means = pmtest::Grid(2, 2, {{"工程平均", "信頼限界(±)"}});
            recordtest::ProcessMeanNew(*picks, *means);
            recordtest::FillConfidenceLimits(*means, {*levels, *marks, 1, double(c.n), nullptr},
                                                QStringLiteral("Total"));
            expectShown(means->TextMatrix(1, 0), combo.fit);
            expectShown(means->TextMatrix(1, 1), combo.half);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 28);
}

TEST(ProcessMeanReference, OmegaOfR)
{
    const Reference ref = read();
    ASSERT_EQ(ref.omega.size(), 13u);
    for (auto [p, omega] : ref.omega) EXPECT_NEAR(mdlOmega::PercentToOmega(p), omega, 1e-9 * std::max(1.0, std::fabs(omega))) << p;
}
