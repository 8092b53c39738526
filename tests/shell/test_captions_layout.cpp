// Step captions, the confirm/next pair, the colours and the screen layouts.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "conditions/frm4RYN.h"
#include "estimates/basBSto7.h"
#include "lineargraph/basDrag.h"
#include "shell/basF4Load.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/bascmdBack.h"
#include "anova/mdlColorAnova.h"
#include "estimates/mdlColorEstimate.h"
#include "shell/mdlFrmLocation.h"
#include "shellfixtures.h"
#include "array/basFrameAllArray.h"
#include "conditions/basHyoudaiConditions.h"

using shelltest::frmPairForm;

namespace {
constexpr pf::OleColor kPink = pf::RGB(255, 141, 241);
constexpr pf::OleColor kLavender = pf::RGB(230, 230, 255);
constexpr pf::OleColor kMagenta = pf::RGB(200, 0, 200);
} // namespace

TEST(StepCaptions, NameBlankSuffixForEveryIndex)
{
    frmPairForm f;
    f.Load();
    const struct { int index; QString suffix; QString caption; } cases[] = {
        {0, "", "計画 or 解析 "},  {1, "", "スペック検討 "}, {2, "", "線点図選択 "},
        {3, "4", "線点図 4"},      {4, "", "直交表 "},       {5, "", "スペックまとめ "},
        {6, "", "データインプット "}, {7, "", "分散分析 "}, {8, "", "工程平均 "},
        {9, "", "まとめ "},        {12, "x", " x"},
    };
    for (const auto& c : cases) {
        basHyoudai::SetStepCaption(f, c.index, c.suffix);
        EXPECT_EQ(f.Caption(), c.caption) << c.index;
    }
    EXPECT_TRUE(basHyoudai::StepNames[15].isEmpty());
}

TEST(StepCaptions, IndexOutsideTableIsSubscriptErrorAndKeepsCaption)
{
    frmPairForm f;
    f.Load();
    for (int bad : {-1, 16}) {
        try {
            basHyoudai::SetStepCaption(f, bad, QString());
            FAIL() << "no error for " << bad;
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
        }
        EXPECT_EQ(f.Caption(), QStringLiteral("見本 "));
    }
}

TEST(StepCaptions, ScreensCarryTheirStepNames)
{
    EXPECT_EQ(frm2Stz2L_4->Caption(), QStringLiteral("線点図 4"));
    EXPECT_EQ(frm2Stz2L->Caption(), QStringLiteral("線点図 1"));
    EXPECT_EQ(frm5DBf->Caption(), QStringLiteral("データインプット "));
    EXPECT_EQ(frm6BS->Caption(), QStringLiteral("分散分析 "));
    EXPECT_EQ(frm7KandS->Caption(), QStringLiteral("工程平均 "));
    EXPECT_EQ(frm8Kk->Caption(), QStringLiteral("まとめ "));
}

TEST(ButtonPair, ArmConfirmChangesNothingWhenPending)
{
    frmPairForm f;
    f.Load();
    f.cmdKakutei.setEnabled(true);
    f.cmdKakutei.setBackColor(pf::RGB(1, 2, 3));
    // Other code enabled the next button meanwhile: still nothing changes.
    f.Command1.setEnabled(true);
    f.Command1.setBackColor(pf::RGB(4, 5, 6));
    basF4Load::ArmConfirmButton(f);
    EXPECT_EQ(f.cmdKakutei.BackColor(), pf::RGB(1, 2, 3));
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_EQ(f.Command1.BackColor(), pf::RGB(4, 5, 6));
}

TEST(ButtonPair, ConfirmedAndPendingStates)
{
    frmPairForm f;
    f.Load();
    for (int round = 0; round < 2; ++round) {  // twice: the same values again
        basF4Load::ArmNextButton(f);
        EXPECT_FALSE(f.cmdKakutei.Enabled());
        EXPECT_EQ(f.cmdKakutei.BackColor(), f.BackColor());
        EXPECT_TRUE(f.Command1.Enabled());
        EXPECT_EQ(f.Command1.BackColor(), kPink);
    }
    basF4Load::ArmConfirmButton(f);
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_EQ(f.cmdKakutei.BackColor(), kPink);
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.Command1.BackColor(), f.BackColor());
}

TEST(StepButtons, LaidOverThePlaceholders)
{
    frmPairForm f;
    f.Load();
    f.cmdKakutei.setEnabled(false);  // its enabled state is left as it is
    basF4Load::SetupStepButtons(f, &f.Command3);
    const struct { const char* key; pf::CommandButton* c; double width; } laid[] = {
        {"cmdback", &f.cmdBack, 1400}, {"command3", &f.Command3, 1400},
        {"cmdKakutei", &f.cmdKakutei, 750}, {"command1", &f.Command1, 1400}};
    double previousRight = -1;
    for (const auto& l : laid) {
        const pf::ToolbarButton& b = f.Toolbar2.Buttons(QString::fromLatin1(l.key));
        EXPECT_EQ(b.WidthOut, l.width) << l.key;
        EXPECT_EQ(l.c->Left(), b.Left) << l.key;
        EXPECT_EQ(l.c->Top(), b.Top) << l.key;
        EXPECT_EQ(l.c->Width(), l.width) << l.key;
        EXPECT_EQ(l.c->Height(), b.Height) << l.key;
        EXPECT_GE(b.Left, previousRight) << l.key;  // side by side, in toolbar order
        previousRight = b.Left + b.WidthOut;
    }
    EXPECT_EQ(f.cmdBack.BackColor(), kLavender);
    EXPECT_EQ(f.Command3.ToolTipText(), QStringLiteral("このボタンを押す毎にパターンが変化します。"));
    EXPECT_EQ(f.cmdKakutei.BackColor(), kPink);
    EXPECT_FALSE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.Command1.BackColor(), f.BackColor());
}

