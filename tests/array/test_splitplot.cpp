// Split-plot patterns: the pattern button's cycle, the band of group labels and the
// confirmation of the array screen.
#include "arraytest.h"
#include "shell/bascmdBack.h"

using namespace arraytest;

namespace {

using Sizes = std::array<int, 5>;

Sizes SizesNow()
{
    Sizes s{};
    for (int k = 1; k <= 5; ++k) s[size_t(k - 1)] = basBnksDeclare::GroupSize[size_t(k)];
    return s;
}

class SplitPlotTest : public ArrayScreenTest {
protected:
    void SetUp() override
    {
        ArrayScreenTest::SetUp();
        basBnksDeclare::SwitchSplitPlotOn();
    }
    void Press() { frm3Ck->Command3_Click(); }
};

} // namespace

TEST_F(SplitPlotTest, SwitchingOnAndOffShowsAndHidesTheBandAndTheButton)
{
    frm3CkForm& f = *frm3Ck;
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_TRUE(f.LblBunkatu.Visible());
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_EQ(f.Command3.BackColor(), pf::RGB(250, 250, 200));
    EXPECT_EQ(f.LblBunkatu.BackColor(), f.BackColor());
    EXPECT_EQ(f.BuN, 0);
    basBnksDeclare::SwitchSplitPlotOff();
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_FALSE(f.LblBunkatu.Visible());
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(f.Command3.BackColor(), f.BackColor());
}

TEST_F(SplitPlotTest, EachPressSelectsTheNextPatternThenSwitchesOff)
{
    frm3CkForm& f = *frm3Ck;
    struct Step { Sizes sizes; QString caption; QString note; };
    const Step steps[] = {
        {{1, 2, 4, 8, 0}, QStringLiteral("分割パターン1"), QStringLiteral("上の分割は基本パターンです")},
        {{3, 4, 8, 0, 0}, QStringLiteral("分割パターン2"), QString()},
        {{3, 12, 0, 0, 0}, QStringLiteral("分割パターン3"), QString()},
        {{1, 2, 12, 0, 0}, QStringLiteral("分割パターン4"), QString()},
    };
    for (int i = 0; i < 4; ++i) {
        f.cmdKakutei_Click();
        Press();
        const Step& s = steps[i];
        EXPECT_EQ(f.BuN, i + 1);
        EXPECT_EQ(SizesNow(), s.sizes) << i;
        EXPECT_EQ(f.Command3.Caption(), s.caption);
        EXPECT_EQ(f.LblBunkatu.Caption(), s.note);
        EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
        EXPECT_TRUE(f.Frame2.Visible());
        EXPECT_TRUE(f.cmdKakutei.Enabled()) << "a press re-arms the confirm button";
        double left = 0;
        for (int k = 1; k <= 4; ++k) {
            pf::Label& l = f.LblBnks[k];
            EXPECT_EQ(l.Caption(), QString::number(k) + QStringLiteral("群"));
            EXPECT_EQ(l.Width(), s.sizes[size_t(k - 1)] * 600) << i << " " << k;
            EXPECT_EQ(l.Left(), left);
            EXPECT_EQ(l.BackColor(), pf::RGB(255, 255, 200));
            EXPECT_TRUE(l.Visible());
            EXPECT_TRUE(l.Font().bold);
            EXPECT_EQ(l.Font().size, 12);
            EXPECT_EQ(l.Height(), 375.0 * 3 / 4);
            left += l.Width();
        }
    }
    Press();
    EXPECT_EQ(f.BuN, 5);
    EXPECT_EQ(f.Command3.Caption(), QStringLiteral("分割パターン"));
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_FALSE(f.LblBunkatu.Visible());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_EQ(f.Command3.BackColor(), pf::RGB(250, 250, 200));
    EXPECT_EQ(SizesNow(), (Sizes{1, 2, 12, 0, 0}));
    Press();
    EXPECT_EQ(f.BuN, 1);
    EXPECT_EQ(SizesNow(), (Sizes{1, 2, 4, 8, 0}));
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
}

TEST_F(SplitPlotTest, BandSpansTheFifteenColumnsUnderRunEight)
{
    Press();
    frm3CkForm& f = *frm3Ck;
    EXPECT_EQ(f.Frame2.Top(), 4330);
    EXPECT_EQ(f.Frame2.Left(), 840);
    EXPECT_EQ(f.Frame2.Width(), 8400 + 615);
    EXPECT_EQ(f.Frame2.Height(), 375 - 50);
    EXPECT_EQ(f.LblBunkatu.Top(), 4330 + 325 + 189);
    EXPECT_EQ(f.LblBunkatu.Left(), 840 + (9015 - f.LblBunkatu.Width()) / 2);
    EXPECT_FALSE(f.LblBnks[0].Visible());
    // The note lies inside the frame that holds it.
    EXPECT_LE(f.LblBunkatu.Top() + f.LblBunkatu.Height(), f.Frame1.Height());
}

