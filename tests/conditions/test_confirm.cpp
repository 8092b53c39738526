// The conditions screen's confirm: the eight checks in their order, the mended count
// checks, and what a successful confirm writes into the experiment settings.
#include "conditions_support.h"

#include <QTest>

#include "classified/basKRBnRui.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"

using namespace conditionstest;

TEST(ConditionsConfirm, FreshScreenAsksOnlyForTheKind)
{
    frm4RYNForm& f = shownScreen();
    f.cmdKakutei.setValue(true);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    const pf::DialogRecord& r = pf::DialogScript::records()[0];
    EXPECT_EQ(r.prompt, QStringLiteral("サンプリングデータの性質 が選択されていません"));
    EXPECT_EQ(r.title, QStringLiteral("注意"));
    EXPECT_EQ(r.style, pf::vbCritical | pf::vbOKOnly);
    EXPECT_TRUE(f.ConditionsInvalid);
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
}

// Each row completes one more answer; the next check in order then fails with its
// message and focus, until the study passes.
TEST(ConditionsConfirm, ChecksRunInOrderWithTheirTextsAndFocus)
{
    frm4RYNForm& f = shownScreen();
    struct Step {
        std::function<void()> answer;
        const char16_t* message;  // nullptr: all checks pass
        pf::Control* focus;
    };
    const std::vector<Step> steps = {
        {[&] { f.optBunKSuu.setValue(true); }, u"分類の数を入力してください。", &f.TxtBurTi},
        {[&] { f.TxtBurTi.setText("1"); }, u"分類の数を入力してください。", &f.TxtBurTi},
        {[&] { f.TxtBurTi.setText("2"); }, u"外側因子の有無を選択してください。", nullptr},
        {[&] { f.Option2[0].setValue(true); }, u"外側因子の水準数を入力してください。", &f.Text3},
        {[&] { f.Text3.setText("1"); }, u"外側因子の水準数を入力してください。", &f.Text3},
        // Text4 is still hidden: the focus cannot go there.
        {[&] { f.Text3.setText("3"); }, u"繰り返し数又はサンプリング数を入力してください。", nullptr},
        {[&] { f.Option3[0].setValue(true); }, u"繰り返し数又はサンプリング数を入力してください。", &f.Text4},
        {[&] { f.Text4.setText("0"); }, u"繰り返し数又はサンプリング数を入力してください。", &f.Text4},
        {[&] { f.Text4.setText("4"); }, u"分割法の有無を選択してください。", nullptr},
        {[&] { f.Option4[0].setValue(true); }, u"旧水準との比較の有無を選択してください。", nullptr},
        {[&] { f.Option5[0].setValue(true); }, nullptr, nullptr},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].answer();
        pf::DialogScript::clear();
        f.cmdKakutei.setValue(true);
        if (!steps[i].message) {
            EXPECT_TRUE(shown().empty());
            EXPECT_FALSE(f.ConditionsInvalid);
            continue;
        }
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], QString::fromUtf16(steps[i].message));
        EXPECT_TRUE(f.ConditionsInvalid);
        if (steps[i].focus) { EXPECT_TRUE(steps[i].focus->hasFocus()); }
    }
    // Confirmed: the next button is armed.
    EXPECT_FALSE(f.cmdKakutei.Enabled());
    EXPECT_TRUE(f.Command1.Enabled());
}

TEST(ConditionsConfirm, MaximumRequiredForSimpleMeasuredAndCountedData)
{
    for (pf::OptionButton* kind : {&frm4RYN->optTanRyou, &frm4RYN->optTanKSuu}) {
        frm4RYNForm& f = shownScreen();
        kind->setValue(true);
        f.Option2[1].setValue(true);
        f.Option3[1].setValue(true);
        f.Option4[0].setValue(true);
        f.Option5[1].setValue(true);
        EXPECT_TRUE(f.Text5.Visible());
        for (const char* max : {"", "1", "-3", "40000"}) {
            SCOPED_TRACE(max);
            f.Text5.setText(max);
            pf::DialogScript::clear();
            f.cmdKakutei.setValue(true);
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0], QStringLiteral("繰り返し数のＭＡＸを入力してください。"));
            EXPECT_TRUE(f.Text5.hasFocus());
        }
        f.Text5.setText("2");
        pf::DialogScript::clear();
        f.cmdKakutei.setValue(true);
        EXPECT_TRUE(shown().empty());
        frm4RYN.unload();
    }
}

