// The conditions screen's ways out and its side effects: back, next, "終了", the change of
// the levels of R, the case-study menu, the support buttons and the printing.
#include "lineargraph/basL16Only.h"
#include "conditions_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <map>

#include "conditions/frm2SujHyoki.h"
#include "guidance/basCase16.h"
#include "guidance/frm41Spt.h"
#include "guidance/frm44Spt.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/helpviewer.h"
#include "platform/keys.h"
#include "platform/printsurface.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "shell/basApi.h"
#include "shell/basMenue.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frm0Start.h"
#include "shell/frmPrint.h"
#include "shell/mdlDeclare.h"

using namespace conditionstest;

namespace {
const QString kApp = QStringLiteral("tarnwel_OrvuSoft_Qdm7");

// The screen's picture once the widgets replaced by a refresh are gone, and with no button
// drawn raised under a pointer that an earlier test's synthetic click left over it (a print
// lays the screen out again, after which no button is under the pointer).
QImage settledImage(frm4RYNForm& f)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->testAttribute(Qt::WA_UnderMouse)) continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        w->update();
    }
    return f.grabImage();
}
} // namespace

TEST(ConditionsScreen, CaptionAndStepButtons)
{
    frm4RYNForm& f = shownScreen();
    EXPECT_EQ(f.Caption(), QStringLiteral("スペック検討 "));
    EXPECT_EQ(f.Command1.ToolTipText(), QStringLiteral("線点図選択へ"));
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.cmdKakutei.BackColor(), pf::RGB(255, 141, 241));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.cmdSupport[i].Visible());
}

TEST(ConditionsScreen, BackWithoutPlanModeEndsTheProgram)
{
    frm4RYNForm& f = shownScreen();
    bascmdBack::PlanMode = 0;
    bascmdBack::AnalysisOnly = 0;
    pf::App::dispatch([&] { f.cmdBack.setValue(true); });
    EXPECT_TRUE(pf::App::endRequested());
}

TEST(ConditionsScreen, BackInPlanModeShowsTheStartPage)
{
    frm4RYNForm& f = shownScreen();
    basApi::DemoCase = 1;
    f.cmdBack.setValue(true);
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(frm0Start->Visible());
    EXPECT_EQ(basApi::DemoCase, 0);
}

TEST(ConditionsScreen, NextHidesAndShowsTheGraphChoice)
{
    frm4RYNForm& f = shownScreen();
    pf::SaveSetting(kApp, "KeikakuSave", "x", "1");
    pf::SaveSetting(kApp, "Kstudy", "x", "1");
    fillValidStudy(f);
    f.cmdKakutei.setValue(true);
    ASSERT_TRUE(f.Command1.Enabled());
    basApi::DemoCase = 2;
    f.Command1.setValue(true);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(frm1SseLect->Visible());
    EXPECT_TRUE(frm1SseLect->Timer1.Enabled());
    EXPECT_TRUE(pf::GetAllKeys(kApp, "KeikakuSave").isEmpty());
    EXPECT_TRUE(pf::GetAllKeys(kApp, "Kstudy").isEmpty());
    // The pair is back to confirm pending.
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.Command1.Enabled());
}

TEST(ConditionsScreen, EndWritesKoffAndEnds)
{
    frm4RYNForm& f = shownScreen();
    pf::SaveSetting(kApp, "Kend", "Ktop", "True");
    pf::SaveSetting(kApp, "KeikakuSave", "x", "1");
    f.FileMenuItem(7).click();
    EXPECT_TRUE(pf::App::endRequested());
    EXPECT_EQ(pf::GetAllKeys(kApp, "Kend"), QStringList{"Koff"});
    EXPECT_EQ(pf::GetSetting(kApp, "Kend", "Koff"), QStringLiteral("True"));
    EXPECT_TRUE(pf::GetAllKeys(kApp, "KeikakuSave").isEmpty());
}