TEST(StepButtons, PatternButtonOnlyForKindOne)
{
    frmPairForm f;
    f.Load();
    const double before = f.Command3.Width();
    basF4Load::SetupStepButtons(f);
    EXPECT_EQ(f.Command3.Width(), before);
    EXPECT_TRUE(f.Command3.ToolTipText().isEmpty());
    // The confirm placeholder's key is "cmdKakutei": a toolbar keyed in lower case lacks it.
    frmPairForm g;
    g.Load();
    g.Toolbar2.Buttons("cmdKakutei").Key = QStringLiteral("cmdkakutei");
    EXPECT_THROW(basF4Load::SetupStepButtons(g), pf::RuntimeError);
}

TEST(Layout, CenterStepFormOn1024x768)
{
    pf::setScreenSizeOverride(15360, 11520);
    mdlFrmLocation::CenterStepForm(*frm7KandS);
    EXPECT_EQ(frm7KandS->Top(), 2635);
    EXPECT_EQ(frm7KandS->Left(), 2680);
    EXPECT_EQ(frm7KandS->Height(), 6250);
    EXPECT_EQ(frm7KandS->Width(), 10000);
    pf::setScreenSizeOverride(0, 0);
}

TEST(Layout, ResultFormFrame)
{
    pf::setScreenSizeOverride(15360, 11520);
    frmPairForm f;
    f.Load();
    f.Toolbar2.setHeight(420);
    f.StatusBar1.setHeight(300);
    f.LabelJmei.setWidth(3000);
    basFrameAll::LayoutResultForm(f, f.Frame1, f.LabelJmei, f.Toolbar2, 150, 200.0f);
    EXPECT_EQ(f.Height(), 6250);
    EXPECT_EQ(f.Top(), 2635);
    // The offsets would start the frame at 0 + 420 - 200 - 80 = 140, under the toolbar:
    // it starts below the toolbar instead and keeps its bottom.
    EXPECT_EQ(f.Frame1.Top(), 420);
    EXPECT_EQ(f.Frame1.Top() + f.Frame1.Height(), 140 + (6250 - 805 - 220 - 300 + 80));
    EXPECT_EQ(f.Frame1.Width(), 9800);
    EXPECT_EQ(f.Frame1.Left(), 50);
    EXPECT_EQ(f.LabelJmei.Top(), 150);
    EXPECT_EQ(f.LabelJmei.Left(), (9800 - 3000) / 2);
    pf::setScreenSizeOverride(0, 0);
}

