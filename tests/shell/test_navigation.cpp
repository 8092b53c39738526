// Moving between the step screens: forward, back, "トップへ", the end, the family signals.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "lineargraph/basL16Only.h"
#include "shell/basMenue.h"
#include "shell/bascmdBack.h"
#include "array/bascmdBackArray.h"
#include "shell/bascmdKakutei.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shellfixtures.h"

using shelltest::frmPairForm;

namespace {

// Data on the sheet, so that the analysis of variance has errors to work with.
inline void FillSheet(pf::FlexGridModel& sheet)
{
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c)
            sheet.setTextMatrix(r, c, QString::number(10 + (r * 7 + c * 13 + r * c) % 11));
}
constexpr pf::OleColor kPink = pf::RGB(255, 141, 241);

// Runs code that may end the program; true when it did.
template <class F>
bool Ends(F&& f)
{
    try {
        f();
    } catch (const pf::ProgramEnded&) {
        return true;
    }
    return false;
}
} // namespace

TEST(ShowNextStep, ShowsNextAndPutsCallerBackToConfirmPending)
{
    frmPairForm caller;
    caller.Load();
    caller.cmdKakutei.setEnabled(true);  // already pending: both buttons are set anyway
    caller.cmdKakutei.setBackColor(pf::RGB(1, 1, 1));
    caller.Command1.setEnabled(true);
    frmPairForm next;
    bascmdKakutei::ShowNextStep(caller, next, 0, QString());
    EXPECT_TRUE(next.Visible());
    EXPECT_TRUE(caller.cmdKakutei.Enabled());
    EXPECT_EQ(caller.cmdKakutei.BackColor(), kPink);
    EXPECT_FALSE(caller.Command1.Enabled());
    EXPECT_EQ(caller.Command1.BackColor(), caller.BackColor());
    EXPECT_TRUE(caller.isLoaded());
}

TEST(ShowNextStep, OnlyTheExactName3ckSetsTheArrayTitle)
{
    mdlDeclare::StudyTitle = QStringLiteral("前の実験");
    frm3CkForm& a = *frm3Ck;  // loaded with the title of that moment
    ASSERT_EQ(a.LabelJmei.Caption(), QStringLiteral("前の実験"));
    mdlDeclare::StudyTitle = QStringLiteral("溶接強度の実験");
    frmPairForm caller;
    caller.Load();
    bascmdKakutei::ShowNextStep(caller, *frm1SseLect, 2, QStringLiteral("3CK"));
    EXPECT_EQ(a.LabelJmei.Caption(), QStringLiteral("前の実験"));
    frmPairForm next;
    bascmdKakutei::ShowNextStep(caller, next, 2, QStringLiteral("3ck"));
    EXPECT_EQ(a.LabelJmei.Caption(), QStringLiteral("溶接強度の実験"));
    // An array screen that is not loaded is created by the call.
    frm3Ck.unload();
    bascmdKakutei::ShowNextStep(caller, next, 2, QStringLiteral("3ck"));
    EXPECT_TRUE(frm3Ck.loaded());
    EXPECT_EQ(frm3Ck->LabelJmei.Caption(), QStringLiteral("溶接強度の実験"));
}

TEST(BackMoves, HideOrUnloadTheCurrentAndStopTheDemonstration)
{
    frmPairForm current, target;
    current.Show();
    basApi::DemoCase = 2;
    bascmdBack::HideAndShow(current, target);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_TRUE(current.isLoaded());
    EXPECT_FALSE(current.Visible());
    EXPECT_TRUE(target.Visible());
    basApi::DemoCase = 1;
    bascmdBack::UnloadAndShow(target, current);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_FALSE(target.isLoaded());
    EXPECT_TRUE(current.Visible());
}

TEST(BackMoves, UnloadShowRestoreArrayPutsTheConfirmedLevelsBack)
{
    frm3CkForm& a = *frm3Ck;
    a.LevelLabel(0, 0).setCaption(QStringLiteral("3"));
    bascmdBack::SaveArrayLevels();
    EXPECT_EQ(bascmdBack::ArrayLevels[0][0], QStringLiteral("3"));
    a.LevelLabel(0, 0).setCaption(QStringLiteral("4"));  // an edit after the confirmation
    frmPairForm current, target;
    current.Show();
    bascmdBack::UnloadShowRestoreArray(current, target);
    EXPECT_FALSE(current.isLoaded());
    EXPECT_TRUE(target.Visible());
    EXPECT_EQ(a.LevelLabel(0, 0).Caption(), QStringLiteral("3"));
}