TEST(ConditionsScreen, ChangingTheLevelsOfRUnloadsGraphAndLevelScreens)
{
    frm4RYNForm& f = shownScreen();
    f.Option2[0].setValue(true);
    f.Text3.setText("2");
    basL16Only::CurrentGraphForm = &GraphFormObject(3);
    basL16Only::CurrentGraphForm->Load();
    frm2SujHyoki->Hide();
    ASSERT_TRUE(frm2SujHyoki.loaded());
    f.Text3.setText("2");  // the same text: nothing happens
    EXPECT_TRUE(basL16Only::CurrentGraphForm->isLoaded());
    EXPECT_TRUE(frm2SujHyoki.loaded());
    f.Text3.setText("3");
    EXPECT_FALSE(basL16Only::CurrentGraphForm->isLoaded());
    EXPECT_FALSE(frm2SujHyoki.loaded());
    // Choosing "外側因子無し" empties the box, with the same effect.
    frm2SujHyoki->Hide();
    f.Option2[1].setValue(true);
    EXPECT_FALSE(frm2SujHyoki.loaded());
    EXPECT_FALSE(f.Text3.Visible());
}

TEST(ConditionsScreen, CaseStudyMenu)
{
    frm4RYNForm& f = shownScreen();
    pf::DialogScript::answer(pf::vbCancel);
    f.Kstudy1Item(0).click();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("ケーススタディ１ オートラン　を始めます"));
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("ケーススタディ"));
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKCancel);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_FALSE(f.Timer1.Enabled());

    pf::DialogScript::answer(pf::vbOK);
    f.Toolbar1.clickButton("CASE2");
    EXPECT_EQ(pf::DialogScript::records().back().prompt, QStringLiteral("ケーススタディ２ オートラン　を始めます"));
    EXPECT_EQ(basApi::DemoCase, 2);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(basCase16::GuideCase, 0);

    f.Kstudy1Item(1).click();
    EXPECT_EQ(basCase16::GuideCase, 1);
    f.KstudyItem(3).click();
    EXPECT_EQ(basCase16::GuideCase, 3);
    EXPECT_EQ(basApi::DemoCase, 2);  // a running demonstration goes on
}

TEST(ConditionsScreen, SupportFourWithoutTheSelectorTakesTheSignalBack)
{
    QTemporaryDir dir;
    pf::App::setExecutableFolder(dir.path());
    frm4RYNForm& f = shownScreen();
    pf::SaveSetting(kApp, "Kstudy", "x", "1");
    f.cmdSupport[3].setValue(true);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].contains(QStringLiteral("pikarro")));
    EXPECT_TRUE(pf::GetAllKeys(kApp, "Kend2").isEmpty());
    EXPECT_TRUE(pf::GetAllKeys(kApp, "Kstudy").isEmpty());
    EXPECT_FALSE(frm44Spt.loaded() && frm44Spt->Visible());  // laid out, never shown
}

