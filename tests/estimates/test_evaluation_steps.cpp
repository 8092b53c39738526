// The pseudo-factor steps on the evaluation screen: the start button walks through the
// levels of the significant pseudo-factor sources, the next button writes each step's
// process mean back into the level table, then "Total".
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "anova/basBSto7Lookups.h"
#include "anova/frm6BS.h"
#include "assignment/basGandS2.h"
#include "classified/basKRBnRui.h"
#include "common/typedgrids.h"
#include "estimates/EvaluationFile.h"
#include "estimates/basSecond16.h"
#include "estimates/evalfixture.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"

namespace {

struct AnovaRow {
    const char* symbol;
    const char* mark;    // column 6
    const char* pseudo;  // column 9
};

// The ANOVA table the steps read (rows from 2 on, then "St"), the step list, and the
// evaluation screen with its level table: (label, mean, half-width, df) rows from row 1.
frm7KandSForm& StepScreen(int R, const std::vector<AnovaRow>& anova, const std::vector<std::pair<QString, int>>& steps,
                          const std::vector<std::array<QString, 4>>& levels)
{
    mdlDeclare::DataKind = 1;
    mdlDeclare::OuterFactorDf = int16_t(R);
    mdlDeclare::AnovaEndRow = R > 0 ? 35 : 19;
    basKRBnRui::ClassifiedMode = 0;
    basGandS2::PseudoFactorUsed = -1;
    pf::FlexGridModel& a = frm6BS.object().flxGrid;
    a.setRows(50);
    a.setCols(12);
    int r = 2;
    for (const AnovaRow& row : anova) {
        a.setTextMatrix(r, 1, QString::fromUtf8(row.symbol));
        a.setTextMatrix(r, 6, QString::fromUtf8(row.mark));
        a.setTextMatrix(r, 9, QString::fromUtf8(row.pseudo));
        ++r;
    }
    a.setTextMatrix(r, 1, QStringLiteral("St"));
    frm7KandSForm& f = *frm7KandS;
    f.Show();
    evaluationrecord::EvaluationRecord record = f.Current();
    for (const auto& [symbol, items] : steps) record.steps.push_back({symbol, items});
    f.ShowRecord(record);
    r = 1;
    for (const auto& row : levels) {
        f.flxGrid.setTextMatrix(r, 0, row[0]);
        f.flxGrid.setTextMatrix(r, 1, row[1]);
        f.flxGrid.setTextMatrix(r, 3, row[2]);
        f.flxGridKomeH.setTextMatrix(r, 0, row[3]);
        ++r;
    }
    recordtest::TakeTypedGrids(f);
    f.TakeStudy(a, 0);
    f.ShowRecord(basSecond16::KeptAsBuilt(f.Current()));
    pf::DialogScript::clear();
    return f;
}

const std::vector<std::array<QString, 4>> kPlainLevels = {
    {"A1", "10.00", "1.00", "1"}, {"A2", "20.00", "1.00", "1"}, {"平均", "15.00", "", ""},
    {"B1", "11.00", "1.00", "1"}, {"B2", "9.00", "1.00", "1"},  {"平均", "15.00", "", ""},
    {"C1", "21.00", "1.00", "1"}, {"C2", "19.00", "1.00", "1"}, {"平均", "15.00", "", ""}};

using evaltest::RowLabelled;

// A copy of a saved picks file with one cell's text changed, opened on the screen.
void OpenEditedCopy(frm7KandSForm& f, const QString& saved, const QString& copy, const char* cell, const char* text)
{
    QByteArray bytes = pf::loadFileBytes(saved);
    bytes.replace(QByteArray("\"") + cell + '"', QByteArray("\"") + text + '"');
    pf::saveFileAtomically(copy, bytes);
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(copy);
    f.FileItems[1].click();
}

// Clicks on the level table's rows of these labels, one by one.
void PickLevels(frm7KandSForm& f, std::initializer_list<const char*> labels)
{
    for (const char* label : labels) {
        f.flxGrid.setRow(RowLabelled(f.flxGrid, QString::fromUtf8(label)));
        f.flxGrid.Click();
    }
}

} // namespace

