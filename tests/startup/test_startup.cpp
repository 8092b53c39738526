// Start-up: the main window, the title, the worksheet and the one-shot start page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTimer>
#include <QWidget>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "family/keptfiles.h"
#include "platform/commondialog.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/worksheet.h"
#include "shell/frm0Bgr.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

namespace {

TEST(Startup, MainWindowCoversTheScreenWithTheTitle)
{
    basMain::Main();
    auto& w = *frm0Bgr;
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Left(), 0);
    EXPECT_EQ(w.Top(), 0);
    // The window with its frame (none without a window manager) covers the display.
    const QRect frame = w.window()->frameGeometry(), inner = w.window()->geometry();
    EXPECT_DOUBLE_EQ(w.Width(), pf::screenWidth() - pf::toTwipsX(frame.width() - inner.width()));
    EXPECT_DOUBLE_EQ(w.Height(), pf::screenHeight() - pf::toTwipsY(frame.height() - inner.height()));
    EXPECT_EQ(w.BackColor(), pf::RGB(83, 165, 165));
    EXPECT_EQ(w.Label1.Caption(), "OrvuSp");
    EXPECT_EQ(w.Label3.Caption(), "-L16");
    EXPECT_TRUE(w.Label3.Visible());
    EXPECT_EQ(w.Label1.Font().name, "Times New Roman");
    EXPECT_TRUE(w.Label1.Font().italic);
    EXPECT_EQ(w.Label1.Font().size, 50);
    EXPECT_EQ(w.Label3.Font().size, 30);
    EXPECT_EQ(QFontInfo(w.Label1.widget()->font()).family(), "Liberation Serif");
    EXPECT_EQ(w.Label1.ForeColor(), pf::RGB(250, 250, 250));
    // Bottom edges line up; the suffix starts where the title ends.
    EXPECT_DOUBLE_EQ(w.Label1.Top() + w.Label1.Height(), w.Label3.Top() + w.Label3.Height());
    EXPECT_DOUBLE_EQ(w.Label3.Left(), w.Label1.Left() + w.Label1.Width());
    EXPECT_DOUBLE_EQ(w.Label1.Height(), 1440.18 / 72 * 50 + 113.4);
    EXPECT_DOUBLE_EQ(w.Label1.Top(), (w.Height() - w.Label1.Height()) / 2 - 850.5);
    EXPECT_DOUBLE_EQ(w.Label3.Width(), w.Label3.Height() * 4 * 2 / 3);
    // The notice line: 850.5 twips above the bottom, over the left 5700 twips, black.
    EXPECT_DOUBLE_EQ(w.Label2.Top(), w.Height() - w.Label2.Height() - 850.5);
    EXPECT_EQ(w.Label2.Width(), 5700);
    EXPECT_EQ(w.Label2.ForeColor(), pf::RGB(0, 0, 0));
    EXPECT_TRUE(w.Label2.Font().bold);
    // The L16 array is there without the array screen being built before it is shown;
    // the worksheet is there.
    EXPECT_FALSE(frm3Ck.loaded());
    EXPECT_EQ(basCyk16::StandardArray[15][0].toText(), "2");
    ASSERT_NE(mdlDeclare::ExcelSheet, nullptr);
    EXPECT_NEAR(*pf::Finv(0.05, 1, 10), 4.9646, 1e-4);
    EXPECT_TRUE(w.Timer1.Enabled());
    EXPECT_EQ(w.Timer1.Interval(), 3000);
    EXPECT_FALSE(frm0Start.loaded());
}

TEST(Startup, TimerRetitlesAndOpensTheStartPageModallyOnce)
{
    basMain::Main();
    int ticks = 0;
    auto original = frm0Bgr->Timer1.OnTimer;
    frm0Bgr->Timer1.OnTimer = [&] {
        ++ticks;
        original();
    };
    bool checked = false;
    // While the start page is open (longer than another timer period), look around, then
    // hide it as its "計画" would.
    testsupport::onceWhen([] { return frm0Start.loaded() && frm0Start->isModal(); }, [&] {
        pf::Clock::advance(3500);
        checked = true;
        EXPECT_TRUE(frm0Start->Visible());
        EXPECT_EQ(frm0Bgr->Label1.Caption(), "L16");
        EXPECT_EQ(frm0Bgr->Label1.Font().size, 36);
        EXPECT_EQ(frm0Bgr->Label1.Left(), 0);
        EXPECT_EQ(frm0Bgr->Label1.Top(), 0);
        EXPECT_FALSE(frm0Bgr->Label3.Visible());
        EXPECT_FALSE(frm0Bgr->Label2.Visible());
        frm0Start->Hide();
    });
    pf::Clock::advance(2999);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(frm0Start.loaded());
    pf::Clock::advance(1);  // runs the modal start page until it is hidden
    EXPECT_TRUE(checked);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(frm0Bgr->Timer1.Enabled());
    // Showing the start page later is modeless and does not restart the timer.
    frm0Start->Show();
    EXPECT_FALSE(frm0Start->isModal());
    pf::Clock::advance(3300);
    EXPECT_EQ(ticks, 1);
}

