// Classified process means against R (tools/classified_estimates_reference.R): the class
// studies' tables built and marked, the levels picked by label, the selection finished and
// "工程平均" pressed; the picks' weighted sum equals lm's prediction within the rounding of
// the terms, and the process means shown equal R's omega or product of the tapply means.
#include <gtest/gtest.h>

#include "classified/basKRBnRui.h"
#include "classified/basKRKoteiHei.h"
#include "classified/classtables.h"
#include "common/recordnumbers.h"
#include "estimates/mdl6to7toBack.h"
#include "platform/msgbox.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/picksupport.h"

using namespace classtest;

namespace {

struct Expect {
    int outer = 0, cls = 0;
    double linear = 0, tol = 0;
    QString shown;
};

struct PickSet {
    bool isNew = true;
    int chosen = 0;
    QStringList picks, marked;
    std::vector<Expect> expects;
};

struct RefCase {
    QString name;
    std::vector<PickSet> sets;
};

std::vector<RefCase> ReadReference()
{
    std::vector<RefCase> cases;
    RefCase cur;
    PickSet set;
    for (const QStringList& t : ReferenceLines(QStringLiteral(TEST_FIXTURES_DIR "/classified/classified_estimates_reference.txt"))) {
        if (t[0] == "case") cur = RefCase{t[1], {}};
        else if (t[0] == "pickset") set = PickSet{t[1] == "new", t[2].toInt(), t.mid(3), {}, {}};
        else if (t[0] == "marked") set.marked = t.mid(1);
        else if (t[0] == "expect")
            set.expects.push_back({t[1].toInt(), t[2].toInt(), t[3].toDouble(), t[4].toDouble(), t[5] == "empty" ? QString() : t[5]});
        else if (t[0] == "endset") cur.sets.push_back(set);
        else if (t[0] == "end") cases.push_back(cur);
    }
    return cases;
}

// A picks grid and a process-mean grid as the evaluation screen lays them out.
void LayOutPicks(pf::FlexGridModel& picks, pf::FlexGridModel& means, int rows, int outer)
{
    picks.setRows(rows);
    picks.setCols(50);
    means.setRows(rows);
    means.setCols(2);
    if (outer > 1) {
        picks.setTextMatrix(0, 1, QStringLiteral("Ｒ"));
        picks.setTextMatrix(0, 2, QStringLiteral("組"));
    } else {
        picks.setTextMatrix(0, 1, QStringLiteral("組"));
    }
}

} // namespace

TEST(ClassEstimatesReference, ProcessMeansEqualR)
{
    const std::vector<RefCase> refs = ReadReference();
    ASSERT_EQ(refs.size(), 10u);
    std::map<QString, ClassCase> studies;
    for (const ClassCase& c : readClassCases(QStringLiteral(TEST_FIXTURES_DIR "/classified/classified_reference.txt")))
        studies[c.name] = c;
    int checked = 0;
    for (const RefCase& ref : refs) {
        ASSERT_TRUE(studies.count(ref.name)) << ref.name.toStdString();
        const ClassCase& study = studies[ref.name];
        for (const PickSet& set : ref.sets) {
            SCOPED_TRACE(ref.name.toStdString() + (set.isNew ? " new " : " old ") + set.picks.join(' ').toStdString());
            TableStudy s(study);
            ASSERT_TRUE(s.built);
            s.errors(1, 10, 1, 10);
            for (const QString& m : set.marked) s.mark({m.toUtf8().constData()});
            s.build();
            const auto ctx = s.context();
            const int C = study.classes, T = study.kind == Kind::Share && study.ordered ? 1 : 0, nR = study.outer;
            pf::FlexGridModel picks, means, back;
            LayOutPicks(picks, means, (C - T) * (set.isNew ? nR : 1) + nR + 1, nR);
            back.setRows(400);
            back.setCols(3 + 4 * C);
            const QString caption = set.chosen > 0 ? QStringLiteral("R%1").arg(set.chosen) : QStringLiteral("Ｒ選択");
            const mdlF7GtoGsGr::PickGrids g{s.grid, picks, s.marks, s.table};
            pf::DialogScript::clear();
            for (const QString& p : set.picks) {
                const int row = basGandS2::LastRowLabelled(s.grid, p);
                ASSERT_GT(row, 0) << p.toStdString();
                EXPECT_TRUE(set.isNew ? pickstest::Pick(row, g, true, pickstest::ClassifiedClasses()) : pickstest::Pick(row, g, false, pickstest::ClassifiedClasses(), caption));
            }
            EXPECT_TRUE(pf::DialogScript::prompts().empty());
            const auto ask = [&](int row) { mdl6to7toBack::BuildBackData(ctx->a, back, row); };
            if (set.isNew) {
                pickstest::FinishGrid(picks, true, s.grid, s.table, back, ask,
                                      pickstest::ClassifiedInputs(QStringLiteral("Total"), caption));
                recordtest::ProcessMeanNew(picks, means);
            } else {
                pickstest::FinishGrid(picks, false, s.grid, s.table, back, ask,
                                      pickstest::ClassifiedInputs(QStringLiteral("Total"), caption));
                recordtest::ProcessMeanOld(picks, means);
            }
            const int first = nR > 1 ? 3 : 2;
            for (const Expect& x : set.expects) {
                const int row = set.isNew ? x.cls + (C - T) * (x.outer - 1) : x.cls;
                const std::optional<double> linear = recordtest::Linear(picks, first, row);
                ASSERT_TRUE(linear.has_value()) << row;
                EXPECT_NEAR(*linear, x.linear, x.tol) << "row " << row;
                EXPECT_EQ(means.TextMatrix(row, 0), x.shown) << "row " << row;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 173);
}