// The selector started is the one beside the running program, also when the program
// folder is another (the per-user folder of an installed program).
TEST(ConditionsScreen, SupportFourStartsTheSelectorWithTheSignal)
{
    QTemporaryDir dir, perUser;
    pf::App::setExecutableFolder(dir.path());
    pf::App::setPath(perUser.path());
    const QString marker = dir.filePath("started");
    QFile script(dir.filePath(QStringLiteral("pikarro")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$PWD\" > '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    frm4RYNForm& f = shownScreen();
    f.cmdSupport[3].setValue(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(pf::GetAllKeys(kApp, "Kend2"), QStringList{"KToLx"});
    EXPECT_EQ(pf::GetSetting(kApp, "Kend2", "KToLx"), QStringLiteral("True"));
    testsupport::waitUntil([&] { return QFile::exists(marker); });
    ASSERT_TRUE(QFile::exists(marker));
    QFile m(marker);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(m.readAll()).trimmed(), QDir(dir.path()).canonicalPath());
}

TEST(ConditionsScreen, SupportPopUpsShowWithoutWaiting)
{
    frm4RYNForm& f = shownScreen();
    f.cmdSupport[0].setValue(true);
    EXPECT_TRUE(frm41Spt->Visible());
    EXPECT_EQ(frm41Spt->Caption(), QStringLiteral("サンプリングデータに関するサポート"));
}

TEST(ConditionsScreen, PrintCommandsStoreTheirCodes)
{
    frm4RYNForm& f = shownScreen();
    f.FileMenuItem(4).click();
    EXPECT_EQ(basPrterDiaLog::PrintSource, 4);
    EXPECT_TRUE(frmPrint->Visible());
    const int position = f.MemoPosition;
    f.Toolbar2.clickButton("RPRINT");
    EXPECT_EQ(basPrterDiaLog::PrintSource, 41);
    EXPECT_EQ(f.MemoPosition, position);
    EXPECT_TRUE(basPrterDiaLog::hasPrintRoutine(41));
}

// The sheet fills a landscape page; afterwards the screen looks exactly as before.
TEST(ConditionsScreen, SheetPrintsOnALandscapePageAndTheScreenComesBack)
{
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    const QImage before = settledImage(f);
    const double width = f.Width(), height = f.Height(), frameLeft = f.Frame5.Left(), frameTop = f.Frame5.Top();
    pf::PrinterTest::nullOutput();
    pf::PrinterTest::wholeSheet();  // the page as laid out on the sheet
    pf::Printer().startRecording();
    f.Smartprint();
    const auto pictures = pf::Printer().opsOfKind(pf::PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].orientation, pf::vbPRORLandscape);
    EXPECT_NEAR(pictures[0].tx, 0, 1);
    EXPECT_NEAR(pictures[0].tx2, 16839.9, 30);
    EXPECT_GT(pictures[0].ty2, 11000);
    EXPECT_EQ(f.Width(), width);
    EXPECT_EQ(f.Height(), height);
    EXPECT_EQ(f.Frame5.Left(), frameLeft);
    EXPECT_EQ(f.Frame5.Top(), frameTop);
    EXPECT_TRUE(f.Toolbar1.Visible());
    EXPECT_TRUE(f.Command1.Visible());
    EXPECT_TRUE(f.StatusBar1.Visible());
    EXPECT_EQ(settledImage(f), before);
}

TEST(ConditionsScreen, FailedPrintRestoresTheScreen)
{
    frm4RYNForm& f = shownScreen();
    const QImage before = settledImage(f);
    const double width = f.Width(), height = f.Height();
    pf::PrinterTest::sendToPdf("/nonexistent-folder/x/conditions.pdf");
    EXPECT_THROW(f.Smartprint(), pf::RuntimeError);
    EXPECT_EQ(f.Width(), width);
    EXPECT_EQ(f.Height(), height);
    EXPECT_EQ(settledImage(f), before);
}

TEST(ConditionsScreen, SheetAndMemoPrintToPdf)
{
    QTemporaryDir dir;
    const QString shotDir = qEnvironmentVariable("DOVRANE_SHOT_DIR");
    const QString sheet = shotDir.isEmpty() ? dir.filePath("sheet.pdf") : QDir(shotDir).filePath("conditions-sheet.pdf");
    const QString memo = shotDir.isEmpty() ? dir.filePath("memo.pdf") : QDir(shotDir).filePath("conditions-memo.pdf");
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    f.RichTextBox1.setText(QStringLiteral("溶接条件の検討\r\n二行目のメモ"));
    f.RichTextBox1.setSelStart(0);
    f.RichTextBox1.setSelLength(7);
    f.RichTextBox1.setSelBold(true);
    f.RichTextBox1.setSelFontSize(16);
    f.RichTextBox1.setSelStart(0);
    pf::PrinterTest::sendToPdf(sheet);
    f.Smartprint();
    pf::PrinterTest::sendToPdf(memo);
    f.RichPrint();
    for (const QString& pdf : {sheet, memo}) {
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(testsupport::kDeadlineMs)) << "pdfinfo (poppler-utils) did not run";
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        if (pdf == sheet) EXPECT_TRUE(out.contains(QRegularExpression("Page size:\\s+842 x 595"))) << out.toStdString();
        else EXPECT_TRUE(out.contains(QRegularExpression("Page size:\\s+595 x 842"))) << out.toStdString();
    }
}

namespace {
QString runTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(testsupport::kDeadlineMs)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }
} // namespace

