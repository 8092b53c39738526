// The toggles of a graph screen: input start, input assist, the first click on the graph.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "fakegraph.h"

namespace {
// Drives the input-start, input-assist and first-click routines of basStz against a FakeGraph.
// Dialog answers are queued in DialogScript in the order the questions will come, the routine
// runs, and the recorded prompts are compared with the captions, colours and flags left on the
// fake. The modules keep state between calls, so SetUp resets them before each test.
class Toggles : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphModules(); }
    std::vector<QString> prompts() { return pf::DialogScript::prompts(); }
};
const pf::OleColor kYellow = pf::RGB(240, 240, 0);
} // namespace

TEST_F(Toggles, FirstClickOnTheGraphStartsInput)
{
    FakeGraph g(1);
    // Boxes start disabled, so the enabled check further down proves that the click itself opened
    // them.
    g.enabled.fill(false);
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbYes);
    basStz::StartInputOnFirstClick(g);
    EXPECT_EQ(prompts(), (std::vector<QString>{QStringLiteral("インプットを開始します"),
                                               QStringLiteral("先ずはメニューからワンポイントを軽く一読しましょう")}));
    EXPECT_EQ(pf::DialogScript::records()[1].title, QStringLiteral("入力が可能になりました"));
    EXPECT_EQ(pf::DialogScript::records()[1].style, pf::vbInformation | pf::vbYesNo);
    EXPECT_EQ(g.tipsShown, 1);
    EXPECT_TRUE(g.toggles.yondahe);
    for (int b = 0; b < 15; ++b) EXPECT_TRUE(g.Enabled(b)) << b;
    EXPECT_EQ(g.inputCaption, QStringLiteral("入力ＯＮ"));
    EXPECT_EQ(g.inputBack, kYellow);
    // Dropping the recorded dialogs lets the empty check below speak for the second click alone.
    pf::DialogScript::clear();
    basStz::StartInputOnFirstClick(g);  // a second click does nothing
    EXPECT_TRUE(prompts().empty());
    basStz::InputToggle(g);  // off again, without a message
    EXPECT_EQ(g.inputCaption, QStringLiteral("入力ＯＦＦ"));
    EXPECT_FALSE(g.Enabled(0));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Toggles, PressingInputStartFirstMeansNoStartMessageOnTheGraph)
{
    FakeGraph g(1);
    // Declining the tips brings up the reminder as a second dialog. Input has been started by
    // then, so the later click on the graph stays silent.
    pf::DialogScript::answer(pf::vbNo);
    basStz::InputToggle(g);
    // Graph 1 stops after the reminder.
    EXPECT_EQ(prompts(), (std::vector<QString>{QStringLiteral("先ずはメニューからワンポイントを軽く一読しましょう"),
                                               QStringLiteral("入力前にはお読みください")}));
    pf::DialogScript::clear();
    basStz::StartInputOnFirstClick(g);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Toggles, OtherGraphsAskAboutTheAssistWhenTheTipsAreDeclined)
{
    FakeGraph g(3);
    // One answer per dialog, in order: No to the tips, OK to the reminder, Yes to the assist, then
    // OK to each of the two hints on using it.
    pf::DialogScript::answer(pf::vbNo);
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbYes);
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbOK);
    basStz::InputToggle(g);
    const auto p = prompts();
    // Stops the test here if dialogs are missing, because p[2] to p[4] are indexed next.
    ASSERT_GE(p.size(), 5u);
    EXPECT_EQ(p[2], QStringLiteral("入力アシストを使いますか？入力エラーを防ぎます"));
    EXPECT_EQ(p[3], QStringLiteral("テンプレートの使用と併せてお使いください"));
    EXPECT_EQ(p[4], QStringLiteral("入力の時，入力枠の所でマウスを動かしてください候補の因子が現れます"));
    EXPECT_TRUE(g.assist);
    EXPECT_EQ(g.assistCaption, QStringLiteral("アシストＯＮ"));
}

TEST_F(Toggles, AssistPresses)
{
    FakeGraph g(1);
    basStz::AssistToggle(g);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("テンプレートの使用と併せてお使いください"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("線点図の入力で次の直行表が形成されます"));
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbExclamation);
    EXPECT_TRUE(g.assist);
    EXPECT_EQ(g.assistBack, kYellow);
    basStz::AssistToggle(g);
    EXPECT_FALSE(g.assist);
    EXPECT_EQ(g.assistCaption, QStringLiteral("アシストＯＦＦ"));
    EXPECT_EQ(g.assistBack, pf::vbButtonFace);
    basStz::AssistToggle(g);
    EXPECT_EQ(g.assistCaption, QStringLiteral("アシストＯＮ"));
    // The third press switches the assist on again without repeating the hint, so the count stays
    // at the one dialog of the first press.
    EXPECT_EQ(pf::DialogScript::records().size(), 1u);
    // The graph-1 confirmation switches the assist off and the button says so.
    basStz::ShowAssistOff(g);
    EXPECT_FALSE(g.assist);
    EXPECT_EQ(g.assistCaption, QStringLiteral("アシストＯＦＦ"));
    // Flag and caption went off together, so a single press is enough to switch the assist on
    // again.
    basStz::AssistToggle(g);
    EXPECT_TRUE(g.assist);
}
