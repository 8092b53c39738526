// Picks, finishing, the process mean, its half-width and the limits of a confirmation
// experiment against R (tools/picks_reference.R wrote the fixture): measured studies with
// and without the outer factor (at 2 and 3 levels), with a 3-level and a 7-level factor,
// and split-plot studies, built into their ANOVA table and level tables, the marked
// sources including every lower-order source of a marked interaction. Clicking the picked
// rows, "新水準選択完了" (or "旧水準選択完了" at the last outer level) and "工程平均" give
// the fitted value of lm at the picked levels, to the digits shown (within 0.01 where the
// terms are combined means of a multi-level factor), with the half-width of Taguchi's
// effective replication over the degrees of freedom of the starred sources; "計算" on the
// confirmation screen gives the limits of N runs.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <optional>

#include "common/recordnumbers.h"
#include "common/testsupport.h"
#include "estimates/levelfixture.h"
#include "picksupport.h"
#include "array/basBnksDeclare.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"

namespace {

struct PickCase {
    anovatest::AnovaCase study;
    QStringList marked, picks;
    bool oldSide = true;   // the old levels picked as well
    double tolerance = 0;  // 0: the shown text of the fitted value; else within this
    double ve1 = 0, df1 = 0, ve2 = 0, df2 = 0;
    std::vector<std::pair<double, double>> stages;  // split-plot: Ve(k), df(k) (the R block's last)
    std::map<int, double> expect;                   // outer level -> fitted value
    double half = 0;
    std::optional<double> designHalf;               // a 7-level factor with the design's 6
    std::optional<double> levelHalfR1;              // no picks: the level table's half-width of R1
    std::vector<std::pair<int, double>> confirm;    // confirmation runs and the limit
};

std::vector<PickCase> read()
{
    std::vector<PickCase> cases;
    QFile file(testsupport::fixture("processmean/picks_reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    PickCase cur;
    bool data = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList t = line.split(' ', Qt::SkipEmptyParts);
        if (t[0] == "case") {
            cur = PickCase();
            cur.study.name = t[1];
            cur.study.kind = 1;
            data = false;
        } else if (t[0] == "outer") {
            cur.study.outer = t[1].toInt();
        } else if (t[0] == "perrun") {
            cur.study.perRun = t[1].toInt();
        } else if (t[0] == "symbols") {
            for (int i = 0; i < 15; ++i) cur.study.symbols[size_t(i)] = t[i + 1] == QLatin1String("-") ? QString() : t[i + 1];
        } else if (t[0] == "levels") {
            QStringList lv;
            for (int i = 2; i < t.size(); ++i) lv << (t[i] == QLatin1String("-") ? QString() : t[i]);
            cur.study.levels[t[1].toInt() - 1] = lv;
        } else if (t[0] == "pattern") {
            for (int i = 1; i < t.size(); ++i) cur.study.pattern.push_back(t[i].toInt());
        } else if (t[0] == "marked") {
            cur.marked = t.mid(1);
        } else if (t[0] == "picks") {
            cur.picks = t.mid(1);
        } else if (t[0] == "sides") {
            cur.oldSide = t[1] != QLatin1String("new");
        } else if (t[0] == "tolerance") {
            cur.tolerance = t[1].toDouble();
        } else if (t[0] == "errors") {
            cur.ve1 = t[1].toDouble();
            cur.df1 = t[2].toDouble();
            cur.ve2 = t[3].toDouble();
            cur.df2 = t[4].toDouble();
        } else if (t[0] == "stages") {
            for (int i = 1; i + 1 < t.size(); i += 2) cur.stages.emplace_back(t[i].toDouble(), t[i + 1].toDouble());
        } else if (t[0] == "data") {
            data = true;
        } else if (t[0] == "expect") {
            data = false;
            cur.expect[t[1].toInt()] = t[2].toDouble();
        } else if (t[0] == "half") {
            cur.half = t[1].toDouble();
        } else if (t[0] == "designhalf") {
            cur.designHalf = t[1].toDouble();
        } else if (t[0] == "levelhalf") {
            cur.levelHalfR1 = t[2].toDouble();
        } else if (t[0] == "confirm") {
            cur.confirm.emplace_back(t[1].toInt(), t[2].toDouble());
        } else if (t[0] == "end") {
            cases.push_back(cur);
        } else if (data) {
            cur.study.data.push_back(t);
        }
    }
    return cases;
}

// A shown value against the reference: its text, or within `tolerance`; a value within 1e-9
// of a tie of the last shown digit may be shown either way.
void expectShown(const QString& shown, double ref, double tolerance = 0, const QString& prefix = QString())
{
    const double scaled = ref * 100 - std::floor(ref * 100);
    if (tolerance > 0 || std::fabs(scaled - 0.5) < 1e-7) {
        EXPECT_LE(std::fabs(pf::Val(shown.mid(prefix.size())) - ref), std::max(tolerance, 0.005) + 1e-9)
            << shown.toStdString() << " vs " << ref;
        return;
    }
    EXPECT_EQ(shown.toStdString(), (prefix + pf::Format(ref, QStringLiteral("###0.00"))).toStdString()) << ref;
}

// The final error terms of the case: the first and second, or the split-plot stages with
// the R block's after them.
void SetErrors(const PickCase& c)
{
    mdlDeclare::ErrorVariance1 = c.ve1;
    mdlDeclare::ErrorDf1 = c.df1;
    mdlDeclare::ErrorVariance2 = c.ve2;
    mdlDeclare::ErrorDf2 = c.df2;
    mdlDeclare::IsPercentData = 0;
    mdlDeclare::RepetitionsVary = 0;
    basBnksDeclare::SplitPlotFlag = c.study.pattern.empty() ? 0 : -1;
    basBnksDeclare::GroupSize.fill(0);
    for (size_t k = 0; k < c.study.pattern.size(); ++k) basBnksDeclare::GroupSize[k + 1] = int16_t(c.study.pattern[k]);
    for (size_t k = 0; k < c.stages.size(); ++k) {
        basBnksDeclare::SplitErrorVariance[k + 1] = c.stages[k].first;
        basBnksDeclare::SplitErrorDf[k + 1] = c.stages[k].second;
    }
}

} // namespace

TEST(PicksReference, ProcessMeansEqualThePredictionsOfLm)
{
    const std::vector<PickCase> cases = read();
    ASSERT_EQ(cases.size(), 13u);
    int checked = 0;
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.study.name.toStdString());
        const int L = c.study.outer;
        for (bool isNew : {true, false}) {
            if (!isNew && !c.oldSide) continue;
            SCOPED_TRACE(isNew ? "new levels" : "old levels");
            leveltest::LevelStudy st(c.study);
            SetErrors(c);
            pf::FlexGridModel& anova = st.anova();
            for (int r = 1; r < anova.Rows(); ++r) anova.setTextMatrix(r, 6, QString());
            for (const QString& m : c.marked) {
                const int r = st.row(m);
                ASSERT_GT(r, 0) << m.toStdString();
                anova.setTextMatrix(r, 6, QStringLiteral("*"));
            }
            st.build();
            pickstest::Screen s(1, L);
            pf::FlexGridModel& picks = isNew ? s.picksNew : s.picksOld;
            const int chosen = L;
            const QString caption = QStringLiteral("R") + QString::number(chosen);
            const mdlF7GtoGsGr::PickGrids grids{st.grid, picks, st.marks, anova};
            for (QString p : c.picks) {
                if (!isNew && p.startsWith('R')) p[1] = QChar('0' + chosen);
                int row = 0;
                for (int i = 1; i < st.grid.Rows(); ++i)
                    if (st.grid.cellText(i, 0) == p) row = i;
                ASSERT_GT(row, 0) << p.toStdString();
                const bool ok = isNew ? pickstest::Pick(row, grids, true, pickstest::NoClasses())
                                      : pickstest::Pick(row, grids, false, pickstest::NoClasses(), caption);
                ASSERT_TRUE(ok) << p.toStdString();
            }
            ASSERT_EQ(pickstest::takeMessages(), std::vector<QString>());
            // Every contained source is marked: no back data is asked for.
            pf::FlexGridModel back;
            int requests = 0;
            pf::FlexGridModel means;
            means.setRows(L + 1);
            means.setCols(2);
            if (isNew) {
                pickstest::FinishGrid(picks, true, st.grid, anova, back, [&](int) { ++requests; },
                                      pickstest::SettingsInputs(QStringLiteral("Total"), caption));
                recordtest::ProcessMeanNew(picks, means);
            } else {
                pickstest::FinishGrid(picks, false, st.grid, anova, back, [&](int) { ++requests; },
                                      pickstest::SettingsInputs(QStringLiteral("Total"), caption));
                recordtest::ProcessMeanOld(picks, means);
            }
            EXPECT_EQ(requests, 0);
            const mdlShinraiGen::Marks m{st.grid, st.marks, isNew ? 1 : 2, double(c.study.perRun), &anova};
            recordtest::FillConfidenceLimits(means, m, QStringLiteral("Total"));
            const QString terms = pickstest::Screen::labels(picks, L > 1 ? 2 : 1).join(' ');
            for (int o = 1; o <= (isNew ? L : 1); ++o) {
                const double want = c.expect.at(isNew ? o : chosen);
                SCOPED_TRACE(QStringLiteral("row %1: %2").arg(o).arg(terms).toStdString());
                expectShown(means.TextMatrix(o, 0), want, c.tolerance);
                expectShown(means.TextMatrix(o, 1), c.half);
                ++checked;
            }
            // A 7-level factor counts the 4 of the per-level rule, not the 6 of its design.
            if (c.designHalf) {
                EXPECT_NE(means.TextMatrix(1, 1).toStdString(), pf::Format(*c.designHalf, QStringLiteral("###0.00")).toStdString());
            }
            if (c.levelHalfR1) {
                // No picks with R: the estimate is R1's mean, its half-width that of the first
                // error over all N data (no R source is starred), while the level table gives
                // R1's mean the outer factor's error over N / L data, as R's fit does.
                int r1 = 0;
                for (int i = 1; i < st.grid.Rows(); ++i)
                    if (st.grid.cellText(i, 0) == QLatin1String("R1")) r1 = i;
                ASSERT_GT(r1, 0);
                EXPECT_EQ(means.TextMatrix(1, 0).toStdString(), st.grid.TextMatrix(r1, 1).toStdString());
                expectShown(st.grid.TextMatrix(r1, 3), *c.levelHalfR1);
                EXPECT_NE(means.TextMatrix(1, 1).toStdString(), st.grid.TextMatrix(r1, 3).toStdString());
            }
            if (!isNew) continue;
            // The confirmation of N runs at the new levels, after "工程平均" stored the sums.
            pf::FlexGridModel limits;
            limits.setRows(2);
            limits.setCols(3);
            limits.setTextMatrix(1, 1, means.TextMatrix(1, 0));
            for (const auto& [N, h] : c.confirm) {
                SCOPED_TRACE(N);
                recordtest::ConfirmationLimits(limits, QString::number(N), m);
                expectShown(limits.TextMatrix(1, 2), h, 0, QStringLiteral("±"));
            }
        }
    }
    EXPECT_EQ(checked, 34);  // every outer level of the new side, the chosen one of the old
}
