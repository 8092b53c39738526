// The start page, the start-up timing, the help search and the version box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QFontMetrics>
#include <utility>
#include <vector>

#include "common/testsupport.h"
#include "anova/frm6BS.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Bgr.h"
#include "shell/frm0Start.h"

namespace {
// Drives the start page, its delayed opening and the help commands through their own controls,
// then checks the flags, visible screens and messages that result. Screens, flags, screen size and
// help path are shared program state, so tests set the values they depend on and often start from
// the opposite of the expected result. Message boxes are read back from a record, file dialogs are
// answered from a script, and time moves only where a test advances the clock. Modal showings need
// their reaction arranged beforehand, since the call that opens them does not return until they
// close.
const QString kNoHelp = QStringLiteral(
    "ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。");
} // namespace

namespace {

// The three buttons each centred over its explanation, the explanations each on one line,
// the columns (a button over its explanation) with equal space between them and at both
// edges of the page.
void ExpectColumnsCentredWithEqualSpace(frm0StartForm& s)
{
    // Listed from left to right, because the gaps below are measured between neighbours in this
    // order.
    const std::pair<const pf::CommandButton*, const pf::Label*> columns[] = {
        {&s.Command1, &s.Label1}, {&s.cmdJikkou, &s.Label2}, {&s.cmdArrays, &s.lblArrays}};
    // The outer edges of each column, taken from whichever is wider, the button or its
    // explanation.
    std::vector<double> lefts, rights;
    for (const auto& [button, label] : columns) {
        SCOPED_TRACE(label->Caption().toStdString());
        EXPECT_EQ(button->Width(), 1425);
        // Compares centres, not left edges: an explanation 2595 wide under a button 1425 wide has
        // to start 585 further left.
        EXPECT_NEAR(button->Left() + button->Width() / 2, label->Left() + label->Width() / 2, 1);
        // On one line: the label as the widget lays its text out, no higher than a line.
        const QWidget* w = label->widget();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(w);
        const QFontMetrics fm(w->font());
        EXPECT_LE(fm.horizontalAdvance(label->Caption()), w->width()) << w->width();
        // Lays the text out with wrapping allowed at the label's real width. A second line,
        // whether from wrapping or from a line break in the caption, would make the height exceed
        // one line, which the width check alone would not show for a line break.
        EXPECT_EQ(fm.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, label->Caption()).height(), fm.height());
        lefts.push_back(std::min(button->Left(), label->Left()));
        rights.push_back(std::max(button->Left() + button->Width(), label->Left() + label->Width()));
    }
    // The left margin is the measure for the other three spaces, so no fixed number is needed. It
    // must be positive, or columns touching each other and both edges would pass as equally
    // spaced.
    const double gap = lefts[0];
    EXPECT_GT(gap, 0);
    EXPECT_NEAR(lefts[1] - rights[0], gap, 1);
    EXPECT_NEAR(lefts[2] - rights[1], gap, 1);
    EXPECT_NEAR(s.ScaleWidth() - rights[2], gap, 1);
}

} // namespace