TEST_F(SplitPlotTest, ConfirmWithoutPatternAsksAndYesSendsTheUserToTheButton)
{
    frm3CkForm& f = *frm3Ck;
    pf::DialogScript::answer(pf::vbYes);
    f.cmdKakutei_Click();
    const auto& rec = pf::DialogScript::records();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].prompt, QStringLiteral("分割法を続けますか？"));
    EXPECT_EQ(rec[0].title, QStringLiteral("分割法の確認"));
    EXPECT_EQ(rec[0].style, pf::vbYesNo);
    EXPECT_EQ(rec[1].prompt, QStringLiteral("分割パターンのボタンを押して選択してください"));
    EXPECT_EQ(rec[1].style, pf::vbOKOnly);
    EXPECT_TRUE(rec[1].title.isEmpty() || rec[1].title == pf::App::title());
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    EXPECT_EQ(f.window()->focusWidget(), f.Command3.widget());
}

TEST_F(SplitPlotTest, ConfirmWithoutPatternAndNoSwitchesSplitPlotOffAndConfirms)
{
    frm3CkForm& f = *frm3Ck;
    bascmdBack::AnalysisOnly = -1;
    f.Text1[4].setText(QStringLiteral("AB"));
    pf::DialogScript::answer(pf::vbNo);
    f.cmdKakutei_Click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              (std::vector<QString>{QStringLiteral("分割法を続けますか？"), QStringLiteral("分割法を中止します")}));
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_FALSE(f.cmdKakutei.Enabled());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    // The confirmed array is captured for the way back.
    EXPECT_EQ(bascmdBack::ArrayLevels[15][14], QStringLiteral("1"));
}

TEST_F(SplitPlotTest, ConfirmWithAPatternOrAfterTheButtonSwitchedOffAsksNothing)
{
    frm3CkForm& f = *frm3Ck;
    Press();
    f.cmdKakutei_Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_TRUE(f.Command1.Enabled());
    for (int i = 0; i < 4; ++i) Press();  // off by the button
    f.cmdKakutei_Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, 0);
    EXPECT_TRUE(f.Command1.Enabled());
}

TEST_F(ArrayScreenTest, ConfirmWithSplitPlotOffNeverAsks)
{
    frm3Ck->cmdKakutei_Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_TRUE(frm3Ck->Command1.Enabled());
}

// Off by the button (pattern number 5), then switched on again on the conditions
// screen: no pattern is in force, so the confirmation asks.
TEST_F(SplitPlotTest, PatternNumberFiveWithSplitPlotOnCountsAsNoPattern)
{
    frm3CkForm& f = *frm3Ck;
    for (int i = 0; i < 5; ++i) Press();
    ASSERT_EQ(f.BuN, 5);
    basBnksDeclare::SwitchSplitPlotOn();
    pf::DialogScript::answer(pf::vbYes);
    f.cmdKakutei_Click();
    EXPECT_EQ(pf::DialogScript::prompts().front(), QStringLiteral("分割法を続けますか？"));
    EXPECT_FALSE(f.Command1.Enabled());
}

// The stored-only pattern 5 (3 + 28 columns) never yields a group past column 15.
TEST_F(SplitPlotTest, StoredPatternFiveEndsAtTheLastColumn)
{
    frm3CkForm& f = *frm3Ck;
    basBnksDeclare::RepaintSplitPattern(f);
    basBnksDeclare::SelectSplitPattern(5);
    basBnksDeclare::LayOutGroupLabels(f);
    EXPECT_EQ(SizesNow(), (Sizes{3, 12, 0, 0, 0}));
    EXPECT_EQ(f.LblBnks[2].Width(), 12 * 600);
    EXPECT_EQ(f.LblBnks[2].Left(), 3 * 600);
    EXPECT_EQ(f.LblBnks[3].Width(), 0);
    EXPECT_TRUE(f.LblBunkatu.Caption().isEmpty());
}

TEST_F(SplitPlotTest, UnknownPatternNumberKeepsTheSizes)
{
    Press();
    basBnksDeclare::SelectSplitPattern(9);
    EXPECT_EQ(SizesNow(), (Sizes{1, 2, 4, 8, 0}));
    EXPECT_TRUE(frm3Ck->LblBunkatu.Caption().isEmpty());
    EXPECT_EQ(frm3Ck->LblBnks[3].Caption(), QStringLiteral("3群"));
}

