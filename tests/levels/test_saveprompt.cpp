// The save prompt at the end of planning: its two questions, the OK caption that spells
// out the choice, and what OK does (save, then end or go on) - going on only after the
// plan was really written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "datasheet/frm5DBf.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "shell/basApi.h"
#include "shell/bascmdBack.h"
#include "conditions/frm2tHozon.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

void Click(pf::CommandButton& b)
{
    // Setting the value to true presses the button, and running it inside dispatch sends the press
    // through the application's own event handling.
    pf::App::dispatch([&] { b.setValue(true); });
}

class SavePromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlDeclare::OuterFactorDf = 0;
        GraphForm& g = ChooseGraph(1);
        FillAllFactors(g);
        // The level table is built after the graph has its factors, since its rows are made from
        // them.
        basSuj::BuildLevelGrid();
        frm2SujHyoki->Show();
        frm2SujHyoki->cmdKakutei.setValue(true);  // confirmed: the next button is armed
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // armed next button.
        ASSERT_TRUE(frm2SujHyoki->Command1.Enabled());
    }
    // The level-value screen's next button, as the user presses it.
    frm2tHozonForm& openPrompt()
    {
        Click(frm2SujHyoki->Command1);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(frm2tHozon.loaded());
        return frm2tHozon.object();
    }
    QString path(const QString& name) { return QDir(TempDir()).filePath(name); }
    // loaded() is asked first, so a data screen that was never opened is not touched by the
    // question.
    bool movedOn() { return frm5DBf.loaded() && frm5DBf->Visible(); }
};

} // namespace

TEST_F(SavePromptTest, TheNextButtonAsksFirstAndOpensThePromptEmpty)
{
    frm2tHozonForm& d = openPrompt();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, "ここまで進めてきた実験計画の内容を保存するかを選択してください");
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
    EXPECT_EQ(pf::DialogScript::records()[0].title, pf::App::title());
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.Caption(), "計画の保存");
    EXPECT_EQ(d.Frame1.Caption(), "ここまでの計画を");
    EXPECT_EQ(d.Frame2.Caption(), "次のステップは？");
    EXPECT_TRUE(d.Frame1.Font().bold);
    EXPECT_EQ(d.Command2.Caption(), "キャンセル");
    // Neither pair has a preset answer; an empty OK caption goes with that state.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(d.Option1[i].Value());
        EXPECT_FALSE(d.Option2[i].Value());
    }
    EXPECT_EQ(d.Command1.Caption(), "");
    EXPECT_FALSE(d.Label1.Visible());

    // Pressed again: the message again and the same dialog in front.
    Click(frm2SujHyoki->Command1);
    EXPECT_EQ(pf::DialogScript::records().size(), 2u);
    EXPECT_TRUE(d.Visible());
}

TEST_F(SavePromptTest, TheOkCaptionFollowsBothAnswers)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[0].setValue(true);  // "保存する" alone changes nothing
    EXPECT_EQ(d.Command1.Caption(), "");
    EXPECT_FALSE(d.Label1.Visible());
    // The caption needs both answers. From here one option changes at a time and the other answer
    // is kept, which takes the caption through all four combinations.
    d.Option2[1].setValue(true);
    EXPECT_EQ(d.Command1.Caption(), "計画を保存してデータインプット画面へ進みます");
    EXPECT_TRUE(d.Label1.Visible());
    EXPECT_EQ(d.Label1.Caption(), "宜しければ 下 のボタンを押してください");
    d.Option2[0].setValue(true);
    EXPECT_EQ(d.Command1.Caption(), "計画を保存して終了します");
    d.Option1[1].setValue(true);
    EXPECT_EQ(d.Command1.Caption(), "計画を保存せず終了します");
    d.Option2[1].setValue(true);
    EXPECT_EQ(d.Command1.Caption(), "計画を保存せずデータインプット画面へ進みます");
}

TEST_F(SavePromptTest, WithNothingAnsweredOkGoesOnWithoutSaving)
{
    // Starts from -1 so that the 0 expected below proves that going on has set it.
    bascmdBack::AnalysisOnly = -1;
    frm2tHozonForm& d = openPrompt();
    Click(d.Command1);
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_FALSE(frm2tHozon.loaded());
    EXPECT_TRUE(movedOn());
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    // The level-value screen stays open beneath, its confirm button re-armed.
    EXPECT_TRUE(frm2SujHyoki->Visible());
    // The pair of buttons is swapped back: the level values must be confirmed again before the
    // next button can open the prompt a second time.
    EXPECT_TRUE(frm2SujHyoki->cmdKakutei.Enabled());
    EXPECT_FALSE(frm2SujHyoki->Command1.Enabled());
}