TEST(StartPage, LayoutAndCaption)
{
    // Set before the form is first used, because its position is worked out from the screen size.
    // 15360 by 11520 is 1024 by 768 pixels at 15 twips each.
    pf::setScreenSizeOverride(15360, 11520);
    frm0StartForm& s = *frm0Start;
    EXPECT_EQ(s.Caption(), QStringLiteral("計画 or 解析 "));
    EXPECT_EQ(s.Height(), 6255);
    EXPECT_EQ(s.Width(), 10000);
    // Centred on the screen: (11520 - 6255) / 2 = 2632.5 down, and (15360 - 10000) / 2 = 2680
    // across.
    EXPECT_EQ(s.Top(), (11520 - 6255) / 2.0);
    EXPECT_EQ(s.Left(), 2680);
    // Half the height left over by a 1215 high button is 2520, less 850.5 gives 1669.5. The
    // explanations then start at 1669.5 + 1215 + 567 = 3451.5.
    EXPECT_EQ(s.Command1.Top(), (6255 - 1215) / 2.0 - 850.5);
    EXPECT_EQ(s.cmdJikkou.Top(), s.Command1.Top());
    EXPECT_EQ(s.cmdArrays.Top(), s.Command1.Top());
    EXPECT_EQ(s.Label1.Top(), s.Command1.Top() + 1215 + 567);
    EXPECT_EQ(s.Label2.Top(), s.Label1.Top());
    EXPECT_EQ(s.lblArrays.Top(), s.Label1.Top());
    // Lower bounds only, since an explanation may need more width to stay on one line.
    EXPECT_GE(s.Label1.Width(), 2595);
    EXPECT_GE(s.Label2.Width(), 2685);
    ExpectColumnsCentredWithEqualSpace(s);
    EXPECT_EQ(s.Command1.BackColor(), pf::RGB(255, 141, 241));
    EXPECT_EQ(s.cmdJikkou.BackColor(), pf::RGB(230, 230, 255));
    EXPECT_EQ(s.Command1.ToolTipText(), QStringLiteral("諸条件入力画面へ"));
    EXPECT_EQ(s.cmdJikkou.ToolTipText(), QStringLiteral("既にセーブ済みの計画をロードします"));
    EXPECT_EQ(s.SyuRyou.Caption(), QStringLiteral("終了(&X)"));
    // The status line names the page's own buttons and no other.
    const QString status = s.StatusBar1.Panels(1).Text;
    EXPECT_TRUE(status.startsWith(QStringLiteral("この画面はスタート画面")));
    for (const auto* b : {&s.Command1, &s.cmdJikkou, &s.cmdArrays}) EXPECT_TRUE(status.contains(b->Caption())) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("Ｌ１６"))) << status.toStdString();
    // The override outlives the test unless it is taken back here.
    pf::setScreenSizeOverride(0, 0);
}

// A longer explanation under 直交表 stays on one line, the columns still centred.
TEST(StartPage, ALongerExplanationStaysOnOneLine)
{
    pf::setScreenSizeOverride(15360, 11520);
    frm0StartForm& s = *frm0Start;
    s.lblArrays.setCaption(QStringLiteral("Ｌ４〜Ｌ８１の直交表で計画と解析をします"));
    // Placed again after the caption changes, because the columns depend on the width of the text.
    s.PlaceColumns();
    ExpectColumnsCentredWithEqualSpace(s);
    pf::setScreenSizeOverride(0, 0);
}

TEST(StartPage, PlanShowsTheConditionsScreen)
{
    // Starts as on (-1) so that the click is seen to turn it off.
    bascmdBack::AnalysisOnly = -1;
    frm0Start->Show();
    frm0Start->Command1.Click();
    EXPECT_EQ(bascmdBack::PlanMode, -1);
    EXPECT_EQ(bascmdBack::AnalysisOnly, 0);
    EXPECT_FALSE(frm0Start->Visible());
    EXPECT_TRUE(frm4RYN->Visible());
    // Back at the top, "計画" shows the conditions screen again, created anew.
    basBnksDeclare::GoToTop();
    // Asked of the holder itself: going through the arrow would load the form and spoil the check.
    EXPECT_FALSE(frm4RYN.loaded());
    EXPECT_TRUE(frm0Start->Visible());
    EXPECT_FALSE(frm0Start->isModal());
    frm0Start->Command1.Click();
    EXPECT_TRUE(frm4RYN.loaded());
    EXPECT_TRUE(frm4RYN->Visible());
    EXPECT_EQ(bascmdBack::PlanMode, -1);
}

