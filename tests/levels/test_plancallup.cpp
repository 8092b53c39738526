// The plan's own file and the call-up on the real screens: a file opened as data never
// becomes the plan's file, a call-up right after the start keeps the study title and
// brings back the factor rows of the level values, and a call-up that is cancelled or
// refused changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "array/frm3Ck.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/PlanFile.h"
#include "datasheet/frm5DBf.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "conditions/frm2tHozon.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlProTect.h"

using namespace levels;

namespace {

void Click(pf::CommandButton& b)
{
    pf::App::dispatch([&] { b.setValue(true); });
}

// A confirmed plan of graph 1 with factors A..O, measured data with 3 samples.
void MakePlan() { MakeMeasuredPlan(QStringLiteral("溶接外観の改善"), true); }

frm2tHozonForm& OpenSavePrompt()
{
    Click(frm2SujHyoki->Command1);
    return frm2tHozon.object();
}

QString Path(const QString& name) { return QDir(TempDir()).filePath(name); }

// The plan saved under a name, then every planning screen unloaded and the study title
// forgotten: what a new start of the program holds.
QString SavePlanAndStartAgain()
{
    MakePlan();
    const QString file = Path("plan.txt");
    pf::FileDialogScript::answer(file);
    frm5DBfForm& d = frm5DBf.object();
    d.S = 1;
    d.menuSave();
    EXPECT_TRUE(QFileInfo::exists(file));
    d.ResetRunState();
    frm2SujHyoki.unload();
    frm3Ck.unload();
    frm2Stz2L.unload();
    bascmdBack::AnalysisOnly = -1;  // the conditions screen's unload must not go anywhere
    frm4RYN.unload();
    mdlDeclare::StudyTitle.clear();
    pf::DialogScript::clear();
    pf::FileDialogScript::clear();
    return file;
}

} // namespace

TEST(PlanCallUp, AFileRefusedAsDataNeverBecomesThePlansFile)
{
    MakePlan();
    frm2tHozonForm& prompt = OpenSavePrompt();
    prompt.Option1[1].setValue(true);  // 保存しない
    prompt.Option2[1].setValue(true);  // 進む
    Click(prompt.Command1);
    ASSERT_TRUE(frm5DBf.loaded() && frm5DBf->Visible());

    // Some text file of another kind, opened on the data screen: refused.
    const QString other = Path("notes.txt");
    pf::saveFileAtomically(other, "\"a note\"\r\n");
    const QByteArray before = pf::loadFileBytes(other);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(other);
    frm5DBf->Toolbar2.clickButton(QStringLiteral("OPEN"));
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);

    // Back to the level values, then on with "保存する": the plan asks for its own name.
    Click(frm5DBf->cmdBack);
    ASSERT_TRUE(frm2SujHyoki->Visible());
    frm2SujHyoki->cmdKakutei.setValue(true);
    frm2tHozonForm& again = OpenSavePrompt();
    again.Option1[0].setValue(true);
    again.Option2[1].setValue(true);
    pf::FileDialogScript::clear();
    const QString plan = Path("own-plan.txt");
    pf::FileDialogScript::answer(plan);
    Click(again.Command1);
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を保存しました");
    EXPECT_EQ(pf::loadFileBytes(other), before);
    EXPECT_TRUE(QFileInfo::exists(plan));
    EXPECT_EQ(frm5DBf.object().PlanFileName(), plan);
}