TEST(GoToTop, UnloadsEveryStepLatestFirstWhicheverScreenItIsChosenOn)
{
    bascmdBack::PlanMode = -1;
    basL16Only::CurrentGraphForm = &frm2Stz2L_4.object();
    frm4RYN->Show();
    frm1SseLect->Show();
    frm2Stz2L_4->Show();
    frm3Ck->Show();
    frm2SujHyoki->Show();
    frm5DBf->Show();
    frm6BS->Show();
    shelltest::HideRecorder rec;
    basApi::DemoCase = 1;
    // Chosen on the level-value screen: the later data and ANOVA screens close too.
    EXPECT_FALSE(Ends([] { frm2SujHyoki->FileItems_Click(5); }));
    const QStringList order{"frm6BS", "frm5DBf", "frm2SujHyoki", "frm3Ck", "frm2Stz2L_4", "frm1SseLect", "frm4RYN"};
    EXPECT_EQ(rec.hidden, order);
    for (pf::Form* f : pf::allForms())
        if (f != &frm0Start.object() && f->Name() != QLatin1String("frm0Bgr")) {
            EXPECT_FALSE(f->isLoaded()) << f->Name().toStdString();
        }
    EXPECT_TRUE(frm0Start->Visible());
    EXPECT_FALSE(frm0Start->isModal());
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

TEST(GoToTop, WithoutAChosenGraph)
{
    bascmdBack::PlanMode = -1;
    basL16Only::CurrentGraphForm = nullptr;
    frm4RYN->Show();
    frm1SseLect->Show();
    basBnksDeclare::GoToTop();
    EXPECT_FALSE(frm1SseLect.loaded());
    EXPECT_FALSE(frm4RYN.loaded());
}

TEST(GoToTop, NeverEndsTheProgramThroughTheConditionsBackAction)
{
    // "解析", a plan called up, moved on (which cleared the analysis-only flag): neither
    // flag is set when "トップへ" unloads the conditions screen.
    bascmdBack::PlanMode = 0;
    bascmdBack::AnalysisOnly = 0;
    frm4RYN->Show();
    frm1SseLect->Show();
    EXPECT_FALSE(Ends([] { basBnksDeclare::GoToTop(); }));
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_FALSE(frm4RYN.loaded());
    EXPECT_TRUE(frm0Start->Visible());
    // The explicit back button still ends the program.
    EXPECT_TRUE(Ends([] { basMenue::EndNow(); }));
}

TEST(GoToTop, FromTheConfirmationClosesEveryScreenAndEndsAtTheStartPage)
{
    bascmdBack::PlanMode = -1;
    bascmdBack::AnalysisOnly = 0;
    basL16Only::CurrentGraphForm = &frm2Stz2L.object();
    for (pf::Form* f : {(pf::Form*)&*frm4RYN, (pf::Form*)&*frm1SseLect, (pf::Form*)&*frm2Stz2L,
                        (pf::Form*)&*frm3Ck, (pf::Form*)&*frm2SujHyoki, (pf::Form*)&*frm5DBf})
        f->Show();
    frm6BS->Show();
    frm6BS->cmdGtougou.Click();
    frm6BS->cmdFhyouka.Click();
    frm6BS->cmdKiyo.Click();
    frm6BS->cmdNext.Click();
    // The estimate of the whole experiment, then on to the confirmation.
    frm7KandS->Command5.Click();
    frm7KandS->Command3.Click();
    frm7KandS->Command2.Click();
    frm7KandS->Command1.Click();
    ASSERT_TRUE(frm8Kk->Visible());
    frm8Kk->menuFileIndex[5].click();
    EXPECT_FALSE(pf::App::endRequested());
    for (pf::Form* f : pf::allForms()) {
        if (f->Name() != QLatin1String("frm0Start") && f->Name() != QLatin1String("frm0Bgr")) {
            EXPECT_FALSE(f->isLoaded()) << f->Name().toStdString();
        }
    }
    EXPECT_TRUE(frm0Start->Visible());
}

TEST(EndRoutines, EndProgramStopsTheDemonstrationAndEnds)
{
    basApi::DemoCase = 1;
    EXPECT_TRUE(Ends([] { basMenue::EndProgram(); }));
    EXPECT_EQ(basApi::DemoCase, 0);
}

TEST(EndRoutines, FileMenuEndOfAStepScreenEnds)
{
    frm6BS->FileMnuIndex[7].click();
    EXPECT_TRUE(pf::App::endRequested());
}

// ---- the family signals, read back by a second process

TEST(FamilyStoreReader, DISABLED_Dump)
{
    // Prints the family's sections as "section/key=value" lines (run by the tests below).
    for (const char* section : {"Kend", "Kend2", "Kstudy", "KeikakuSave"})
        for (const QString& key : pf::GetAllKeys(basMenue::FamilyApp(), QString::fromLatin1(section)))
            printf("FAMILY %s/%s=%s\n", section, key.toUtf8().constData(),
                   pf::GetSetting(basMenue::FamilyApp(), QString::fromLatin1(section), key).toUtf8().constData());
}

namespace {
QStringList FamilySeenByAnotherProcess()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DOVRANE_KEEP_XDG"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=FamilyStoreReader.DISABLED_Dump")});
    p.waitForFinished(testsupport::kDeadlineMs);
    QStringList lines;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.startsWith(QStringLiteral("FAMILY ")))
            lines << l.mid(7).trimmed();
    return lines;
}

