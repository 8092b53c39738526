// The case-study guide: the fourteen messages of both cases, the screens and buttons that
// show them, and silence when no case is guided.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "guidance/basCase16.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "shell/basApi.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"
#include "classified/basKRBnRui.h"

namespace {

using Records = std::vector<pf::DialogRecord>;

const Records& records() { return pf::DialogScript::records(); }

// The texts of both cases, step by step, as the user reads them.
struct StepTexts {
    int step;
    const char* case1;
    const char* case2;
};
const StepTexts kSteps[] = {
    {1, "線点図１を選択して、(NEXT)ボタンを押してください。", "線点図１を選択して、(NEXT)ボタンを押してください。"},
    {2, "ファイルから　￥KS16-1_2溶接外観-線点図　を開いてください。",
     "ファイルから　￥KS16-2_2溶接強度_線点図　を開いてください。"},
    {3, "ファイルから　￥KS16-1_3溶接外観-因子と水準値詳細　を開いてください。",
     "ファイルから　￥KS16-2_3溶接強度_実験の水準　を開いてください。"},
    {4, "表示された直交表を確認、印刷します。:ここでは必要ありません。",
     "表示された直交表を確認、印刷します。:ここでは必要ありません。"},
    {5, "ファイルより ￥KS16-1_1溶接外観-サンプリング諸元  を開いてください。" "次のステップからは画面を右クリックしてください。",
     "ファイルより ￥KS16-2_1溶接強度-サンプリング諸元  を開いてください。" "次のステップからは画面を右クリックしてください。"},
    {6, "ファイルから　￥KS16-1_4溶接外観-データ　 を開いてください。", "ファイルから　￥KS16-2_4溶接強度-データ　を開いてください。"},
    {7, "因子記号　ＡＣ、ＲＤ　を誤差候補に追加（選択欄に〇印を追加）してから、ボタンを押して下さい。",
     "そのまま、最初のボタンを押してください。"},
    {8, "誤差候補は実験間誤差（ｅ１），（ｅ２）に統合されています。(評価)ボタンを押して下さい。",
     "誤差候補は実験間誤差（ｅ１）に統合されています。(評価)ボタンを押して下さい。"},
    {9, "実験間誤差（ｅ１）は誤差（ｅ２）で有意ではないので，それらが統合された（ｅ）で評価されています。(寄与率)ボタンを押して下さい。",
     "(寄与率)ボタンを押して下さい。"},
    {10, "この時点で有意の判定マーク*印がない場合でも解析者の判断で評価したい因子は＊印を付けます。(NEXT)ボタンを押して下さい。",
     "この時点で有意の判定マーク*印がない場合でも解析者の判断で評価したい因子は＊印を付けます。(NEXT)ボタンを押して下さい。"},
    {11, "(始めます)ボタンを押して、選択したいデータの所を直接クリックします。下の欄へ転写されます。",
     "(始めます)ボタンを押して、選択したいデータの所を直接クリックします。下の欄へ転写されます。"},
    {12, "選択データ、Ｒ１Ｃ１、Ｄ１、Ｇ１Ｈ２、次に(新水準選択完了)ボタンを押します。",
     "選択データ、Ａ２Ｈ２、Ａ２Ｃ１、Ｂ２、Ｆ１、Ｉ１、次に(新水準選択完了)ボタンを押します。"},
    {13, "(工程平均)ボタンを押します。下の欄右側に工程平均と信頼限界が表示されます。",
     "(工程平均)ボタンを押します。下の欄右側に工程平均と信頼限界が表示されます。"},
    {14, "(NEXT)ボタンを押します。ガイドを終わります。", "(NEXT)ボタンを押します。ガイドを終わります。"},
};

QString expected(int step, int guideCase)
{
    const StepTexts& s = kSteps[step - 1];
    return QString::fromUtf8(guideCase == 1 ? s.case1 : s.case2);
}

void (*const kStepCalls[])() = {basCase16::GuideStep1,  basCase16::GuideStep2,  basCase16::GuideStep3,
                                basCase16::GuideStep4,  basCase16::GuideStep5,  basCase16::GuideStep6,
                                basCase16::GuideStep7,  basCase16::GuideStep8,  basCase16::GuideStep9,
                                basCase16::GuideStep10, basCase16::GuideStep11, basCase16::GuideStep12,
                                basCase16::GuideStep13, basCase16::GuideStep14};

QString title(int guideCase)
{
    return guideCase == 1 ? QStringLiteral("Ｌ１６ケーススタディ１") : QStringLiteral("Ｌ１６ケーススタディ２");
}

// The one box shown since the last clear is the guide step of the case.
void expectGuide(int step, int guideCase)
{
    ASSERT_EQ(records().size(), 1u) << "step " << step;
    EXPECT_EQ(records()[0].prompt, expected(step, guideCase)) << "step " << step;
    EXPECT_EQ(records()[0].title, title(guideCase)) << "step " << step;
    EXPECT_EQ(records()[0].style, pf::vbInformation | pf::vbOKOnly) << "step " << step;
    pf::DialogScript::clear();
}

void expectNothing(const char* where)
{
    EXPECT_TRUE(records().empty()) << where << ": " << (records().empty() ? "" : records()[0].prompt.toStdString());
    pf::DialogScript::clear();
}

// A right click with the real mouse on a point of w that no child widget covers.
// False when the controls cover all of w.
bool rightClickOnFreePoint(QWidget* w)
{
    EXPECT_TRUE(w && w->isVisible());
    for (int y = w->height() - 3; y > 0; y -= 2)
        for (int x = 1; x < w->width(); x += 2)
            if (!w->childAt(QPoint(x, y))) {
                QTest::mouseClick(w, Qt::RightButton, {}, QPoint(x, y));
                return true;
            }
    return false;
}

// A left-button click with the real mouse on a control's widget.
void leftClick(pf::Control& c) { QTest::mouseClick(c.widget(), Qt::LeftButton, {}, QPoint(5, 5)); }
void rightClick(pf::Control& c) { QTest::mouseClick(c.widget(), Qt::RightButton, {}, QPoint(5, 5)); }

} // namespace

