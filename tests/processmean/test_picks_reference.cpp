// Picks, finishing and the process mean against R's lm and predict
// (tools/picks_reference.R wrote the fixture): measured studies with and without the
// outer factor, built into their ANOVA table and level tables, the marked sources
// including every lower-order source of a marked interaction. Clicking the picked rows,
// "新水準選択完了" (or "旧水準選択完了" at the last outer level) and "工程平均" give the
// fitted value at the picked levels, to the digits shown.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "common/testsupport.h"
#include "estimates/levelfixture.h"
#include "picksupport.h"
#include "platform/runtime.h"
#include "processmean/mdlKTHKoGoChoSe.h"
#include "processmean/mdlKTHKoGoChoSe_K.h"
#include "processmean/mdlKoteiHei.h"

namespace {

struct PickCase {
    anovatest::AnovaCase study;
    QStringList marked, picks;
    std::map<int, double> expect;  // outer level -> fitted value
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
            for (int i = 0; i < 15; ++i) cur.study.symbols[size_t(i)] = t[i + 1];
        } else if (t[0] == "marked") {
            cur.marked = t.mid(1);
        } else if (t[0] == "picks") {
            cur.picks = t.mid(1);
        } else if (t[0] == "data") {
            data = true;
        } else if (t[0] == "expect") {
            data = false;
            cur.expect[t[1].toInt()] = t[2].toDouble();
        } else if (t[0] == "end") {
            cases.push_back(cur);
        } else if (data) {
            cur.study.data.push_back(t);
        }
    }
    return cases;
}

} // namespace

TEST(PicksReference, ProcessMeansEqualThePredictionsOfLm)
{
    const std::vector<PickCase> cases = read();
    ASSERT_EQ(cases.size(), 7u);
    int checked = 0;
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.study.name.toStdString());
        const int L = c.study.outer;
        for (bool isNew : {true, false}) {
            SCOPED_TRACE(isNew ? "new levels" : "old levels");
            leveltest::LevelStudy st(c.study);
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
            mdlDeclare::SelectedOuterLevel = int16_t(chosen);
            const QString caption = QStringLiteral("R") + QString::number(chosen);
            const mdlF7GtoGsGr::PickGrids grids{st.grid, picks, st.marks, anova};
            for (QString p : c.picks) {
                if (!isNew && p.startsWith('R')) p[1] = QChar('0' + chosen);
                int row = 0;
                for (int i = 1; i < st.grid.Rows(); ++i)
                    if (st.grid.cellText(i, 0) == p) row = i;
                ASSERT_GT(row, 0) << p.toStdString();
                const bool ok = isNew ? mdlDeclare::PickNewLevelFactor(row, grids)
                                      : mdlDeclare::PickOldLevelFactor(row, grids, caption);
                ASSERT_TRUE(ok) << p.toStdString();
            }
            ASSERT_EQ(pickstest::takeMessages(), std::vector<QString>());
            // Every contained source is marked: no back data is asked for.
            pf::FlexGridModel back;
            int requests = 0;
            const mdlKTHKoGoChoSe::Selection sel{
                picks, st.grid, back, anova, [&](int) { ++requests; }, QStringLiteral("Total"), caption};
            pf::FlexGridModel means;
            means.setRows(L + 1);
            means.setCols(2);
            if (isNew) {
                mdlKTHKoGoChoSe::FinishNewSelection(sel);
                mdlKoteiHei::ProcessMeanNew(picks, means);
            } else {
                mdlKTHKoGoChoSe_K::FinishOldSelection(sel);
                mdlKoteiHei::ProcessMeanOld(picks, means);
            }
            EXPECT_EQ(requests, 0);
            const QString terms = pickstest::Screen::labels(picks, L > 1 ? 2 : 1).join(' ');
            for (int o = 1; o <= (isNew ? L : 1); ++o) {
                const double want = c.expect.at(isNew ? o : chosen);
                EXPECT_EQ(means.TextMatrix(o, 0), pf::Format(want, QStringLiteral("###0.00")))
                    << "row " << o << ": " << terms.toStdString() << " vs " << want;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 19);  // every outer level of the new side, the chosen one of the old
}
