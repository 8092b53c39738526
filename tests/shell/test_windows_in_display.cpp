// Every top-level window of the program opens within the display's available area at
// 1024x768, moved where it would leave it: the screens, the pop-ups, the graphs, the print
// window, the tips and the help viewer, which closes on Escape as a dialog does. A window
// taller than the area keeps its size and lies at the area's top, its title bar within it.
// A screen the program moves while it is shown keeps its title bar within the area too.
#include <gtest/gtest.h>

#include <QRect>
#include <QTest>
#include <QWidget>
#include <functional>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "common/testsupport.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm2tHozon.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "graphs/graphplace.h"
#include "guidance/frm41Spt.h"
#include "guidance/frm42Spt.h"
#include "guidance/frm43Spt.h"
#include "guidance/frm44Spt.h"
#include "guidance/frm45Spt.h"
#include "guidance/frmTip.h"
#include "guidance/frmTip3c.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/helpviewer.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "shell/frm0Bgr.h"
#include "shell/frm0Start.h"
#include "shell/frmPageSetup.h"
#include "shell/frmPrint.h"

namespace {

struct Window {
    const char* name;
    std::function<pf::Form&()> form;
};

template <class F>
Window Of(const char* name, pf::Screen<F>& screen)
{
    return {name, [&screen]() -> pf::Form& { return *screen; }};
}

std::vector<Window> Windows()
{
    return {Of("frm0Bgr", frm0Bgr),         Of("frm0Start", frm0Start),     Of("frm4RYN", frm4RYN),
            Of("frm1SseLect", frm1SseLect), Of("frm2Stz2L", frm2Stz2L),     Of("frm2Stz2L_2", frm2Stz2L_2),
            Of("frm2Stz2L_3", frm2Stz2L_3), Of("frm2Stz2L_4", frm2Stz2L_4), Of("frm2Stz2L_5", frm2Stz2L_5),
            Of("frm2Stz2L_6", frm2Stz2L_6), Of("frm3Ck", frm3Ck),           Of("frm2SujHyoki", frm2SujHyoki),
            Of("frm2tHozon", frm2tHozon),   Of("frm5DBf", frm5DBf),         Of("frm6BS", frm6BS),
            Of("frm7KandS", frm7KandS),     Of("frm7Back", frm7Back),       Of("frm8Kk", frm8Kk),
            Of("frm7GlfA", frm7GlfA),       Of("frm7GlfB", frm7GlfB),       Of("frmEGlf", frmEGlf),
            Of("frmPrint", frmPrint),       Of("frmPageSetup", frmPageSetup),
            Of("frmTip", frmTip),
            Of("frmTip3c", frmTip3c),       Of("frm41Spt", frm41Spt),       Of("frm42Spt", frm42Spt),
            Of("frm43Spt", frm43Spt),       Of("frm44Spt", frm44Spt),       Of("frm45Spt", frm45Spt)};
}

// Where the placement rule puts a window: within the available area, or, taller than the
// area, at its top (its title bar within, its bottom past the area's).
::testing::AssertionResult InsideTheDisplay(const QWidget* w)
{
    const QRect area = pf::availableArea();
    const QRect frame = w->frameGeometry();
    if (area.contains(frame)) return ::testing::AssertionSuccess();
    if (frame.height() > area.height() && frame.top() == area.top() && frame.left() >= area.left() &&
        frame.right() <= area.right())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " outside " << area.width() << "x" << area.height();
}

std::string Text(const QPoint& p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

} // namespace

TEST(WindowsInTheDisplay, EveryWindowOpensWithinTheAvailableAreaAt1024x768)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.name);
        pf::Form& form = w.form();
        // Where the window places itself ...
        form.Show();
        ASSERT_TRUE(form.window() && form.window()->isVisible());
        EXPECT_TRUE(InsideTheDisplay(form.window()));
        form.Hide();
        // ... and where a window left past the bottom right corner (by a larger display, or
        // by code that placed it there) opens again.
        form.Move(pf::screenWidth() - 600, pf::screenHeight() - 600);
        form.Show();
        EXPECT_TRUE(InsideTheDisplay(form.window()));
        form.Hide();
    }
    pf::setScreenSizeOverride(0, 0);
}