// Counts below 1 and counts that overflow 16 bits are refused with the existing
// messages, instead of passing or raising an overflow.
TEST(ConditionsConfirm, NegativeAndOverflowingCountsAreRefused)
{
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    struct Case {
        std::function<void()> set;
        const char16_t* message;
    };
    const std::vector<Case> cases = {
        {[&] { f.optBunKSuu.setValue(true); f.TxtBurTi.setText("-5"); }, u"分類の数を入力してください。"},
        {[&] { f.TxtBurTi.setText("99999"); }, u"分類の数を入力してください。"},
        {[&] { f.optTanRyou.setValue(true); f.Option2[0].setValue(true); f.Text3.setText("-2"); },
         u"外側因子の水準数を入力してください。"},
        {[&] { f.Text3.setText("1e9"); }, u"外側因子の水準数を入力してください。"},
        {[&] { f.Option2[1].setValue(true); f.Option3[0].setValue(true); f.Text4.setText("-4"); },
         u"繰り返し数又はサンプリング数を入力してください。"},
        {[&] { f.Text4.setText("70000"); }, u"繰り返し数又はサンプリング数を入力してください。"},
        {[&] { f.Text4.setText("123456789012"); }, u"繰り返し数又はサンプリング数を入力してください。"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].set();
        pf::DialogScript::clear();
        f.cmdKakutei.setValue(true);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], QString::fromUtf16(cases[i].message));
    }
}

namespace {

// One box of a valid study: each refused text stops "確定" at the box's check with the
// check's message, the focus in the box and the next button off; the passing text confirms.
struct BoxCase {
    const char* what;
    std::function<void(frm4RYNForm&)> prepare;  // a valid study showing the box
    pf::TextBox frm4RYNForm::*box;
    std::vector<const char*> refused;
    const char* passing;
    const char16_t* message;
};

void ExpectBoxChecked(const BoxCase& c)
{
    SCOPED_TRACE(c.what);
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    c.prepare(f);
    pf::TextBox& box = f.*(c.box);
    ASSERT_TRUE(box.Visible());
    for (const char* value : c.refused) {
        SCOPED_TRACE(std::string("\"") + value + "\"");
        box.setText(value);
        f.Text1.SetFocus();
        pf::DialogScript::clear();
        f.cmdKakutei.setValue(true);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], QString::fromUtf16(c.message));
        EXPECT_TRUE(f.ConditionsInvalid);
        EXPECT_TRUE(box.hasFocus());
        EXPECT_FALSE(f.Command1.Enabled());
    }
    box.setText(c.passing);
    pf::DialogScript::clear();
    f.cmdKakutei.setValue(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(f.ConditionsInvalid);
    frm4RYN.unload();
}

} // namespace

// A count beyond what the later screens hold is refused with its check's message and
// focus: 50 classes and 50 levels of R at most (the pick grids' rows), and no more samples
// (or maximum) than keep the data sheet within 32767 columns; the most passes.
TEST(ConditionsConfirm, CountsBeyondWhatTheLaterScreensHoldAreRefused)
{
    const BoxCase cases[] = {
        {"classes", [](frm4RYNForm& f) { f.optBunKSuu.setValue(true); }, &frm4RYNForm::TxtBurTi, {"51", "1000"}, "50",
         u"分類の数を入力してください。"},
        {"levels of R", [](frm4RYNForm& f) { f.Option2[0].setValue(true); f.Text3.setText("2"); }, &frm4RYNForm::Text3,
         {"51", "1000"}, "50", u"外側因子の水準数を入力してください。"},
        {"samples", [](frm4RYNForm&) {}, &frm4RYNForm::Text4, {"32766"}, "32765",
         u"繰り返し数又はサンプリング数を入力してください。"},
        // 3 blocks of samples and their count column after the run numbers: 3 x 10922 + 1.
        {"samples with R", [](frm4RYNForm& f) { f.Option2[0].setValue(true); f.Text3.setText("3"); },
         &frm4RYNForm::Text4, {"10922"}, "10921", u"繰り返し数又はサンプリング数を入力してください。"},
        {"maximum", [](frm4RYNForm& f) { f.Option3[1].setValue(true); }, &frm4RYNForm::Text5, {"32766"}, "32765",
         u"繰り返し数のＭＡＸを入力してください。"},
        // 2 levels x 5 classes a sample, and two more columns: 2 x 5 x 3276 + 2.
        {"samples of classes",
         [](frm4RYNForm& f) {
             f.optTARyou.setValue(true);
             f.TxtBurTi.setText("5");
             f.Option2[0].setValue(true);
             f.Text3.setText("2");
         },
         &frm4RYNForm::Text4, {"3277"}, "3276", u"繰り返し数又はサンプリング数を入力してください。"},
    };
    for (const BoxCase& c : cases) ExpectBoxChecked(c);
}