void Seed()
{
    const QString app = basMenue::FamilyApp();
    pf::SaveSetting(app, "Kend", "Koff", "True");
    pf::SaveSetting(app, "Kstudy", "Name", "x");
    pf::SaveSetting(app, "KeikakuSave", "File", "y");
    pf::SaveSetting(app, "Kend2", "Other", "z");
}
} // namespace

TEST(FamilySignals, ReturnToTopLeavesExactlyKtop)
{
    Seed();
    basApi::DemoCase = 2;
    EXPECT_TRUE(Ends([] { basMenue::ReturnToTop(); }));
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_EQ(FamilySeenByAnotherProcess(), (QStringList{"Kend/Ktop=True", "Kend2/Other=z"}));
}

TEST(FamilySignals, SelectorSignalLeavesExactlyKToLxAndGoesOn)
{
    Seed();
    EXPECT_FALSE(Ends([] { basMenue::SignalSelectorStart(); }));
    EXPECT_EQ(FamilySeenByAnotherProcess(),
              (QStringList{"Kend/Koff=True", "Kend2/KToLx=True", "KeikakuSave/File=y"}));
}

TEST(FamilySignals, ConfirmationTopButtonHandsBack)
{
    EXPECT_TRUE(Ends([] { frm8Kk->Command3_Click(); }));
    EXPECT_EQ(pf::GetSetting(basMenue::FamilyApp(), "Kend", "Ktop"), QStringLiteral("True"));
}

// ---- the result screens step by step

TEST(ResultScreens, BackFromEachStepShowsThePreviousOne)
{
    bascmdBack::AnalysisOnly = 0;
    frm2SujHyoki->Show();
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
    frm5DBf->Show();
    FillSheet(frm5DBf->Fgrid);
    frm5DBf->Command1_Click();
    frm6BSForm& a = *frm6BS;
    ASSERT_TRUE(a.Visible());
    // Stage by stage forward, then back one stage at a time.
    a.cmdGtougou.Click();
    a.cmdFhyouka.Click();
    a.cmdKiyo.Click();
    EXPECT_TRUE(a.cmdNext.Enabled());
    a.cmdBack.Click();  // 4 -> 3
    EXPECT_TRUE(a.cmdKiyo.Enabled());
    EXPECT_FALSE(a.cmdGtougou.Enabled() || a.cmdFhyouka.Enabled());
    EXPECT_FALSE(a.cmdNext.Enabled());
    a.cmdKiyo.Click();
    a.cmdNext.Click();
    // The estimate of the whole experiment, then on to the confirmation.
    frm7KandS->Command5.Click();
    frm7KandS->Command3.Click();
    frm7KandS->Command2.Click();
    frm7KandS->Command1.Click();
    ASSERT_TRUE(frm8Kk->Visible());
    frm8Kk->cmdBack.Click();
    EXPECT_FALSE(frm8Kk.loaded());
    EXPECT_TRUE(frm7KandS->Visible());
    EXPECT_TRUE(frm7KandS->Command1.Enabled());
    for (int i = 0; i < 3; ++i) frm7KandS->UndoHistory.push(frm7KandS->Current());
    pf::DialogScript::answer(pf::vbNo);  // the picks are not saved
    frm7KandS->cmdBack.Click();
    EXPECT_FALSE(frm7KandS.loaded());
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), 0);
    EXPECT_TRUE(frm6BS->Visible());
    frm6BS->cmdBack.Click();  // 4 -> 3
    frm6BS->cmdBack.Click();  // 3 -> 2
    frm6BS->cmdBack.Click();  // 2 -> 1
    EXPECT_TRUE(frm6BS->cmdGtougou.Enabled());
    frm6BS->cmdBack.Click();  // 1: back to the data screen
    EXPECT_FALSE(frm6BS.loaded());
    EXPECT_TRUE(frm5DBf->Visible());
    frm5DBf->cmdBack.Click();  // planning: back to the level values
    EXPECT_FALSE(frm5DBf.loaded());
    EXPECT_TRUE(frm2SujHyoki->Visible());
}

TEST(DataScreen, BackInAnalysisOnlyModeShowsTheStartPage)
{
    bascmdBack::AnalysisOnly = -1;
    bascmdBack::PlanCalled = 0;
    frm5DBf->Show();
    frm5DBf->cmdBack.Click();
    EXPECT_FALSE(frm5DBf.loaded());
    EXPECT_TRUE(frm0Start->Visible());
}