TEST(StartPage, AnalysisReducesTheDataScreenToThePlanCallUp)
{
    // A non-zero value left from a demonstration, which choosing analysis has to clear.
    basApi::DemoCase = 1;
    frm0Start->Show();
    frm0Start->cmdJikkou.Click();
    EXPECT_EQ(bascmdBack::AnalysisOnly, -1);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_FALSE(frm0Start->Visible());
    frm5DBfForm& d = *frm5DBf;
    EXPECT_TRUE(d.Visible());
    for (int i : {1, 2, 3})
        EXPECT_FALSE(d.FileItem(i).Enabled()) << i;
    for (int i : {4, 5, 7})
        EXPECT_TRUE(d.FileItem(i).Enabled()) << i;
    // Printing is held back together with saving and editing, as there is no plan yet to work on.
    EXPECT_FALSE(d.PrintItem(0).Enabled());
    EXPECT_FALSE(d.PrintItem(1).Enabled());
    for (const char* key : {"OPEN", "SAVE", "PRINT", "CUT", "COPY", "PASTE"})
        EXPECT_FALSE(d.Toolbar2.Buttons(QString::fromLatin1(key)).Enabled) << key;
    EXPECT_TRUE(d.Toolbar2.Buttons(QStringLiteral("KEIKAKU")).Enabled);
    EXPECT_TRUE(d.Toolbar2.Buttons(4).Style == 3);  // the separator is not touched
    EXPECT_TRUE(d.cmdBack.Enabled());
    EXPECT_TRUE(d.Command1.Enabled());
    // A called-up plan gives every command back.
    frm0StartForm::KeikakuOpenOnly(d, -1);
    // The same items that were found disabled above, so the call is shown to undo the restriction
    // and not merely to leave it.
    for (int i : {1, 2, 3})
        EXPECT_TRUE(d.FileItem(i).Enabled()) << i;
    EXPECT_TRUE(d.PrintItem(0).Enabled() && d.PrintItem(1).Enabled());
    for (const char* key : {"OPEN", "SAVE", "PRINT", "CUT", "COPY", "PASTE"})
        EXPECT_TRUE(d.Toolbar2.Buttons(QString::fromLatin1(key)).Enabled) << key;
}

TEST(StartPage, PlanCallUpCancelledClearsTheFlag)
{
    frm0Start->cmdJikkou.Click();
    // The answer is queued before the click, because the file dialog asks for it while the click
    // is still being handled.
    pf::FileDialogScript::cancel();
    frm5DBf->cmdYobidashi.Click();
    EXPECT_EQ(bascmdBack::PlanCalled, 0);
    // Cancelling leaves the analysis path as it was: still without a plan, and the data screen
    // still restricted.
    EXPECT_EQ(bascmdBack::AnalysisOnly, -1);
    EXPECT_FALSE(frm5DBf->FileItem(1).Enabled());
}

TEST(StartPage, EndItemAndClosingEndTheProgram)
{
    frm0Start->Show();
    frm0Start->SyuRyou.click();
    EXPECT_TRUE(pf::App::endRequested());
    // Without this the second check would pass on the request left by the menu item.
    pf::App::resetEndRequested();
    frm0Start->userClose();
    EXPECT_TRUE(pf::App::endRequested());
}