TEST(Guide, FourteenStepsOfBothCasesWithTheirCaseTitle)
{
    for (int guideCase : {1, 2}) {
        basCase16::GuideCase = int16_t(guideCase);
        for (int step = 1; step <= 14; ++step) {
            pf::DialogScript::clear();
            kStepCalls[step - 1]();
            expectGuide(step, guideCase);
            EXPECT_EQ(basCase16::StepText(step, guideCase), expected(step, guideCase));
        }
    }
}

TEST(Guide, NoStepSpeaksOutsideAGuidedCase)
{
    // 0 at start-up, 3 after the guide was switched off; other values alike.
    for (int off : {0, 3, -1, 4}) {
        basCase16::GuideCase = int16_t(off);
        for (int step = 1; step <= 14; ++step) kStepCalls[step - 1]();
        EXPECT_TRUE(records().empty()) << off;
    }
    // Also the array screen's step after a guided message was shown.
    basCase16::GuideCase = 1;
    basCase16::GuideStep4();
    basCase16::GuideCase = 3;
    pf::DialogScript::clear();
    basCase16::GuideStep4();
    EXPECT_TRUE(records().empty());
}

// The conditions screen's case menu sets the guide; step 5 carries the title of the case
// it speaks of, whatever step 1 said before; a demonstration does not change the guided case.
TEST(Guide, CaseMenuAndTheTitleOfStepFive)
{
    frm4RYNForm& f = *frm4RYN;
    f.Show();
    pf::DialogScript::clear();
    f.Kstudy1Item(1).click();
    expectGuide(5, 1);
    frm1SseLect->Show();
    frm1SseLect->userMouseDown(pf::vbRightButton, 0, 100, 100);
    expectGuide(1, 1);
    f.Kstudy2Item(1).click();
    EXPECT_EQ(basCase16::GuideCase, 2);
    expectGuide(5, 2);

    // Guide case 1, then the automatic run of case 2: step 5 speaks of case 1.
    f.Kstudy1Item(1).click();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbOK);
    f.Kstudy2Item(0).click();
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[0].prompt, QStringLiteral("ケーススタディ２ オートラン　を始めます"));
    EXPECT_EQ(records()[1].prompt, expected(5, 1));
    EXPECT_EQ(records()[1].title, title(1));
    EXPECT_EQ(basApi::DemoCase, 2);
    EXPECT_EQ(basCase16::GuideCase, 1);
    f.Timer1.setEnabled(false);
    basApi::DemoCase = 0;

    // "ケーススタディ解除(&E)": the guide is off; the automatic run's question alone.
    f.KstudyItem(3).click();
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbCancel);
    f.Kstudy1Item(0).click();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("ケーススタディ１ オートラン　を始めます")});
    f.Hide();
}

