// The graph-choice screen and the six graph screens, driven as a user drives them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <functional>
#include <QFileInfo>
#include <QWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "array/frm3Ck.h"
#include "common/layoutcheck.h"
#include "common/testsupport.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/twips.h"
#include "platform/commondialog.h"
#include "platform/flexgridview.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/app.h"
#include "platform/printsurface.h"
#include "lineargraph/mdlMenu.h"
#include "guidance/frmTip.h"
#include "platform/quotedfile.h"
#include "shell/basApi.h"
#include "lineargraph/basL16Only.h"
#include "shell/mdlDeclare.h"

namespace {

class GraphScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::DialogScript::clear();
        basL16Only::CurrentGraphForm = nullptr;
    }
    void TearDown() override
    {
        frm2Stz2L.unload();
        frm2Stz2L_2.unload();
        frm2Stz2L_3.unload();
        frm2Stz2L_4.unload();
        frm2Stz2L_5.unload();
        frm2Stz2L_6.unload();
        frm1SseLect.unload();
        frm3Ck.unload();
        // Unloading the conditions screen would end the program: it is only hidden.
        if (frm4RYN.loaded()) frm4RYN.object().Hide();
        basL16Only::CurrentGraphForm = nullptr;
        basStz::specViewState().reset();
        basStzLandSave::state().reset();
    }
    // Chooses graph n on the selection screen and opens its screen, input on.
    GraphForm& open(int n)
    {
        frm1SseLect->Show();
        frm1SseLect->Option1[n - 1].setValue(true);
        if (n == 1) frm1SseLect->Option1[0].Click();
        frm1SseLect->cmdKakutei.Click();
        frm1SseLect->Command1.Click();
        GraphForm& g = *basL16Only::CurrentGraphForm;
        pf::DialogScript::answer(pf::vbOK);
        pf::DialogScript::answer(pf::vbYes);
        g.Command4.Click();
        pf::DialogScript::clear();
        return g;
    }
    QStringList column(int c)
    {
        QStringList l;
        for (int r = 0; r <= 15; ++r) l << frm3Ck->LevelLabel(r, c).Caption();
        return l;
    }
    std::vector<int> hidden(GraphForm& g)
    {
        std::vector<int> h;
        for (int b = 0; b < 15; ++b)
            if (!g.Text1[b].Visible()) h.push_back(b);
        return h;
    }
    QStringList seq(std::initializer_list<int> v)
    {
        QStringList l;
        for (int x : v) l << QString::number(x);
        return l;
    }
};

} // namespace

TEST_F(GraphScreens, FreshScreenStartsWithBoxesOffUntilTheGraphIsClicked)
{
    frm2Stz2L_3->Show();
    GraphForm& g = *frm2Stz2L_3;
    EXPECT_EQ(g.Caption(), QStringLiteral("線点図 3"));
    for (int b = 0; b < 15; ++b) EXPECT_FALSE(g.Text1[b].Enabled()) << b;
    pf::DialogScript::answer(pf::vbOK);
    pf::DialogScript::answer(pf::vbYes);
    g.Frame2.Click();
    EXPECT_EQ(pf::DialogScript::prompts(),
              (std::vector<QString>{QStringLiteral("インプットを開始します"),
                                    QStringLiteral("先ずはメニューからワンポイントを軽く一読しましょう")}));
    for (int b = 0; b < 15; ++b) EXPECT_TRUE(g.Text1[b].Enabled()) << b;
    EXPECT_EQ(g.Command4.Caption(), QStringLiteral("入力ＯＮ"));
    EXPECT_EQ(g.Command4.BackColor(), pf::RGB(240, 240, 0));
    pf::DialogScript::clear();
    g.Frame2.Click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
}