TEST(EvaluationSteps, APseudoFactorWithTwoLevelsThenTotal)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    f.Command5.Click();
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"A1の工程平均を求めます"}));
    EXPECT_EQ(f.Command5.Caption(), "A1");
    EXPECT_TRUE(f.Command5.Enabled());
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_TRUE(f.Label2.Visible());
    // The step's own row starred; the rows of the factors under A1 coloured.
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 1), "*");
    EXPECT_EQ(f.flxGrid.cellBackColorAt(RowLabelled(f.flxGrid, "B1"), 0), mdlColor::PaleLavender);
    EXPECT_NE(f.flxGrid.cellBackColorAt(RowLabelled(f.flxGrid, "C1"), 0), mdlColor::PaleLavender);
    // The user picks B1 (a star), finishes, and computes: the step's process mean.
    f.flxGridKomeH.setTextMatrix(4, 1, QStringLiteral("*"));
    recordtest::TakeTypedGrids(f);
    f.Command3.Click();
    f.Command2.Click();
    EXPECT_EQ(f.Command1.Caption(), "A1データ変更");
    EXPECT_EQ(f.Command1.Font().size, 9);
    EXPECT_EQ(f.Command1.Picture(), "");
    EXPECT_TRUE(f.Command1.Enabled());
    f.flxGridKs.setTextMatrix(1, 0, QStringLiteral("12.34"));
    f.flxGridKs.setTextMatrix(1, 1, QStringLiteral("0.56"));
    recordtest::TakeTypedGrids(f);
    pf::DialogScript::clear();
    f.Command1.Click();
    EXPECT_EQ(f.flxGrid.TextMatrix(1, 1), "12.34");
    EXPECT_EQ(f.flxGrid.TextMatrix(1, 3), "0.56");
    // The summed degrees of freedom of the starred rows (A1 and B1).
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 0), "2");
    EXPECT_EQ(f.Current().marks.ruleAt(1, 0), evaluationrecord::kFull);
    EXPECT_EQ(f.Command5.Caption(), "A2");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"A2の工程平均を求めます"}));
    EXPECT_FALSE(f.Command1.Enabled());
    // The new step starts from empty picks and stars, its own row starred.
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(4, 1), "");
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 1), "");
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(2, 1), "*");
    EXPECT_EQ(f.flxGridKs.TextMatrix(1, 0), "");
    EXPECT_EQ(f.flxGrid.cellBackColorAt(RowLabelled(f.flxGrid, "C1"), 0), mdlColor::PaleLavender);
    f.Command3.Click();
    f.Command2.Click();
    EXPECT_EQ(f.Command1.Caption(), "A2データ変更");
    pf::DialogScript::clear();
    f.Command1.Click();
    EXPECT_EQ(f.Command5.Caption(), "Total");
    EXPECT_FALSE(f.Command5.Enabled());
    EXPECT_EQ(f.Command1.Caption(), "");
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"Totalの工程平均を求めます"}));
    // Total: the rows no step took coloured, the stepped ones and the means not.
    EXPECT_EQ(f.flxGrid.cellBackColorAt(RowLabelled(f.flxGrid, "A1"), 0), mdlColor::PaleLavender);
    EXPECT_NE(f.flxGrid.cellBackColorAt(RowLabelled(f.flxGrid, "B1"), 0), mdlColor::PaleLavender);
    EXPECT_NE(f.flxGrid.cellBackColorAt(3, 0), mdlColor::PaleLavender);
    f.Command3.Click();
    f.Command2.Click();
    EXPECT_EQ(f.Command1.Caption(), "");
    EXPECT_EQ(f.Command1.Picture(), "▶");
    // Undo walks back through the steps too.
    while (f.Command5.Caption() != "A2" && frm7KandS.object().UndoHistory.depth() > 0)
        f.Toolbar2.clickButton(QStringLiteral("F7UNDO"));
    EXPECT_EQ(f.Command5.Caption(), "A2");
    EXPECT_EQ(f.Current().newPlace.source, 1);
    EXPECT_EQ(f.Current().newPlace.level, 2);
    // The next button as it was before A2's process mean was written back.
    EXPECT_EQ(f.Command1.Caption(), "A2データ変更");
    EXPECT_EQ(f.Command1.Picture(), "");
}