// Right clicks on the planning screens: the screen (and the listed frames) give their step
// while a case is guided; nothing when no case is, nor on graphs 2 to 6 or other controls.
TEST(Guide, RightClicksOnThePlanningScreens)
{
    frm1SseLect->Show();
    frm2Stz2L->Show();
    frm2SujHyoki->Show();
    frm3Ck->Show();
    frm5DBf->Show();
    frm6BS->Show();
    frm7KandS->Show();
    frm2Stz2L_2->Show();
    frm2Stz2L_3->Show();
    frm2Stz2L_4->Show();
    frm2Stz2L_5->Show();
    frm2Stz2L_6->Show();
    struct Target {
        const char* name;
        std::function<void()> rightClick;
        int step;  // 0: never a message
    };
    // A right click with the real mouse on a point of the screen's (or the frame's) own area.
    // (The array screen's main frame covers all of it: the screen's own press is given.)
    auto onScreen = [](pf::Form& f) {
        return [&f] {
            if (!rightClickOnFreePoint(f.client())) f.userMouseDown(pf::vbRightButton, 0, 60, 60);
        };
    };
    auto onControl = [](pf::Control& c) { return [&c] { EXPECT_TRUE(rightClickOnFreePoint(c.widget())); }; };
    const std::vector<Target> targets = {
        {"graph choice", onScreen(*frm1SseLect), 1},
        {"graph choice Frame1", onControl(frm1SseLect->Frame1), 1},
        {"graph 1", onScreen(*frm2Stz2L), 2},
        {"graph 1 Frame1", onControl(frm2Stz2L->Frame1), 2},
        {"graph 2", onScreen(*frm2Stz2L_2), 0},
        {"graph 3", onScreen(*frm2Stz2L_3), 0},
        {"graph 4", onScreen(*frm2Stz2L_4), 0},
        {"graph 5 Frame1", onControl(frm2Stz2L_5->Frame1), 0},
        {"graph 6", onScreen(*frm2Stz2L_6), 0},
        {"level values", onScreen(*frm2SujHyoki), 3},
        {"array", onScreen(*frm3Ck), 4},
        {"array Frame1", onControl(frm3Ck->Frame1), 4},
        {"data", onScreen(*frm5DBf), 6},
        {"ANOVA", onScreen(*frm6BS), 7},
        {"evaluation", onScreen(*frm7KandS), 11},
    };
    pf::DialogScript::clear();
    for (int guideCase : {0, 1, 2, 3}) {
        basCase16::GuideCase = int16_t(guideCase);
        for (const Target& t : targets) {
            SCOPED_TRACE(t.name);
            t.rightClick();
            if (t.step && (guideCase == 1 || guideCase == 2))
                expectGuide(t.step, guideCase);
            else
                expectNothing(t.name);
        }
    }
    // The left button shows nothing; a right click on a control of the screen neither.
    basCase16::GuideCase = 2;
    frm3Ck->userMouseDown(pf::vbLeftButton, 0, 60, 60);
    frm7KandS->userMouseDown(pf::vbLeftButton, 0, 60, 60);
    rightClick(frm3Ck->Command1);
    rightClick(frm7KandS->Check1);
    expectNothing("left button or other control");
}

// The evaluation screen's step buttons: the left button released on "始めます",
// "新水準選択完了", "旧水準選択完了" and "工程平均" (the real mouse).
TEST(Guide, ReleasesOnTheEvaluationButtons)
{
    frm7KandSForm& e = *frm7KandS;
    e.Show();
    for (pf::CommandButton* b : {&e.Command5, &e.Command3, &e.Command4, &e.Command2}) b->setEnabled(true);
    struct Button {
        pf::CommandButton& button;
        int step;
    };
    const Button buttons[] = {{e.Command5, 12}, {e.Command3, 13}, {e.Command4, 13}, {e.Command2, 14}};
    for (int guideCase : {0, 1, 2, 3}) {
        basCase16::GuideCase = int16_t(guideCase);
        for (const Button& b : buttons) {
            // Each button's own click still runs (and may disable it); a box it shows is
            // recorded after the guide's.
            b.button.setEnabled(true);
            pf::DialogScript::clear();
            leftClick(b.button);
            const bool guided = guideCase == 1 || guideCase == 2;
            if (!guided) {
                for (const pf::DialogRecord& r : records()) EXPECT_NE(r.title, title(1)) << r.prompt.toStdString();
                for (const pf::DialogRecord& r : records()) EXPECT_NE(r.title, title(2)) << r.prompt.toStdString();
                continue;
            }
            ASSERT_FALSE(records().empty()) << b.step;
            EXPECT_EQ(records()[0].prompt, expected(b.step, guideCase));
            EXPECT_EQ(records()[0].title, title(guideCase));
            EXPECT_EQ(records()[0].style, pf::vbInformation);
        }
    }
    // The right button on a step button shows no guide (it opens the button's help topic).
    basCase16::GuideCase = 1;
    pf::DialogScript::clear();
    rightClick(e.Command5);
    rightClick(e.Command2);
    for (const pf::DialogRecord& r : records()) EXPECT_NE(r.title, title(1)) << r.prompt.toStdString();
    pf::DialogScript::clear();
}

