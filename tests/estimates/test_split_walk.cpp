// A split-plot study with the outer factor R walked through the screens as a user walks it:
// split pattern 1 on the array screen (groups of 1, 2, 4 and 8 columns), R at three levels,
// two data per run and level typed into the data sheet, the ANOVA screen's 誤差統合 (the
// candidates the construction proposes), 評価 and 寄与率, the level table, the higher level
// of each marked factor picked, "新水準選択完了", "工程平均", and on the confirmation screen
// the first level of R and N runs with "計算". Every row the table shows, every level of a
// marked factor, the process means and the limits are the reference's
// (tools/split_walk_reference.R wrote the fixture from the data alone): stage errors that
// stay apart where a stage differs from the within-run error and pool with the stages below
// it where it does not, each row tested against its own stage's error, each level's
// half-width from that error, and the process mean's from the errors of the stages its
// picks lie in.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "anova/frm6BS.h"
#include "array/basBnksDeclare.h"
#include "array/frm3Ck.h"
#include "common/evaluationwalk.h"
#include "common/filereadback.h"
#include "common/studysheet.h"
#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"

namespace {

struct Reference {
    QStringList symbols;
    std::vector<QStringList> data;
    QStringList rows;                       // "symbol df S V F mark contribution", in order
    std::map<QString, QStringList> levels;  // label -> mean half
    QStringList picks;
    QStringList means;                      // "mean half" at each level of R
    std::vector<std::pair<int, QString>> confirm;
};

Reference Read()
{
    Reference ref;
    bool data = false;
    for (const QStringList& t : testsupport::referenceLines(testsupport::fixture(QStringLiteral("anova/split_walk_reference.txt")))) {
        if (t[0] == "symbols") ref.symbols = t.mid(1);
        else if (t[0] == "data") data = true;
        else if (t[0] == "row") { data = false; ref.rows << t.mid(1).join(' '); }
        else if (t[0] == "level") ref.levels[t[1]] = t.mid(2);
        else if (t[0] == "picks") ref.picks = t.mid(1);
        else if (t[0] == "pmean") ref.means << t.mid(2).join(' ');
        else if (t[0] == "confirm") ref.confirm.emplace_back(t[1].toInt(), t[2]);
        else if (data) ref.data.push_back(t);
    }
    return ref;
}

} // namespace

TEST(SplitWalk, EveryNumberShownFromTheDataToTheConfirmationIsTheReferences)
{
    const Reference ref = Read();
    ASSERT_EQ(ref.symbols.size(), 15);
    constexpr int kOuter = 3, kSamples = 2;
    ASSERT_EQ(ref.data.size(), size_t(16 * kOuter));

    // The plan: two data per run, R at three levels; the array's symbols and split pattern 1.
    studysheet::Measured plan;
    plan.samples = kSamples;
    plan.outer = kOuter;
    plan.typeOuterLevels = true;
    frm5DBfForm& d = studysheet::MeasuredSheet(plan);
    for (int i = 0; i < 15; ++i) frm3Ck->Text1[i].setText(ref.symbols[i]);
    basBnksDeclare::SwitchSplitPlotOn();
    frm3Ck->BuN = 0;
    frm3Ck->Command3.Click();
    ASSERT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    ASSERT_EQ(frm3Ck->Command3.Caption(), QStringLiteral("分割パターン1"));
    // Each level of R takes its own columns of the sheet, the run's data first.
    const int perLevel = (d.Fgrid.Cols() - 1) / kOuter;
    ASSERT_GE(perLevel, kSamples);
    for (int j = 0; j < kOuter; ++j)
        for (int i = 0; i < 16; ++i)
            for (int s = 0; s < kSamples; ++s)
                d.Fgrid.setTextMatrix(i + 2, j * perLevel + s + 1, ref.data[size_t(j * 16 + i)][s]);
    d.setDataChangeCount(0);
    pf::DialogScript::clear();
    d.Command1_Click();
    ASSERT_TRUE(frm6BS.loaded() && frm6BS->Visible());

    // The three steps, the construction's proposed candidates standing; the rows the table
    // shows, in its order.
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(pf::clickAt(a.cmdGtougou));
    ASSERT_TRUE(pf::clickAt(a.cmdFhyouka));
    ASSERT_TRUE(pf::clickAt(a.cmdKiyo));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    const pf::FlexGridModel& g = a.flxGrid;
    QStringList shown;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 1).trimmed().isEmpty()) continue;
        QStringList cells;
        for (int c = 1; c <= 7; ++c) cells << testsupport::shownCell(g, r, c);
        shown << cells.join(' ');
        if (g.TextMatrix(r, 1) == QLatin1String("St")) break;
    }
    EXPECT_EQ(shown.join('\n').toStdString(), ref.rows.join('\n').toStdString());
    ASSERT_TRUE(pf::clickAt(a.cmdNext));

    // The level table: every level of a marked factor and of R, its mean and half-width.
    frm7KandSForm& k = *frm7KandS;
    ASSERT_TRUE(k.Visible());
    for (const auto& [label, want] : ref.levels) {
        SCOPED_TRACE(label.toStdString());
        const int r = evaluationwalk::LevelRow(k.flxGrid, label);
        ASSERT_GT(r, 0);
        EXPECT_EQ((testsupport::shownCell(k.flxGrid, r, 1) + ' ' + testsupport::shownCell(k.flxGrid, r, 3)).toStdString(),
                  want.join(' ').toStdString());
    }

    // The picks, the selection finished: the process mean at each level of R and its
    // half-width over the stages the picks lie in.
    EXPECT_EQ(evaluationwalk::PickNewLevels(k, ref.picks).join(' ').toStdString(), "") << "levels not in the table";
    QStringList means;
    for (int r = 1; r <= kOuter; ++r)
        means << testsupport::shownCell(k.flxGridKs, r, 0) + ' ' + testsupport::shownCell(k.flxGridKs, r, 1);
    EXPECT_EQ(means.join(" | ").toStdString(), ref.means.join(" | ").toStdString());

    // The confirmation of N runs at the first level of R.
    evaluationwalk::Press(k.Command1);
    frm8KkForm& f = *frm8Kk;
    ASSERT_TRUE(f.Visible());
    evaluationwalk::Press(f.cmdRsentaku);
    ASSERT_EQ(f.cmdRsentaku.Caption(), QStringLiteral("R1"));
    for (const auto& [N, limit] : ref.confirm) {
        SCOPED_TRACE(N);
        f.Text1.setText(QString::number(N));
        evaluationwalk::Press(f.Command1);
        EXPECT_EQ(testsupport::shownCell(f.flxGridShinRai, 1, 1).toStdString(), ref.means.value(0).section(' ', 0, 0).toStdString());
        EXPECT_EQ(testsupport::shownCell(f.flxGridShinRai, 1, 2).toStdString(), ("±" + limit).toStdString());
    }

    // The evaluation's file of the split-plot study: saved, read and saved again, the same
    // bytes.
    QTemporaryDir dir;
    pf::DialogScript::clear();
    const auto [first, again] = filereadback::SavedReadSaved(k, dir.filePath(QStringLiteral("split.txt")));
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(again, first);
    basBnksDeclare::SplitPlotFlag = 0;
    basBnksDeclare::GroupSize = {};
}