// The sheet's controls are drawn onto the page at the printer's resolution: its texts
// are text in the PDF (a screen picture holds none), and only the client area prints
// (the menu bar's captions are not on the page).
TEST(ConditionsScreen, SheetPrintsSharpTextWithoutTheMenuBar)
{
    if (!havePoppler()) FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    f.RichTextBox1.setText(QStringLiteral("溶接条件の検討"));
    pf::PrinterTest::sendToPdf(pdf);
    f.Smartprint();
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("溶接条件の検討"))) << text.toStdString();
    EXPECT_TRUE(text.contains(f.optTanRyou.Caption().remove(u'&'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ファイル(F)"))) << text.toStdString();
}

// The memo prints its pages and nothing else (no page numbers), on the printer's own
// orientation: a landscape printer prints the memo landscape.
TEST(ConditionsScreen, MemoPrintsWithoutFooterOnThePrintersOrientation)
{
    if (!havePoppler()) FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("memo.pdf");
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setText(QStringLiteral("一行目\r\n二行目"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::Printer().setDefaultOrientation(pf::vbPRORLandscape);  // the printer's properties
    pf::Printer().resetToDefaults();
    f.RichPrint();
    pf::Printer().setDefaultOrientation(pf::vbPRORPortrait);
    pf::Printer().resetToDefaults();
    const QString text = runTool("pdftotext", {pdf, "-"}).simplified();
    EXPECT_EQ(text, QStringLiteral("一行目 二行目"));
    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595"))) << info.toStdString();
}

TEST(ConditionsScreen, MemoPrintsItsSelectionOrAll)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setText("first line\r\nsecond");
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    f.RichPrint();
    f.RichTextBox1.setSelStart(6);
    f.RichTextBox1.setSelLength(4);
    f.RichPrint();
    const auto docs = pf::Printer().opsOfKind(pf::PrintOp::Document);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].text, QStringLiteral("first line\nsecond"));
    EXPECT_EQ(docs[1].text, QStringLiteral("line"));
}

TEST(ConditionsScreen, ToTopUnloadsTheScreenAndShowsTheStartPage)
{
    for (int16_t planMode : {int16_t(-1), int16_t(0)}) {
        SCOPED_TRACE(planMode);
        frm4RYNForm& f = shownScreen();
        bascmdBack::PlanMode = planMode;
        f.Myfile = "/tmp/some-conditions.txt";
        f.FileMenuItem(5).click();
        EXPECT_FALSE(pf::App::endRequested());  // "トップへ" never ends the program
        EXPECT_FALSE(frm4RYN.loaded());
        EXPECT_TRUE(frm0Start->Visible());
        EXPECT_TRUE(frm4RYN.object().Myfile.isEmpty());
    }
}

TEST(ConditionsScreen, RightClickShowsTheHelpTopic)
{
    EXPECT_EQ(frm4RYNForm::HelpTopicOf("optBunRyou"), 415);
    EXPECT_EQ(frm4RYNForm::HelpTopicOf("optTAKSuu"), 425);
    EXPECT_EQ(frm4RYNForm::HelpTopicOf("Frame3"), 460);
    EXPECT_EQ(frm4RYNForm::HelpTopicOf("lblKstudy"), 470);
    EXPECT_EQ(frm4RYNForm::HelpTopicOf("Frame4"), 0);
    pf::App::setHelpFile(QString());
    frm4RYNForm& f = shownScreen();
    f.optBunRyou.MouseDown(pf::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(shown().empty());
    f.optBunRyou.MouseDown(pf::vbRightButton, 0, 0, 0);
    f.Frame2.MouseDown(pf::vbRightButton, 0, 0, 0);
    ASSERT_EQ(shown().size(), 2u);  // no help here: the program says so
    EXPECT_EQ(shown()[0], basApi::NoHelpMessage());
    EXPECT_FALSE(f.optBunRyou.Value());
}

// The demonstration of case 1: the timer opens the case file, confirms and goes on.
TEST(ConditionsScreen, DemonstrationOpensConfirmsAndGoesOn)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("データファイル"));
    ASSERT_TRUE(QFile::copy(testsupport::fixture(QStringLiteral("conditions/KS16-1_1溶接外観-サンプリング諸元.txt")),
                            QDir(dir.path()).filePath(QStringLiteral("データファイル/KS16-1_1溶接外観-サンプリング諸元.txt"))));
    pf::App::setPath(dir.path());
    frm4RYNForm& f = shownScreen();
    pf::DialogScript::answer(pf::vbOK);
    f.Kstudy1Item(0).click();
    ASSERT_TRUE(f.Timer1.Enabled());
    // OPEN at tick 4, confirm at 7, next at 10; idle ticks up to 14 end the script.
    for (int i = 0; i < 10; ++i) f.Timer1.tick();
    EXPECT_TRUE(f.optBunKSuu.Value());
    EXPECT_EQ(mdlDeclare::DataKind, 3);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(frm1SseLect->Visible());
    EXPECT_TRUE(frm1SseLect->Timer1.Enabled());
    for (int i = 0; i < 4; ++i) f.Timer1.tick();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.DemoStep(), 0);
    frm1SseLect->Timer1.setEnabled(false);
}