TEST(PlanCallUp, RightAfterTheStartItKeepsTheTitleAndTheFactorRows)
{
    const QString file = SavePlanAndStartAgain();
    ASSERT_FALSE(frm4RYN.loaded());
    frm0Start->cmdJikkou.Click();  // 解析
    ASSERT_TRUE(frm5DBf->Visible());
    EXPECT_EQ(bascmdBack::AnalysisOnly, -1);
    pf::FileDialogScript::answer(file);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接外観の改善");
    EXPECT_EQ(frm5DBf->LabelJmei.Caption(), "溶接外観の改善");
    EXPECT_EQ(frm4RYN->Text1.Text(), "溶接外観の改善");
    EXPECT_EQ(bascmdBack::PlanCalled, -1);
    EXPECT_EQ(mdlProTect::InputChanged, -1);
    EXPECT_EQ(frm5DBf->Fgrid.Cols(), 5);  // the sheet of the plan: 3 samples
    EXPECT_TRUE(frm5DBf->FileItem(1).Enabled());

    // Back: the plan is reviewed on the level values, its factor rows in place.
    pf::DialogScript::clear();
    pf::DialogScript::answer(pf::vbYes);
    Click(frm5DBf->cmdBack);
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"計画を確認しますか？"});
    ASSERT_TRUE(frm2SujHyoki->Visible());
    pf::MSFlexGrid& t = frm2SujHyoki->SujFlxGrid;
    EXPECT_EQ(t.TextMatrix(1, 0), "A");
    EXPECT_EQ(t.TextMatrix(1, 1), "因子A");
    EXPECT_EQ(t.TextMatrix(15, 0), "O");
    EXPECT_GT(t.RowHeight(1), 0);
    EXPECT_EQ(frm2SujHyoki->LabelJmei.Caption(), "溶接外観の改善");
    EXPECT_EQ(bascmdBack::PlanCalled, 0);
    EXPECT_EQ(mdlProTect::InputChanged, 0);

    // The next plan save writes the title, over the called-up file.
    frm5DBfForm& d = frm5DBf.object();
    pf::DialogScript::clear();
    d.cmdKeikakuSave_Click();
    EXPECT_EQ(pf::DialogScript::prompts().back(), "計画を上書きしました");
    EXPECT_TRUE(pf::decodeCp932(pf::loadFileBytes(file)).startsWith("\"溶接外観の改善\"\r\n"));
}

TEST(PlanCallUp, ACancelledOrRefusedCallUpChangesNothing)
{
    const QString file = SavePlanAndStartAgain();
    // On the planning road: a cancel keeps the mode.
    bascmdBack::AnalysisOnly = 0;
    bascmdBack::PlanCalled = 0;
    frm5DBf->Show();
    frm5DBf->Fgrid.setTextMatrix(4, 1, "12.5");
    pf::FileDialogScript::cancel();
    Click(frm5DBf->cmdYobidashi);
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    EXPECT_EQ(bascmdBack::PlanCalled, 0);

    // A damaged plan: its message, and every flag, name, label and cell as before.
    QStringList lines = FileLines(file);
    lines[19] = QStringLiteral("\"99999\"");  // samples per run no sheet can hold
    const QString damaged = Path("damaged.txt");
    pf::saveFileAtomically(damaged, pf::encodeCp932(lines.join("\r\n") + "\r\n"));
    const QString label = frm3Ck->LevelLabel(3, 2).Caption();
    frm5DBfForm& d = frm5DBf.object();
    d.setPlanFileName(QString());
    const QString title = mdlDeclare::StudyTitle;
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(damaged);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{"「damaged.txt」は繰り返し数又はサンプリング数が「99999」で、1～32765 の範囲にないため、読み込めません。"});
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    EXPECT_EQ(bascmdBack::PlanCalled, 0);
    EXPECT_EQ(mdlProTect::InputChanged, 0);
    EXPECT_TRUE(d.PlanFileName().isEmpty());
    EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(4, 1), "12.5");  // not reloaded
    EXPECT_EQ(frm3Ck->LevelLabel(3, 2).Caption(), label);
    EXPECT_EQ(mdlDeclare::StudyTitle, title);
    // The back button then goes to the level values without a plan question.
    pf::DialogScript::clear();
    Click(frm5DBf->cmdBack);
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