namespace {
// A measured study of two samples per run, factors on seven columns and an error column,
// its data sheet filled with data that carry effects of A and B; the ANOVA screen built.
frm6BSForm& builtAnova(bool withError = true)
{
    frm4RYNForm& c = *frm4RYN;
    c.Option3[0].setValue(true);
    c.Option2[1].setValue(true);
    c.Text4.setText(QStringLiteral("2"));
    mdlDeclare::DataKind = 1;
    mdlDeclare::OuterFactorDf = 0;
    mdlDeclare::RepetitionsVary = 0;
    mdlDeclare::DataPerRun = withError ? 2 : 1;
    basKRBnRui::ClassifiedMode = 0;
    bascmdBack::AnalysisOnly = 0;
    bascmdBack::PlanCalled = 0;
    const char* symbols[] = {"A", "B", "AB", "C", "e", "D", "", "F", "", "", "G", "", "", "", ""};
    for (int i = 0; i < 15; ++i)
        frm3Ck->Text1[i].setText(withError ? QString::fromUtf8(symbols[i]) : QString(QChar('A' + i)));
    frm5DBf.object().ResetRunState();
    frm5DBf->Show();
    frm5DBfForm& d = *frm5DBf;
    for (int r = 2; r <= 17; ++r)
        for (int col = 1; col < d.Fgrid.Cols(); ++col) {
            const int run = r - 1;
            const double a = (run <= 8 ? 3 : -3), b = ((run - 1) % 8 < 4 ? 2 : -2);
            d.Fgrid.setTextMatrix(r, col, QString::number(50 + a + b + ((run * 7 + col * 5) % 9) * 0.5));
        }
    d.setDataChangeCount(0);
    d.Command1_Click();
    return *frm6BS;
}

// The guide titles among the boxes shown since the last clear.
std::vector<QString> guidePrompts()
{
    std::vector<QString> p;
    for (const pf::DialogRecord& r : records())
        if (r.title == title(1) || r.title == title(2)) p.push_back(r.prompt);
    return p;
}
} // namespace

// The ANOVA screen's three step buttons end with their step's message while a case is
// guided; the evaluation that fails and restores the table shows no step 9.
TEST(Guide, TheAnovaStepButtons)
{
    for (int guideCase : {0, 3, 1, 2}) {
        testsupport::resetForTest();
        basCase16::GuideCase = int16_t(guideCase);
        frm6BSForm& a = builtAnova();
        ASSERT_TRUE(a.Visible());
        pf::DialogScript::clear();
        a.cmdGtougou.Click();
        a.cmdFhyouka.Click();
        ASSERT_TRUE(a.cmdKiyo.Enabled());
        a.cmdKiyo.Click();
        if (guideCase == 1 || guideCase == 2) {
            EXPECT_EQ(guidePrompts(), (std::vector<QString>{expected(8, guideCase), expected(9, guideCase),
                                                             expected(10, guideCase)}));
            EXPECT_EQ(records().size(), 3u);
        } else {
            EXPECT_TRUE(records().empty()) << guideCase;
        }
    }

    // No usable error: the evaluation reports it and goes back; no step 9.
    testsupport::resetForTest();
    basCase16::GuideCase = 2;
    frm6BSForm& a = builtAnova(false);
    for (int r = 2; r <= 16; ++r) a.flxGrid.setTextMatrix(r, 8, QString());
    a.cmdGtougou.Click();
    pf::DialogScript::clear();
    a.cmdFhyouka.Click();
    EXPECT_TRUE(guidePrompts().empty());
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("誤差が不適切な為に計算不可、前に戻ります")});
}