TEST_F(GraphScreens, EightLevelEntryTypedAndConfirmed)
{
    GraphForm& g = open(1);
    g.Text1[2].SetFocus();
    g.Text1[2].typeText("8A");
    EXPECT_EQ(hidden(g), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    const char* rest[] = {"B", "C", "D", "F", "G", "H", "I", "J"};
    for (int b = 7; b <= 14; ++b) g.Text1[b].typeText(rest[b - 7]);
    g.cmdKakutei.Click();
    EXPECT_EQ(column(2), seq({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), "A");
    EXPECT_TRUE(g.Command1.Enabled());
    // Graph 1 hands on with the assist off, and its button says so.
    EXPECT_FALSE(g.NyuRyokuAsist);
    EXPECT_NE(g.Command3.Caption(), QStringLiteral("アシストＯＮ"));
    // "8A" in another box is refused.
    g.Text1[7].setText(QString());
    g.Text1[7].typeText("8");
    EXPECT_EQ(g.Text1[7].Text(), "");
    EXPECT_EQ(pf::DialogScript::prompts().back(), QStringLiteral("３列でのみ８水準化のインプットが可能です　８Ａ　のように "));
}

TEST_F(GraphScreens, GroupTwoOnGraphThree)
{
    GraphForm& g = open(3);
    g.Text1[2].typeText("8A");
    EXPECT_EQ(hidden(g), (std::vector<int>{0, 1, 7, 8, 9, 10}));
    for (int b : {3, 4, 5, 6, 11, 12, 13, 14}) g.Text1[b].setText(QString(QChar('B' + b)));
    g.cmdKakutei.Click();
    EXPECT_EQ(column(2), seq({1, 2, 1, 2, 3, 4, 3, 4, 6, 5, 6, 5, 8, 7, 8, 7}));
}

TEST_F(GraphScreens, FourLevelColumnAndTransfer)
{
    GraphForm& g = open(1);
    g.Text1[2].typeText("4A");
    EXPECT_EQ(hidden(g), (std::vector<int>{0, 1}));
    g.Text1[3].typeText("3B");
    const char* rest[] = {"C", "D", "F", "G", "H", "I", "J", "K", "L", "M", "N"};
    for (int b = 4; b <= 14; ++b) g.Text1[b].setText(rest[b - 4]);
    g.cmdKakutei.Click();
    EXPECT_EQ(column(2), seq({1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(column(0).join(""), "");
    EXPECT_EQ(frm3Ck->Text1[2].Text(), "A");
    EXPECT_EQ(frm3Ck->Text1[3].Text(), "B");
    EXPECT_EQ(g.Fgrid.TextMatrix(4, 1), "B");
}

TEST_F(GraphScreens, EmptyColumnsKeepConfirmPending)
{
    GraphForm& g = open(1);
    for (int b = 0; b < 15; ++b)
        if (b != 2 && b != 4) g.Text1[b].setText(QString(QChar('A' + b)).replace("E", "Z").replace("R", "Y"));
    g.cmdKakutei.Click();
    ASSERT_FALSE(pf::DialogScript::records().empty());
    EXPECT_EQ(pf::DialogScript::records().back().prompt, QStringLiteral("3,5 が空欄です。因子記号を入力してください。"));
    EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("注意"));
    EXPECT_FALSE(g.Command1.Enabled());
    EXPECT_TRUE(g.cmdKakutei.Enabled());
}

TEST_F(GraphScreens, GraphOneConfirmSwitchesTheAssistOffOnlyWhenItSucceeds)
{
    GraphForm& g = open(1);
    pf::DialogScript::answer(pf::vbOK);
    g.Command3.Click();
    pf::DialogScript::clear();
    ASSERT_TRUE(g.NyuRyokuAsist);
    ASSERT_EQ(g.Command3.Caption(), QStringLiteral("アシストＯＮ"));
    // Box 3 (column 4) left empty: the confirm stops there and the assist stays on.
    const char* symbols[] = {"A", "B", "AB", "", "D", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"};
    for (int b = 0; b < 15; ++b) g.Text1[b].setText(QString::fromLatin1(symbols[b]));
    pf::DialogScript::clear();
    g.cmdKakutei.Click();
    ASSERT_FALSE(pf::DialogScript::records().empty());
    EXPECT_EQ(pf::DialogScript::records().back().prompt, QStringLiteral("4 が空欄です。因子記号を入力してください。"));
    EXPECT_FALSE(g.Command1.Enabled());
    EXPECT_TRUE(g.NyuRyokuAsist);
    EXPECT_EQ(g.Command3.Caption(), QStringLiteral("アシストＯＮ"));
    // Filled and confirmed again: the assist goes off and the button says so.
    pf::DialogScript::clear();
    g.Text1[3].setText(QStringLiteral("C"));
    g.cmdKakutei.Click();
    EXPECT_TRUE(g.Command1.Enabled());
    EXPECT_FALSE(g.NyuRyokuAsist);
    EXPECT_EQ(g.Command3.Caption(), QStringLiteral("アシストＯＦＦ"));
}

TEST_F(GraphScreens, UndoKeys)
{
    GraphForm& g = open(1);
    g.Text1[0].typeText("A");
    EXPECT_EQ(basStzLandSave::state().undoDepth, 1);
    g.Toolbar1.clickButton("BS");
    EXPECT_EQ(g.Text1[0].Text(), "");
    EXPECT_EQ(basStzLandSave::state().undoDepth, 0);
    g.Toolbar1.clickButton("BS");
    EXPECT_EQ(basStzLandSave::state().undoDepth, 0);
    for (int k = 0; k < 200; ++k) g.Text1[5].typeKey(pf::vbKeyLeft);
    EXPECT_EQ(basStzLandSave::state().undoDepth, basStzLandSave::kLastSlot);
}

TEST_F(GraphScreens, GraphFileRoundTripAndDamagedFile)
{
    QTemporaryDir dir;
    GraphForm& g = open(1);
    g.Text1[2].typeText("4A");
    g.Fgrid.setTextMatrix(3, 2, QStringLiteral("温度"));
    g.Myfile = dir.filePath("g.txt");
    g.FileWrite();
    g.Toolbar1.clickButton("AC");
    EXPECT_EQ(g.Text1[2].Text(), "");
    g.Fileread();
    EXPECT_EQ(g.Text1[2].Text(), "4A");
    EXPECT_EQ(hidden(g), (std::vector<int>{0, 1}));
    EXPECT_EQ(g.Fgrid.TextMatrix(3, 2), QStringLiteral("温度"));
    const QByteArray bytes = pf::loadFileBytes(g.Myfile);
    pf::saveFileAtomically(g.Myfile, bytes.left(bytes.size() / 2));
    g.Text1[3].setText("Q");
    g.Fileread();
    EXPECT_EQ(g.Text1[3].Text(), "Q");
    EXPECT_EQ(g.Text1[2].Text(), "4A");
    EXPECT_EQ(pf::DialogScript::prompts().back(), pf::OtherScreensFileText(g.Myfile, QStringLiteral("線点図")));
}

TEST_F(GraphScreens, SelectionFileAndNextButton)
{
    QTemporaryDir dir;
    frm1SseLectForm& s = *frm1SseLect;
    s.Show();
    s.Myfile = dir.filePath("c.txt");
    pf::saveFileAtomically(s.Myfile, "0\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n");
    s.Fileread();
    EXPECT_TRUE(s.Option1[3].Value());
    EXPECT_EQ(basL16Only::CurrentGraphForm, &frm2Stz2L_4.object());
    // A file that chooses no graph, or ends early, changes nothing.
    for (const char* bytes : {"0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "-1\r\n0\r\n0\r\n0\r\n0\r\n"}) {
        pf::saveFileAtomically(s.Myfile, bytes);
        EXPECT_FALSE(s.Fileread());
        EXPECT_TRUE(s.Option1[3].Value());
        EXPECT_FALSE(s.Option1[0].Value());
    }
    // Two chosen lines: the later one wins.
    pf::saveFileAtomically(s.Myfile, "-1\r\n0\r\n0\r\n0\r\n-1\r\n0\r\n");
    s.Fileread();
    EXPECT_TRUE(s.Option1[4].Value());
    EXPECT_FALSE(s.Option1[0].Value());
    pf::saveFileAtomically(s.Myfile, "0\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n");
    s.Fileread();
    s.FileWrite();
    EXPECT_EQ(pf::loadFileBytes(s.Myfile), QByteArray("0\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n"));
}

TEST_F(GraphScreens, CommentGridEditor)
{
    GraphForm& g = open(1);
    g.Fgrid.setRow(3);
    g.Fgrid.setCol(2);
    g.Fgrid.setTextMatrix(3, 2, "old");
    int k = pf::vbKeyDelete;
    g.Fgrid.KeyDown(k, 0);
    EXPECT_TRUE(g.txtForEdit.Visible());
    EXPECT_EQ(g.txtForEdit.Text(), "");
    k = pf::vbKeyEscape;
    g.txtForEdit.KeyDown(k, 0);
    EXPECT_EQ(g.Fgrid.TextMatrix(3, 2), "old");
    k = pf::vbKeyDelete;
    g.Fgrid.KeyDown(k, 0);
    k = pf::vbKeyReturn;
    g.txtForEdit.KeyDown(k, 0);
    EXPECT_EQ(g.Fgrid.TextMatrix(3, 2), "");
    EXPECT_EQ(g.Fgrid.Row(), 4);
    k = 'x';
    g.Fgrid.KeyPress(k);
    EXPECT_EQ(g.txtForEdit.Text(), "x");
    g.Fgrid.setRow(16);
    k = pf::vbKeyDown;
    g.txtForEdit.KeyDown(k, 0);
    EXPECT_EQ(g.Fgrid.TextMatrix(4, 2), "x");
    EXPECT_EQ(g.Fgrid.Row(), 16);
}

TEST_F(GraphScreens, SpecViewIsOneSwitchForAllScreens)
{
    GraphForm& g1 = *frm2Stz2L;
    GraphForm& g2 = *frm2Stz2L_2;
    g1.Command5.Click();
    EXPECT_TRUE(frm4RYN->Visible());
    EXPECT_FALSE(frm4RYN->Frame2.Enabled());
    EXPECT_EQ(g1.Command5.Caption(), QStringLiteral("Spec画面閉"));
    g2.Command5.Click();
    EXPECT_FALSE(frm4RYN->Visible());
    EXPECT_TRUE(frm4RYN->Frame2.Enabled());
    EXPECT_EQ(frm4RYN->cmdKakutei.BackColor(), pf::RGB(255, 141, 241));
}

TEST_F(GraphScreens, MenusPerGraph)
{
    EXPECT_EQ(frm2Stz2L_5->Tenplate.children().size(), 3u);
    EXPECT_EQ(frm2Stz2L->Tenplate.children().size(), 8u);
    EXPECT_EQ(frm2Stz2L->menuSentenzHelpIndex[4].Caption(), QStringLiteral("水準変換（5-8）(&D)"));
    EXPECT_FALSE(frm2Stz2L_4->menuSentenzHelpIndex.exists(4));
    EXPECT_EQ(frm2Stz2L_6->Caption().right(1), "6");
}

TEST_F(GraphScreens, NoGraphChosenMeansNoNextStep)
{
    frm1SseLectForm& s = *frm1SseLect;
    s.Show();
    for (int i = 0; i < 6; ++i) s.Option1[i].setValue(false);
    basL16Only::CurrentGraphForm = nullptr;
    s.cmdKakutei.Click();
    EXPECT_FALSE(s.Command1.Enabled());
    EXPECT_TRUE(s.cmdKakutei.Enabled());
}

TEST_F(GraphScreens, DemonstrationOpensTheCaseFileOnGraphOneOnly)
{
    GraphForm& g = *frm2Stz2L_3;
    basApi::DemoCase = 2;
    pf::FileDialogScript::clear();
    pf::FileDialogScript::cancel();
    g.FileItems_Click(1);  // the ordinary open dialog, not graph 1's case file
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    GraphForm& g1 = *frm2Stz2L;
    pf::DialogScript::clear();
    g1.Timer1.setEnabled(false);
    g1.Myfile = QStringLiteral("/tmp/mine.txt");
    QTemporaryDir folder;  // a program folder without the case files
    pf::App::setPath(folder.path());
    g1.FileItems_Click(1);
    EXPECT_EQ(pf::FileDialogScript::records().size(), 1u);
    // The case file is not there: the message names it with its full path and the
    // demonstration ends; the screen's own file stays its save target.
    EXPECT_EQ(pf::DialogScript::prompts().size(), 1u);
    const QString shown = pf::DialogScript::prompts().at(0);
    const QString path = shown.mid(shown.indexOf(u'\n') + 1);
    EXPECT_TRUE(path.endsWith(QStringLiteral("KS16-2_2溶接強度-線点図.txt"))) << shown.toStdString();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(g1.Myfile, QStringLiteral("/tmp/mine.txt"));
    EXPECT_FALSE(g1.Timer1.Enabled());
    EXPECT_EQ(basApi::DemoCase, 0);
}

// A graph screen prints its client area at the printer's resolution: the boxes' symbols
// are text on the page, the menu bar's captions are not.
TEST_F(GraphScreens, PrintShowsTheGraphWithoutTheMenuBar)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) FAIL() << "pdftotext (poppler-utils) is not installed (bash tools/deps.sh installs it)";
    GraphForm& g = open(1);
    g.Show();
    g.Text1[0].setText(QStringLiteral("A"));
    g.Text1[1].setText(QStringLiteral("B"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    // The page, taller than the display, moves the screen to its top while it prints: the
    // screen goes back where it stood.
    const double left = g.Left(), top = g.Top();
    ASSERT_GT(top, 0);
    mdlMenu::PrintGraphForm(g);
    EXPECT_DOUBLE_EQ(g.Left(), left);
    EXPECT_DOUBLE_EQ(g.Top(), top);
    pf::Printer().EndDoc();
    pf::PrinterTest::reset();
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("列番号"))) << text.toStdString();
    for (const QString& menu : {QStringLiteral("ファイル(F)"), QStringLiteral("テンプレート(T)"),
                                QStringLiteral("ワンポイント(P)")})
        EXPECT_FALSE(text.contains(menu)) << text.toStdString();
}

// Each column box is named by the column number beside it, for assistive technology.
TEST_F(GraphScreens, ColumnBoxesAreNamedByTheirColumnNumbers)
{
    for (int n : {1, 6}) {
        GraphForm& g = open(n);
        for (int i = 0; i < 15; ++i) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g.Text1[i].widget());
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text(QAccessible::Name), QString::number(i + 1)) << n << " " << i;
        }
        TearDown();
        SetUp();
    }
}

// A screen printed as displayed shows its comment grid as on the screen: the yellow
// fixed columns, white cells and the lines between the rows, not a dark block.
TEST_F(GraphScreens, ThePrintedCommentGridShowsItsCellsAsOnTheScreen)
{
    GraphForm& g = open(1);
    g.Show();
    g.Fgrid.setTextMatrix(1, 2, QStringLiteral("温度"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    mdlMenu::PrintGraphForm(g);
    pf::Printer().EndDoc();
    pf::PrinterTest::reset();
    testsupport::keepForLooking(pdf);
    const QImage page = testsupport::pdfArea(pdf, QRectF(0, 0, 16839.9, 16839.9), 100);
    if (page.isNull()) FAIL() << "pdftoppm (poppler-utils) is not installed (bash tools/deps.sh installs it)";
    auto isYellow = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        return std::abs(qRed(p) - 230) < 30 && std::abs(qGreen(p) - 230) < 30 && std::abs(qBlue(p) - 60) < 40;
    };
    int left = page.width(), right = -1, top = page.height(), bottom = -1, yellow = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (isYellow(x, y)) {
                ++yellow;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Two fixed columns of 16 rows and the heading row over the name column.
    ASSERT_GT(yellow, 2000) << "the fixed cells print yellow";
    ASSERT_GT(bottom - top, 150);
    // Under the heading, the name column: white cells, a line below each row.
    const int x = right - 10;
    int white = 0, lines = 0;
    bool inLine = true;
    for (int y = top + (bottom - top) / 16; y < bottom; ++y) {
        const QRgb p = page.pixel(x, y);
        const bool isWhite = qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
        white += isWhite;
        if (!isWhite && !inLine) ++lines;
        inLine = !isWhite;
    }
    EXPECT_GT(white, (bottom - top) * 6 / 10) << "white cells";
    EXPECT_GE(lines, 12) << "the lines between the rows";
}

// The floating toolbar opens clear of the comment grid, on every graph with the outer
// factor's row shown (rows 1 to 16 and the rows below it stay in sight), clear of the
// drawing's boxes, column numbers and point symbols, and whole inside the screen.
TEST_F(GraphScreens, TheFloatingToolbarOpensClearOfTheGridAndTheDrawing)
{
    mdlDeclare::OuterFactorDf = 4;
    auto global = [](const pf::Control& c) {
        const QWidget* w = c.widget();
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        GraphForm& g = open(n);
        g.Show();
        testsupport::settle();
        ASSERT_EQ(g.Fgrid.TextMatrix(16, 1), QStringLiteral("R"));
        const QRect bar = global(g.Toolbar1);
        ASSERT_TRUE(g.Toolbar1.widget()->isVisible());
        EXPECT_FALSE(bar.intersects(global(g.Fgrid))) << "grid " << global(g.Fgrid).y() << " bar " << bar.y();
        for (int i = 0; i < 15; ++i) {
            EXPECT_FALSE(bar.intersects(global(g.Text1[i]))) << "box " << i + 1;
            EXPECT_FALSE(bar.intersects(global(g.Label1[i]))) << "number " << i + 1;
        }
        for (int i = g.Label2.LBound(); i <= g.Label2.UBound(); ++i)
            if (g.Label2.exists(i) && g.Label2[i].Visible()) {
                EXPECT_FALSE(bar.intersects(global(g.Label2[i]))) << "symbol " << i;
            }
        const QWidget* client = g.Frame1.widget()->parentWidget();
        EXPECT_TRUE(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()).contains(bar));
        EXPECT_FALSE(bar.intersects(global(g.StatusBar1)));
        TearDown();
        SetUp();
        mdlDeclare::OuterFactorDf = 4;
    }
    mdlDeclare::OuterFactorDf = 0;
}

// On every linear graph, with and without the outer factor, on both displays: the factor
// table shows all its rows whole ("外側因子 R" the last) and its columns without scrolling,
// and no label lies over another label or a control.
TEST_F(GraphScreens, TheFactorTableShowsEveryRowWholeOnEveryGraph)
{
    const struct {
        const char* name;
        double width, height;
    } screens[] = {{"1280x1024", 19200, 15360}, {"1024x768", 15360, 11520}};
    for (const auto& s : screens)
        for (int outer : {0, 4})
            for (int n = 1; n <= 6; ++n) {
                SCOPED_TRACE(std::string(s.name) + ", graph " + std::to_string(n) + (outer ? ", R" : ""));
                pf::setScreenSizeOverride(s.width, s.height);
                mdlDeclare::OuterFactorDf = int16_t(outer);
                GraphForm& g = open(n);
                g.Show();
                testsupport::settle();
                EXPECT_EQ(layoutcheck::GridShowsAll(g.Fgrid), QString());
                // The two-part symbol of columns 4 to 7 ("◯" over "●") is one rectangle.
                QStringList over = layoutcheck::LabelsOverOthers(g);
                over.removeIf([&](const QString& pair) {
                    const QStringList two = pair.split(QStringLiteral(" / "));
                    const auto symbol = [&](const QString& name) -> const pf::Control* {
                        for (int i = g.Label2.LBound(); i <= g.Label2.UBound(); ++i)
                            if (g.Label2.exists(i) && name == QStringLiteral("Label2(%1)").arg(i)) return &g.Label2[i];
                        return nullptr;
                    };
                    const pf::Control *a = symbol(two.value(0)), *b = symbol(two.value(1));
                    return a && b && layoutcheck::ShownRect(*a) == layoutcheck::ShownRect(*b);
                });
                EXPECT_EQ(over.join(", "), QString());
                TearDown();
                SetUp();
            }
    pf::setScreenSizeOverride(0, 0);
    mdlDeclare::OuterFactorDf = 0;
}

// The one-point tips that graph 1 offers when input starts open where they leave its 15
// column boxes in sight (beside the graph where the display allows, else over a part with
// no box), with a tip shown at once.
TEST_F(GraphScreens, TheTipsGraphOneOffersLeaveItsColumnBoxesInSight)
{
    for (const QSize display : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(display.width());
        testsupport::resetForTest();
        pf::setScreenSizeOverride(display.width() * pf::twipsPerPixelX(), display.height() * pf::twipsPerPixelY());
        frm2Stz2L->Show();
        GraphForm& g = *frm2Stz2L;
        pf::DialogScript::answer(pf::vbOK);
        pf::DialogScript::answer(pf::vbYes);
        g.Frame2.Click();
        ASSERT_TRUE(frmTip.loaded() && frmTip->Visible());
        const QRect tips = frmTip->window()->frameGeometry();
        EXPECT_TRUE(pf::availableArea().contains(tips));
        for (int b = 0; b < 15; ++b) {
            QWidget* box = g.Text1[b].widget();
            ASSERT_TRUE(box && box->isVisible()) << b;
            const QRect r(box->mapToGlobal(QPoint(0, 0)), box->size());
            EXPECT_FALSE(tips.intersects(r)) << "box " << b;
        }
        EXPECT_FALSE(frmTip->lblTipText.Caption().isEmpty());
        frmTip->cmdOK.Click();
        pf::setScreenSizeOverride(0, 0);
    }
}

// 確定 refuses a two-capital symbol where the graph places no such interaction, whatever
// the assist's state: with the assist off, "D" typed after a point's "L" makes "LD",
// which would drop factor L and leave its column to an interaction with no place.
TEST_F(GraphScreens, ConfirmRefusesATwoLetterSymbolWhereNoSuchInteractionLies)
{
    GraphForm& g = open(1);
    ASSERT_FALSE(g.NyuRyokuAsist);
    const char* symbols[] = {"A", "B", "AB", "C", "AC", "F", "G", "L", "H", "I", "J", "K", "M", "N", "O"};
    for (int b = 0; b < 15; ++b) g.Text1[b].setText(QString::fromLatin1(symbols[b]));
    g.Text1[7].SetFocus();
    g.Text1[7].setSelStart(1);
    g.Text1[7].typeText("D");
    ASSERT_EQ(g.Text1[7].Text(), "LD");
    pf::DialogScript::clear();
    g.cmdKakutei.Click();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt,
              QStringLiteral("8 の LD は交互作用の位置が適切ではありません。因子記号を確かめてください。"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("注意"));
    EXPECT_FALSE(g.Command1.Enabled());
    EXPECT_TRUE(g.cmdKakutei.Enabled());
    // Put right, the graph is confirmed.
    g.Text1[7].setText(QStringLiteral("D"));
    pf::DialogScript::clear();
    g.cmdKakutei.Click();
    EXPECT_TRUE(g.Command1.Enabled());
}

// What the graphs place is accepted: an interaction on its line, the interactions of a
// 4-level and an 8-level factor, the templates of the pseudo 3-level factor and of the
// hierarchy, and both case studies' graphs.
TEST_F(GraphScreens, ConfirmAcceptsEveryInteractionTheGraphPlaces)
{
    struct Case {
        const char* name;
        int graph;
        std::function<void(GraphForm&)> fill;
    };
    auto boxes = [](std::vector<const char*> texts) {
        return [texts](GraphForm& g) {
            for (size_t b = 0; b < texts.size(); ++b)
                if (texts[b]) g.Text1[int(b)].setText(QString::fromLatin1(texts[b]));
        };
    };
    auto caseFile = [](const char* name) {
        return [name](GraphForm& g) {
            g.Myfile = pf::App::programFile(QStringLiteral("データファイル/") + QString::fromUtf8(name));
            ASSERT_TRUE(g.Fileread());
        };
    };
    const std::vector<Case> cases = {
        {"AB on its line", 1, boxes({"A", "B", "AB", "C", "AC", "F", "G", "D", "H", "I", "J", "K", "L", "M", "N"})},
        {"4A x B", 1, boxes({nullptr, nullptr, "4A", "B", "AB", "AB", "AB", "C", "D", "F", "G", "H", "I", "J", "K"})},
        {"8A x B", 1, boxes({nullptr, nullptr, "8A", nullptr, nullptr, nullptr, nullptr, "B", "AB", "AB", "AB", "AB", "AB", "AB", "AB"})},
        {"pseudo 3-level template", 1, [](GraphForm& g) { g.ThreeSuijyun.Click(); }},
        {"hierarchy template", 1, [](GraphForm& g) { g.GiDouble.Click(); }},
        {"case study 1", 1, caseFile("KS16-1_2溶接外観-線点図.txt")},
        {"case study 2", 1, caseFile("KS16-2_2溶接強度-線点図.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GraphForm& g = open(c.graph);
        c.fill(g);
        pf::DialogScript::clear();
        g.cmdKakutei.Click();
        for (const QString& p : pf::DialogScript::prompts()) ADD_FAILURE() << p.toStdString();
        EXPECT_TRUE(g.Command1.Enabled());
    }
}

// The comment grid keeps every typed character as typed (the code page's or not).
TEST_F(GraphScreens, TheCommentGridKeepsEveryTypedCharacter)
{
    GraphForm& g = open(1);
    for (const QString& text : testsupport::typedCellTexts()) {
        SCOPED_TRACE(text.toStdString());
        g.Fgrid.setRow(3);
        g.Fgrid.setCol(2);
        g.Fgrid.view()->setFocus();
        testsupport::settle();
        testsupport::typeCharacters(g.Fgrid.view(), text);
        ASSERT_TRUE(g.txtForEdit.Visible());
        EXPECT_EQ(g.txtForEdit.Text(), text);
        int k = pf::vbKeyReturn;
        g.txtForEdit.KeyDown(k, 0);
        EXPECT_EQ(g.Fgrid.TextMatrix(3, 2), text);
    }
}