// Without the case folder the demonstration's read of the case file fails: the message
// names the file with its full path, and the demonstration ends there instead of going
// on to confirm an empty screen.
TEST(ConditionsScreen, DemonstrationWithoutCaseFolderNamesTheFileAndStops)
{
    QTemporaryDir dir;
    pf::App::setPath(dir.path());
    frm4RYNForm& f = shownScreen();
    pf::DialogScript::answer(pf::vbOK);
    f.Kstudy1Item(0).click();
    ASSERT_TRUE(f.Timer1.Enabled());
    ASSERT_EQ(basApi::DemoCase, 1);
    pf::DialogScript::clear();
    for (int i = 0; i < 20 && f.Timer1.Enabled(); ++i) f.Timer1.tick();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("データファイル/KS16-1_1溶接外観-サンプリング諸元.txt"));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], QStringLiteral("パスが見つかりません。\n") + path);
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
    EXPECT_EQ(basApi::DemoCase, 0);
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.DemoStep(), 0);
    // Nothing further was done: no confirm, no next screen.
    EXPECT_TRUE(f.cmdKakutei.Enabled());
    EXPECT_FALSE(f.optTanRyou.Value() || f.optBunKSuu.Value());
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(frm1SseLect->Visible());
    EXPECT_FALSE(frm1SseLect->Timer1.Enabled());
}

// The help page of the conditions has one row per kind of data that says what the
// screen says when the kind is chosen; only the row of the kind that shows the
// percentage box speaks of ticking it.
TEST(ConditionsScreen, HelpOnTheKindsSaysWhatTheScreenDoes)
{
    QFile page(QFileInfo(pf::DefaultHelpFile()).dir().filePath(QStringLiteral("conditions.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    static const QRegularExpression row(QStringLiteral("<tr><td>(?:<a name=\"[^\"]*\"></a>)?([^<]*)</td><td>(.*?)</td></tr>"));
    std::map<QString, QString> rows;
    for (auto it = row.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        rows[m.captured(1)] = m.captured(2);
    }
    frm4RYNForm& f = shownScreen();
    for (pf::OptionButton* kind : {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou, &f.optTAKSuu}) {
        const QString caption = kind->Caption();
        SCOPED_TRACE(caption.toStdString());
        kind->setValue(true);
        ASSERT_EQ(rows.count(caption), 1u);
        const QString& text = rows[caption];
        EXPECT_TRUE(text.contains(f.StatusBar1.Panels(1).Text)) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("チェック")), f.Check2.Visible()) << text.toStdString();
    }
}