TEST(Startup, ClosingTheMainWindowLetsTheWorksheetGoButKeepsTheSheet)
{
    basMain::Main();
    frm0Bgr.unload();
    EXPECT_EQ(mdlDeclare::ExcelBook, nullptr);
    EXPECT_NE(mdlDeclare::ExcelSheet, nullptr);
}

// The start maps the font files of what it draws and no other: the title's italic serif
// and the Japanese face. The notice line asks for the serif in bold italic but holds only
// Japanese characters, and the title's design font (the serif upright) is replaced before
// the window shows.
QStringList MappedFontFiles()
{
    QStringList files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/usr/share/fonts/");
        if (at < 0) continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(at))).fileName();
        if (!files.contains(name)) files << name;
    }
    files.sort();
    return files;
}

// The main window drawn, then the start page; ends the process with 0 when both map only
// the faces drawn, else with 1 and the files on stderr.
[[noreturn]] void StartAndCheckTheFontFiles()
{
    basMain::Main();
    frm0Bgr->window()->grab();
    const QStringList main = MappedFontFiles();
    QStringList withStartPage;
    testsupport::onceWhen([] { return frm0Start.loaded() && frm0Start->isModal(); }, [&] {
        frm0Bgr->window()->grab();
        frm0Start->window()->grab();
        withStartPage = MappedFontFiles();
        frm0Start->Hide();
    });
    pf::Clock::advance(3000);
    const QStringList drawn{QStringLiteral("LiberationSerif-Italic.ttf"), QStringLiteral("ipagp.ttf")};
    if (main == drawn && withStartPage == drawn) std::_Exit(0);
    std::fprintf(stderr, "drawn with: %s\nthe main window maps: %s\nwith the start page: %s\n",
                 qPrintable(drawn.join(' ')), qPrintable(main.join(' ')), qPrintable(withStartPage.join(' ')));
    std::fflush(stderr);
    std::_Exit(1);
}

TEST(Startup, MapsOnlyTheFontFilesItDrawsWith)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Serif")) || !QFontDatabase::hasFamily(QStringLiteral("IPAPGothic")))
        FAIL() << "the Liberation and IPA faces are not installed (bash tools/deps.sh installs it)";
    // In a process started afresh from this program, so that no earlier test has loaded a face.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartAndCheckTheFontFiles(), ::testing::ExitedWithCode(0), "");
}

// Both programs keep the files they are shipped with from their start: dovrane's start sets
// the rules every file dialog and every file it writes keep to (the kept names refused with
// the save's message, the program folder and its kept folders shown read-only).
TEST(Startup, TheStartKeepsTheShippedFiles)
{
    struct Restore {
        ~Restore() { keptfiles::GuardProgramFiles(); }
    } restore;
    pf::CommonDialog::setProgramRules({}, {});
    const QString tips = pf::App::programFile(QStringLiteral("TIPOFDAY_3C.TXT"));
    ASSERT_TRUE(pf::CommonDialog::ProgramRefusal(tips).isEmpty());
    basMain::Main();
    EXPECT_EQ(pf::CommonDialog::ProgramRefusal(tips), keptfiles::SaveRefusal(tips));
    EXPECT_FALSE(pf::CommonDialog::ProgramRefusal(tips).isEmpty());
    EXPECT_TRUE(pf::CommonDialog::ReadOnlyFolder(pf::App::path()));
    EXPECT_TRUE(pf::CommonDialog::ReadOnlyFolder(pf::App::programFile(QStringLiteral("データファイル"))));
    EXPECT_FALSE(pf::CommonDialog::ReadOnlyFolder(QDir::tempPath()));
}

} // namespace