// An undo gives back the label colours of the step it returns to, as the step button and
// the next button left them there: at A1 the rows under A1, at A2 those under A2, at
// "Total" the rows of no step.
TEST(EvaluationSteps, UndoGivesBackTheColoursOfItsStep)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    const auto coloured = [&f] {
        QStringList labels;
        for (int r = 1; r < f.flxGrid.Rows(); ++r)
            if (f.flxGrid.cellBackColorAt(r, 0) == mdlColor::PaleLavender) labels << f.flxGrid.TextMatrix(r, 0);
        return labels;
    };
    struct At {
        const char* step;
        QStringList coloured;
    };
    const std::vector<At> walk = {{"A1", {"B1", "B2"}}, {"A2", {"C1", "C2"}}, {"Total", {"A1", "A2"}}};
    f.Command5.Click();
    for (size_t i = 0; i < walk.size(); ++i) {
        SCOPED_TRACE(walk[i].step);
        ASSERT_EQ(f.Command5.Caption(), walk[i].step);
        EXPECT_EQ(coloured(), walk[i].coloured);
        if (i + 1 == walk.size()) break;
        // The step's own row starred: its selection finished, its process mean, and on.
        f.Command3.Click();
        f.Command2.Click();
        ASSERT_TRUE(f.Command1.Enabled());
        f.Command1.Click();
    }
    for (size_t i = walk.size() - 1; i-- > 0;) {
        SCOPED_TRACE(walk[i].step);
        while (f.Command5.Caption() != walk[i].step && frm7KandS.object().UndoHistory.depth() > 0)
            f.Toolbar2.clickButton(QStringLiteral("F7UNDO"));
        ASSERT_EQ(f.Command5.Caption(), walk[i].step);
        EXPECT_EQ(coloured(), walk[i].coloured);
    }
}

// A selection finished at a step holds the step level's mean as its grand mean. The file
// saved there reads back after the step has written its process mean into that level's row
// (the tables as built still give it), its grand mean that of the step in force: A2's at
// A2, at "Total" the one the screen writes there; another value is refused.
TEST(EvaluationSteps, PicksSavedAtAStepReadBackAtTheNext)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "A1");
    PickLevels(f, {"B1", "C1"});
    f.Command3.Click();
    ASSERT_EQ(f.flxGridS.TextMatrix(0, 3), "-1*Heikin");
    ASSERT_EQ(f.flxGridS.TextMatrix(1, 3), "-1*10");  // A1's mean, not the data's
    f.Command2.Click();
    QTemporaryDir dir;
    const QString saved = dir.filePath("step.txt");
    pf::FileDialogScript::answer(saved);
    f.FileItems[3].click();
    const QString estimate = f.flxGridKs.TextMatrix(1, 0);
    f.Command1.Click();
    ASSERT_EQ(f.Command5.Caption(), "A2");
    ASSERT_EQ(f.flxGrid.TextMatrix(1, 1), estimate);  // A1's row holds the step's estimate now
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(saved);
    f.FileItems[1].click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(f.flxGridS.TextMatrix(1, 3), "-1*20");
    // A grand mean of no level of the step, nor of the data.
    OpenEditedCopy(f, saved, dir.filePath("edited.txt"), "-1*10", "-1*11");
    ASSERT_EQ(pf::DialogScript::prompts().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::prompts()[0].startsWith(
        QStringLiteral("ファイルの新水準の選択「-1*Heikin」の値「-1*11」が、この計画のデータの平均「")));
    // At "Total" the grand mean the screen writes there for the same picks.
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "Total");
    PickLevels(f, {"B1", "C1"});
    f.Command3.Click();
    const QString atTotal = f.flxGridS.TextMatrix(1, 3);
    ASSERT_NE(atTotal, "-1*10");
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(saved);
    f.FileItems[1].click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(f.flxGridS.TextMatrix(1, 3), atTotal);
    frm7KandS.unload();
}