TEST_F(SavePromptTest, NotSavingAndEndingEndsAtOnce)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[1].setValue(true);
    d.Option2[0].setValue(true);
    Click(d.Command1);
    // The end is only recorded as a request here, so the test can go on checking after it.
    EXPECT_TRUE(pf::App::endRequested());
    EXPECT_TRUE(pf::FileDialogScript::records().empty());
    EXPECT_EQ(pf::DialogScript::records().size(), 1u);  // only the level screen's message
}

TEST_F(SavePromptTest, ACancelledSaveNeitherEndsNorMovesOnThenASaveEnds)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[0].setValue(true);
    d.Option2[0].setValue(true);
    pf::FileDialogScript::cancel();
    // The cancel stops OK before the end is requested. The prompt stays loaded with both answers,
    // which is why the second press below needs nothing but a file name to save and end.
    Click(d.Command1);
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_TRUE(frm2tHozon.loaded());
    EXPECT_FALSE(movedOn());
    EXPECT_EQ(pf::DialogScript::records().size(), 1u);  // a cancel says nothing

    const QString file = path("plan-end.txt");
    pf::FileDialogScript::answer(file);
    Click(d.Command1);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を保存しました");
    EXPECT_TRUE(pf::App::endRequested());
}

TEST_F(SavePromptTest, AFailedWriteKeepsTheDialogOpen)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[0].setValue(true);
    d.Option2[1].setValue(true);
    // The folder does not exist, so the name is accepted by the dialog and the write fails
    // afterwards. Going on depends on the write, not on a name having been chosen.
    pf::FileDialogScript::answer(path("no-such-folder/plan.txt"));
    Click(d.Command1);
    EXPECT_EQ(pf::DialogScript::prompts().back(), "パスが見つかりません。");
    EXPECT_NE(d.PP, 1);
    EXPECT_TRUE(frm2tHozon.loaded());
    EXPECT_FALSE(movedOn());
}

TEST_F(SavePromptTest, SavingAndGoingOnWritesThePlanThenShowsTheDataScreen)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[0].setValue(true);
    d.Option2[1].setValue(true);
    const QString file = path("plan-next.txt");
    pf::FileDialogScript::answer(file);
    Click(d.Command1);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(d.PP, 1);
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を保存しました");
    EXPECT_FALSE(frm2tHozon.loaded());
    EXPECT_TRUE(movedOn());
    EXPECT_FALSE(pf::App::endRequested());

    // A second save of the same study overwrites the plan file without asking.
    frm5DBf->Hide();
    // Going on disabled the next button, so the level values are confirmed again. The data screen
    // was hidden just before, so that movedOn() at the end speaks for the second pass.
    frm2SujHyoki->cmdKakutei.setValue(true);
    frm2tHozonForm& again = openPrompt();
    EXPECT_FALSE(again.Option1[0].Value());  // a new opening starts empty
    again.Option1[0].setValue(true);
    again.Option2[1].setValue(true);
    Click(again.Command1);
    // The dialog records were not cleared, so one record for two saves means that the second
    // reused the file name of the first.
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を上書きしました");
    EXPECT_TRUE(movedOn());
}

TEST_F(SavePromptTest, CancelClosesTheDialogAndLeavesTheScreenAsItWas)
{
    frm2tHozonForm& d = openPrompt();
    d.Option1[0].setValue(true);
    Click(d.Command2);
    EXPECT_FALSE(frm2tHozon.loaded());
    // The opposite of what going on leaves: the values stay confirmed, and the next button can be
    // pressed again at once.
    EXPECT_TRUE(frm2SujHyoki->Command1.Enabled());
    EXPECT_FALSE(frm2SujHyoki->cmdKakutei.Enabled());
    EXPECT_FALSE(movedOn());
}

TEST_F(SavePromptTest, ADemonstrationGoesOnWithoutAsking)
{
    basApi::DemoCase = 1;
    Click(frm2SujHyoki->Command1);
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_FALSE(frm2tHozon.loaded());
    EXPECT_TRUE(movedOn());
    EXPECT_TRUE(frm5DBf->Timer1.Enabled());
    // The timer and the demonstration number outlive this test, so both are put back. The checks
    // above are EXPECTs, so a failure in one of them does not skip this.
    frm5DBf->Timer1.setEnabled(false);
    basApi::DemoCase = 0;
}

TEST_F(SavePromptTest, ThePlanMenuSavesUnderANewName)
{
    const QString file = path("plan-menu.txt");
    pf::FileDialogScript::answer(file);
    // The menu saves directly from the level values, without the two questions of the prompt.
    frm2SujHyoki->MenuKeiHozon.click();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を保存しました");
    EXPECT_EQ(pf::FileDialogScript::records()[0].filter, "テキスト(*.txt)|*.txt|すべて(*.*)|*.*");
    EXPECT_EQ(pf::FileDialogScript::records()[0].flags, 2);
}
