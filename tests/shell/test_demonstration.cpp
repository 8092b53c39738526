// The demonstrations of the level-value and data screens: one step of their tables per
// tick, the pointer going to the OPEN button, the confirm button and the next button and
// clicking there, the pause while the case's file is read, and the next screen's script
// switched on.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "shell/basApi.h"
#include "shell/basF4Load.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

void Press(pf::CommandButton& b) { b.setValue(true); }

// The plan of the end-to-end road up to the level-value screen: fifteen two-level
// factors, measured data twice per run.
void PlanUpToTheLevelScreen()
{
    frm0Start->Show();
    Press(frm0Start->Command1);
    basF4Load::ArmNextButton(*frm4RYN);
    Press(frm4RYN->Command1);
    Press(frm1SseLect->cmdKakutei);
    Press(frm1SseLect->Command1);
    for (int i = 0; i < 15; ++i) frm2Stz2L->Text1[i].setText(QString(QChar('A' + i)));
    Press(frm2Stz2L->cmdKakutei);
    Press(frm2Stz2L->Command1);
    Press(frm3Ck->cmdKakutei);  // the array confirmed: the level-value table is built
    Press(frm3Ck->Command1);
    mdlDeclare::DataKind = 1;
    frm4RYN->Option3[0].setValue(true);
    frm4RYN->Text4.setText(QStringLiteral("2"));
}

// Ticks the screen's demonstration timer once and returns the step that ran.
int Tick(StepForm& f)
{
    f.Timer1.tick();
    return f.DemoStep();
}

class DemonstrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.isValid());
        oldPath_ = pf::App::path();
        QDir().mkpath(program_.filePath(QStringLiteral("データファイル")));
        PlanUpToTheLevelScreen();
        pf::Pointer::clearLog();
    }
    void TearDown() override
    {
        pf::App::setPath(oldPath_);
        basApi::DemoCase = 0;
    }
    // The case file `name` in the program folder's case-study folder, written by the
    // screen's own writer from what the screen holds now.
    void WriteCaseFile(pf::Form& screen, const QString& name)
    {
        screen.Myfile = program_.filePath(QStringLiteral("データファイル/") + name);
        screen.FileWrite();
        screen.Myfile.clear();
        pf::App::setPath(program_.path());
    }
    QTemporaryDir program_;
    QString oldPath_;
};

} // namespace

TEST_F(DemonstrationTest, LevelScreenOpensTheCaseFileConfirmsAndGoesOnToTheDataScreen)
{
    frm2SujHyokiForm& f = *frm2SujHyoki;
    ASSERT_TRUE(f.Visible());
    f.SujFlxGrid.setTextMatrix(1, 2, QStringLiteral("溶接電流 150A"));
    WriteCaseFile(f, QStringLiteral("KS16-1_3溶接外観-因子と水準値詳細.txt"));
    f.SujFlxGrid.setTextMatrix(1, 2, QString());
    basApi::DemoCase = 1;
    f.Timer1.setEnabled(true);

    // Steps 1 to 3: the pointer goes to OPEN; nothing is read yet.
    for (int step = 1; step <= 3; ++step) EXPECT_EQ(Tick(f), step);
    EXPECT_EQ(f.SujFlxGrid.TextMatrix(1, 2), "");
    // Step 4 clicks OPEN: the case's file is read without a dialog, and the reader
    // switches the paused timer on again.
    Tick(f);
    EXPECT_EQ(f.SujFlxGrid.TextMatrix(1, 2), "溶接電流 150A");
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    // Steps 5 to 7 confirm, 8 to 10 go on to the data screen without the save question.
    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_TRUE(f.Command1.Enabled());
    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_TRUE(frm5DBf->Visible());
    EXPECT_TRUE(frm5DBf->Timer1.Enabled());
    EXPECT_TRUE(pf::DialogScript::records().empty());
    // Idle steps up to 14, then the script stops.
    for (int i = 0; i < 4; ++i) Tick(f);
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.DemoStep(), 0);

    EXPECT_EQ(pf::Pointer::trail(),
              (std::vector<QString>{"point frm2SujHyoki.Toolbar2.Buttons(1)", "click frm2SujHyoki.Toolbar2.Buttons(1)",
                                    "point frm2SujHyoki.cmdKakutei", "click frm2SujHyoki.cmdKakutei",
                                    "point frm2SujHyoki.Command1", "click frm2SujHyoki.Command1"}));
    for (const pf::Pointer::Action& a : pf::Pointer::log()) EXPECT_TRUE(a.shown) << a.target.toStdString();
    frm5DBf->Timer1.setEnabled(false);
}

TEST_F(DemonstrationTest, DataScreenOpensTheCaseDataAndBuildsTheAnovaTable)
{
    basSuj::ProceedToNextStep(*frm2SujHyoki, *frm5DBf);
    frm5DBfForm& f = *frm5DBf;
    pf::FlexGridModel& sheet = f.Fgrid;
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c)
            sheet.setTextMatrix(r, c, QString::number(10 + (r * 7 + c * 13 + r * c) % 11));
    const QString first = sheet.TextMatrix(2, 1);
    WriteCaseFile(f, QStringLiteral("KS16-1_4溶接外観-データ.txt"));
    for (int r = 2; r < sheet.Rows() && r <= 17; ++r)
        for (int c = 1; c < sheet.Cols(); ++c) sheet.setTextMatrix(r, c, QString());
    basApi::DemoCase = 1;
    f.Timer1.setEnabled(true);

    for (int i = 0; i < 3; ++i) Tick(f);
    EXPECT_EQ(sheet.TextMatrix(2, 1), "");
    Tick(f);  // OPEN: the case's data; the reader resumes the script
    EXPECT_EQ(sheet.TextMatrix(2, 1), first);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_FALSE(frm6BS.loaded() && frm6BS->Visible());
    for (int i = 0; i < 3; ++i) Tick(f);  // steps 5 to 7: the next button
    EXPECT_TRUE(frm6BS->Visible());
    EXPECT_TRUE(frm6BS->Timer1.Enabled());
    for (int i = 0; i < 4; ++i) Tick(f);
    EXPECT_FALSE(f.Timer1.Enabled());

    EXPECT_EQ(pf::Pointer::trail(),
              (std::vector<QString>{"point frm5DBf.Toolbar2.Buttons(1)", "click frm5DBf.Toolbar2.Buttons(1)",
                                    "point frm5DBf.Command1", "click frm5DBf.Command1"}));
    frm6BS->Timer1.setEnabled(false);
}

// Without a demonstration the timer only switches itself off; nothing is pointed at.
TEST_F(DemonstrationTest, NoCaseNoSteps)
{
    for (StepForm* f : std::initializer_list<StepForm*>{&frm2SujHyoki.object(), &frm5DBf.object()}) {
        f->Timer1.setEnabled(true);
        f->Timer1.tick();
        EXPECT_FALSE(f->Timer1.Enabled());
        EXPECT_EQ(f->DemoStep(), 0);
    }
    EXPECT_TRUE(pf::Pointer::trail().empty());
}
