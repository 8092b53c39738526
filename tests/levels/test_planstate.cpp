// The plan state: captured from the planning screens, written to the plan file, read
// back and restored through the controls (their handlers run), and the confirmed array
// that the way back from the level values puts on the array screen again.
#include <gtest/gtest.h>

#include <QDir>
#include <tuple>

#include "lineargraph/basL16Only.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "assignment/basGandS2.h"
#include "common/testsupport.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "levels/levelsupport.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "array/basAllArray.h"
#include "shell/bascmdBack.h"
#include "array/bascmdBackArray.h"
#include "shell/mdlDeclare.h"

using namespace levels;

namespace {

// One entry per array column, counted from 0, so grid row r takes kBoxes[r - 1]: row 3 gets "AB".
// The "e" entries at 4, 8 and 12 repeat on purpose or not, so a box is checked by its position and
// not by its text.
const QStringList kBoxes{"A", "B", "AB", "C", "e", "BC", "D", "E", "e", "F", "G", "H", "e", "I", "J"};

// A plan with an outer factor, split-plot pattern 2, a 4-level column, names and level
// values, as the planning screens hold it after the array was confirmed.
void MakePlan(int graph)
{
    frm4RYNForm& c = *frm4RYN;
    mdlDeclare::StudyTitle = QStringLiteral("溶接外観の改善");
    c.RichTextBox1.setText(QStringLiteral("ビードの外観を良くする"));
    c.optBunKSuu.setValue(true);
    c.TxtBurTi.setText(QStringLiteral("3"));
    c.Option2[0].setValue(true);
    c.Text3.setText(QStringLiteral("3"));
    c.Option3[0].setValue(true);
    c.Text4.setText(QStringLiteral("4"));
    c.Option4[1].setValue(true);
    c.Option5[1].setValue(true);
    c.Check2.setValue(1);
    c.Text5.setText(QStringLiteral("9"));
    c.optRuiSeki.setValue(true);
    // Set directly, not through a control, and so is OuterFactorDf. The outer factor has 3 levels
    // in Text3, which gives 3 - 1 = 2 for OuterFactorDf.
    basGandS2::PseudoFactorUsed = -1;
    mdlDeclare::OuterFactorDf = 2;

    GraphForm& g = ChooseGraph(graph);
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(kBoxes[i]);
    // Grid rows start at 1 because row 0 is the heading, while the boxes start at 0. Rows 1 to 15
    // belong to the array columns, and row 16 below them is left for the outer factor.
    for (int r = 1; r <= 15; ++r) {
        g.Fgrid.setTextMatrix(r, 1, kBoxes[r - 1]);
        g.Fgrid.setTextMatrix(r, 2, QStringLiteral("名前%1").arg(r));
    }
    g.Fgrid.setTextMatrix(16, 0, QStringLiteral("外側因子"));
    g.Fgrid.setTextMatrix(16, 1, QStringLiteral("R"));
    g.Fgrid.setTextMatrix(16, 2, QStringLiteral("気温"));

    frm3CkForm& a = *frm3Ck;
    for (int i = 0; i < 15; ++i) a.Text1[i].setText(kBoxes[i]);
    // Sixteen runs in four blocks of four make column 0 a 4-level column. Run 12, counted from 0,
    // is the first with level 4, a value no 2-level column has, which is why the later checks look
    // at that label.
    SetColumnLevels(0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
    basBnksDeclare::SplitPlotFlag = -1;
    a.Command3.setEnabled(true);
    a.Command3.setBackColor(pf::RGB(12, 34, 56));
    a.Command3.setCaption(QStringLiteral("分割パターン2"));
    a.BuN = 2;
    // The two captures copy what the array screen shows at this moment into the saved levels and
    // headers, so they have to follow the boxes, the column levels and the split-plot settings
    // above. Taken earlier, they would hold the array from before this plan.
    bascmdBack::SaveArrayLevels();
    basAll::SaveArrayHeaders();

    // The table is built before its cells are filled. Columns 0 and 1 hold the factor and its
    // name, columns 2 to 5 the levels 1 to 4, and column 6 is the last one. Cell (1, 5) is
    // therefore level 4 of A, and (16, 3) is level 2 of R.
    basSuj::BuildLevelGrid();
    pf::MSFlexGrid& t = frm2SujHyoki->SujFlxGrid;
    t.setTextMatrix(1, 2, QStringLiteral("100A"));
    t.setTextMatrix(1, 5, QStringLiteral("250A"));
    t.setTextMatrix(3, 6, QStringLiteral("溶接電流"));
    t.setTextMatrix(16, 3, QStringLiteral("夏"));
}

// Everything changed to something else, as another study would leave it.
void ScramblePlan(int otherGraph)
{
    // The options chosen here are the opposite ones of those in MakePlan. A restore that skipped
    // one of them would leave this choice standing and fail in ExpectPlanRestored.
    frm4RYNForm& c = *frm4RYN;
    mdlDeclare::StudyTitle = QStringLiteral("別の実験");
    c.RichTextBox1.setText(QStringLiteral("別"));
    c.optTARyou.setValue(true);
    c.TxtBurTi.setText(QStringLiteral("5"));
    c.Option2[1].setValue(true);
    c.Option3[1].setValue(true);
    c.Option4[0].setValue(true);
    c.Option5[0].setValue(true);
    c.Check2.setValue(0);
    c.optDoSu.setValue(true);
    basGandS2::PseudoFactorUsed = 0;
    // The callers pass a graph other than the plan's, so that a restore has to change the chosen
    // graph and not merely refill the one in use.
    GraphForm& g = ChooseGraph(otherGraph);
    for (int i = 0; i < 15; ++i) g.Text1[i].setText(QStringLiteral("x"));
    frm3CkForm& a = *frm3Ck;
    for (int i = 0; i < 15; ++i) a.Text1[i].setText(QStringLiteral("y"));
    // Takes the 4-level column away again, so that a "4" in run 12 after a read can have come from
    // the file alone.
    basCyk16::RestoreStandardArray();
    basBnksDeclare::SplitPlotFlag = 0;
    a.Command3.setEnabled(false);
    a.Command3.setCaption(QStringLiteral("分割パターン"));
    a.BuN = 0;
    // The saved copies are overwritten too. Otherwise they would still hold the plan's levels and
    // headers, and the checks on them would pass without any restore.
    bascmdBack::SaveArrayLevels();
    basAll::SaveArrayHeaders();
    mdlDeclare::OuterFactorDf = 0;
    basSuj::BuildLevelGrid();
    // The plan has "100A" in this cell. The marker shows whether a refused file left the table
    // alone.
    frm2SujHyoki->SujFlxGrid.setTextMatrix(1, 2, QStringLiteral("other"));
}

QString SavePlan(const QString& name)
{
    const QString file = QDir(TempDir()).filePath(name);
    // The answer is queued first because menuSave asks for the name while it runs. The path is
    // returned whether or not the write succeeded; a caller that depends on the file has to check
    // it. The save also leaves the name with the data screen, which is how a later ReadPlanFile
    // without a dialog finds the file.
    pf::FileDialogScript::answer(file);
    frm5DBfForm& d = frm5DBf.object();
    d.S = 1;
    d.menuSave();
    return file;
}

void ExpectPlanRestored(int graph)
{
    frm4RYNForm& c = *frm4RYN;
    EXPECT_EQ(mdlDeclare::StudyTitle, "溶接外観の改善");
    EXPECT_EQ(c.RichTextBox1.Text(), "ビードの外観を良くする");
    EXPECT_TRUE(c.optBunKSuu.Value());
    EXPECT_FALSE(c.optTARyou.Value());
    EXPECT_EQ(c.TxtBurTi.Text(), "3");
    EXPECT_TRUE(c.Option2[0].Value());
    EXPECT_FALSE(c.Option2[1].Value());
    EXPECT_EQ(c.Text3.Text(), "3");
    EXPECT_TRUE(c.Text3.Visible());  // the outer-factor option's own handling ran
    EXPECT_TRUE(c.Option3[0].Value());
    EXPECT_EQ(c.Text4.Text(), "4");
    EXPECT_TRUE(c.Option4[1].Value());
    EXPECT_TRUE(c.Option5[1].Value());
    EXPECT_EQ(mdlDeclare::CompareOldLevels, 0);  // set by the comparison option's handling
    EXPECT_EQ(c.Check2.Value(), 1);
    EXPECT_EQ(c.Text5.Text(), "9");
    EXPECT_TRUE(c.optRuiSeki.Value());
    EXPECT_FALSE(c.optDoSu.Value());
    EXPECT_EQ(basGandS2::PseudoFactorUsed, -1);
    // The settings are read from the restored screen.
    EXPECT_EQ(mdlDeclare::OuterFactorDf, 2);
    EXPECT_EQ(mdlDeclare::AnovaEndRow, 35);

    // The graphs are numbered from 1 and the options from 0: for graph 4 the option at index 3
    // must be on and the other five off.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frm1SseLect->Option1[i].Value(), i == graph - 1) << i;
    // Compares addresses, so it is the form itself that must be in use, not one with equal
    // contents. A failed ASSERT leaves this helper before the pointer is followed below, but the
    // calling test still goes on.
    ASSERT_EQ(basL16Only::CurrentGraphForm, &GraphFormObject(graph));
    GraphForm& g = *basL16Only::CurrentGraphForm;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(g.Text1[i].Text(), kBoxes[i]) << i;
    // Starts at row 2 because the name in row 1 depends on the file: it is carried in the last
    // block, which older files lack. The tests check row 1 themselves.
    for (int r = 2; r <= 15; ++r) EXPECT_EQ(g.Fgrid.TextMatrix(r, 2), QStringLiteral("名前%1").arg(r)) << r;
    EXPECT_EQ(g.Fgrid.TextMatrix(16, 0), "外側因子");
    EXPECT_EQ(g.Fgrid.TextMatrix(16, 1), "R");
    EXPECT_EQ(g.Fgrid.TextMatrix(16, 2), "気温");

    frm3CkForm& a = *frm3Ck;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(a.Text1[i].Text(), kBoxes[i]) << i;
    EXPECT_EQ(basBnksDeclare::SplitPlotFlag, -1);
    EXPECT_TRUE(a.Command3.Enabled());
    EXPECT_EQ(a.Command3.BackColor(), pf::RGB(12, 34, 56));
    EXPECT_EQ(a.Command3.Caption(), "分割パターン2");
    EXPECT_EQ(a.BuN, 2);
    // The same level is looked up in three places: the label on the screen, the array used for the
    // calculation and the copy kept for the way back. A restore that reached the label but not the
    // copies would be undone by the next step back.
    EXPECT_EQ(a.LevelLabel(12, 0).Caption(), "4");
    EXPECT_EQ(basCyk16::ArrayLevels[12][0].toText(), "4");
    EXPECT_EQ(bascmdBack::ArrayLevels[12][0], "4");
    // The header state counts from 1, so index 3 is the box at index 2, "AB".
    EXPECT_EQ(basAll::ArrayHeaderState[3].toText(), "AB");

    pf::MSFlexGrid& t = frm2SujHyoki->SujFlxGrid;
    // Seven columns are the two leading ones, four for the levels of the 4-level column, and the
    // last one.
    EXPECT_EQ(basSuj::LevelGridRows, 20);
    EXPECT_EQ(basSuj::LevelGridCols, 7);
    EXPECT_EQ(t.TextMatrix(0, 5), "水準4");
    EXPECT_EQ(t.TextMatrix(1, 2), "100A");
    EXPECT_EQ(t.TextMatrix(1, 5), "250A");
    EXPECT_EQ(t.TextMatrix(3, 6), "溶接電流");
    EXPECT_EQ(t.TextMatrix(16, 3), "夏");
    // The file keeps the table from column 2 on, so the factor and its name in columns 0 and 1
    // have to be filled from the restored graph grid, whose row 16 has them in columns 1 and 2.
    EXPECT_EQ(t.TextMatrix(16, 0), "R");
    EXPECT_EQ(t.TextMatrix(16, 1), "気温");
}

} // namespace

TEST(PlanState, AGraphOnePlanComesBackThroughTheControls)
{
    MakePlan(1);
    const QString file = SavePlan("plan1.txt");
    ASSERT_EQ(pf::DialogScript::prompts().back(), "計画を保存しました");
    // 24 + 2 + 33 + 20 + 480 + 2 + 20 x 5 + 15, then the 7 values of the last block.
    const QStringList lines = FileLines(file);
    ASSERT_EQ(lines.size(), 24 + 2 + 33 + 20 + 480 + 2 + 100 + 15 + 7);
    EXPECT_EQ(lines[0], "\"溶接外観の改善\"");
    EXPECT_EQ(lines[5], "#TRUE#");     // 計数分類値
    EXPECT_EQ(lines[16], "1");         // the percent check
    EXPECT_EQ(lines[24], "#TRUE#");    // graph 1
    EXPECT_EQ(lines[25], "#FALSE#");
    EXPECT_EQ(lines[26], "\"A\"");     // box 1
    EXPECT_EQ(lines[26 + 15], "\"名前2\"");  // grid row 2
    EXPECT_EQ(lines[59 + 15], "#TRUE#");    // split-plot flag
    EXPECT_EQ(lines[59 + 17], pf::CStr(int32_t(pf::RGB(12, 34, 56))));
    EXPECT_EQ(lines[59 + 19], "2");
    EXPECT_EQ(lines[79], "\"1\"");     // column 1, run 1: saved caption
    EXPECT_EQ(lines[80], "\"1\"");     // current caption
    EXPECT_EQ(lines[559], "20");
    EXPECT_EQ(lines[560], "7");
    EXPECT_EQ(lines[561], "\"水準1\"");
    EXPECT_EQ(lines[lines.size() - 7], "#TRUE#");
    EXPECT_EQ(lines.back(), "\"名前1\"");

    ScramblePlan(2);
    pf::DialogScript::clear();
    // No dialog is scripted: the read uses the file name that the save left behind. The script was
    // cleared just before, so the empty record list means that the read itself showed no message.
    frm5DBf.object().ReadPlanFile();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    ExpectPlanRestored(1);
    // The name of L16 column 1 travels too.
    EXPECT_EQ(basL16Only::CurrentGraphForm->Fgrid.TextMatrix(1, 2), "名前1");
}

TEST(PlanState, AGraphFourPlanComesBackWithItsGraphChosen)
{
    MakePlan(4);
    SavePlan("plan4.txt");
    ScramblePlan(1);
    frm5DBf.object().ReadPlanFile();
    ExpectPlanRestored(4);
    EXPECT_EQ(frm2Stz2L_4->Fgrid.TextMatrix(1, 2), "名前1");
    EXPECT_NE(frm2Stz2L->Text1[0].Text(), "A");  // the other graph's screen gets none of them
}

TEST(PlanState, AnOlderFileWithoutTheLastBlockStillReads)
{
    MakePlan(1);
    const QString file = SavePlan("plan-old.txt");
    QStringList lines = FileLines(file);
    // Drops the 7 lines of the last block and keeps the first 676. The text is then written back
    // with the same line ends and encoding, so the missing block is the one difference from a
    // complete file.
    lines = lines.mid(0, lines.size() - 7);
    pf::saveFileAtomically(file, pf::encodeCp932(lines.join("\r\n") + "\r\n"));
    ScramblePlan(2);
    pf::DialogScript::clear();
    frm5DBf.object().ReadPlanFile();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    ExpectPlanRestored(1);
    // Older plans do not carry the name of L16 column 1.
    EXPECT_NE(frm2Stz2L->Fgrid.TextMatrix(1, 2), "名前1");
}

TEST(PlanState, AnOlderGraphFourFileChoosesNoGraphAndWritesNoBoxes)
{
    MakePlan(4);
    const QString file = SavePlan("plan-old4.txt");
    QStringList lines = FileLines(file);
    lines = lines.mid(0, lines.size() - 7);
    pf::saveFileAtomically(file, pf::encodeCp932(lines.join("\r\n") + "\r\n"));
    ScramblePlan(1);
    frm5DBf.object().ReadPlanFile();
    // The choice of graph 4 was in the dropped lines, so the file names no graph and all six
    // options end up off.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(frm1SseLect->Option1[i].Value()) << i;
    // No graph is chosen, so no screen gets the boxes: not the one in use before either.
    EXPECT_EQ(basL16Only::CurrentGraphForm, &GraphFormObject(1));
    EXPECT_NE(frm2Stz2L->Text1[0].Text(), "A");
    // The array screen's boxes are stored in a block of their own and come back even though no
    // graph was chosen.
    EXPECT_EQ(frm3Ck->Text1[0].Text(), "A");
}

TEST(PlanState, AShortOrMalformedFileChangesNothing)
{
    MakePlan(1);
    const QString file = SavePlan("plan-bad.txt");
    const QStringList lines = FileLines(file);
    ScramblePlan(2);

    pf::saveFileAtomically(file, pf::encodeCp932(lines.mid(0, 500).join("\r\n") + "\r\n"));
    pf::DialogScript::clear();
    frm5DBf.object().ReadPlanFile();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{pf::OtherScreensFileText(file, QStringLiteral("計画"))});
    EXPECT_EQ(mdlDeclare::StudyTitle, "別の実験");
    EXPECT_TRUE(frm4RYN->optTARyou.Value());
    EXPECT_EQ(frm3Ck->Text1[0].Text(), "y");
    EXPECT_EQ(frm2SujHyoki->SujFlxGrid.TextMatrix(1, 2), "other");