TEST(StartUp, StartPageOpensOnceThreeSecondsAfterTheMainWindow)
{
    // Stays -1 if the page never opens, which no clock reading here can be mistaken for.
    qint64 openedAt = -1;
    bool modal = false;
    // Arranged before the clock moves, since the page opens modally inside the advance and would
    // hold it up until a choice is made. The loaded() test comes first so that asking does not
    // itself load the page.
    testsupport::onceWhen([] { return frm0Start.loaded() && frm0Start->Visible(); }, [&] {
        openedAt = pf::Clock::now();
        modal = frm0Start->isModal();
        // The user picks "計画" while the modal page is open.
        frm0Start->Command1.setValue(true);
    });
    basMain::Main();
    int ticks = 0;
    // The handler is copied before it is replaced, so the counting wrapper can call it; calling
    // OnTimer from within itself would never end.
    auto original = frm0Bgr->Timer1.OnTimer;
    frm0Bgr->Timer1.OnTimer = [&] {
        ++ticks;
        original();
    };
    // Checks both sides of the limit: nothing at 2999, open at 2999 + 1 = 3000. The equality with
    // 3000 counts on the clock starting from 0.
    pf::Clock::advance(2999);
    EXPECT_FALSE(frm0Start.loaded());  // not before the delay
    pf::Clock::advance(1);
    EXPECT_EQ(openedAt, 3000);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(frm0Bgr->Timer1.Enabled());
    EXPECT_TRUE(frm4RYN->Visible());
    // A later return to the top shows it modeless; the timer does not run again.
    basBnksDeclare::GoToTop();
    // Longer than the whole delay, so a timer still running would fire again and raise the count
    // to 2.
    pf::Clock::advance(3300);
    EXPECT_TRUE(frm0Start->Visible());
    EXPECT_FALSE(frm0Start->isModal());
    EXPECT_FALSE(frm0Bgr->Timer1.Enabled());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(frm0Bgr->Label1.Caption(), QStringLiteral("L16"));
}

TEST(StartUp, ClosingTheModalStartPageEndsTheProgram)
{
    // Waits for the modal showing in particular, so that the close meets the page in that state.
    testsupport::onceWhen([] { return frm0Start.loaded() && frm0Start->Visible() && frm0Start->isModal(); },
                          [] { frm0Start->userClose(); });
    basMain::Main();
    pf::Clock::advance(3000);
    EXPECT_TRUE(pf::App::endRequested());
}

// ---- help and version

TEST(Help, WithoutAHelpFileTheMessageTitledWithTheScreen)
{
    frm0Start->Show();
    // Two ways of having no help: no path set at all, and a path to a file that does not exist.
    for (const QString& file : {QString(), QStringLiteral("/nonexistent/help/index.html")}) {
        pf::App::setHelpFile(file);
        // Cleared in each round, so the count of one below belongs to this click alone.
        pf::DialogScript::clear();
        frm0Start->mnuHelpSearchForHelpOn.click();
        ASSERT_EQ(pf::DialogScript::records().size(), 1u);
        const auto& r = pf::DialogScript::records()[0];
        EXPECT_EQ(r.prompt, kNoHelp);
        EXPECT_EQ(r.title, QStringLiteral("計画 or 解析 "));
        EXPECT_EQ(r.style, pf::vbInformation);
        EXPECT_FALSE(pf::HelpViewerState::visible());
    }
    pf::DialogScript::clear();
    // The title follows the form handed over, not the start page that is still showing.
    basApi::HelpMenu(2, *frm6BS);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("分散分析 "));
}

TEST(Help, VersionBox)
{
    pf::App::setVersion(2, 5, 13);
    frm0Start->mnuHelpAbout.click();
    basApi::HelpMenu(4, *frm6BS);
    // One record from the start page's menu item and one from the direct call; both must read the
    // same whichever screen asks.
    ASSERT_EQ(pf::DialogScript::records().size(), 2u);
    for (const auto& r : pf::DialogScript::records()) {
        EXPECT_EQ(r.prompt, QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.5.13"));
        EXPECT_EQ(r.style, pf::vbOKOnly);
        EXPECT_EQ(r.title, pf::App::title());
    }
}

TEST(Help, SearchOpensTheViewerOnTheProgramsHelp)
{
    frm0StartForm& s = *frm0Start;  // its load sets the help of the program folder
    ASSERT_FALSE(pf::App::helpFile().isEmpty());
    s.mnuHelpSearchForHelpOn.click();
    EXPECT_TRUE(pf::DialogScript::records().empty());
    ASSERT_TRUE(pf::HelpViewerState::visible());
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("index.html"));
    EXPECT_TRUE(pf::HelpViewerState::searchText().isEmpty());
    const QStringList all = pf::HelpViewerState::listedKeywords();
    // A lower bound, so keywords can be added to the help without changing the test.
    EXPECT_GT(all.size(), 40);
    EXPECT_TRUE(all.contains(QStringLiteral("分散分析")));
    // A partial key filters the list and opens the first match.
    EXPECT_TRUE(pf::HelpViewerState::searchAndOpen(QStringLiteral("印刷")));
    // The target holds an anchor after the page name, so the viewer opens at the section and not
    // just the page.
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("operations.html#print"));
    EXPECT_TRUE(pf::HelpViewerState::listedKeywords().contains(QStringLiteral("印刷設定")));
    // Width and case do not matter.
    EXPECT_TRUE(pf::HelpViewerState::searchAndOpen(QStringLiteral("ｐｄｆ")));
    // The full-width lower-case key finds the half-width capitals, and the exact list shows that
    // nothing else matches.
    EXPECT_EQ(pf::HelpViewerState::listedKeywords(), QStringList{QStringLiteral("PDF ファイル")});
    EXPECT_FALSE(pf::HelpViewerState::searchAndOpen(QStringLiteral("存在しない語")));
}