// A plan whose counts no screen could take (1000 levels of R: a sheet of 4001 columns and
// 1000 heading boxes here, of a million columns with 1000 samples) is refused by name and
// changes nothing: the sheet, its data and the conditions stay those of the plan before.
TEST(PlanCallUp, APlanBeyondTheCountsTheScreensHoldIsRefusedByName)
{
    const QString file = SavePlanAndStartAgain();
    frm0Start->cmdJikkou.Click();  // 解析
    pf::FileDialogScript::answer(file);
    Click(frm5DBf->cmdYobidashi);
    ASSERT_EQ(frm5DBf->Fgrid.Cols(), 5);
    frm5DBf->Fgrid.setTextMatrix(4, 1, "12.5");

    PlanFile::PlanValues p = PlanFile::Read(file);
    p.conditions[8] = pf::Variant(true);   // 外側因子有り
    p.conditions[9] = pf::Variant(false);
    p.conditions[18] = QStringLiteral("1000");
    const QString wide = Path("outer1000.txt");
    PlanFile::Write(wide, p);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(wide);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{"「outer1000.txt」は外側因子の水準数が「1000」で、2～50 の範囲にないため、読み込めません。"});
    frm5DBfForm& d = frm5DBf.object();
    EXPECT_EQ(d.PlanFileName(), file);
    EXPECT_EQ(frm5DBf->Fgrid.Cols(), 5);
    EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(4, 1), "12.5");
    EXPECT_TRUE(frm4RYN->Option2[1].Value());
    EXPECT_TRUE(frm4RYN->Text3.Text().isEmpty());
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 0);

    // A level of the array beyond 8: a level-value table of 30003 columns, refused too.
    PlanFile::PlanValues q = PlanFile::Read(file);
    q.currentLevels[2][5] = QStringLiteral("30000");
    const QString levels = Path("level30000.txt");
    PlanFile::Write(levels, q);
    const int16_t levelCols = basSuj::LevelGridCols;
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(levels);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_EQ(pf::DialogScript::prompts(),
              std::vector<QString>{"「level30000.txt」は直交表の水準が「30000」で、1～8 の範囲にないため、読み込めません。"});
    EXPECT_EQ(frm5DBf->Fgrid.TextMatrix(4, 1), "12.5");
    EXPECT_EQ(basSuj::LevelGridCols, levelCols);

    // 50 levels, the most, are read: a block of three samples and their count for each. A
    // maximum the study does not use (its samples are constant) is read as written, however
    // large: the conditions screen confirms such a study.
    p.conditions[18] = QStringLiteral("50");
    p.conditions[20] = QStringLiteral("99999");
    PlanFile::Write(wide, p);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(wide);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 49);
    EXPECT_EQ(frm5DBf->Fgrid.Cols(), 50 * 4 + 1);
}

TEST(PlanCallUp, ACallUpForgetsThePreviousPlansDataFile)
{
    const QString plan = SavePlanAndStartAgain();
    frm0Start->cmdJikkou.Click();  // 解析
    pf::FileDialogScript::answer(plan);
    Click(frm5DBf->cmdYobidashi);
    ASSERT_EQ(frm5DBf->Fgrid.Cols(), 5);

    // File A: the data of this plan, opened on the sheet.
    frm5DBfForm& d = frm5DBf.object();
    const QString fileA = Path("dataA.txt");
    d.Fgrid.setTextMatrix(2, 1, "1.5");
    d.Myfile = fileA;
    ASSERT_TRUE(d.FileWrite());
    d.Myfile.clear();
    pf::FileDialogScript::answer(fileA);
    frm5DBf->Toolbar2.clickButton(QStringLiteral("OPEN"));
    ASSERT_EQ(d.Myfile, fileA);
    const QByteArray before = pf::loadFileBytes(fileA);

    // Plan B called up: the sheet is the new plan's, and its first save asks for a name
    // instead of writing over A.
    pf::FileDialogScript::clear();
    pf::FileDialogScript::answer(plan);
    Click(frm5DBf->cmdYobidashi);
    EXPECT_TRUE(frm5DBf->Myfile.isEmpty());
    frm5DBf->Fgrid.setTextMatrix(3, 1, "7.25");
    pf::FileDialogScript::cancel();
    frm5DBf->Toolbar2.clickButton(QStringLiteral("SAVE"));
    ASSERT_EQ(pf::FileDialogScript::records().size(), 2u);
    EXPECT_TRUE(pf::FileDialogScript::records()[1].save);
    EXPECT_EQ(pf::loadFileBytes(fileA), before);
}