    // Starts again from the intact lines, so that this file has one fault and not those of the
    // case before.
    QStringList bad = lines;
    bad[3] = "\"not a Boolean\"";
    pf::saveFileAtomically(file, pf::encodeCp932(bad.join("\r\n") + "\r\n"));
    pf::DialogScript::clear();
    frm5DBf.object().ReadPlanFile();
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{pf::OtherScreensFileText(file, QStringLiteral("計画"))});
    EXPECT_TRUE(frm4RYN->optTARyou.Value());

    bad = lines;
    bad[559] = "60";  // more level-table rows than are kept
    pf::saveFileAtomically(file, pf::encodeCp932(bad.join("\r\n") + "\r\n"));
    pf::DialogScript::clear();
    frm5DBf.object().ReadPlanFile();
    // The count itself is readable but too large, so the message is the one for an index out of
    // range and not the one for a file of another kind.
    EXPECT_EQ(pf::DialogScript::prompts(), std::vector<QString>{"インデックスが有効範囲にありません。"});
    EXPECT_EQ(mdlDeclare::StudyTitle, "別の実験");
}

TEST(PlanState, BackFromTheLevelValuesShowsTheArrayAsLastConfirmed)
{
    mdlDeclare::OuterFactorDf = 0;
    GraphForm& g = ChooseGraph(1);
    FillAllFactors(g);
    frm3CkForm& a = *frm3Ck;
    for (int i = 0; i < 15; ++i) a.Text1[i].setText(QString(QChar('A' + i)));
    SetColumnLevels(0, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
    a.Show();
    pf::App::dispatch([&] { a.cmdKakutei.setValue(true); });  // confirm: the array is captured
    ASSERT_TRUE(a.Command1.Enabled());
    pf::App::dispatch([&] { a.Command1.setValue(true); });    // on to the level values
    ASSERT_TRUE(frm2SujHyoki->Visible());

    // Later edits on the array screen, not confirmed.
    a.Text1[0].setText(QStringLiteral("Z"));
    a.LevelLabel(0, 0).setCaption(QStringLiteral("2"));
    a.LevelLabel(5, 3).setCaption(QStringLiteral("1"));

    // The way back takes the confirmed capture and throws the three later edits away. Column 0
    // returns to its own 4-level values, while column 3 was not changed by SetColumnLevels and is
    // compared with the standard array.
    pf::App::dispatch([&] { frm2SujHyoki->cmdBack.setValue(true); });
    EXPECT_FALSE(frm2SujHyoki->Visible());
    EXPECT_TRUE(a.Visible());
    EXPECT_EQ(a.Text1[0].Text(), "A");
    EXPECT_EQ(a.LevelLabel(0, 0).Caption(), "1");
    EXPECT_EQ(a.LevelLabel(5, 3).Caption(), QString::number(basCyk16::StandardLevel(5, 3)));
}

TEST(PlanState, TheRefreshBeforeTheAnalysisKeepsTheArrayScreenForTheWayBack)
{
    mdlDeclare::OuterFactorDf = 0;
    GraphForm& g = ChooseGraph(1);
    FillAllFactors(g);
    g.Text1[4].setText(QStringLiteral("1"));  // an idle column
    // Differs from the graph's box on purpose: after the rebuild the screen shows the idle column
    // as "ア1", while the saved header must still be "E". This holds only if the state is captured
    // before the boxes are rewritten.
    frm3Ck->Text1[4].setText(QStringLiteral("E"));
    basSuj::RebuildPlanScreens();
    EXPECT_EQ(frm3Ck->Text1[4].Text(), "ア1");
    EXPECT_EQ(basAll::ArrayHeaderState[5].toText(), "E");  // as before the refresh
    EXPECT_EQ(basCyk16::ArrayLevels[0][0].toText(), frm3Ck->LevelLabel(0, 0).Caption());
}

TEST(PlanState, TheDataScreensCallUpReadsThePlanBack)
{
    MakePlan(1);
    const QString file = SavePlan("plan-callup.txt");
    ScramblePlan(2);
    // With the name forgotten, the file can be found only through the dialog answer below.
    frm5DBf.object().setPlanFileName(QString());
    pf::FileDialogScript::answer(file);
    pf::App::dispatch([] { frm5DBf->cmdYobidashi_Click(); });
    EXPECT_EQ(frm5DBf.object().PlanFileName(), file);
    ExpectPlanRestored(1);
    EXPECT_EQ(bascmdBack::PlanCalled, -1);
}

TEST(PlanState, AReadPutsThePlansLevelValuesInForceAndTheNextSaveWritesTheSameBytes)
{
    MakePlan(1);
    const QString file = SavePlan("plan-inforce.txt");
    const QByteArray saved = pf::loadFileBytes(file);
    ScramblePlan(2);
    // Hidden first, to show that reading a plan fills the level values without bringing their
    // screen up.
    frm2SujHyoki->Hide();

    frm5DBf.object().ReadPlanFile();
    EXPECT_FALSE(frm2SujHyoki.object().Visible());
    const basSuj::LevelTable& t = basSuj::TableInForce();
    for (const auto& [row, col, text] : std::vector<std::tuple<int, int, QString>>{
             {0, 5, "水準4"}, {1, 2, "100A"}, {1, 5, "250A"}, {3, 6, "溶接電流"}, {16, 0, "R"}, {16, 1, "気温"}, {16, 3, "夏"}})
        EXPECT_EQ(t.text(row, col), text) << row << "," << col;
    // The second save goes to a different file, so the bytes compared are newly written. A value
    // lost or formatted differently on the way through the screens would show here.
    EXPECT_EQ(pf::loadFileBytes(SavePlan("plan-again.txt")), saved);
}
