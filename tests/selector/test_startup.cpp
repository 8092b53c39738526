// Start-up, the background window, the step captions and the family's signals, the
// signals also as another process of the family reads them from the store.
#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <QWidget>

#include "common/layoutcheck.h"
#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/helpviewer.h"
#include "platform/twips.h"
#include "selector/frm41Spt.h"
#include "selectortest.h"

using namespace selectortest;

namespace {
const char* const kChildVar = "PIKARRO_SIGNAL_CHILD";
} // namespace

TEST_F(SelectorTest, FirstScreenAppearsOnce1500msAfterStart)
{
    basMain::Main();
    F0BackGForm& bg = *F0BackG;
    EXPECT_TRUE(bg.Visible());
    EXPECT_EQ(bg.Timer1.Interval(), 1500);
    EXPECT_TRUE(bg.Timer1.Enabled());
    EXPECT_FALSE(frm0Syogen_3.loaded() && frm0Syogen_3.object().Visible());

    bg.Timer1.tick();
    EXPECT_TRUE(frm0Syogen_3->Visible());
    EXPECT_FALSE(bg.Timer1.Enabled());
    // The user goes on; the timer never shows the first screen again.
    frm0Syogen_3->Hide();
    testsupport::settle();
    EXPECT_FALSE(frm0Syogen_3->Visible());
    EXPECT_FALSE(bg.Timer1.Enabled());
}

// The first screen on displays of 1280 x 1024 and 1024 x 768 pixels: the backdrop covers the
// display to its bottom edge, and the step caption stands whole above the step screen.
TEST_F(SelectorTest, FirstScreenStandsWholeOnBothDisplays)
{
    for (const QSize display : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(display.width());
        basMain::ResetProgram();
        basMain::InitProgram();
        pf::setScreenSizeOverride(pf::toTwipsX(display.width()), pf::toTwipsY(display.height()));
        basMain::Main();
        F0BackGForm& bg = *F0BackG;
        bg.Timer1.tick();
        ASSERT_TRUE(frm0Syogen_3->Visible());
        EXPECT_EQ(bg.window()->frameGeometry().bottom(), display.height() - 1);
        EXPECT_EQ(bg.window()->frameGeometry().right(), display.width() - 1);
        const QWidget* caption = bg.LblSentaku.widget();
        const QRect shown(caption->mapToGlobal(QPoint(0, 0)), caption->size());
        EXPECT_TRUE(layoutcheck::CaptionFits(bg.LblSentaku));
        EXPECT_FALSE(shown.intersects(frm0Syogen_3->window()->frameGeometry()))
            << "caption " << shown.top() << ".." << shown.bottom() << ", step screen from "
            << frm0Syogen_3->window()->frameGeometry().top();
        EXPECT_GE(shown.top(), bg.LblMeishou.widget()->mapToGlobal(QPoint(0, bg.LblMeishou.widget()->height())).y());
        pf::setScreenSizeOverride(0, 0);
    }
}

TEST_F(SelectorTest, BackgroundLayoutFollowsTheScreenHeight)
{
    pf::setScreenSizeOverride(19200, 11520 * 1.5);
    basMain::Main();
    F0BackGForm& bg = *F0BackG;
    EXPECT_FLOAT_EQ(bg.HeightRatio, 1.5f);
    // Named by the program's title in a desktop's window list and on its frame.
    EXPECT_EQ(bg.Caption(), QStringLiteral("Vesk"));
    EXPECT_EQ(bg.BackColor(), pf::RGB(0, 0, 255));
    // The window with its frame (none without a window manager) spans the display.
    EXPECT_DOUBLE_EQ(bg.Height(),
                     11520 * 1.5 - pf::toTwipsY(bg.window()->frameGeometry().height() - bg.window()->geometry().height()));
    EXPECT_DOUBLE_EQ(bg.Width(), 19200 - pf::toTwipsX(bg.window()->frameGeometry().width() - bg.window()->geometry().width()));
    EXPECT_EQ(bg.LblMeishou.Caption(), QStringLiteral(" 直交表の選定 "));
    EXPECT_NEAR(bg.LblMeishou.Height(), 2250, 0.01);
    EXPECT_NEAR(bg.LblMeishou.Width(), 9345 * 1.5 * 1.3, 0.01);
    EXPECT_NEAR(bg.LblMeishou.Font().size, 36, 0.01);
    EXPECT_EQ(bg.LblMeishou.ForeColor(), pf::RGB(235, 175, 25));
    EXPECT_EQ(bg.LblSentaku.Caption(), QStringLiteral("繰り返し数と直交表を算出していきます"));
    EXPECT_TRUE(bg.LblSentaku.Visible());
    EXPECT_DOUBLE_EQ(bg.LblSentaku.Top(), bg.LblMeishou.Top() + bg.LblMeishou.Height() + 567);
    EXPECT_DOUBLE_EQ(bg.LblNotice.Top(), bg.Height() - 3 * 255);
    pf::setScreenSizeOverride(0, 0);
}

