// The paint probe of the benchmarks: a click's time ends with the paints the click brings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/paintprobe.h"

namespace {

// The probe writing to a file of its own for the test's length.
class ProbeFile {
public:
    ProbeFile()
    {
        const QList<QObject*> before = qApp->children();
        const QSet<QObject*> known(before.begin(), before.end());
        qputenv("DOVRANE_PAINT_PROBE", path().toLocal8Bit());
        pf::installPaintProbe();
        qunsetenv("DOVRANE_PAINT_PROBE");
        for (QObject* o : qApp->children())
            if (!known.contains(o)) probe_.reset(o);
    }
    QString path() const { return dir_.filePath(QStringLiteral("probe.txt")); }
    // The milliseconds "painted" of each line written so far.
    std::vector<double> painted() const
    {
        std::vector<double> out;
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            const qsizetype at = words.indexOf("painted");
            if (at >= 0 && at + 1 < words.size()) out.push_back(words[at + 1].toDouble());
        }
        return out;
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QObject> probe_;
};

} // namespace

// A click followed, after a while, by the pointer moving on to another control: what the
// move repaints there is not the click's. (A benchmark moving the pointer to a message
// box's button counted the button's hover paint, half a second on, as the click's.)
TEST(PaintProbe, ClickEndsWhenThePointerMovesOn)
{
    ProbeFile probe;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* clicked = new QPushButton(QStringLiteral("◀"), &window);
    auto* next = new QPushButton(QStringLiteral("いいえ(&N)"), &window);
    layout->addWidget(clicked);
    layout->addWidget(next);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(clicked, Qt::LeftButton);
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::qWait(300);
    const double moveAfter = double(sinceClick.elapsed());
    QTest::mouseMove(next);
    next->repaint();  // the hover paint of the control the pointer reached
    QTest::qWait(50);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::qWait(50);

    const std::vector<double> painted = probe.painted();
    ASSERT_FALSE(painted.empty());
    EXPECT_GE(painted.front(), 0.0);
    EXPECT_LT(painted.front(), moveAfter) << "the paint after the pointer moved on counted as the click's";
}

// The pointer kept where it was pressed: a paint that follows within the quiet time is
// still the click's.
TEST(PaintProbe, PaintsWhileThePointerStaysAreTheClicks)
{
    ProbeFile probe;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* clicked = new QPushButton(QStringLiteral("グラフ"), &window);
    auto* other = new QPushButton(QStringLiteral("閉じる"), &window);
    layout->addWidget(clicked);
    layout->addWidget(other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The probe times from the press, so a clock started once the click is done falls
    // short of its time, never over it.
    QTest::mouseClick(clicked, Qt::LeftButton);
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::qWait(200);
    const double lateAfter = double(sinceClick.elapsed());
    other->repaint();  // a late paint the click brought
    QTest::qWait(50);
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::qWait(50);

    const std::vector<double> painted = probe.painted();
    ASSERT_FALSE(painted.empty());
    EXPECT_GE(painted.front(), lateAfter);
}