// On a display shorter than the screens (1024x360: the step screens are 417 pixels high), a
// window taller than the available area keeps its size (it is neither shrunk nor cut) and
// opens at the area's top, its title bar within the area and its bottom past it; the others
// open within the area, as anywhere. Wherever it was left before.
TEST(WindowsInTheDisplay, AWindowTallerThanTheAreaOpensAtItsTopWithItsSize)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    const std::vector<Window> windows = Windows();
    std::vector<QSize> sizes;
    for (const Window& w : windows) {
        pf::Form& form = w.form();
        form.Show();
        sizes.push_back(form.window()->frameGeometry().size());
        form.Hide();
    }
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 360 * pf::twipsPerPixelY());
    const QRect area = pf::availableArea();
    int taller = 0;
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        SCOPED_TRACE(w.name);
        pf::Form& form = w.form();
        const std::pair<double, double> places[] = {{300, 120}, {pf::screenWidth() - 600, pf::screenHeight() - 600}};
        for (const auto& [x, y] : places) {
            form.Move(x, y);
            form.Show();
            const QRect frame = form.window()->frameGeometry();
            EXPECT_EQ(frame.size(), sizes[i]);
            EXPECT_TRUE(InsideTheDisplay(form.window()));
            form.Hide();
        }
        if (sizes[i].height() > area.height()) ++taller;
    }
    EXPECT_GT(taller, 0) << "no window taller than the display's area was opened";
    pf::setScreenSizeOverride(0, 0);
}

// The help viewer (860x600) opens within the display at 1024x768 whatever window opened it,
// and Escape closes it.
TEST(WindowsInTheDisplay, TheHelpViewerFitsAndClosesOnEscape)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    const QString help = pf::DefaultHelpFile();
    ASSERT_FALSE(help.isEmpty());
    frm4RYN->Show();
    frm4RYN->Move(pf::screenWidth() - 9000, pf::screenHeight() - 7000);
    pf::WinHelp(frm4RYN->window(), help, pf::HELP_CONTENTS, QString());
    QWidget* viewer = pf::CurrentHelpWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(InsideTheDisplay(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    testsupport::settle();
    EXPECT_FALSE(pf::HelpViewerState::visible());
    pf::setScreenSizeOverride(0, 0);
}

// A window the manager has not framed yet (the help viewer waiting at start-up, beside the
// start page) opens with room for the title bar the manager then puts above its inside: with
// panels at the top and the bottom of a 1024x768 display, the viewer opened from a screen
// near the bottom ends within the area, its frame's top within it too.
TEST(WindowsInTheDisplay, AWindowNotYetFramedLeavesRoomForItsTitleBar)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    const QRect area(0, 24, 1024, 704);
    pf::setAvailableAreaOverride(area);
    pf::setFrameHeightOverride(18);
    const QString help = pf::DefaultHelpFile();
    ASSERT_FALSE(help.isEmpty());
    frm4RYN->Show();
    frm4RYN->Move(pf::screenWidth() - 9000, pf::screenHeight() - 7000);
    pf::WinHelp(frm4RYN->window(), help, pf::HELP_CONTENTS, QString());
    QWidget* viewer = pf::CurrentHelpWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_GE(viewer->frameGeometry().top(), area.top());
    EXPECT_LE(viewer->frameGeometry().top() + 18 + viewer->height(), area.bottom() + 1)
        << "the viewer's inside at " << viewer->frameGeometry().top() << ".." << viewer->frameGeometry().bottom()
        << " under a title bar of 18 pixels passes the area's bottom " << area.bottom();
    QTest::keyClick(viewer, Qt::Key_Escape);
    testsupport::settle();
    frm4RYN->Hide();
    pf::setFrameHeightOverride(0);
    pf::setAvailableAreaOverride(QRect());
    pf::setScreenSizeOverride(0, 0);
}