TEST_F(SelectorTest, StepCaptionsFollowTheScreens)
{
    frm0Syogen_3Form& spec = start();
    F0lblMei::SetStepCaption(9);
    EXPECT_EQ(F0BackG->LblSentaku.Caption(), QStringLiteral("繰り返し数と直交表を算出していきます"));
    spec.optTanRyou.setValue(true);
    spec.Command1.setValue(true);
    EXPECT_EQ(F0BackG->LblSentaku.Caption(), QStringLiteral("繰り返し数を算出します"));
    frm1CKSelect_0->txtInpR.setText("2");
    frm1CKSelect_0->Command1.setValue(true);
    EXPECT_EQ(F0BackG->LblSentaku.Caption(), QStringLiteral("直交表を算出します"));
    EXPECT_TRUE(frm1CKSelect_3->Visible());
    EXPECT_FALSE(frm1CKSelect_0->Visible());
    frm1CKSelect_3->cmdBack.setValue(true);
    EXPECT_EQ(F0BackG->LblSentaku.Caption(), QStringLiteral("繰り返し数を算出します"));
    EXPECT_TRUE(frm1CKSelect_0->Visible());
    frm1CKSelect_0->cmdBack.setValue(true);
    EXPECT_EQ(F0BackG->LblSentaku.Caption(), QStringLiteral("繰り返し数と直交表を算出していきます"));
    EXPECT_TRUE(frm0Syogen_3->Visible());
}

TEST_F(SelectorTest, FileItemsAloneAndFromTheMainProgram)
{
    for (bool fromMain : {false, true}) {
        basMain::ResetProgram();
        clearFamilyStore();
        frm0Syogen_3Form& spec = start(fromMain);
        frm1CKSelect_0Form& rep = *frm1CKSelect_0;
        frm1CKSelect_3Form& arr = *frm1CKSelect_3;
        for (SelectorScreen* s : std::initializer_list<SelectorScreen*>{&spec, &rep, &arr}) {
            EXPECT_EQ(s->FileMenuItem(5).Caption(), fromMain ? QStringLiteral("－－－") : QStringLiteral("トップへ"));
            EXPECT_EQ(s->FileMenuItem(7).Caption(), fromMain ? QStringLiteral("閉じる") : QStringLiteral("終了"));
            EXPECT_EQ(s->FileMenuItem(1).Caption(), QStringLiteral("開く(&O)"));
        }
    }
}

// Item 5, item 7 and BACK in every start, as the store says afterwards.
TEST_F(SelectorTest, EndCommandsWriteTheFamilySignals)
{
    struct Case {
        bool fromMain;
        const char* command;
        const char* ktop;
        const char* koff;
    };
    const Case cases[] = {
        {false, "item5", "True", "<none>"}, {false, "item7", "<none>", "True"}, {false, "back", "True", "<none>"},
        {true, "item5", "<none>", "<none>"}, {true, "item7", "<none>", "<none>"}, {true, "back", "True", "<none>"},
    };
    for (const Case& c : cases) {
        basMain::ResetProgram();
        clearFamilyStore();
        for (const char* s : {"KeikakuSave", "Kstudy"}) pf::SaveSetting(family(), s, "x", "1");
        pf::SaveSetting(family(), "Kend", "Kold", "True");
        frm0Syogen_3Form& spec = start(c.fromMain);
        const QString cmd = QString::fromLatin1(c.command);
        if (cmd == "item5") spec.FileMenuItem(5).click();
        else if (cmd == "item7") spec.FileMenuItem(7).click();
        else pf::App::dispatch([&] { spec.cmdBack.setValue(true); });
        SCOPED_TRACE(std::string(c.command) + (c.fromMain ? " from the main program" : " alone"));
        EXPECT_TRUE(pf::App::endRequested());
        EXPECT_EQ(setting("Kend", "Ktop"), QString::fromLatin1(c.ktop));
        EXPECT_EQ(setting("Kend", "Koff"), QString::fromLatin1(c.koff));
        // Only the file commands take the start signal away; BACK leaves it.
        EXPECT_EQ(setting("Kend2", "KToLx"),
                  c.fromMain && cmd == "back" ? QStringLiteral("True") : QStringLiteral("<none>"));
        const bool signalled = QString::fromLatin1(c.ktop) == "True" || QString::fromLatin1(c.koff) == "True";
        // A hand-back deletes the old sections first; ending alone touches nothing but "Kend2".
        EXPECT_EQ(setting("Kend", "Kold"), signalled ? QStringLiteral("<none>") : QStringLiteral("True"));
        EXPECT_EQ(setting("Kstudy", "x"), signalled ? QStringLiteral("<none>") : QStringLiteral("1"));
        EXPECT_EQ(setting("KeikakuSave", "x"), signalled ? QStringLiteral("<none>") : QStringLiteral("1"));
    }
}

