// The evaluation screen's process means and half-widths computed from its record: for
// each selection of a table, on both sides, the record's numbers are the texts the screen
// shows.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "processmean/EvaluationRecord.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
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
