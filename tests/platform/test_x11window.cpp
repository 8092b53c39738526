// Window styles on a real X server, as a window manager reads them: the window type, the
// states below and skip-taskbar, the window a window is transient for, and the Motif
// functions (what the frame offers). The backdrop is an ordinary window kept below the
// program's other windows: a utility type would make window managers keep it above them.
// A window with a dialog's fixed border is a dialog: some managers (openbox) ignore the
// Motif functions for the maximise button and read the type instead.
// Run by ctest under Xvfb (x11.WindowStyle); skipped on any other platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>
#include <QWidget>

#include <functional>
#include <set>
#include <string>

#include "common/testsupport.h"
#include "platform/commondialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/x11window.h"

namespace {

class frmStyledForm : public pf::Form {
public:
    explicit frmStyledForm(int borderStyle, bool taskbar, bool minMax)
        : Form("frmStyled"), borderStyle_(borderStyle), taskbar_(taskbar), minMax_(minMax)
    {
    }

protected:
    void InitializeComponent() override
    {
        BorderStyle = borderStyle_;
        ShowInTaskbar = taskbar_;
        MinButton = MaxButton = minMax_;
        Move(0, 0, 3000, 2000);
    }

private:
    int borderStyle_;
    bool taskbar_;
    bool minMax_;
};

// What a window manager reads from one window.
struct WmView {
    std::string type;                // the first window type, without its prefix
    std::set<std::string> states;    // BELOW, SKIP_TASKBAR, ... (of those two only)
    QString transientFor;            // the window id it is transient for, or empty
    std::set<std::string> functions; // the Motif functions offered
    bool fixedSize = false;          // the size hints' minimum and maximum alike
};

WmView read(QWidget* w)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId())});
    p.waitForFinished(testsupport::kDeadlineMs);
    const QString props = QString::fromLocal8Bit(p.readAllStandardOutput());
    WmView v;
    const auto line = [&](const char* re) {
        return QRegularExpression(QString::fromLatin1(re), QRegularExpression::MultilineOption).match(props);
    };
    if (auto m = line("^_NET_WM_WINDOW_TYPE\\(ATOM\\) = _NET_WM_WINDOW_TYPE_(\\w+)"); m.hasMatch())
        v.type = m.captured(1).toStdString();
    if (auto m = line("^_NET_WM_STATE\\(ATOM\\) = (.*)$"); m.hasMatch())
        for (const char* s : {"BELOW", "SKIP_TASKBAR"})
            if (m.captured(1).contains(QStringLiteral("_NET_WM_STATE_") + QLatin1String(s))) v.states.insert(s);
    if (auto m = line("^WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)"); m.hasMatch())
        v.transientFor = m.captured(1);
    if (auto lo = line("minimum size: (\\d+ by \\d+)"), hi = line("maximum size: (\\d+ by \\d+)");
        lo.hasMatch() && hi.hasMatch())
        v.fixedSize = lo.captured(1) == hi.captured(1);
    // Without the Motif functions hint the frame offers all; with "all" set, all but those listed.
    const unsigned all = 2 | 4 | 8 | 16 | 32;
    unsigned offered = all;
    if (auto m = line("^_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+)"); m.hasMatch()) {
        const unsigned flags = m.captured(1).toUInt(nullptr, 16);
        const unsigned f = m.captured(2).toUInt(nullptr, 16);
        if (flags & 1) offered = (f & 1) ? all & ~f : f;
    }
    const std::pair<unsigned, const char*> names[] = {
        {2, "resize"}, {4, "move"}, {8, "minimise"}, {16, "maximise"}, {32, "close"}};
    for (const auto& [bit, name] : names)
        if (offered & bit) v.functions.insert(name);
    return v;
}

QString idOf(QWidget* w) { return QStringLiteral("0x") + QString::number(w->winId(), 16); }

struct Row {
    const char* name;
    // Shows the window under test (beside `screen`, a step screen shown first) and passes
    // it to `check` while it is shown.
    std::function<void(pf::Form& screen, const std::function<void(QWidget*)>& check)> show;
    std::string type;
    std::set<std::string> states;
    bool transientForScreen;
    std::set<std::string> functions;
    bool fixedSize;
};

// Whether the X server shows the window: it has mapped it (and so taken every property
// the program set before) and said so.
bool Exposed(QWidget* w) { return w && w->windowHandle() && w->windowHandle()->isExposed(); }

// Waits for the server to show (or to hide) the window.
void WaitForServer(QWidget* w, bool shown)
{
    EXPECT_TRUE(testsupport::waitUntil([&] { return Exposed(w) == shown; }))
        << "the X server did not " << (shown ? "show" : "hide") << " the window";
}

// The modal window in front, once the X server shows it.
QWidget* ShownModal()
{
    QWidget* w = QApplication::activeModalWidget();
    return Exposed(w) ? w : nullptr;
}