// The note goes with the band and comes back with it: switched off and on again, the
// basic pattern still laid out shows its note; the button's off step leaves no note.
TEST_F(SplitPlotTest, NoteGoesAndComesBackWithItsBand)
{
    frm3CkForm& f = *frm3Ck;
    Press();
    basBnksDeclare::SwitchSplitPlotOff();
    EXPECT_FALSE(f.LblBunkatu.Visible());
    EXPECT_EQ(f.LblBunkatu.Caption(), QString());
    basBnksDeclare::SwitchSplitPlotOn();
    EXPECT_TRUE(f.LblBunkatu.Visible());
    EXPECT_EQ(f.LblBunkatu.Caption(), QStringLiteral("上の分割は基本パターンです"));
    for (int i = 0; i < 4; ++i) Press();  // patterns 2, 3, 4, then off
    EXPECT_FALSE(f.LblBunkatu.Visible());
    EXPECT_EQ(f.LblBunkatu.Caption(), QString());
    basBnksDeclare::SwitchSplitPlotOn();  // pattern 4 still laid out: no note
    EXPECT_EQ(f.LblBunkatu.Caption(), QString());
}

// A multi-level factor (4 or 8 levels, or 3 or 7 with a level given twice) keeps its
// columns in one group of the pattern: a pattern that spreads them over two or more groups
// is refused at "確定" with the columns and groups named (an 8- or 7-level factor fits no
// pattern), the screen stays unconfirmed with the focus on
// the pattern button, and a pattern that holds the factor in one group confirms. The
// factor is found by its levels, relabelled or not.
TEST_F(SplitPlotTest, AMultiLevelFactorSpreadOverGroupsIsRefusedAtConfirm)
{
    const QString four = QStringLiteral("４水準の因子「A」の列（1、2、3）が 1群と2群 にまたがっています。"
                                        "分割法では、多水準の因子の列を一つの群に入れてください。");
    const QString eight =
        QStringLiteral("８水準の因子「A」は、どの分割パターンでも一つの群に入らないため、分割法では使えません。");
    const QString seven =
        QStringLiteral("７水準の因子「A」は、どの分割パターンでも一つの群に入らないため、分割法では使えません。");
    const QString three = QStringLiteral("３水準の因子「A」の列（1、2、3）が 1群と2群 にまたがっています。"
                                         "分割法では、多水準の因子の列を一つの群に入れてください。");
    const struct {
        const char* name;
        QString levels;  // laid into column 3 (columns 1 and 2 empty as a line's ends)
        int presses;     // the pattern
        QString refusal; // empty: confirmed
    } cases[] = {
        {"4 levels, pattern 1", kFourLevels, 1, four},
        {"4 levels, pattern 2 (1-3 one group)", kFourLevels, 2, {}},
        {"4 levels, pattern 3", kFourLevels, 3, {}},
        {"4 levels, pattern 4", kFourLevels, 4, four},
        {"4 levels relabelled, pattern 1", QStringLiteral("3333111144442222"), 1, four},
        {"8 levels, pattern 1", kEightLevels, 1, eight},
        {"8 levels, pattern 3", kEightLevels, 3, eight},
        // A level given twice: 7 levels on the 8-level factor's columns, 3 on the 4-level's.
        {"7 levels, pattern 1", QStringLiteral("1122334411556677"), 1, seven},
        {"7 levels, pattern 2", QStringLiteral("1122334411556677"), 2, seven},
        {"7 levels, pattern 3", QStringLiteral("1122334411556677"), 3, seven},
        {"7 levels, pattern 4", QStringLiteral("1122334411556677"), 4, seven},
        {"3 levels, pattern 1", QStringLiteral("1111222233331111"), 1, three},
        {"3 levels, pattern 2", QStringLiteral("1111222233331111"), 2, {}},
        {"3 levels, pattern 3", QStringLiteral("1111222233331111"), 3, {}},
        {"3 levels, pattern 4", QStringLiteral("1111222233331111"), 4, three},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetArrayState();
        basBnksDeclare::SwitchSplitPlotOn();
        frm3CkForm& f = *frm3Ck;
        SetColumn(0, QStringLiteral("................"));
        SetColumn(1, QStringLiteral("................"));
        SetColumn(2, c.levels);
        f.Text1[0].setText(QString());
        f.Text1[1].setText(QString());
        f.Text1[2].setText(QStringLiteral("A"));
        for (int i = 0; i < c.presses; ++i) Press();
        f.cmdKakutei_Click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(pf::DialogScript::records().empty());
            EXPECT_TRUE(f.Command1.Enabled());
            continue;
        }
        const auto& rec = pf::DialogScript::records();
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].prompt, c.refusal);
        EXPECT_EQ(rec[0].style, pf::vbOKOnly);
        EXPECT_TRUE(f.cmdKakutei.Enabled());
        EXPECT_FALSE(f.Command1.Enabled());
        EXPECT_EQ(f.window()->focusWidget(), f.Command3.widget());
        EXPECT_EQ(ColumnText(2), c.levels) << "the refusal changed the levels";
    }
}