TEST(Help, TopicsByNumberForTheConditionsScreen)
{
    const QString help = pf::DefaultHelpFile();
    ASSERT_FALSE(help.isEmpty());
    // Targets look like operations.html#print. The loop at the end cuts them at the # because only
    // the part before it names a file.
    const auto index = pf::ReadHelpKeywords(help);
    for (int topic : {400, 410, 415, 425, 440, 450, 460, 470}) {
        pf::WinHelp(nullptr, help, pf::HELP_CONTEXT, QString(), topic);
        EXPECT_TRUE(pf::HelpViewerState::currentPage().startsWith(QStringLiteral("conditions.html#"))) << topic;
    }
    pf::WinHelp(nullptr, help, pf::HELP_CONTEXT, QString(), 450);
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("conditions.html#outer"));
    // Every keyword leads to a page of the help folder.
    for (const auto& k : index)
        EXPECT_TRUE(QFile::exists(QFileInfo(help).dir().filePath(k.target.section('#', 0, 0))))
            << k.target.toStdString();
}

TEST(Help, AHelpWithoutKeywordIndexReportsItsError)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("index.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>x</body></html>");
    f.close();
    // The page exists but has no keywords.html beside it, so the message names that file instead
    // of being the one for missing help.
    pf::App::setHelpFile(dir.filePath("index.html"));
    basApi::HelpMenu(2, *frm6BS);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::DialogScript::records()[0].prompt.contains(QStringLiteral("keywords.html")));
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
    EXPECT_FALSE(pf::HelpViewerState::visible());
}

// The start page's first, modal showing blocks the main window only: the help viewer
// opened from it takes typed input into its keyword box.
TEST(Help, ViewerTakesInputWhileTheStartPageIsModal)
{
    frm0Bgr->Show();
    bool checked = false;
    // Queued before the page opens, because the call to Timer1_Timer below stays inside the modal
    // showing; its event loop is what runs this.
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_TRUE(frm0Start->isModal());
        // The main window is disabled directly and Qt knows of no modal window. Real Qt modality
        // would also shut the viewer out of input.
        EXPECT_FALSE(frm0Bgr->window()->isEnabled());
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        frm0Start->mnuHelpSearchForHelpOn.click();
        ASSERT_TRUE(pf::HelpViewerState::visible());
        testsupport::settle();
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        // The focus lies in neither the page nor the main window, so the keys typed next go to the
        // viewer.
        EXPECT_NE(box->window(), frm0Start->window());
        EXPECT_NE(box->window(), frm0Bgr->window());
        QTest::keyClicks(box, QStringLiteral("print"));
        EXPECT_EQ(pf::HelpViewerState::searchText(), QStringLiteral("print"));
        pf::HelpViewerState::close();
        frm0Start->Hide();
    });
    frm0Bgr->Timer1_Timer();
    // Guards against the checks above being skipped unnoticed, as they count only if the queued
    // function ran.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(frm0Bgr->window()->isEnabled());
}
