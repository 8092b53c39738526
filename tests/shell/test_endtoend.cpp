// The whole road of a plan through the step screens, forward, back, to the top and to the
// end, with the buttons as the user presses them.
#include <gtest/gtest.h>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "processmean/frm8Kk.h"
#include "array/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

// Measured data, two per run: the sheet the analysis of variance reads.
inline void MeasuredTwice()
{
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
}

// Data on the sheet, so that the analysis of variance has errors to work with.
inline void FillSheet(pf::FlexGridModel& sheet)
{
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c)
            sheet.setTextMatrix(r, c, QString::number(10 + (r * 7 + c * 13 + r * c) % 11));
}
void Press(pf::CommandButton& b) { b.setValue(true); }

// Only the one screen of the list is visible.
::testing::AssertionResult OnlyVisible(const pf::Form& shown)
{
    for (pf::Form* f : pf::allForms()) {
        if (f->Name() == QLatin1String("frm0Bgr"))
            continue;
        const bool visible = f->isLoaded() && f->Visible();
        if (visible != (f == &shown))
            return ::testing::AssertionFailure()
                   << f->Name().toStdString() << (visible ? " is visible" : " is not visible");
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(EndToEnd, ForwardThroughEveryStepBackToTheStartAndEnd)
{
    frm0Start->Show();
    Press(frm0Start->Command1);  // "計画"
    ASSERT_TRUE(OnlyVisible(*frm4RYN));
    basF4Load::ArmNextButton(*frm4RYN);  // the conditions confirmed
    Press(frm4RYN->Command1);
    ASSERT_TRUE(OnlyVisible(*frm1SseLect));
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    ASSERT_TRUE(OnlyVisible(*frm2Stz2L));
    for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    // The graph screen stays open beneath the array screen, and so on.
    EXPECT_TRUE(frm2Stz2L->Visible());
    EXPECT_TRUE(frm3Ck->Visible());
    basF4Load::ArmNextButton(*frm3Ck);  // the array confirmed
    Press(frm3Ck->Command1);
    EXPECT_TRUE(frm2SujHyoki->Visible());
    MeasuredTwice();
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);  // what the save prompt does at its end
    EXPECT_TRUE(frm5DBf->Visible());
    FillSheet(frm5DBf->Fgrid);
    Press(frm5DBf->Command1);
    frm6BSForm& a = *frm6BS;
    EXPECT_TRUE(a.Visible());
    Press(a.cmdGtougou);
    Press(a.cmdFhyouka);
    Press(a.cmdKiyo);
    Press(a.cmdNext);
    EXPECT_TRUE(frm7KandS->Visible());
    // The estimate of the whole experiment, then on to the confirmation.
    EXPECT_TRUE(pf::DialogScript::records().empty());
    Press(frm7KandS->Command5);
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{QStringLiteral("Totalの工程平均を求めます")}));
    pf::DialogScript::clear();
    Press(frm7KandS->Command3);
    Press(frm7KandS->Command2);
    Press(frm7KandS->Command1);
    EXPECT_TRUE(frm8Kk->Visible());
    EXPECT_FALSE(frm6BS->Visible());
    EXPECT_FALSE(frm7KandS->Visible());
    EXPECT_TRUE(pf::DialogScript::records().empty());

    // Back, screen by screen.
    Press(frm8Kk->cmdBack);
    EXPECT_TRUE(frm7KandS->Visible());
    Press(frm7KandS->cmdBack);
    EXPECT_TRUE(frm6BS->Visible());
    for (int stage = 4; stage >= 1; --stage)
        Press(frm6BS->cmdBack);
    EXPECT_FALSE(frm6BS.loaded());
    EXPECT_TRUE(frm5DBf->Visible());
    Press(frm5DBf->cmdBack);
    EXPECT_FALSE(frm5DBf.loaded());
    EXPECT_TRUE(frm2SujHyoki->Visible());
    Press(frm2SujHyoki->cmdBack);
    EXPECT_FALSE(frm2SujHyoki->Visible());
    EXPECT_TRUE(frm3Ck->Visible());
    Press(frm3Ck->cmdBack);
    EXPECT_FALSE(frm3Ck->Visible());
    Press(frm2Stz2L->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm1SseLect));
    Press(frm1SseLect->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm4RYN));
    Press(frm4RYN->cmdBack);
    ASSERT_TRUE(OnlyVisible(*frm0Start));
    EXPECT_FALSE(pf::App::endRequested());

    // Again forward, then "トップへ" from the array screen, then "終了".
    Press(frm0Start->Command1);
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    basBnksDeclare::GoToTop(3);  // the array screen's "トップへ"
    ASSERT_TRUE(OnlyVisible(*frm0Start));
    EXPECT_FALSE(frm3Ck.loaded());
    EXPECT_FALSE(frm2Stz2L.loaded());
    EXPECT_FALSE(frm4RYN.loaded());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    frm0Start->SyuRyou.click();
    EXPECT_TRUE(pf::App::endRequested());
}