// Every option button shows its whole caption on the screen: none is narrower than its
// caption needs, none runs into the control beside it ("一定でない（データ入力ステップで
// 入力）" kept losing its closing bracket).
TEST(ConditionsScreen, OptionCaptionsShowWhole)
{
    frm4RYNForm& f = shownScreen();
    f.optTanRyou.setValue(true);
    f.Option3[1].setValue(true);  // shows the maximum box beside it
    ASSERT_TRUE(f.Text5.Visible());
    for (pf::Control* c : f.controls()) {
        auto* option = dynamic_cast<pf::OptionButton*>(c);
        if (!option || !option->widget() || !option->widget()->isVisible()) continue;
        QWidget* w = option->widget();
        SCOPED_TRACE(option->Caption().toStdString());
        EXPECT_GE(w->width(), w->sizeHint().width());
        for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == w || !other->isVisible()) continue;
            const QRect text = QRect(w->pos(), QSize(w->sizeHint().width(), w->height()));
            EXPECT_FALSE(text.intersects(other->geometry())) << other->metaObject()->className();
        }
    }
}

// The tab key walks the screen's controls in the order of its design, top-down.
TEST(ConditionsScreen, TabFollowsTheDesignOrder)
{
    frm4RYNForm& f = shownScreen();
    fillValidStudy(f);
    f.Text1.SetFocus();
    testsupport::settle();
    auto focused = [&]() -> pf::Control* {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            for (pf::Control* c : f.controls())
                if (c->widget() == w) return c;
        return nullptr;
    };
    ASSERT_EQ(focused(), &f.Text1) << (focused() ? focused()->Name().toStdString() : std::string("none"));
    // One stop per control (the memo toolbar's buttons are one control), up to the memo,
    // which keeps the tab key as text.
    std::vector<pf::Control*> visited{&f.Text1};
    for (int i = 0; i < 60 && visited.back() != &f.RichTextBox1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pf::Control* c = focused();
        ASSERT_NE(c, nullptr) << i;
        if (c != visited.back()) visited.push_back(c);
    }
    QStringList names;
    for (pf::Control* c : visited) names << c->Name() + (c->Index() >= 0 ? QString::number(c->Index()) : QString());
    const std::string trail = names.join(' ').toStdString();
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_GT(visited[i]->TabIndex, visited[i - 1]->TabIndex) << trail;
    for (pf::Control* c : {static_cast<pf::Control*>(&f.optTanRyou), static_cast<pf::Control*>(&f.cmdSupport[0]),
                           static_cast<pf::Control*>(&f.Option2[1]), static_cast<pf::Control*>(&f.Text4),
                           static_cast<pf::Control*>(&f.cmdSupport[4]), static_cast<pf::Control*>(&f.Toolbar2),
                           static_cast<pf::Control*>(&f.RichTextBox1)})
        EXPECT_NE(std::find(visited.begin(), visited.end(), c), visited.end()) << c->Name().toStdString() << ": " << trail;
}

// Each text box of the sheet is named by the label beside it, not by its frame's title:
// the names differ, and a label's new caption renames its box.
TEST(ConditionsAccess, TextBoxesAreNamedByTheLabelBesideThem)
{
    frm4RYNForm& f = shownScreen();
    auto nameOf = [](pf::TextBox& box) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.widget());
        return a ? a->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    struct Case { pf::TextBox* box; QString name; };
    const Case cases[] = {
        {&f.Text1, QStringLiteral("実験名")},
        {&f.TxtBurTi, QStringLiteral("分類数を入力してください")},
        {&f.Text3, QStringLiteral("水準数")},
        {&f.Text4, QStringLiteral("一定")},
        {&f.Text5, QStringLiteral("ＭＡＸ")},
    };
    QStringList names;
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(*c.box), c.name);
        names << nameOf(*c.box);
    }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), int(std::size(cases)));

    f.Label9.setCaption(QStringLiteral("水準の&数"));
    EXPECT_EQ(nameOf(f.Text3), QStringLiteral("水準の数"));
    // Unloaded and loaded again, the boxes are named afresh.
    frm4RYN.unload();
    frm4RYNForm& g = shownScreen();
    EXPECT_EQ(nameOf(g.Text3), QStringLiteral("水準数"));
    EXPECT_EQ(nameOf(g.Text1), QStringLiteral("実験名"));
    // The memo is named after what it holds.
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(g.RichTextBox1.widget());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(QAccessible::Name), QStringLiteral("実験概要"));
}