// A desktop's panel takes the top 24 pixels of a 1024x768 display. A screen the program
// moves or sizes while it is shown keeps its title bar within the rest, by the rule it opens
// by: where its frame fits, where the program put it; else at the area's edge, its size kept.
// The ANOVA screen fitted to its table (centred on the whole display, 19 pixels from its
// top) and the evaluation screen moved aside for a graph to the display's top left corner
// went under the panel.
TEST(WindowsInTheDisplay, AScreenMovedWhileShownKeepsItsTitleBarWithinTheArea)
{
    pf::setScreenSizeOverride(1024 * pf::twipsPerPixelX(), 768 * pf::twipsPerPixelY());
    const QRect area(0, 24, 1024, 704);
    pf::setAvailableAreaOverride(area);
    struct Move {
        const char* what;
        std::function<void(pf::Form&)> move;
        std::function<QPoint(const QWidget* window)> at;  // where its frame's top left lies after
    };
    const auto atAreaTop = [area](const QWidget* w) { return QPoint(w->frameGeometry().x(), area.top()); };
    const std::vector<Move> moves{
        {"Top 0", [](pf::Form& f) { f.setTop(0); }, atAreaTop},
        {"Move 0, 0", [](pf::Form& f) { f.Move(0, 0); }, [area](const QWidget*) { return area.topLeft(); }},
        {"centred on the display, taller than the area",
         [](pf::Form& f) {
             f.setHeight(pf::screenHeight() - 567);
             f.setTop((pf::screenHeight() - f.Height()) / 2);
         },
         atAreaTop},
        {"past the bottom right corner",
         [](pf::Form& f) {
             f.setHeight(6250);
             f.Move(pf::screenWidth() - 600, pf::screenHeight() - 600);
         },
         // Its frame's borders may pass the edges; its inside reaches them.
         [area](const QWidget* w) {
             return QPoint(area.right() + 1 - w->width(), area.bottom() + 1 - w->height());
         }},
        {"where it fits: kept",
         [](pf::Form& f) { f.Move(45 * pf::twipsPerPixelX(), 100 * pf::twipsPerPixelY(), 10000, 6250); },
         [](const QWidget*) { return QPoint(45, 100); }},
    };
    for (const Window& w : {Of("frm6BS", frm6BS), Of("frm7KandS", frm7KandS), Of("frm4RYN", frm4RYN)}) {
        pf::Form& form = w.form();
        form.Show();
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(w.name) + ": " + m.what);
            m.move(form);
            const QWidget* window = form.window();
            const QSize size = window->size();
            EXPECT_EQ(Text(window->frameGeometry().topLeft()), Text(m.at(window)));
            EXPECT_EQ(window->size(), QSize(pf::toPixelsX(form.Width()), pf::toPixelsY(form.Height())));
            EXPECT_EQ(window->size(), size);
            // Left and Top tell where the screen stands.
            EXPECT_EQ(pf::toPixelsX(form.Left()), window->frameGeometry().x());
            EXPECT_EQ(pf::toPixelsY(form.Top()), window->frameGeometry().y());
        }
        form.Hide();
    }

    // The evaluation screen moved aside for a graph and back when the graph closes.
    frm7KandS->Move(3000, 3000, 10000, 6250);
    frm7KandS->Show();
    const QPoint home = frm7KandS->window()->frameGeometry().topLeft();
    graphplace::MoveAside(QStringLiteral("graph"), *frm7KandS, 0, 0);
    EXPECT_EQ(Text(frm7KandS->window()->frameGeometry().topLeft()), Text(area.topLeft()));
    graphplace::GraphClosed(QStringLiteral("graph"));
    EXPECT_EQ(Text(frm7KandS->window()->frameGeometry().topLeft()), Text(home));
    frm7KandS->Hide();

    pf::setAvailableAreaOverride(QRect());
    pf::setScreenSizeOverride(0, 0);
}
