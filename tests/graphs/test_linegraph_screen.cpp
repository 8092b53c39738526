// The line-graph screen: its window and captions, the load's layout, the zoom and pitch
// with their reloads, closing, the level choice by the labels, scrolling and the unit box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "common/testsupport.h"
#include "graphs/graphaccessible.h"
#include "linegraphscreen.h"
#include "platform/flexgridview.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/basAll.h"
#include "shell/bascmdBack.h"

using namespace linegraphtest;

namespace {

const QString kNotStarted = QStringLiteral("最初に，評価と工程平均」の画面でボタン(始めます)をクリックしてください");
const QString kOldWaiting = QStringLiteral("先に,評価と工程平均」の画面でボタン(旧水準)をクリックしてください");

void Table()
{
    Evaluation(1, 1, {{"A1", "41.60"}, {"A2", "44.80"}, {"平均", "43.20"}, {"", ""}, {"B1", "45.20"}, {"B2", "41.20"},
                      {"平均", "43.20"}});
}

std::vector<QString> Messages()
{
    auto p = pf::DialogScript::prompts();
    pf::DialogScript::clear();
    return p;
}

} // namespace

// On a display that holds the graph as designed beside the evaluation screen.
TEST(LineGraphScreen, WindowAndCaptions)
{
    pf::setScreenSizeOverride(28800, 18000);
    Table();
    frm7GlfAForm& g = OpenGraph();
    EXPECT_EQ(g.Caption(), QStringLiteral("折れ線グラフ"));
    EXPECT_EQ(g.Width(), 10065);
    EXPECT_EQ(g.Height(), 8760);
    EXPECT_EQ(g.Left(), 0);
    EXPECT_EQ(g.Top(), 0);
    EXPECT_EQ(g.Command1.Caption(), "印刷");
    EXPECT_EQ(g.cmdPreView.Caption(), "プレビュウ");
    EXPECT_EQ(g.Command2.Caption(), "閉じる");
    EXPECT_EQ(g.Command3.Caption(), "Ｘ軸目盛り変更");
    EXPECT_EQ(g.Command4.Caption(), "グラフ拡大");
    EXPECT_EQ(g.Command5.Caption(), "グラフ縮小");
    EXPECT_EQ(g.Command4.ToolTipText(), "Ｙ軸を拡大します");
    EXPECT_EQ(g.Command5.ToolTipText(), "Ｙ軸を縮小します");
    EXPECT_EQ(g.Picture1.ToolTipText(), "水準値の選択は因子記号をクリック");
    EXPECT_EQ(g.Label4.Caption(), "因子記号");
    EXPECT_EQ(g.cmdHide.Caption(), "閉じる");
    EXPECT_FALSE(g.cmdHide.Visible());
    EXPECT_FALSE(g.HScroll1.Visible());
    // The layout of the load.
    EXPECT_EQ(g.Frame2.Left(), 555);
    EXPECT_EQ(g.Frame2.Top(), 540);
    EXPECT_EQ(g.Frame2.Width(), 8955);
    EXPECT_EQ(g.Frame2.Height(), 7125);
    EXPECT_EQ(g.Frame1.Left(), 2055);
    EXPECT_EQ(g.Frame1.Top(), 0);
    EXPECT_EQ(g.Picture1.Left(), 600);
    EXPECT_EQ(g.Picture1.Top(), 460);
    EXPECT_EQ(g.Picture1.BackColor(), pf::RGB(240, 250, 255));
    EXPECT_EQ(g.Picture2.Left(), 600);
    EXPECT_EQ(g.Picture2.Top(), 6230);
    EXPECT_EQ(g.Picture2.Width(), 7800);
    EXPECT_EQ(g.Picture2.Height(), 405);
    EXPECT_EQ(g.Picture3.Left(), 105);
    EXPECT_EQ(g.Picture3.Top(), 490);
    EXPECT_EQ(g.Picture3.Height(), 6070);
    EXPECT_EQ(g.Text1.Left(), 555);
    EXPECT_EQ(g.Text1.Top(), 165);
    EXPECT_EQ(g.Label4.Top(), 6810);
    EXPECT_DOUBLE_EQ(g.Label4.Left(), 4072.5);
    EXPECT_EQ(g.HScroll1.Left(), 1065);
    EXPECT_EQ(g.HScroll1.Top(), 7665);
    EXPECT_EQ(g.HScroll1.Width(), 7785);
    // The title centred over the plot box, 50 twips above it.
    EXPECT_DOUBLE_EQ(g.Label3.Top(), 460 - 225 - 50);
    EXPECT_DOUBLE_EQ(g.Label3.Left() + g.Label3.Width() / 2, 600 + 3900);
    pf::setScreenSizeOverride(0, 0);
}