TEST(Layout, ArrayFormAndItsOverflow)
{
    frm3CkForm& f = *frm3Ck;
    f.StatusBar1.setHeight(300);
    basFrameAll::LayoutArrayForm(f, 0);
    EXPECT_EQ(f.Frame1.Height(), 6250 - 640 - 590 - 300 + 80);
    EXPECT_EQ(f.Frame1.Width(), 10000);
    EXPECT_EQ(f.Frame1.Top(), 340);
    basFrameAll::LayoutArrayForm(f, 3);
    EXPECT_EQ(f.Frame1.Width(), 9400);
    try {
        basFrameAll::LayoutArrayForm(f, 200);  // 40000 does not fit 16 bits
        FAIL();
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(Layout, ConditionsScreenGrowsOnlyOnTallScreens)
{
    for (double screenH : {8000.0, 12000.0, 20000.0}) {
        pf::setScreenSizeOverride(15360, screenH);
        frm4RYNForm& f = *frm4RYN;
        f.Option3[0].setValue(true);
        basHyoudai::LayoutConditionsScreen(f);
        // The frames stacked 75 twips apart under Frame6.
        EXPECT_EQ(f.Frame2.Top(), f.Frame6.Top() + f.Frame6.Height() + 75);
        EXPECT_EQ(f.Frame8.Top(), f.Frame3.Top() + f.Frame3.Height() + 75);
        EXPECT_EQ(f.Frame6.Left(), 90);
        EXPECT_EQ(f.Frame3.Width(), 9705);
        EXPECT_EQ(f.Option2[1].Left(), 570);
        EXPECT_EQ(f.Option5[0].Left(), 3780);
        EXPECT_EQ(f.TxtBurTi.Top(), 450);
        EXPECT_EQ(f.Label2.Left(), f.Text1.Left() - 645);
        EXPECT_EQ(f.Toolbar2.Top(), f.Frame8.Top() + f.Frame8.Height() + 50);
        EXPECT_EQ(f.Toolbar2.Left(), f.RichTextBox1.Width() - f.Toolbar2.Width() + 80);
        EXPECT_TRUE(f.Text4.Visible());
        const double grown = f.Height() - 6250;
        EXPECT_EQ(std::fmod(grown, 500.0), 0.0);
        EXPECT_EQ(f.Frame5.Height(), f.Height() - (f.StatusBar1.Height() + 1100));
        EXPECT_EQ(f.Top(), screenH / 2 - f.Height() / 2);
        if (screenH == 8000.0) {
            EXPECT_EQ(f.Height(), 6250);
        } else {
            EXPECT_GT(f.Height(), 6250);
            // It stopped at the first state that fails the test, and not before.
            EXPECT_TRUE(f.RichTextBox1.Height() > 5000 || f.Height() >= screenH - 2000);
            EXPECT_TRUE(f.RichTextBox1.Height() - 500 <= 5000 && f.Height() - 500 < screenH - 2000);
        }
    }
    pf::setScreenSizeOverride(0, 0);
}

TEST(ToolbarDrag, OnlyALeftButtonDragMoves)
{
    frm2Stz2L.unload();
    GraphForm& f = *frm2Stz2L;
    basDrag::EndToolbarDrag();
    basDrag::BeginToolbarDrag(f, 2, 10, 10);  // right button: nothing
    EXPECT_FALSE(basDrag::Dragging);
    const double left = f.Toolbar1.Left(), top = f.Toolbar1.Top();
    basDrag::DragToolbar(f, 1, 500, 500);  // no drag started: nothing
    EXPECT_EQ(f.Toolbar1.Left(), left);
    basDrag::BeginToolbarDrag(f, 1, 100, 50);
    EXPECT_TRUE(basDrag::Dragging);
    basDrag::DragToolbar(f, 2, 400, 400);  // not the left button: nothing
    EXPECT_EQ(f.Toolbar1.Top(), top);
    basDrag::DragToolbar(f, 1, 400, 250);
    EXPECT_EQ(f.Toolbar1.Left(), left + 300);
    EXPECT_EQ(f.Toolbar1.Top(), top + 200);
    basDrag::EndToolbarDrag();
    EXPECT_FALSE(basDrag::Dragging);
    basDrag::DragToolbar(f, 1, 900, 900);
    EXPECT_EQ(f.Toolbar1.Left(), left + 300);
}

TEST(Colours, ResultScreenHighlights)
{
    // Back buttons at load.
    EXPECT_EQ(frm5DBf->cmdBack.BackColor(), kLavender);
    EXPECT_EQ(frm6BS->cmdBack.BackColor(), kLavender);
    EXPECT_EQ(frm8Kk->cmdBack.BackColor(), kLavender);
    EXPECT_EQ(frm8Kk->Label7[3].ForeColor(), kMagenta);
    EXPECT_EQ(frm8Kk->Label7[6].ForeColor(), kMagenta);
    EXPECT_EQ(frm8Kk->cmdRsentaku.BackColor(), kLavender);
    frm7KandSForm& e = *frm7KandS;
    EXPECT_EQ(e.cmdBack.BackColor(), kLavender);
    // Disabled controls blend into the screen; a disabled hint label's text vanishes.
    e.Command5.setEnabled(false);
    e.Command2.setEnabled(true);
    e.Label2.setEnabled(false);
    mdlColor::HighlightEstimateScreen();
    EXPECT_EQ(e.Command5.BackColor(), e.BackColor());
    EXPECT_EQ(e.Label2.ForeColor(), e.BackColor());
    EXPECT_EQ(e.Command2.BackColor(), kLavender);
    e.Label2.setEnabled(true);
    mdlColor::HighlightEstimateScreen();
    EXPECT_EQ(e.Label2.ForeColor(), kMagenta);
    // A disabled next button keeps its colour but gets 11 pt bold.
    e.Command1.setEnabled(false);
    e.Command1.setBackColor(pf::RGB(7, 7, 7));
    e.Command1.setFontSize(9);
    e.HighlightEstimateNext();
    EXPECT_EQ(e.Command1.BackColor(), pf::RGB(7, 7, 7));
    EXPECT_EQ(e.Command1.Font().size, 11);
    EXPECT_TRUE(e.Command1.Font().bold);
}

TEST(Colours, AnovaNextButtonByItsState)
{
    frm6BSForm& a = *frm6BS;
    EXPECT_FALSE(a.cmdNext.Enabled());
    const pf::OleColor before = a.cmdNext.BackColor();
    a.HighlightAnovaNext();
    EXPECT_EQ(a.cmdNext.BackColor(), before);
    mdlColor::HighlightAnovaScreen();
    EXPECT_EQ(a.cmdNext.BackColor(), a.BackColor());
    a.cmdNext.setEnabled(true);
    mdlColor::HighlightAnovaScreen();
    EXPECT_EQ(a.cmdNext.BackColor(), kLavender);
}