// A pick read from a file stands with the level's mean the level table holds now: after a
// step wrote its estimate into A1's row, a file holding A1's mean as built reads as a pick
// of A1 made now.
TEST(EvaluationSteps, APickReadAfterAStepTakesTheStepsEstimate)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    f.Command5.Click();
    f.flxGrid.setRow(RowLabelled(f.flxGrid, QStringLiteral("B1")));
    f.flxGrid.Click();
    f.Command3.Click();
    f.Command2.Click();
    f.flxGridKs.setTextMatrix(1, 0, QStringLiteral("12.34"));
    recordtest::TakeTypedGrids(f);
    f.Command1.Click();
    ASSERT_EQ(f.Command5.Caption(), "A2");
    ASSERT_EQ(f.flxGrid.TextMatrix(1, 1), "12.34");
    f.flxGrid.setRow(1);
    f.flxGrid.Click();
    ASSERT_EQ(f.flxGridS.TextMatrix(0, 1), "A1");
    ASSERT_EQ(f.flxGridS.TextMatrix(1, 1), "12.34");
    QTemporaryDir dir;
    const QString saved = dir.filePath("a1.txt");
    pf::FileDialogScript::answer(saved);
    f.FileItems[3].click();
    OpenEditedCopy(f, saved, dir.filePath("built.txt"), "12.34", "10.00");
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_EQ(f.flxGridS.TextMatrix(1, 1), "12.34");
    frm7KandS.unload();
}

// The start button at a step whose selection is finished: the next step's picks start
// unfinished, and no process mean is computed for them before they are finished.
TEST(EvaluationSteps, TheNextStepLeavesNothingOfTheStepBefore)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    f.Command5.Click();
    f.Command3.Click();
    ASSERT_TRUE(f.Command2.Enabled());
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "A2");
    EXPECT_FALSE(f.Command2.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_TRUE(f.Command3.Enabled());
    f.flxGrid.setRow(RowLabelled(f.flxGrid, QStringLiteral("C1")));
    f.flxGrid.Click();
    EXPECT_FALSE(f.Command2.Enabled());
    frm7KandS.unload();
}

TEST(EvaluationSteps, AnEntryWithoutMarkAdvancesWithoutACaption)
{
    frm7KandSForm& f =
        StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"D", "", "#"}}, {{"A", 2}, {"D", 2}}, kPlainLevels);
    f.Command5.Click();
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "A2");
    f.Command5.Click();  // D: no evaluation mark
    EXPECT_EQ(f.Command5.Caption(), "A2");
    EXPECT_EQ(f.Current().newPlace.source, 2);
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "Total");
}

TEST(EvaluationSteps, FifteenSourcesEndInTotal)
{
    std::vector<AnovaRow> anova;
    std::vector<std::pair<QString, int>> steps;
    static const char* symbols[] = {"A", "B", "C", "D", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
    for (const char* s : symbols) {
        anova.push_back({s, "", "#"});
        steps.push_back({QString::fromUtf8(s), 3});
    }
    frm7KandSForm& f = StepScreen(0, anova, steps, kPlainLevels);
    for (int i = 0; i < 15; ++i) f.Command5.Click();
    EXPECT_EQ(f.Current().newPlace.source, 15);
    EXPECT_EQ(f.Command5.Caption(), "始めます");
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "Total");
    EXPECT_EQ(f.Current().newPlace.source, 16);
    EXPECT_EQ(f.Current().newPlace.level, 1);
}

TEST(EvaluationSteps, OuterStepsWriteEveryOuterLevelsRow)
{
    // R at 3 levels, A a pseudo factor of 2 levels: the R x A table in the order R1A1, R1A2,
    // R2A1 ...; each outer level's process mean goes to its own row.
    std::vector<std::array<QString, 4>> levels;
    for (int l = 1; l <= 3; ++l)
        for (int a = 1; a <= 2; ++a)
            levels.push_back({QStringLiteral("R%1A%2").arg(l).arg(a), "10.00", "1.00", "2"});
    levels.push_back({"平均", "10.00", "", ""});
    frm7KandSForm& f = StepScreen(2, {{"A", "", "#"}, {"RA", "*", "#"}}, {{"RA", 2}}, levels);
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "RA1");
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 1), "*");  // R1A1
    f.Command3.Click();
    f.Command2.Click();
    EXPECT_EQ(f.Command1.Caption(), "RA1データ変更");
    EXPECT_EQ(f.Command1.Font().size, 8);
    for (int j = 1; j <= 3; ++j) {
        f.flxGridKs.setTextMatrix(j, 0, QStringLiteral("%1.00").arg(30 + j));
        f.flxGridKs.setTextMatrix(j, 1, QStringLiteral("0.%1").arg(j));
    }
    recordtest::TakeTypedGrids(f);
    f.Command1.Click();
    EXPECT_EQ(f.flxGrid.TextMatrix(RowLabelled(f.flxGrid, "R1A1"), 1), "31.00");
    EXPECT_EQ(f.flxGrid.TextMatrix(RowLabelled(f.flxGrid, "R2A1"), 1), "32.00");
    EXPECT_EQ(f.flxGrid.TextMatrix(RowLabelled(f.flxGrid, "R3A1"), 1), "33.00");
    EXPECT_EQ(f.flxGrid.TextMatrix(RowLabelled(f.flxGrid, "R3A1"), 3), "0.3");
    EXPECT_EQ(f.flxGrid.TextMatrix(RowLabelled(f.flxGrid, "R1A2"), 1), "10.00");
    // The outer stores write no degrees of freedom.
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 0), "2");
}