// The evaluation screen (6250 high) moves to the lower right of a screen 11520 high (wide
// enough that the graph at the top left leaves its buttons and labels in sight), its frame
// within the screen.
TEST(LineGraphScreen, EvaluationScreenMovesAside)
{
    Table();
    pf::setScreenSizeOverride(24000, 11520);
    frm7KandS->setHeight(6250);
    OpenGraph();
    const QWidget* window = frm7KandS->window();
    ASSERT_NE(window, nullptr);
    const double frameWidth = pf::toTwipsX(window->frameGeometry().width() - window->geometry().width());
    EXPECT_EQ(frm7KandS->Top(), 4270);
    EXPECT_DOUBLE_EQ(frm7KandS->Left() + frm7KandS->Width() + frameWidth, 24000);
    EXPECT_EQ(frm7GlfA->Left(), 0);
    EXPECT_EQ(frm7GlfA->Top(), 0);
    pf::setScreenSizeOverride(0, 0);
}

// The unit box: "%" for two-class counts and percentage data, "db" for an SN study (its
// title says so); typing puts its colour back.
TEST(LineGraphScreen, UnitBox)
{
    struct Case {
        int kind, percent;
        const char* title;
        const char* unit;
    };
    for (const Case& c : {Case{1, 0, "溶接強度", ""}, Case{1, 1, "溶接強度", "%"}, Case{2, 0, "溶接強度", "%"},
                          Case{1, 0, "溶接強度（ＳＮ比　望大特性）", "db"}, Case{1, 0, "溶接強度（感度）", "db"},
                          Case{1, 0, "溶接強度（ＳＮ比）", ""}}) {
        frm7GlfA.unload();
        Table();
        mdlDeclare::DataKind = int16_t(c.kind);
        mdlDeclare::IsPercentData = int16_t(c.percent);
        mdlDeclare::StudyTitle = QString::fromUtf8(c.title);
        frm7GlfAForm& g = OpenGraph();
        EXPECT_EQ(g.Text1.Text(), QString::fromUtf8(c.unit)) << c.kind << c.percent << c.title;
    }
    frm7GlfAForm& g = *frm7GlfA;
    g.Text1.setBackColor(pf::vbWhite);
    g.Text1.typeText(QStringLiteral("g"));
    EXPECT_EQ(g.Text1.BackColor(), g.BackColor());
    EXPECT_TRUE(g.Text1.Text().contains(QLatin1Char('g')));
}

// Zoom steps apply once; "閉じる" or the close box start the next opening at 1; the pitch
// lasts one load; a pitch that is not a positive number gives 10 mm.
TEST(LineGraphScreen, ZoomAndPitch)
{
    Table();
    frm7GlfAForm& g = OpenGraph();
    EXPECT_EQ(basAll::LineGraphZoom, 1);
    for (int i = 0; i < 3; ++i) frm7GlfA->Command4.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 4);
    EXPECT_DOUBLE_EQ(frm7GlfA->values.VerticalScale, 16);  // 45 and 41 at Z 4: g = 180 - 160, f 4
    // The X-axis button keeps the zoom.
    pf::DialogScript::answerText(QStringLiteral("15"));
    frm7GlfA->Command3.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 4);
    EXPECT_EQ(pf::DialogScript::records().back().prompt, "Ｘ軸をｍｍ単位で設定できます。");
    EXPECT_EQ(pf::DialogScript::records().back().title, "Ｘ軸設定");
    EXPECT_DOUBLE_EQ(frm7GlfA->graph.Label1[1].Width, 850.5);
    EXPECT_EQ(frm7GlfA->AskXPitch, 0);
    // "グラフ縮小" back to 3, and the pitch back to 10.
    frm7GlfA->Command5.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 3);
    EXPECT_DOUBLE_EQ(frm7GlfA->graph.Label1[1].Width, 567);
    for (int i = 0; i < 4; ++i) frm7GlfA->Command5.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 1);
    frm7GlfA->Command4.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 2);
    // "閉じる", then the view menu again: zoom 1 and 567-twip slots.
    frm7GlfA->Command2.Click();
    EXPECT_FALSE(frm7GlfA.loaded());
    OpenGraph();
    EXPECT_EQ(basAll::LineGraphZoom, 1);
    EXPECT_DOUBLE_EQ(frm7GlfA->graph.Label1[1].Width, 567);
    // The close box acts as "閉じる".
    frm7GlfA->Command4.Click();
    EXPECT_EQ(basAll::LineGraphZoom, 2);
    frm7GlfA->userClose();
    EXPECT_FALSE(frm7GlfA.loaded());
    OpenGraph();
    EXPECT_EQ(basAll::LineGraphZoom, 1);
    // Pitches that are no positive number, and a cancelled question.
    for (const char* typed : {"abc", "0", "-5", ""}) {
        pf::DialogScript::answerText(QString::fromUtf8(typed));
        frm7GlfA->Command3.Click();
        EXPECT_DOUBLE_EQ(frm7GlfA->values.XPitchMm, 10) << typed;
        EXPECT_DOUBLE_EQ(frm7GlfA->graph.Label1[1].Width, 567) << typed;
    }
    (void)g;
}