TEST_F(SelectorTest, EveryFileCommandDeletesTheStartSignalEvenWhenCancelled)
{
    frm0Syogen_3Form& spec = start(true);
    ASSERT_TRUE(basDeclare::state().StartedByMainProgram);
    frm1CKSelect_3Form& arr = *frm1CKSelect_3;
    auto signal = [] { pf::SaveSetting(family(), "Kend2", "KToLx", "True"); };
    const std::vector<std::function<void(SelectorScreen&)>> commands = {
        [](SelectorScreen& s) { s.FileMenuItem(1).click(); },
        [](SelectorScreen& s) { s.FileMenuItem(2).click(); },
        [](SelectorScreen& s) { s.FileMenuItem(3).click(); },
        [](SelectorScreen& s) { s.FileMenuItem(6).click(); },
        [](SelectorScreen& s) { s.Toolbar1.clickButton("OPEN"); },
        [](SelectorScreen& s) { s.Toolbar1.clickButton("SAVE"); },
    };
    for (SelectorScreen* s : std::initializer_list<SelectorScreen*>{&spec, &arr}) {
        for (size_t i = 0; i < commands.size(); ++i) {
            signal();
            pf::FileDialogScript::cancel();
            commands[i](*s);
            EXPECT_EQ(setting("Kend2", "KToLx"), QStringLiteral("<none>")) << s->Name().toStdString() << " command " << i;
        }
    }
    // The run keeps its captions and endings although the signal is gone.
    EXPECT_TRUE(basDeclare::state().StartedByMainProgram);
    EXPECT_EQ(spec.FileMenuItem(7).Caption(), QStringLiteral("閉じる"));
    EXPECT_FALSE(pf::App::endRequested());
    EXPECT_TRUE(shown().empty());
}

TEST_F(SelectorTest, ClickOnTheBackgroundLeavesTheScreenInFront)
{
    frm0Syogen_3Form& spec = start();
    F0BackG->userMouseDown(1, 0, 100, 100);
    EXPECT_TRUE(spec.Visible());
    EXPECT_TRUE(F0BackG->Visible());
}

// ---------------------------------------------------------------- another process

namespace {
// Runs the child side of the signal test with a command; returns its exit code.
int runChild(const QString& command)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DOVRANE_KEEP_XDG"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_CONFIG_HOME"));
    env.insert(QString::fromLatin1(kChildVar), command);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SelectorChild.EndsTheProgram")});
    if (!child.waitForFinished(60000)) return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
}
} // namespace

TEST_F(SelectorTest, AnotherProcessReadsTheSignalsTheSelectorLeaves)
{
    // Started alone: "トップへ" and "終了" hand back to the family.
    for (auto [command, key] : {std::pair{"item5", "Ktop"}, std::pair{"item7", "Koff"}}) {
        clearFamilyStore();
        pf::SaveSetting(family(), "Kstudy", "x", "1");
        pf::SaveSetting(family(), "KeikakuSave", "x", "1");
        pf::SaveSetting(family(), "Kend", key == QLatin1String("Ktop") ? "Koff" : "Ktop", "True");
        ASSERT_EQ(runChild(QString::fromLatin1(command)), 0) << command;
        EXPECT_EQ(setting("Kend", key), QStringLiteral("True")) << command;
        EXPECT_EQ(pf::GetAllKeys(family(), "Kend"), QStringList{QString::fromLatin1(key)}) << command;
        EXPECT_TRUE(pf::GetAllKeys(family(), "Kstudy").isEmpty());
        EXPECT_TRUE(pf::GetAllKeys(family(), "KeikakuSave").isEmpty());
    }
    // Started from the main program: "－－－" and "閉じる" only take the signal away.
    for (const char* command : {"item5", "item7"}) {
        clearFamilyStore();
        pf::SaveSetting(family(), "Kstudy", "x", "1");
        pf::SaveSetting(family(), "Kend2", "KToLx", "True");
        ASSERT_EQ(runChild(QString::fromLatin1(command)), 0) << command;
        EXPECT_TRUE(pf::GetAllKeys(family(), "Kend2").isEmpty()) << command;
        EXPECT_TRUE(pf::GetAllKeys(family(), "Kend").isEmpty()) << command;
        EXPECT_EQ(setting("Kstudy", "x"), QStringLiteral("1")) << command;
    }
    // BACK hands back to the top also when the main program started the selector.
    clearFamilyStore();
    pf::SaveSetting(family(), "Kend2", "KToLx", "True");
    ASSERT_EQ(runChild(QStringLiteral("back")), 0);
    EXPECT_EQ(setting("Kend", "Ktop"), QStringLiteral("True"));
}