TEST(EvaluationSteps, TheOldSideWaitsForItsOwnStart)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    for (int i = 0; i < 3; ++i) f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "Total");
    f.Command3.Click();
    mdlDeclare::CompareOldLevels = -1;
    f.Command2.Click();
    f.Check1.setValue(1);
    EXPECT_EQ(f.Command5.Caption(), "旧水準");
    EXPECT_TRUE(f.Command5.Enabled());
    pf::DialogScript::clear();
    const int depth = frm7KandS.object().UndoHistory.depth();
    f.flxGrid.setRow(1);
    f.flxGrid.Click();
    EXPECT_EQ(pf::DialogScript::prompts(), (std::vector<QString>{"旧水準　をクリックしてください"}));
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), depth);  // a refused pick leaves no undo entry
    f.Command5.Click();
    EXPECT_EQ(f.Command5.Caption(), "A1");
    EXPECT_EQ(f.Current().oldPlace.source, 0);
    EXPECT_EQ(f.Current().oldPlace.level, 1);
    EXPECT_EQ(f.flxGridKomeH.TextMatrix(1, 2), "*");
    EXPECT_TRUE(f.Command4.Enabled());
    // Back and forward again: both sides start from their first step.
    f.Command5.Click();
    pf::DialogScript::answer(pf::vbNo);  // the picks are not saved
    f.cmdBack.Click();
    EXPECT_EQ(f.Current().oldPlace.source, 0);
    EXPECT_EQ(f.Current().oldPlace.level, 0);
    EXPECT_TRUE(f.Current().steps.empty());
}

TEST(EvaluationSteps, TheNextButtonBuildsAStepListOfItsOwn)
{
    frm6BSForm& a = evaltest::EvaluatedTable({"A", "R"});
    basGandS2::PseudoFactorUsed = 0;
    frm7KandSForm& f = *frm7KandS;
    evaluationrecord::EvaluationRecord before = f.Current();
    before.steps = {{"A", 2}, {"B", 2}, {"C", 3}};
    before.colouredStep = QStringLiteral("A1");
    before.stepRows = {5, 6};
    before.steppedRows = {5, 6};
    f.ShowRecord(before);
    a.cmdNext.Click();
    EXPECT_TRUE(f.Current().steppedRows.empty());
    EXPECT_TRUE(f.Current().colouredStep.isEmpty());
    EXPECT_TRUE(f.Current().steps.empty());
    EXPECT_NEAR(f.frm7Height, f.Height(), 20);  // the window keeps whole pixels
    // The kept tables are the tables as built.
    const QString built = f.flxGrid.TextMatrix(1, 1);
    evaluationrecord::EvaluationRecord later = f.Current();
    later.levels.set(1, 1, QStringLiteral("0.00"));
    EXPECT_EQ(basSecond16::TablesAsBuilt(later).levels.at(1, 1), built);
}