// A click on a level label before the start, while the old side waits, and on either side.
TEST(LineGraphScreen, LevelChoiceGates)
{
    Table();
    frm7GlfAForm& g = OpenGraph();
    frm7KandSForm& k = *frm7KandS;
    k.Check1.setValue(2);
    const int depth = frm7KandS.object().UndoHistory.depth();
    ASSERT_EQ(k.Command5.Caption(), "始めます");
    g.Label1_Click(1);
    EXPECT_EQ(Messages(), std::vector<QString>{kNotStarted});
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), depth);
    k.SetStep(QStringLiteral("旧水準"));
    g.Label1_Click(1);
    EXPECT_EQ(Messages(), std::vector<QString>{kOldWaiting});
    // A click that picks nothing records no undo step.
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), depth);
    EXPECT_TRUE(k.flxGridS.TextMatrix(0, 1).isEmpty());
    k.SetStep(QStringLiteral("Total"));
    // Check1 = 2 picks nothing.
    g.Label1_Click(1);
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), depth);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(k.flxGridS.TextMatrix(0, 1).isEmpty());
    // A pick made is one undo step, which takes it back.
    k.Check1.setValue(0);
    const int unchecked = frm7KandS.object().UndoHistory.depth();
    g.Label1_Click(1);
    EXPECT_EQ(k.flxGridS.TextMatrix(0, 1), "A1");
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), unchecked + 1);
    k.Undo();
    EXPECT_TRUE(k.flxGridS.TextMatrix(0, 1).isEmpty());
    EXPECT_EQ(frm7KandS.object().UndoHistory.depth(), unchecked);
}

// The strip's mouse: a press gives the slot a border, the release takes it away, and a
// click on a label picks its row; the slots are push buttons for assistive technology.
TEST(LineGraphScreen, ClickingTheStrip)
{
    Table();
    frm7GlfAForm& g = OpenGraph();
    frm7KandSForm& k = *frm7KandS;
    // Started: the new levels open to picks.
    k.SetStep(QStringLiteral("Total"));
    k.Command3.setEnabled(true);
    k.Check1.setValue(0);
    QWidget* strip = g.Picture2.widget();
    ASSERT_TRUE(strip);
    // A2: slot 2, x 537 .. 1104 twips, the label's lower part of the strip.
    const QPoint a2(pf::toPixelsX(820), pf::toPixelsY(300));
    QTest::mousePress(strip, Qt::LeftButton, {}, a2);
    EXPECT_EQ(g.graph.Label1[2].BorderStyle, 1);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, a2);
    EXPECT_EQ(g.graph.Label1[2].BorderStyle, 0);
    EXPECT_EQ(k.flxGridS.TextMatrix(0, 1), "A2");
    EXPECT_EQ(k.flxGridS.TextMatrix(1, 1), "44.80");
    // A press on one label and a release on another picks nothing.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(pf::toPixelsX(1924), pf::toPixelsY(300)));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(pf::toPixelsX(2476), pf::toPixelsY(300)));
    EXPECT_TRUE(k.flxGridS.TextMatrix(0, 2).isEmpty());
    EXPECT_TRUE(Messages().empty());
    // Assistive technology: the visible slots as push buttons named by their captions.
    graphaccessible::setObserver([](QAccessibleEvent*) {});
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(box);
    QStringList names;
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface* c = box->child(i);
        EXPECT_EQ(c->role(), QAccessible::Button);
        names << c->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{"A1", "A2", "B1", "B2"}));
    box->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(k.flxGridS.TextMatrix(0, 2), "B1");
    graphaccessible::setObserver(nullptr);
}

// A strip wider than the plot box shows the scroll bar; moving it moves the slots.
TEST(LineGraphScreen, Scrolling)
{
    Table();
    Fill(frm7KandS->flxGrid, {{"", ""}, {"C1", "41"}, {"C2", "42"}, {"C3", "43"}, {"C4", "44"}, {"平均", "42.5"},
                              {"", ""}, {"D1", "41"}, {"D2", "42"}, {"D3", "43"}, {"D4", "44"}, {"平均", "42.5"}},
         8);
    frm7GlfAForm& g = OpenGraph();
    EXPECT_TRUE(g.HScroll1.Visible());
    const double range = g.values.ScrollRange;
    EXPECT_GT(range, 0);
    const double drawn = g.graph.Label1[1].Left;
    g.HScroll1.setValue(50);
    EXPECT_DOUBLE_EQ(g.graph.Label1[1].Left, double(float(drawn - range / 2)));
    g.HScroll1.setValue(0);
    EXPECT_DOUBLE_EQ(g.graph.Label1[1].Left, drawn);
    // A redraw of a table that fits hides the bar.
    for (int r = 8; r < 20; ++r) frm7KandS->flxGrid.setTextMatrix(r, 0, QString());
    g.GlfHyouji(1);
    EXPECT_FALSE(g.HScroll1.Visible());
}

