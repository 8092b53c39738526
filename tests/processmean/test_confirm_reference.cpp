// The limits of a confirmation experiment against R's lm and predict (tools/confirm_reference.R
// wrote the fixture): for measured data in which every effect is marked or pooled, the picks
// of the marked effects, completed by their grand-mean term, give the fitted value; after
// "工程平均" has stored the starred sums, the limit for N confirmation runs is
// qt(0.975, df) x sqrt(se.fit^2 + Ve / N).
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
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/mdlDeclare.h"

namespace {

struct Term {
    QString label, value, df;
};
struct Combo {
    double fit = 0;
    std::vector<Term> terms;
    std::vector<std::pair<int, double>> limits;  // N and the half-width
};
struct Case {
    QString name;
    int n = 0;
    double Ve = 0;
    int df = 0;
    std::vector<std::vector<double>> cube;
    std::vector<Combo> combos;
};

std::vector<Case> read()
{
    QFile file(testsupport::fixture("processmean/confirm_reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<Case> cases;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList w = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0] == "end") continue;
        if (w[0] == "case") {
            cases.push_back({w[1], w[2].toInt(), w[3].toDouble(), w[4].toInt(), {}, {}});
        } else if (w[0] == "combo") {
            Combo c{w[1].toDouble(), {}, {}};
            const int count = w[2].toInt();
            for (int t = 0; t < count; ++t) c.terms.push_back({w[3 + 3 * t], w[4 + 3 * t], w[5 + 3 * t]});
            const int at = 3 + 3 * count;
            EXPECT_EQ(w[at], "limits");
            for (int i = at + 1; i + 1 < w.size(); i += 2) c.limits.emplace_back(w[i].toInt(), w[i + 1].toDouble());
            cases.back().combos.push_back(c);
        } else {
            std::vector<double> run;
            for (int i = 1; i < w.size(); ++i) run.push_back(w[i].toDouble());
            cases.back().cube.push_back(run);
        }
    }
    return cases;
}

// A shown value against the reference: equal to the reference's own text, or, within 1e-9 of
// a tie of the last shown digit, either neighbour.
void expectShown(const QString& shown, double ref, const QString& prefix = QString())
{
    const double scaled = ref * 100 - std::floor(ref * 100);
    if (std::fabs(scaled - 0.5) < 1e-7) {
        EXPECT_LE(std::fabs(pf::Val(shown.mid(prefix.size())) - ref), 0.005 + 1e-9) << shown.toStdString();
        return;
    }
    EXPECT_EQ(shown, prefix + pf::Format(ref, QStringLiteral("###0.00"))) << ref;
}

} // namespace

TEST(ConfirmationReference, LimitsOfNRunsAtTheNewLevels)
{
    const std::vector<Case> cases = read();
    ASSERT_EQ(cases.size(), 3u);
    int checked = 0;
    for (const Case& c : cases) {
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
            std::vector<QString> labels, values;
            for (size_t t = 0; t < combo.terms.size(); ++t) {
                labels.push_back(combo.terms[t].label);
                values.push_back(combo.terms[t].value);
                pmtest::Row(*levels, *marks, int(t) + 1, combo.terms[t].label, combo.terms[t].df, true);
            }
            pmtest::Terms(*picks, 1, labels, {values});
            recordtest::GrandMeanTermsNew(*picks, *levels, QStringLiteral("Total"));
            auto means = pmtest::Grid(2, 2, {{"工程平均", "信頼限界(±)"}});
            recordtest::ProcessMeanNew(*picks, *means);
            const mdlShinraiGen::Marks m{*levels, *marks, 1, double(c.n), nullptr};
            // The confirmation screen's limit row holds the process mean carried over.
            auto limits = pmtest::Grid(2, 3, {{"", "工程平均", "信頼限界"}, {"新水準", means->TextMatrix(1, 0)}});
            expectShown(limits->TextMatrix(1, 1), combo.fit);
            for (const auto& [N, h] : combo.limits) {
                SCOPED_TRACE(N);
                recordtest::ConfirmationLimits(*limits, QString::number(N), m);
                expectShown(limits->TextMatrix(1, 2), h, QStringLiteral("±"));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 18 * 5);
}
