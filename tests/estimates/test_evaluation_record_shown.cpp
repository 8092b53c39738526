// The evaluation screen's process means and half-widths computed from its record: for
// each selection of a table, on both sides, the record's numbers are the texts the screen
// shows.
#include <gtest/gtest.h>

#include "common/numberedcells.h"
#include "common/testsupport.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/EvaluationRecord.h"
#include "shell/mdlDeclare.h"

namespace {

// Measured data with R at 2 levels, A, B, AB and R marked, the comparison offered.
frm7KandSForm& Evaluation()
{
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "B", "AB", "R"});
    mdlDeclare::CompareOldLevels = -1;
    a.cmdNext.Click();
    pf::DialogScript::clear();
    return *frm7KandS;
}

void Pick(frm7KandSForm& f, const QStringList& labels)
{
    for (const QString& label : labels) {
        const int row = evaltest::RowLabelled(f.flxGrid, label);
        ASSERT_GT(row, 0) << label.toStdString();
        f.flxGrid.setRow(row);
        f.flxGrid.setCol(0);
        f.flxGrid.Click();
    }
}

// Every process mean the side's grid shows, and its half-width, against the record's.
void ExpectRecordsNumbers(const frm7KandSForm& f, bool old)
{
    const evaluationrecord::StudyRecord study = f.StudyShown();
    const evaluationrecord::Side side = f.SideShown(old);
    int shown = 0;
    for (int r = 1; r < side.means.rows; ++r) {
        const QString mean = side.means.at(r, 0);
        if (mean.isEmpty()) continue;
        ++shown;
        EXPECT_EQ(evaluationrecord::Shown(evaluationrecord::ProcessMean(study, side.picks, r)), mean) << r;
        EXPECT_EQ(evaluationrecord::Shown(evaluationrecord::HalfWidth(study, evaluationrecord::Stars(f.Current(), old), pf::Val(mean))),
                  side.means.at(r, 1))
            << r;
    }
    // One mean per outer level on the new side, the chosen level's on the old.
    EXPECT_EQ(shown, old ? 1 : 2);
}

} // namespace

TEST(EvaluationRecordShown, ProcessMeansAndHalfWidthsOfBothSides)
{
    struct Case {
        QStringList newPicks, oldPicks;
    };
    // With AB marked the levels are picked from its table; the old side's picks are of the
    // level "Ｒ選択" chose.
    const Case cases[] = {
        {{}, {"A1B1"}},
        {{"A1B2"}, {}},
        {{"A2B1"}, {"A2B2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.newPicks.join(' ') + " / " + c.oldPicks.join(' ')).toStdString());
        testsupport::resetForTest();
        frm7KandSForm& f = Evaluation();
        f.Command5.Click();
        Pick(f, c.newPicks);
        f.Command3.Click();
        f.Command2.Click();
        EXPECT_EQ(evaluationrecord::PlainPicks(f.SideShown(false).picks), c.newPicks);
        ExpectRecordsNumbers(f, false);
        f.Check1.setValue(1);
        f.cmdRsentaku.Click();
        Pick(f, c.oldPicks);
        f.Command4.Click();
        f.Command2.Click();
        EXPECT_EQ(evaluationrecord::PlainPicks(f.SideShown(true).picks), c.oldPicks);
        ExpectRecordsNumbers(f, true);
        ExpectRecordsNumbers(f, false);
    }
}

// The record holds the numbers its cells show: each pick's and term's value as its cell
// shows it (a term's label its multiplier), each process mean unrounded as computed and its
// half-width as the mean shown gives it; the screen's grids give the same numbers back.
TEST(EvaluationRecordShown, TheRecordHoldsTheNumbersItsCellsShow)
{
    frm7KandSForm& f = Evaluation();
    f.Command5.Click();
    Pick(f, {"A1B2"});
    f.Command3.Click();
    f.Command2.Click();
    const evaluationrecord::StudyRecord study = f.StudyShown();
    const evaluationrecord::Side side = f.SideShown(false);
    const evaluationrecord::Cells& picks = side.picks;
    int terms = 0;
    for (int c = picks.fixedCols; c < picks.cols && !picks.at(0, c).isEmpty(); ++c) {
        const QString label = picks.at(0, c);
        const int star = int(label.indexOf(QLatin1Char('*')));
        SCOPED_TRACE(label.toStdString());
        if (star > 0) {
            ++terms;
            EXPECT_EQ(picks.value(0, c), recordtest::NumberOfText(label.left(star)));
        } else {
            EXPECT_FALSE(picks.value(0, c));
        }
        for (int r = 1; r < picks.rows; ++r) {
            const QString cell = picks.at(r, c);
            if (cell.isEmpty()) continue;
            const std::optional<double> v = picks.value(r, c);
            ASSERT_TRUE(v) << r;
            EXPECT_DOUBLE_EQ(*v, *recordtest::NumberOfText(star > 0 ? cell.mid(cell.indexOf(QLatin1Char('*')) + 1) : cell))
                << r;
        }
    }
    EXPECT_GT(terms, 0);
    const QStringList stars = evaluationrecord::Stars(f.Current(), false);
    for (int r = 1; r <= study.outerLevels; ++r) {
        SCOPED_TRACE(r);
        const std::optional<double> mean = evaluationrecord::ProcessMean(study, picks, r);
        ASSERT_TRUE(mean);
        EXPECT_EQ(side.means.value(r, 0), mean);
        EXPECT_EQ(evaluationrecord::Shown(side.means.value(r, 0)), side.means.at(r, 0));
        EXPECT_EQ(side.means.value(r, 1),
                  evaluationrecord::HalfWidth(study, stars, *recordtest::NumberOfText(side.means.at(r, 0))));
    }
    // Drawn into the screen's grids and taken back: the same numbers.
    f.TakeBuiltGrids();
    EXPECT_EQ(f.SideShown(false).picks.number, picks.number);
    EXPECT_EQ(f.SideShown(false).means.number, side.means.number);
}

// No writer of the record hands it a finished text: every cell that stands for a number,
// built from the data (level tables, effective df, picks, terms, process means and their
// "±" on both sides), is written by its rule from its number.
TEST(EvaluationRecordShown, EveryNumberedCellIsWrittenByItsRule)
{
    frm7KandSForm& f = Evaluation();
    f.Command5.Click();
    Pick(f, {"A2B1"});
    f.Command3.Click();
    f.Command2.Click();
    f.Check1.setValue(1);
    f.cmdRsentaku.Click();
    Pick(f, {"A2B2"});
    f.Command4.Click();
    f.Command2.Click();
    const evaluationrecord::EvaluationRecord& r = f.Current();
    ASSERT_TRUE(r.newSide.means.value(1, 0));
    ASSERT_TRUE(r.oldSide.means.value(1, 1));
    EXPECT_EQ(recordtest::UnruledCells(r), QStringList());
    EXPECT_EQ(r.newSide.means.ruleAt(1, 0), evaluationrecord::kHundredths);
    EXPECT_EQ(r.marks.ruleAt(1, 0), evaluationrecord::kSingle);
}