// A file saved at a step reads back at that step with the stars the step and its picks
// set, its own row's included where the file lost it, and the same process mean.
TEST(EvaluationSteps, PicksSavedAtAStepReadBackWithTheStepsStars)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    f.Command5.Click();
    ASSERT_EQ(f.Command5.Caption(), "A1");
    PickLevels(f, {"B1", "C1"});
    f.Command3.Click();
    f.Command2.Click();
    const QString estimate = f.flxGridKs.TextMatrix(1, 0);
    QStringList stars;
    for (int r = 1; r < 10; ++r) stars << f.flxGridKomeH.TextMatrix(r, 1);
    ASSERT_EQ(stars.first(), "*");  // the step's own row A1
    QTemporaryDir dir;
    const QString saved = dir.filePath("step.txt"), edited = dir.filePath("edited.txt");
    pf::FileDialogScript::answer(saved);
    f.FileItems[3].click();
    // The star of row 1 taken out of the file: the mark grid's first value after its headings.
    const int cols = f.flxGridKomeH.Cols();
    const EvaluationFile::ConstGrids grids{&f.flxGridS, &f.flxGridR, &f.flxGridKomeH};
    EvaluationFile::Contents c = EvaluationFile::FromGrids(grids);
    c.blocks[2][size_t(cols + 1)] = QString();
    EvaluationFile::Write(edited, c);
    for (const QString& path : {saved, edited}) {
        SCOPED_TRACE(path.toStdString());
        pf::DialogScript::clear();
        pf::FileDialogScript::answer(path);
        f.FileItems[1].click();
        EXPECT_TRUE(pf::DialogScript::records().empty());
        QStringList read;
        for (int r = 1; r < 10; ++r) read << f.flxGridKomeH.TextMatrix(r, 1);
        EXPECT_EQ(read, stars);
        ASSERT_TRUE(f.Command2.Enabled());
        f.Command2.Click();
        EXPECT_EQ(f.flxGridKs.TextMatrix(1, 0), estimate);
    }
    frm7KandS.unload();
}

// The line graph draws each level row's mean as the level table shows it, from the number
// the table keeps with it: after a step wrote its process mean into the step's row the
// graph draws that mean there, and after an undo took it back the mean the table was
// built with.
TEST(EvaluationSteps, TheLineGraphDrawsTheMeansAStepWrote)
{
    frm7KandSForm& f = StepScreen(0, {{"A", "*", "#"}, {"B", "*", "A1"}, {"C", "*", "A2"}}, {{"A", 2}}, kPlainLevels);
    // The table's means written as the level tables write them, each with its number.
    for (size_t i = 0; i < kPlainLevels.size(); ++i)
        basBSto7::WriteLevelValue(f.flxGrid, int(i) + 1, 1, kPlainLevels[i][1].toDouble(), kPlainLevels[i][1]);
    f.TakeBuiltGrids();
    // The points the graph draws, row by row: the Y of each segment's ends.
    const auto drawn = [&f] {
        f.formVewItem[4].click();
        const frm7GlfAForm& g = *frm7GlfA;
        std::map<int, double> y;
        for (size_t i = 1; i < g.graph.Line3.size(); ++i) {
            const frm7GlfAGraph::LineRecord& s = g.graph.Line3[i];
            if (!s.Visible) continue;
            y[int(i)] = s.Y1;
            y[int(i) + 1] = s.Y2;
        }
        return y;
    };
    const auto expected = [&f] {
        const frm7GlfAForm& g = *frm7GlfA;
        std::map<int, double> y;
        for (size_t i = 1; i < g.graph.Line3.size(); ++i) {
            if (!g.graph.Line3[i].Visible) continue;
            for (int r : {int(i), int(i) + 1})
                y[r] = frm7GlfAGraph::YOf(g.values, f.flxGrid.TextMatrix(r, 1).toDouble(), 1);
        }
        return y;
    };
    const std::map<int, double> built = drawn();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built, expected());
    // A1's process mean (its own row starred, B1 picked) written into its row by the step.
    f.Command5.Click();
    PickLevels(f, {"B1"});
    f.Command3.Click();
    f.Command2.Click();
    const QString mean = f.flxGridKs.TextMatrix(1, 0);
    ASSERT_FALSE(mean.isEmpty());
    ASSERT_NE(mean, "10.00");
    pf::DialogScript::clear();
    f.Command1.Click();
    ASSERT_EQ(f.flxGrid.TextMatrix(1, 1), mean);
    const std::map<int, double> stepped = drawn();
    EXPECT_EQ(stepped, expected());
    EXPECT_NE(stepped.at(1), built.at(1));
    // Undone: the mean the table was built with, drawn again.
    while (f.flxGrid.TextMatrix(1, 1) != "10.00" && frm7KandS.object().UndoHistory.depth() > 0)
        f.Toolbar2.clickButton(QStringLiteral("F7UNDO"));
    ASSERT_EQ(f.flxGrid.TextMatrix(1, 1), "10.00");
    EXPECT_EQ(drawn(), built);
    pf::DialogScript::clear();
}