// Checked when shown, and again when hidden and shown again: nothing of it is lost.
void ShownTwice(pf::Form& form, const std::function<void(QWidget*)>& check)
{
    form.Show();
    WaitForServer(form.window(), true);
    check(form.window());
    QWidget* window = form.window();
    form.Hide();
    WaitForServer(window, false);
    form.Show();
    WaitForServer(form.window(), true);
    check(form.window());
    form.Unload();
}

TEST(X11Window, WhatTheWindowManagerReadsOfEachKindOfWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) FAIL() << "xprop not installed (bash tools/deps.sh installs it)";
    const Row rows[] = {
        {"background",
         [](pf::Form&, const auto& check) {
             frmStyledForm bg(5, false, false);
             ShownTwice(bg, check);
         },
         "NORMAL", {"BELOW", "SKIP_TASKBAR"}, false, {"move", "resize", "close"}, false},
        {"normal screen",
         [](pf::Form& screen, const auto& check) { check(screen.window()); },
         "NORMAL", {}, false, {"move", "resize", "minimise", "maximise", "close"}, false},
        {"modal over a screen",
         [](pf::Form& screen, const auto& check) {
             frmStyledForm modal(2, true, false);
             testsupport::onceWhen([&] { return modal.isModal() && Exposed(modal.window()); },
                                   [&] {
                                       check(modal.window());
                                       modal.Hide();
                                   });
             modal.Show(1, &screen);
             modal.Unload();
         },
         "NORMAL", {}, true, {"move", "resize", "close"}, false},
        // A window with a dialog's fixed border beside the screens (the print window, the
        // support pop-ups, the tips): a dialog of a fixed size to the manager, which then
        // offers no maximising.
        {"dialog frame beside a screen",
         [](pf::Form&, const auto& check) {
             frmStyledForm dialog(3, true, false);
             ShownTwice(dialog, check);
         },
         "DIALOG", {}, false, {"move", "resize", "close"}, true},
        {"message box",
         [](pf::Form&, const auto& check) {
             pf::DialogScript::activate(false);
             testsupport::onceWhen([] { return ShownModal() != nullptr; },
                                   [&] {
                                       check(ShownModal());
                                       ShownModal()->close();
                                   });
             pf::MsgBox(QStringLiteral("保存しますか"), pf::vbOKCancel);
             pf::DialogScript::activate(true);
         },
         "DIALOG", {}, true, {"move", "resize", "close"}, true},
        {"file dialog",
         [](pf::Form&, const auto& check) {
             pf::FileDialogScript::activate(false);
             testsupport::onceWhen([] { return ShownModal() != nullptr; },
                                   [&] {
                                       check(ShownModal());
                                       ShownModal()->close();
                                   });
             pf::CommonDialog d;
             d.Filter = QStringLiteral("テキスト (*.txt)|*.txt");
             d.ShowOpen();
             pf::FileDialogScript::activate(true);
         },
         "DIALOG", {}, true, {"move", "resize", "close"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frmStyledForm screen(2, true, true);
        screen.Show();
        WaitForServer(screen.window(), true);
        int checked = 0;
        row.show(screen, [&](QWidget* w) {
            ++checked;
            const WmView v = read(w);
            EXPECT_EQ(v.type, row.type);
            EXPECT_EQ(v.states, row.states);
            EXPECT_EQ(v.transientFor, row.transientForScreen ? idOf(screen.window()) : QString());
            EXPECT_EQ(v.functions, row.functions);
            EXPECT_EQ(v.fixedSize, row.fixedSize);
        });
        EXPECT_GT(checked, 0) << "the window was never shown";
        screen.Unload();
    }
}

// The platform the program asks Qt for: X11 wherever an X server is at hand (on a Wayland
// desktop, XWayland's), unless the user chose one.
TEST(X11Platform, TheProgramAsksForX11UnlessTheUserChose)
{
    const struct {
        const char* user;
        bool display;
        const char* asked;
    } cases[] = {
        {"", true, "xcb"}, {"", false, ""}, {"wayland", true, "wayland"}, {"offscreen", false, "offscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.display ? " with DISPLAY" : " without DISPLAY"));
        EXPECT_EQ(pf::platformToAskFor(c.user, c.display), QByteArray(c.asked));
    }
}

} // namespace

// A screen taken out of the task bar while it shows, and put back: the window's state says
// so at once, and again when it is hidden and shown.
TEST(X11Window, TakenOutOfTheTaskBarAndPutBackWhileShown)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) FAIL() << "xprop not installed (bash tools/deps.sh installs it)";
    frmStyledForm screen(2, true, true);
    screen.Show();
    WaitForServer(screen.window(), true);
    const auto skips = [&] { return read(screen.window()).states.count("SKIP_TASKBAR") == 1; };
    EXPECT_FALSE(skips());
    screen.setShowInTaskbar(false);
    EXPECT_TRUE(testsupport::waitUntil(skips));
    screen.Hide();
    screen.Show();
    WaitForServer(screen.window(), true);
    EXPECT_TRUE(skips());
    screen.setShowInTaskbar(true);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !skips(); }));
    screen.Hide();
    screen.Show();
    WaitForServer(screen.window(), true);
    EXPECT_FALSE(skips());
    screen.Unload();
}
