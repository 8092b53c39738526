#pragma once
// Shared helpers of the test programs.
#include <QString>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

class QWidget;
namespace pf {
class FlexGridModel;
}

namespace testsupport {
// Scripted message boxes and file dialogs, test mode for the program's end.
void installTestHooks();
// Puts the program back to its start-up state (pf::resetProgram) and the test set-up
// of the platform (scripts on, printer off, the program's title, folder and help file
// as at the start of the run, an empty settings store).
void resetForTest();
// The settings folder of this test run (emptied by resetForTest); empty when the run
// keeps the user's own (DOVRANE_KEEP_XDG).
void setSettingsFolder(const QString& folder);
// Runs resetForTest before each test.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetForTest(); }
};
// Runs `act` once, from the event loop, as soon as `ready` holds: the way a test acts
// while a modal screen (started by code the test calls) runs its loop. It checks on
// every pass of the event loop, never by the machine's clock.
void onceWhen(std::function<bool()> ready, std::function<void()> act);
// How long a test waits at most for what it waits for: far longer than anything takes on
// a loaded machine, so that only a fault runs into it.
inline constexpr int kDeadlineMs = 60000;
// Runs the event loop until nothing waits in it: a pass that delivers no event (the
// checks of onceWhen aside) ends it. What the program posts or queues for later (a
// deferred call, a repaint, the window system's events of this process) has then run.
// Fails the test when the loop never comes to rest before the deadline.
void settle(int deadlineMs = kDeadlineMs);
// Runs the event loop until `done` holds, or the deadline passes; whether it holds. For
// what comes from outside the process (an X server, a program started) or at a time of
// its own.
bool waitUntil(const std::function<bool()>& done, int deadlineMs = kDeadlineMs);
// Texts typed into a grid cell as a user types them: characters the code page holds
// and characters it does not, one beyond the 16-bit range among them.
const QStringList& typedCellTexts();
// Types `text` as a keyboard does, one key press per character (a character beyond the
// 16-bit range in one press), each to the widget that has the focus at that moment
// (`first` while none has).
void typeCharacters(QWidget* first, const QString& text);
// A fixture file below tests/fixtures.
QString fixture(const QString& name);
// The words of each line of a reference file the R scripts wrote, blank lines and "#"
// comments left out; none when the file cannot be read.
std::vector<QStringList> referenceLines(const QString& path);
// A grid cell's text without its surrounding blanks, "-" when it is empty: the way the
// reference files of the screen walks write a cell.
QString shownCell(const pf::FlexGridModel& grid, int row, int col);

// Keeps a copy of a printed file in $DOVRANE_SHOTS (when set), named after the running
// test, to be looked at.
void keepForLooking(const QString& file);
// A part of page 1 of a PDF as pixels: the rectangle (x, y, w, h) in twips from the
// page's top left corner, rendered at dpi. Null when poppler's pdftoppm is missing or
// the page cannot be rendered.
QImage pdfArea(const QString& pdf, const QRectF& twips, int dpi);
// Counts in an image: the pixels near `colour` (each channel within `tolerance`), the
// white ones, and the separate patches of the colour (4-connected).
struct ColourCount {
    int near = 0;
    int white = 0;
    int patches = 0;
    int total = 0;
};
ColourCount countColour(const QImage& image, QRgb colour, int tolerance = 40);
// Runs `print` on the printer sending a PDF, then looks at the page: the square of 6 x 6
// dot pitches (28.35 twips) from the first dot printed holds separate dots of `colour` on
// white, not a solid fill. Skips the test where pdftoppm is missing.
void expectSeparateDots(const std::function<void()>& print, QRgb colour = qRgb(0, 255, 255));

// A small file system of the test's own: a tmpfs mounted on a temporary folder (this
// needs root; mounted() is false otherwise and whyNot() says why). fill() takes every
// free block, so the next write fails with "no space left"; makeReadOnly() remounts
// it read-only. Unmounted and removed at the end.
class SmallDisk {
public:
    explicit SmallDisk(int kib = 256);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }
    QString filePath(const QString& name) const;
    void fill();
    void unfill();
    bool makeReadOnly();
    bool makeWritable();
    // The names of the files in it, hidden ones included, the filler not counted.
    QStringList files() const;

private:
    QString path_;
    QString whyNot_;
    bool mounted_ = false;
};
} // namespace testsupport

#include <ostream>
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