TEST(DataScreen, CalledUpPlanAsksToReviewIt)
{
    const struct { int answer; bool stays; bool levels; } cases[] = {
        {pf::vbYes, false, true}, {pf::vbNo, false, false}, {pf::vbCancel, true, false}};
    for (const auto& c : cases) {
        bascmdBack::AnalysisOnly = -1;
        bascmdBack::PlanCalled = -1;
        frm2SujHyoki.unload();
        frm5DBf->Show();
        pf::DialogScript::clear();
        pf::DialogScript::answer(c.answer);
        frm5DBf->cmdBack.Click();
        ASSERT_EQ(pf::DialogScript::records().size(), 1u);
        EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("計画を確認しますか？"));
        EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("計画の確認"));
        EXPECT_EQ(pf::DialogScript::records()[0].style & 7, pf::vbYesNoCancel);
        EXPECT_EQ(frm5DBf.loaded(), c.stays);
        EXPECT_EQ(frm2SujHyoki.loaded() && frm2SujHyoki->Visible(), c.levels);
        if (!c.stays) {
            EXPECT_EQ(bascmdBack::PlanCalled, 0);
        }
        frm5DBf.unload();
    }
}

// "トップへ" asks about changed data once, whatever the data screen's own back move would
// ask (a called-up plan's review question, its own save question again after "いいえ").
TEST(DataScreen, GoToTopAsksToSaveChangedDataOnceAndNothingMore)
{
    for (int16_t planCalled : {int16_t(0), int16_t(-1)}) {
        SCOPED_TRACE(planCalled);
        testsupport::resetForTest();
        bascmdBack::AnalysisOnly = 0;
        bascmdBack::PlanCalled = planCalled;
        bascmdBack::PlanMode = -1;
        frm5DBf->Show();
        frm5DBf->setDataChangeCount(1);
        pf::DialogScript::answer(pf::vbNo);
        basBnksDeclare::GoToTop();
        EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{QStringLiteral("データをセーブしますか？")});
        ASSERT_FALSE(pf::DialogScript::records().empty());
        EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("セーブの確認"));
        EXPECT_FALSE(frm5DBf.loaded());
        EXPECT_FALSE(frm2SujHyoki.loaded());
        EXPECT_TRUE(frm0Start->Visible());
        EXPECT_EQ(bascmdBack::PlanCalled, 0);
    }
}

TEST(GraphSelection, FirstChosenOptionDecidesAndNoneKeepsIt)
{
    basL16Only::CurrentGraphForm = nullptr;
    frm1SseLectForm& s = *frm1SseLect;
    s.Option1[3].setValue(true);
    EXPECT_EQ(basL16Only::CurrentGraphForm, &frm2Stz2L_4.object());
    EXPECT_FALSE(frm2Stz2L_4.loaded());  // created, not loaded
    for (int i = 0; i < 6; ++i)
        s.Option1[i].setDesignValue(false);
    basL16Only::SelectGraphForm();
    EXPECT_EQ(basL16Only::CurrentGraphForm, &frm2Stz2L_4.object());
    s.Option1[5].setValue(true);
    EXPECT_EQ(basL16Only::CurrentGraphForm, &frm2Stz2L_6.object());
}

TEST(GraphScreens, ForwardAndBackThroughTheLeastPlanningScreens)
{
    frm1SseLectForm& s = *frm1SseLect;
    s.Show();
    s.Option1[1].setValue(true);
    EXPECT_TRUE(s.cmdKakutei.Enabled());
    EXPECT_FALSE(s.Command1.Enabled());
    bascmdBack::AnalysisOnly = -1;
    s.cmdKakutei.Click();
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    EXPECT_TRUE(s.Command1.Enabled());
    s.Command1.Click();
    EXPECT_FALSE(s.Visible());
    GraphForm& g = *frm2Stz2L_2;
    EXPECT_TRUE(g.Visible());
    EXPECT_EQ(g.Caption(), QStringLiteral("線点図 2"));
    EXPECT_TRUE(s.cmdKakutei.Enabled());  // left behind in the state confirm pending
    g.Text1[0].setText(QStringLiteral("A"));
    g.Text1[2].setText(QStringLiteral("3B"));
    g.cmdKakutei.Click();
    EXPECT_EQ(frm3Ck->Text1[0].Text(), QStringLiteral("A"));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("B"));
    mdlDeclare::StudyTitle = QStringLiteral("実験X");
    g.Command1.Click();
    EXPECT_TRUE(frm3Ck->Visible());
    EXPECT_EQ(frm3Ck->LabelJmei.Caption(), QStringLiteral("実験X"));
    EXPECT_TRUE(g.isLoaded());
    g.cmdBack.Click();
    EXPECT_FALSE(g.Visible());
    EXPECT_TRUE(s.Visible());
}