// The child side: the real program's end (the process stops in the handler).
TEST(SelectorChild, EndsTheProgram)
{
    const QString command = qEnvironmentVariable(kChildVar);
    if (command.isEmpty()) GTEST_SKIP() << "runs only as a child process";
    basMain::InitProgram();
    basMain::Main();
    F0BackG->Timer1.tick();
    frm0Syogen_3Form& spec = *frm0Syogen_3;
    pf::App::setTestMode(false);
    if (command == QLatin1String("item5")) spec.FileMenuItem(5).click();
    else if (command == QLatin1String("item7")) spec.FileMenuItem(7).click();
    else pf::App::dispatch([&] { spec.cmdBack.setValue(true); });
    ADD_FAILURE() << "the program did not end";
    std::exit(3);
}

TEST_F(SelectorTest, ClosingAWindowEndsTheSelectorWithoutASignal)
{
    for (int which = 0; which < 3; ++which) {
        basMain::ResetProgram();
        clearFamilyStore();
        pf::SaveSetting(family(), "Kstudy", "x", "1");
        frm0Syogen_3Form& spec = start(true);
        if (which == 0) spec.userClose();
        else if (which == 1) F0BackG->userClose();
        else frm1CKSelect_3->userClose();
        EXPECT_TRUE(pf::App::endRequested()) << which;
        EXPECT_EQ(setting("Kend2", "KToLx"), QStringLiteral("<none>"));
        EXPECT_TRUE(pf::GetAllKeys(family(), "Kend").isEmpty());
        EXPECT_EQ(setting("Kstudy", "x"), QStringLiteral("1"));
    }
}

// Every window of the selector opens within the display's available area at 1024x768: its
// screens and its help viewer ("… ヘルプ", 860x600), which closes on Escape.
TEST_F(SelectorTest, EveryWindowOpensWithinTheDisplayAt1024x768)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    const QRect area = pf::availableArea();
    frm0Syogen_3Form& spec = start();
    const std::vector<std::pair<const char*, pf::Form*>> forms = {
        {"F0BackG", &*F0BackG}, {"frm0Syogen_3", &spec}, {"frm1CKSelect_0", &*frm1CKSelect_0},
        {"frm1CKSelect_3", &*frm1CKSelect_3}, {"frm41Spt", &*frm41Spt}};
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        form->Show();
        EXPECT_TRUE(area.contains(form->window()->frameGeometry()));
        form->Move(pf::screenWidth() - 600, pf::screenHeight() - 600);
        form->Hide();
        form->Show();
        EXPECT_TRUE(area.contains(form->window()->frameGeometry()));
    }
    // The help, opened from a screen near the bottom right corner.
    spec.Show();
    spec.Move(pf::screenWidth() - 10000, pf::screenHeight() - 6300);
    spec.optBunRyou.MouseDown(2, 0, 10, 10);
    QWidget* viewer = pf::CurrentHelpWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(area.contains(viewer->frameGeometry()));
    QTest::keyClick(viewer, Qt::Key_Escape);
    testsupport::settle();
    EXPECT_FALSE(pf::HelpViewerState::visible());
    pf::setScreenSizeOverride(0, 0);
}

// The selector keeps the family's shipped files from its start, as dovrane does: its start
// sets the rules of every file dialog and file write (a kept name refused with the save's
// message, the program folder shown read-only).
TEST_F(SelectorTest, TheStartKeepsTheShippedFiles)
{
    struct Restore {
        ~Restore() { keptfiles::GuardProgramFiles(); }
    } restore;
    pf::CommonDialog::setProgramRules({}, {});
    const QString help = pf::App::programFile(QStringLiteral("pikarro-help/index.html"));
    ASSERT_TRUE(pf::CommonDialog::ProgramRefusal(help).isEmpty());
    basMain::InitProgram();
    EXPECT_EQ(pf::CommonDialog::ProgramRefusal(help), keptfiles::SaveRefusal(help));
    EXPECT_FALSE(pf::CommonDialog::ProgramRefusal(help).isEmpty());
    EXPECT_TRUE(pf::CommonDialog::ReadOnlyFolder(pf::App::path()));
}