// A count must be whole: "1.5" levels of R would confirm as a study without R and
// "2.5" as one of three levels. Each count that is not whole stops at its own check,
// with that check's message and focus; the same box with a whole count passes.
TEST(ConditionsConfirm, CountsThatAreNotWholeAreRefused)
{
    const std::vector<const char*> notWhole = {"1.5", "2.5", "3.5", "4.01", " 2.5"};
    const BoxCase cases[] = {
        {"classes", [](frm4RYNForm& f) { f.optBunKSuu.setValue(true); }, &frm4RYNForm::TxtBurTi, notWhole, "3",
         u"分類の数を入力してください。"},
        {"levels of R", [](frm4RYNForm& f) { f.Option2[0].setValue(true); }, &frm4RYNForm::Text3, notWhole, "2",
         u"外側因子の水準数を入力してください。"},
        {"samples", [](frm4RYNForm&) {}, &frm4RYNForm::Text4, notWhole, "4",
         u"繰り返し数又はサンプリング数を入力してください。"},
        {"maximum", [](frm4RYNForm& f) { f.Option3[1].setValue(true); }, &frm4RYNForm::Text5, notWhole, "5",
         u"繰り返し数のＭＡＸを入力してください。"},
    };
    for (const BoxCase& c : cases) ExpectBoxChecked(c);
}

TEST(ConditionsConfirm, OuterFactorAndSamplesGiveDataPerRunAndRows)
{
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    mdlDeclare::OuterFactorDf = 5;
    f.Option2[0].setValue(true);
    EXPECT_EQ(mdlDeclare::OuterFactorDf, -1);  // until the confirm
    EXPECT_TRUE(f.Text3.Visible());
    EXPECT_TRUE(f.Label9.Visible());
    f.Text3.setText("3");
    EXPECT_EQ(mdlDeclare::OuterFactorDf, -1);  // typing does not change it
    f.cmdKakutei.setValue(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 2);
    EXPECT_EQ(mdlDeclare::DataPerRun, 12);
    EXPECT_EQ(mdlDeclare::AnovaBaseRow, 17);
    EXPECT_EQ(mdlDeclare::AnovaEndRow, 35);
    EXPECT_EQ(mdlDeclare::RepetitionsVary, 0);

    // Varying samples: Text4 ends as "1", hidden; 1 x 3 levels.
    f.Option3[1].setValue(true);
    f.Text5.setText("6");
    EXPECT_EQ(mdlDeclare::RepetitionsVary, 1);
    f.cmdKakutei.setValue(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(f.Text4.Text(), QStringLiteral("1"));
    EXPECT_FALSE(f.Text4.Visible());
    EXPECT_EQ(mdlDeclare::DataPerRun, 3);
}

TEST(ConditionsConfirm, StudyNamePromptAndTitle)
{
    frm4RYNForm& f = shownScreen();
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("実験名"));
    EXPECT_FALSE(f.Text1.Font().bold);
    EXPECT_EQ(mdlDeclare::StudyTitle, QStringLiteral("実験名"));
    fillValidStudy(f);
    f.cmdKakutei.setValue(true);
    EXPECT_EQ(mdlDeclare::StudyTitle, QStringLiteral("実験名"));

    // A key in the box clears the prompt; the name typed is bold and becomes the title.
    f.Text1.SetFocus();
    f.Text1.typeText("Weld");
    EXPECT_EQ(f.Text1.Text(), QStringLiteral("Weld"));
    EXPECT_TRUE(f.Text1.Font().bold);
    EXPECT_EQ(mdlDeclare::StudyTitle, QStringLiteral("Weld"));
    EXPECT_TRUE(f.cmdKakutei.Enabled());  // the edit re-armed the confirm
}

TEST(ConditionsConfirm, AnalysisOnlyClearedAndOldLevelFlag)
{
    frm4RYNForm& f = shownScreen();
    bascmdBack::AnalysisOnly = -1;
    f.cmdKakutei.setValue(true);  // fails, but the flag goes
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    mdlDeclare::CompareOldLevels = 7;
    f.Option5[0].setValue(true);
    EXPECT_EQ(mdlDeclare::CompareOldLevels, -1);
    f.Option5[1].setValue(true);
    EXPECT_EQ(mdlDeclare::CompareOldLevels, 0);
}

TEST(ConditionsConfirm, KeyOnARepetitionOptionAppliesTheOptions)
{
    frm4RYNForm& f = shownScreen();
    f.optTanRyou.setValue(true);
    f.Option3[1].setValue(true);
    mdlDeclare::RepetitionsVary = 0;
    f.Label10.setVisible(false);
    QTest::keyClick(f.Option3[1].widget(), Qt::Key_A);
    EXPECT_EQ(mdlDeclare::RepetitionsVary, 1);
    EXPECT_TRUE(f.Label10.Visible());
}