// The evaluation screen's view menu "グラフ表示(&G)" and its toolbar "GLF" open the line
// graph drawn for measured values and two-class counts; again on an open graph, the
// current table is drawn.
TEST(LineGraphScreen, OpenedFromTheEvaluationScreen)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        frm7GlfA.unload();
        Table();
        mdlDeclare::DataKind = int16_t(kind);
        frm7KandS->formVewItem_Click(4);
        ASSERT_TRUE(frm7GlfA.loaded());
        EXPECT_TRUE(frm7GlfA->Visible());
        EXPECT_EQ(Captions(*frm7GlfA), (QStringList{"A1", "A2", "B1", "B2"}));
        frm7KandS->flxGrid.setTextMatrix(5, 0, QStringLiteral("C1"));
        frm7KandS->OtherToolbarButton(QStringLiteral("GLF"));
        EXPECT_EQ(Captions(*frm7GlfA), (QStringList{"A1", "A2", "C1", "B2"}));
    }
}

// "グラフ表示(&G)" brings the evaluation screen forward as it stands, never withdrawn and
// shown again (a window shown again is activated once a window manager maps it, which may
// come after the graph opened and put the screen over the graph); the graph opens last, the
// active window over it.
TEST(LineGraphScreen, OpensOverTheEvaluationScreenNeverWithdrawn)
{
    frm7GlfA.unload();
    Table();
    mdlDeclare::DataKind = 1;
    frm7KandS->Show();
    QWidget* screen = frm7KandS->client()->window();
    ASSERT_TRUE(screen && screen->isVisible());
    struct Hides : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide) ++count;
            return false;
        }
    } hides;
    screen->installEventFilter(&hides);
    frm7KandS->formVewItem_Click(4);
    screen->removeEventFilter(&hides);
    EXPECT_EQ(hides.count, 0);
    EXPECT_TRUE(screen->isVisible());
    ASSERT_TRUE(frm7GlfA.loaded());
    QWidget* graph = frm7GlfA->client()->window();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == graph; }, 5000));
    frm7GlfA.unload();
}

// The graph counts its rows by moving the level table's current row to the last row of
// levels. The table repaints for that move only the cells its focus rectangle leaves and
// reaches (the current cell's neighbourhood, before and after), not the whole table, and
// what the screen shows then is what a whole repaint draws.
TEST(LineGraphScreen, TheLevelTableRepaintsOnlyWhatTheGraphsRowMoveChanges)
{
    frm7GlfA.unload();
    Table();
    mdlDeclare::DataKind = 1;
    frm7KandSForm& k = *frm7KandS;
    QWidget* screen = k.client()->window();
    pf::FlexGridView* table = k.flxGrid.view();
    ASSERT_TRUE(screen && table);
    k.flxGrid.setRow(1);
    k.flxGrid.setCol(1);
    QApplication::setActiveWindow(screen);
    table->setFocus();
    testsupport::settle();
    ASSERT_TRUE(table->hasFocus());
    const QRect before = table->cellRect(1, 1).adjusted(-2, -2, 2, 2);
    struct Paints : QObject {
        int count = 0;
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                ++count;
                painted += static_cast<QPaintEvent*>(e)->region();
            }
            return false;
        }
    } paints;
    table->installEventFilter(&paints);
    k.Toolbar2.clickButton(QStringLiteral("GLF"));
    ASSERT_TRUE(frm7GlfA.loaded());
    QWidget* graph = frm7GlfA->client()->window();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == graph; }, 5000));
    testsupport::settle();
    table->removeEventFilter(&paints);
    ASSERT_EQ(k.flxGrid.Row(), 7) << "the graph's rows end at the last row of levels";
    const QRect after = table->cellRect(7, 1).adjusted(-2, -2, 2, 2);
    EXPECT_GE(paints.count, 1);
    EXPECT_TRUE(paints.painted.subtracted(QRegion(before) + after).isEmpty())
        << "painted beyond the current cell's old and new places: " << paints.painted.boundingRect().width() << "x"
        << paints.painted.boundingRect().height();
    const auto shown = [&] { return QGuiApplication::primaryScreen()->grabWindow(screen->winId()).toImage(); };
    const QImage partly = shown();
    table->repaint();
    testsupport::settle();
    EXPECT_EQ(partly, shown()) << "the partial repaints left other pixels than a whole one";
    frm7GlfA.unload();
}
