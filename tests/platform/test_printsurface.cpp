// The print surface: units, text placement, pages and documents on the recording
// target, the preview picture and the printer writing a PDF file.
#include <gtest/gtest.h>
#include <QPageSize>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>

#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/fonts.h"
#include "platform/printsurface.h"

using pf::LineBox;
using pf::PrintOp;

namespace {

// Runs a poppler tool; empty when it is not installed.
QString run(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    if (ok) *ok = false;
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QString();
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(testsupport::kDeadlineMs))
        return QString();
    if (ok) *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Page size:" lines of pdfinfo for every page, and the page count.
struct PdfInfo {
    int pages = 0;
    QStringList sizes;  // e.g. "595.276 x 841.89 pts (A4)"
};

PdfInfo pdfInfo(const QString& file)
{
    PdfInfo info;
    bool ok = false;
    const QString all = run(QStringLiteral("pdfinfo"), {file}, &ok);
    if (!ok)
        return info;
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    info.pages = pages.match(all).captured(1).toInt();
    const QString per = run(QStringLiteral("pdfinfo"),
                            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                             QString::number(info.pages), file});
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+(.*)$"),
                                  QRegularExpression::MultilineOption);
    for (auto it = size.globalMatch(per); it.hasNext();)
        info.sizes << it.next().captured(1).trimmed();
    return info;
}

// The box of a word on page 1 from pdftotext -bbox, in points; null when not found.
QRectF wordBox(const QString& file, const QString& word)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                              QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        if (m.captured(5) == word)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return QRectF();
}

// A4 as the toolkit's devices lay their pages out (the printers' and the PDF writer's): 595 pt
// wide, where the sheet is 595.28 pt; a page's printable area ends within it.
const double kDeviceA4Width = QPageSize(QPageSize::A4).sizePoints().width() * 20.0;

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Renders page 1 at the given dpi to a PNG and loads it.
QImage renderPage(const QString& pdf, int dpi, const QString& pngBase)
{
    bool ok = false;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, pngBase},
        &ok);
    return ok ? QImage(pngBase + QStringLiteral(".png")) : QImage();
}

// A pdfinfo page size of A4 in points, landscape or portrait.
bool isA4(const QString& size, bool landscape)
{
    const QRegularExpression re(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(size);
    if (!m.hasMatch())
        return false;
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    const double longSide = 841.89, shortSide = 595.28;
    return landscape ? std::abs(w - longSide) < 0.6 && std::abs(h - shortSide) < 0.6
                     : std::abs(w - shortSide) < 0.6 && std::abs(h - longSide) < 0.6;
}

bool dark(const QColor& c) { return c.red() < 128 && c.green() < 128 && c.blue() < 128; }

} // namespace

// ------------------------------------------------------------------ units and text

TEST(PrintSurface, RecordsPositionsInTheCurrentUnitAndInTwips)
{
    pf::RecordingTarget t;
    EXPECT_EQ(t.ScaleMode(), pf::vbTwips);

    t.setCurrentX(1000);
    t.setCurrentY(2000);
    t.Print(QStringLiteral("因子"));
    t.Line(100, 200, 3000, 200);
    t.PSet(50, 60, pf::RGB(0, 255, 255));

    t.setScaleMode(pf::vbCentimeters);
    t.Line(1, 2, 3, 4, pf::RGB(255, 0, 0), LineBox::Box);
    t.setCurrentX(2.5);
    t.setCurrentY(1.0);
    t.Print(QStringLiteral("L16"));

    // A user scale maps its corners on the page's.
    t.Scale(0, 0, 100, 200);
    t.PSet(50, 100);

    const auto& ops = t.ops();
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, PrintOp::Text);
    EXPECT_EQ(ops[0].text, QStringLiteral("因子"));
    EXPECT_DOUBLE_EQ(ops[0].tx, 1000);
    EXPECT_DOUBLE_EQ(ops[0].ty, 2000);
    EXPECT_EQ(ops[0].fontName, pf::PrintTarget::defaultFontName());
    EXPECT_EQ(ops[1].kind, PrintOp::Line);
    EXPECT_DOUBLE_EQ(ops[1].tx2, 3000);
    EXPECT_EQ(ops[1].color, pf::vbBlack);
    EXPECT_EQ(ops[2].kind, PrintOp::Point);
    EXPECT_EQ(ops[2].color, pf::RGB(0, 255, 255));
    EXPECT_DOUBLE_EQ(ops[2].tx, 50);

    EXPECT_EQ(ops[3].kind, PrintOp::Box);
    EXPECT_EQ(ops[3].scaleMode, pf::vbCentimeters);
    EXPECT_DOUBLE_EQ(ops[3].x, 1);
    EXPECT_DOUBLE_EQ(ops[3].tx, 567);
    EXPECT_DOUBLE_EQ(ops[3].ty, 1134);
    EXPECT_DOUBLE_EQ(ops[3].tx2, 1701);
    EXPECT_DOUBLE_EQ(ops[3].ty2, 2268);
    EXPECT_EQ(ops[3].color, pf::RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(ops[4].x, 2.5);
    EXPECT_DOUBLE_EQ(ops[4].tx, 2.5 * 567);

    EXPECT_EQ(ops[5].scaleMode, pf::vbUser);
    EXPECT_DOUBLE_EQ(ops[5].tx, pf::kA4WidthTwips / 2);
    EXPECT_DOUBLE_EQ(ops[5].ty, pf::kA4HeightTwips / 2);

    // Line and PSet leave the position at their end point.
    EXPECT_DOUBLE_EQ(t.CurrentX(), 50);
    EXPECT_DOUBLE_EQ(t.CurrentY(), 100);
}

TEST(PrintSurface, ScaleModesAndUserScale)
{
    pf::RecordingTarget t;
    EXPECT_DOUBLE_EQ(t.ScaleWidth(), 11906);
    EXPECT_DOUBLE_EQ(t.ScaleHeight(), 16838);
    t.setScaleMode(pf::vbCentimeters);
    EXPECT_DOUBLE_EQ(t.ScaleWidth(), 11906.0 / 567);
    EXPECT_DOUBLE_EQ(t.ScaleLeft(), 0);
    t.setScaleMode(pf::vbMillimeters);
    EXPECT_DOUBLE_EQ(t.toTwips(10, 0).x(), 567);
    t.setScaleMode(pf::vbInches);
    EXPECT_DOUBLE_EQ(t.toTwips(1, 1).y(), 1440);
    t.setScaleMode(pf::vbPoints);
    EXPECT_DOUBLE_EQ(t.toTwips(1, 0).x(), 20);

    // A user scale with its origin elsewhere, and an upside-down one.
    t.Scale(-10, 100, 10, -100);
    EXPECT_EQ(t.ScaleMode(), pf::vbUser);
    EXPECT_DOUBLE_EQ(t.ScaleLeft(), -10);
    EXPECT_DOUBLE_EQ(t.ScaleHeight(), -200);
    EXPECT_DOUBLE_EQ(t.toTwips(0, 0).x(), 11906.0 / 2);
    EXPECT_DOUBLE_EQ(t.toTwips(0, 100).y(), 0);
    EXPECT_DOUBLE_EQ(t.toTwips(0, -100).y(), 16838);

    // A zero width or height would divide by zero: refused, the scale stays.
    t.Scale(0, 0, 0, 5);
    t.setScaleWidth(0);
    EXPECT_DOUBLE_EQ(t.ScaleWidth(), 20);
    // Setting one property of a fixed unit turns it into a user scale that keeps the rest.
    t.setScaleMode(pf::vbCentimeters);
    t.setScaleTop(-1);
    EXPECT_EQ(t.ScaleMode(), pf::vbUser);
    EXPECT_DOUBLE_EQ(t.ScaleWidth(), 11906.0 / 567);
    EXPECT_NEAR(t.toTwips(0, 0).y(), 567, 1e-9);
    t.Scale();
    EXPECT_EQ(t.ScaleMode(), pf::vbTwips);
}

TEST(PrintSurface, TextExtentUsesTheMappedFaceInTheCurrentUnit)
{
    pf::RecordingTarget t;
    t.setFontName(QStringLiteral("Times New Roman"));
    t.setFontSize(12);
    const QString s = QStringLiteral("Hello 実験");
    const QFontMetricsF fm(pf::makeFontPixels(QStringLiteral("Times New Roman"), 240));
    EXPECT_NEAR(t.TextWidth(s), fm.horizontalAdvance(s), 1e-6);
    EXPECT_GT(t.TextHeight(s), 200);
    const double twW = t.TextWidth(s), twH = t.TextHeight(s);

    t.setScaleMode(pf::vbCentimeters);
    EXPECT_NEAR(t.TextWidth(s), twW / 567, 1e-9);
    EXPECT_NEAR(t.TextHeight(s), twH / 567, 1e-9);

    // Double the size, double the extent (within hinting).
    t.setFontSize(24);
    EXPECT_NEAR(t.TextWidth(s), 2 * twW / 567, 0.02);

    // Several lines: the widest line and the height of all of them; the empty text has
    // the height of one line and no width.
    t.Scale();
    t.setFontSize(12);
    EXPECT_NEAR(t.TextHeight(QStringLiteral("a\r\nb\r\nc")), 3 * twH, 1e-6);
    EXPECT_NEAR(t.TextWidth(QStringLiteral("ab\r\n") + s), twW, 1e-6);
    EXPECT_NEAR(t.TextHeight(QString()), twH, 1e-6);
    EXPECT_DOUBLE_EQ(t.TextWidth(QString()), 0);
    // Bold text is wider.
    t.setFontBold(true);
    EXPECT_GT(t.TextWidth(QStringLiteral("Hello")), fm.horizontalAdvance(QStringLiteral("Hello")));
}

TEST(PrintSurface, PrintMovesToTheNextLineAndPrintKeepStaysOnIt)
{
    pf::RecordingTarget t;
    t.setScaleMode(pf::vbCentimeters);
    t.Scale(2, 0, 2 + 11906.0 / 567, 16838.0 / 567);  // ScaleLeft 2
    t.setCurrentX(5);
    t.setCurrentY(3);
    const double h = t.TextHeight(QStringLiteral("Ab"));
    t.Print(QStringLiteral("Ab"));
    EXPECT_NEAR(t.CurrentY(), 3 + h, 1e-12);
    EXPECT_DOUBLE_EQ(t.CurrentX(), 2);  // back to ScaleLeft

    t.setCurrentX(4);
    t.PrintKeep(QStringLiteral("Ab"));
    EXPECT_NEAR(t.CurrentX(), 4 + t.TextWidth(QStringLiteral("Ab")), 1e-12);
    EXPECT_NEAR(t.CurrentY(), 3 + h, 1e-12);
    t.PrintKeep(QStringLiteral("cd"));
    const auto texts = t.opsOfKind(PrintOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[2].x, 4 + t.TextWidth(QStringLiteral("Ab")), 1e-12);
    EXPECT_NEAR(texts[2].y, 3 + h, 1e-12);

    // An empty Print only moves down a line; a text of two lines prints both.
    const double y = t.CurrentY();
    t.Print(QString());
    EXPECT_NEAR(t.CurrentY(), y + h, 1e-12);
    t.setCurrentX(7);
    t.Print(QStringLiteral("x\r\ny"));
    const auto all = t.opsOfKind(PrintOp::Text);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_DOUBLE_EQ(all[3].x, 7);
    EXPECT_DOUBLE_EQ(all[4].x, 2);
    EXPECT_NEAR(all[4].y, all[3].y + t.TextHeight(QStringLiteral("x")), 1e-12);
    EXPECT_NEAR(t.CurrentY(), y + 3 * h, 1e-9);
}

TEST(PrintSurface, OrientationSwapsThePage)
{
    pf::RecordingTarget t;
    EXPECT_EQ(t.Orientation(), pf::vbPRORPortrait);
    EXPECT_DOUBLE_EQ(t.Width(), 11906);
    EXPECT_DOUBLE_EQ(t.Height(), 16838);
    t.setScaleMode(pf::vbCentimeters);
    t.setOrientation(pf::vbPRORLandscape);
    EXPECT_DOUBLE_EQ(t.Width(), 16838);
    EXPECT_DOUBLE_EQ(t.Height(), 11906);
    EXPECT_DOUBLE_EQ(t.ScaleWidth(), 16838.0 / 567);  // a fixed unit follows the page
    // Only 1 and 2 are orientations.
    for (int bad : {0, 3, -1}) {
        t.setOrientation(bad);
        EXPECT_EQ(t.Orientation(), pf::vbPRORLandscape);
    }
    t.setOrientation(pf::vbPRORPortrait);
    EXPECT_DOUBLE_EQ(t.Width(), 11906);
}

TEST(PrintSurface, PagesAndDocuments)
{
    pf::RecordingTarget t;
    EXPECT_EQ(t.Page(), 1);
    t.Print(QStringLiteral("p1"));
    t.setCurrentX(500);
    t.NewPage();
    EXPECT_EQ(t.Page(), 2);
    EXPECT_DOUBLE_EQ(t.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(t.CurrentY(), 0);
    t.Print(QStringLiteral("p2"));
    EXPECT_EQ(t.findText(QStringLiteral("p2"))->page, 2);

    // EndDoc puts everything back for the next document.
    t.setScaleMode(pf::vbCentimeters);
    t.setOrientation(pf::vbPRORLandscape);
    t.setFontName(QStringLiteral("Arial"));
    t.setFontSize(20);
    t.setFontBold(true);
    t.setForeColor(pf::RGB(1, 2, 3));
    t.setDrawWidth(3);
    t.setFillStyle(pf::vbFSSolid);
    EXPECT_TRUE(t.EndDoc());
    EXPECT_EQ(t.documents(), 1);
    EXPECT_EQ(t.Page(), 1);
    EXPECT_FALSE(t.hasContent());
    EXPECT_EQ(t.ScaleMode(), pf::vbTwips);
    EXPECT_EQ(t.Orientation(), pf::vbPRORPortrait);
    EXPECT_EQ(t.FontName(), pf::PrintTarget::defaultFontName());
    EXPECT_DOUBLE_EQ(t.FontSize(), pf::PrintTarget::defaultFontSize());
    EXPECT_FALSE(t.FontBold());
    EXPECT_EQ(t.ForeColor(), pf::vbBlack);
    EXPECT_EQ(t.DrawWidth(), 1);
    EXPECT_EQ(t.FillStyle(), pf::vbFSTransparent);

    // A second EndDoc is harmless: no document is counted.
    EXPECT_TRUE(t.EndDoc());
    EXPECT_EQ(t.documents(), 1);
    const auto ends = t.opsOfKind(PrintOp::EndDoc);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[0].hadContent);
    EXPECT_FALSE(ends[1].hadContent);
}

TEST(PrintSurface, BoxesAndFillStyles)
{
    pf::RecordingTarget t;
    t.setForeColor(pf::RGB(0, 0, 255));
    t.Line(10, 20, 30, 40, LineBox::BoxFill);
    t.LineTo(50, 60);
    const auto& ops = t.ops();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, PrintOp::BoxFill);
    EXPECT_EQ(ops[0].color, pf::RGB(0, 0, 255));
    EXPECT_EQ(ops[1].kind, PrintOp::Line);
    EXPECT_DOUBLE_EQ(ops[1].x, 30);  // from the end of the box
    EXPECT_DOUBLE_EQ(ops[1].y, 40);
    // Invalid values change nothing.
    t.setFillStyle(9);
    EXPECT_EQ(t.FillStyle(), pf::vbFSTransparent);
    t.setFontSize(0);
    t.setFontSize(-3);
    EXPECT_DOUBLE_EQ(t.FontSize(), 9);
    t.setFontName(QString());
    EXPECT_EQ(t.FontName(), pf::PrintTarget::defaultFontName());
    t.setDrawWidth(0);
    EXPECT_EQ(t.DrawWidth(), 1);
}

// ------------------------------------------------------------------ preview picture

TEST(PrintSurface, PreviewPictureShowsThePageScaledIntoTheBox)
{
    // A box of 4000 x 5657 twips scaled to an A4 page in twips, as the preview does.
    pf::PictureTarget pic(4000, 5657);
    const QImage blank = pic.image();
    const double tpp = pf::twipsPerPixelX();
    ASSERT_EQ(blank.width(), qRound(4000 / tpp));
    EXPECT_DOUBLE_EQ(pic.Width(), blank.width() * tpp);
    pic.Scale(0, 0, 11906, 16838);
    // The font is measured in the box's own twips, then mapped into the page scale.
    EXPECT_NEAR(pic.TextWidth(QStringLiteral("ABC")) * pic.Width() / 11906,
                pf::RecordingTarget().TextWidth(QStringLiteral("ABC")), 1e-6);

    // A horizontal rule across the middle of the page, a cyan dot at the page's centre
    // of the lower quarter.
    pic.Line(0, 16838 / 2.0, 11906, 16838 / 2.0);
    pic.PSet(11906 / 2.0, 16838 * 0.75, pf::RGB(0, 255, 255));
    const QImage img = pic.image();
    const int midRow = int(16838 / 2.0 / 16838 * (5657 / tpp));
    int darkRows = 0;
    for (int dy = -1; dy <= 1; ++dy)
        darkRows += dark(img.pixelColor(img.width() / 2, midRow + dy)) ? 1 : 0;
    EXPECT_EQ(darkRows, 1);
    const QColor dot = img.pixelColor(int(11906 / 2.0 * 4000 / 11906 / tpp),
                                      int(16838 * 0.75 * 5657 / 16838 / tpp));
    EXPECT_EQ(dot, QColor(0, 255, 255));

    // Text lands in the page place of the box.
    pic.setFontSize(40);
    pic.setCurrentX(11906 / 4.0);
    pic.setCurrentY(16838 / 8.0);
    pic.Print(QStringLiteral("実験"));
    const QImage withText = pic.image();
    int inked = 0;
    for (int y = 0; y < withText.height() / 2 - 5; ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (dark(withText.pixelColor(x, y))) {
                ++inked;
                EXPECT_GE(x, int(withText.width() / 4) - 1);
                EXPECT_GE(y, int(withText.height() / 8) - 1);
            }
    EXPECT_GT(inked, 10);

    // The picture keeps its state at EndDoc and is cleared by Cls.
    pic.EndDoc();
    EXPECT_EQ(pic.ScaleMode(), pf::vbUser);
    pic.Cls();
    EXPECT_EQ(pic.image(), blank);
    EXPECT_DOUBLE_EQ(pic.CurrentX(), 0);
}

// A text clip keeps the ink of a text inside its box (a table cell on paper); cleared,
// and after the end of a document, texts print whole again.
TEST(PrintSurface, TextClipKeepsTheInkInsideItsBox)
{
    pf::PictureTarget pic(6000, 3000);
    const double tpp = pf::twipsPerPixelX();
    pic.setFontSize(24);
    const QString wide = QStringLiteral("8888888888");
    ASSERT_GT(pic.TextWidth(wide), 2000);
    const auto inkRight = [&](const QImage& img) {
        int right = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (dark(img.pixelColor(x, y))) right = std::max(right, x);
        return right;
    };
    pic.startRecording();
    pic.SetTextClip(500, 0, 1500, 3000);
    pic.setCurrentX(0);
    pic.setCurrentY(500);
    pic.Print(wide);
    const QImage clipped = pic.image();
    EXPECT_GT(inkRight(clipped), 0);
    EXPECT_LE(inkRight(clipped), int(1500 / tpp) + 1);
    for (int y = 0; y < clipped.height(); ++y)
        for (int x = 0; x < int(500 / tpp) - 1; ++x) EXPECT_FALSE(dark(clipped.pixelColor(x, y))) << x << "," << y;
    ASSERT_EQ(pic.ops().size(), 1u);
    EXPECT_EQ(pic.ops()[0].clip, QRectF(500, 0, 1000, 3000));
    pic.Cls();
    pic.ClearTextClip();
    pic.setCurrentX(0);
    pic.Print(wide);
    EXPECT_GT(inkRight(pic.image()), int(2000 / tpp));
    EXPECT_TRUE(pic.ops().back().clip.isNull());
    pf::RecordingTarget r;
    r.startRecording();
    r.SetTextClip(0, 0, 10, 10);
    r.Print("a");
    r.EndDoc();
    r.Print("b");
    EXPECT_FALSE(r.findText("a")->clip.isNull());
    EXPECT_TRUE(r.findText("b")->clip.isNull());
}

TEST(PrintSurface, PreviewPictureDrawsIntoABoxPictureAndTellsTheBox)
{
    QImage boxPicture(200, 100, QImage::Format_RGB32);
    boxPicture.fill(Qt::white);
    int changes = 0;
    pf::PictureTarget pic([&] { return &boxPicture; }, [&] { ++changes; });
    EXPECT_DOUBLE_EQ(pic.Width(), 200 * pf::twipsPerPixelX());
    pic.setScaleMode(pf::vbPixels);
    for (int i = 0; i < 1000; ++i)
        pic.PSet(10, 10, pf::RGB(255, 0, 0));
    pic.Line(0, 50, 199, 50);
    EXPECT_EQ(boxPicture.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_TRUE(dark(boxPicture.pixelColor(100, 50)));
    // The box is told once the run of drawing calls has ended.
    EXPECT_EQ(changes, 0);
    testsupport::settle();
    EXPECT_EQ(changes, 1);
    // A box without picture (not loaded) draws nothing and does not fail.
    pf::PictureTarget none([] { return static_cast<QImage*>(nullptr); }, {});
    none.Print(QStringLiteral("x"));
    none.Line(0, 0, 10, 10);
    none.PSet(1, 1);
    EXPECT_DOUBLE_EQ(none.Width(), 0);
    none.setScaleMode(pf::vbCentimeters);
    none.Scale(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(none.TextWidth(QStringLiteral("abc")), 0);
}

// ------------------------------------------------------------------ the printer

class PrinterPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pf::PrinterTest::reset();
        // The sheet's own coordinates: these tests measure where drawing lands on it.
        pf::PrinterTest::wholeSheet();
        pf::FileDialogScript::clear();
        docs0 = pf::Printer().documents();
    }
    void TearDown() override { pf::PrinterTest::reset(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    int docs0 = 0;  // documents the printer had finished before the test
};

TEST_F(PrinterPdf, PrintsTheSetPageSizeOrientationTextAndPositions)
{
    if (!havePoppler())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const QString pdf = file(QStringLiteral("landscape.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::PrinterTarget& p = pf::Printer();
    p.setOrientation(pf::vbPRORLandscape);
    p.setScaleMode(pf::vbCentimeters);
    EXPECT_DOUBLE_EQ(p.Width(), 16838);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(20);
    p.setCurrentX(2);
    p.setCurrentY(3);
    p.Print(QStringLiteral("Orthogonal"));
    p.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    p.setFontSize(12);
    p.setCurrentX(10);
    p.setCurrentY(5);
    p.Print(QStringLiteral("実験概要"));
    p.Line(1, 1, 28.7, 1);
    EXPECT_TRUE(p.EndDoc());
    EXPECT_TRUE(p.EndDoc());  // twice is harmless
    EXPECT_EQ(p.documents(), docs0 + 1);
    EXPECT_EQ(p.writtenFiles().last(), pdf);

    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 1);
    ASSERT_EQ(info.sizes.size(), 1);
    EXPECT_TRUE(isA4(info.sizes[0], true)) << info.sizes[0].toStdString();
    EXPECT_TRUE(info.sizes[0].contains(QStringLiteral("A4")));

    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Orthogonal")));
    EXPECT_TRUE(text.contains(QStringLiteral("実験概要")));

    // 1 cm = 567 twips = 28.35 pt from the paper's corner (no margins).
    const QRectF w = wordBox(pdf, QStringLiteral("Orthogonal"));
    ASSERT_FALSE(w.isNull());
    EXPECT_NEAR(w.left(), 2 * 28.35, 1.0);
    // The top of the text cell is CurrentY; the glyphs start a little below it.
    EXPECT_GE(w.top(), 3 * 28.35 - 1.0);
    EXPECT_LE(w.top(), 3 * 28.35 + 6.0);
    // The text is as wide as TextWidth said (20 pt Liberation Serif).
    pf::RecordingTarget rec;
    rec.setFontName(QStringLiteral("Times New Roman"));
    rec.setFontSize(20);
    EXPECT_NEAR(w.width(), rec.TextWidth(QStringLiteral("Orthogonal")) / 20.0, 1.5);
    const QRectF j = wordBox(pdf, QStringLiteral("実験概要"));
    ASSERT_FALSE(j.isNull());
    EXPECT_NEAR(j.left(), 10 * 28.35, 1.0);

    // The state is back at its defaults for the next document.
    EXPECT_EQ(p.Orientation(), pf::vbPRORPortrait);
    EXPECT_EQ(p.ScaleMode(), pf::vbTwips);
}

TEST_F(PrinterPdf, PagesTakeTheOrientationSetAfterNewPageAndNoBlankPageAtTheEnd)
{
    if (!havePoppler())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const QString pdf = file(QStringLiteral("pages.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::PrinterTarget& p = pf::Printer();
    p.Print(QStringLiteral("one"));
    p.NewPage();
    p.setOrientation(pf::vbPRORLandscape);
    p.Print(QStringLiteral("two"));
    p.Line(15000, 11000, 16000, 11000);  // only on a landscape page
    p.NewPage();
    p.setOrientation(pf::vbPRORPortrait);
    p.Print(QStringLiteral("three"));
    p.NewPage();  // right before EndDoc: no blank page
    EXPECT_TRUE(p.EndDoc());

    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 3);
    ASSERT_EQ(info.sizes.size(), 3);
    EXPECT_TRUE(isA4(info.sizes[0], false)) << info.sizes[0].toStdString();
    EXPECT_TRUE(isA4(info.sizes[1], true)) << info.sizes[1].toStdString();
    EXPECT_TRUE(isA4(info.sizes[2], false)) << info.sizes[2].toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const QStringList pages = text.split(QChar(0x0C));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("one")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("two")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("three")));

    // The landscape page has its rule near its bottom right corner.
    const QString pngBase = file(QStringLiteral("pages"));
    bool ok = false;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                     QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                     QStringLiteral("2"), QStringLiteral("-singlefile"), pdf, pngBase},
        &ok);
    const QImage page2(pngBase + QStringLiteral(".png"));
    if (!page2.isNull()) {
        EXPECT_EQ(page2.width(), 842);
        // 15500 twips = 775 pt, 11000 twips = 550 pt.
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            found = found || page2.pixelColor(775, 550 + dy).lightness() < 200;
        EXPECT_TRUE(found);
    }
}

TEST_F(PrinterPdf, RulesAndDotsLandWhereDrawn)
{
    if (!havePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const QString pdf = file(QStringLiteral("table.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::PrinterTarget& p = pf::Printer();
    // A small ruled table in twips: 4 columns of 1440 twips (1 inch) from x = 1440, three
    // rows of 720 twips from y = 2880, a filled box and a cyan dot lattice in the head row.
    for (int k = 0; k <= 3; ++k)
        p.Line(1440, 2880 + k * 720, 1440 + 4 * 1440, 2880 + k * 720);
    for (int i = 0; i <= 4; ++i)
        p.Line(1440 + i * 1440, 2880, 1440 + i * 1440, 2880 + 3 * 720);
    for (double x = 28.35; x <= 4 * 1440; x += 28.35)
        for (double y = 28.35; y <= 720; y += 28.35)
            p.PSet(1440 + x, 2880 + y, pf::RGB(0, 255, 255));
    p.Line(1440, 6000, 2880, 7440, pf::RGB(255, 0, 0), LineBox::BoxFill);
    for (int c = 0; c < 4; ++c) {
        const QString t = QStringLiteral("列%1").arg(c + 1);
        p.setCurrentX(1440 + c * 1440 + (1440 - p.TextWidth(t)) / 2);
        p.setCurrentY(2880 + 720 - p.TextHeight(t));
        p.Print(t);
    }
    EXPECT_TRUE(p.EndDoc());

    // At 72 dpi one pixel is one point (20 twips): the rule at x = 1440 twips is at 72 px.
    const QImage img = renderPage(pdf, 72, file(QStringLiteral("table")));
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.width(), 595);
    auto inked = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(x + dx, y + dy).lightness() < 160) return true;
        return false;
    };
    EXPECT_TRUE(inked(72, 170));         // left rule, in the second row
    EXPECT_TRUE(inked(72 + 288, 200));   // right rule
    EXPECT_TRUE(inked(150, 144 + 108));  // bottom rule
    EXPECT_FALSE(inked(100, 230));       // inside a body cell
    const QColor fill = img.pixelColor(108, 336);  // the red box 72..144 pt, 300..372 pt
    EXPECT_GT(fill.red(), 200);
    EXPECT_LT(fill.green(), 80);
    // The dots tint the head row cyan-ish, not the body.
    const QColor head = img.pixelColor(90, 150);
    const QColor body = img.pixelColor(90, 200);
    EXPECT_LT(head.red(), body.red());
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("列3")));
}

TEST_F(PrinterPdf, PrintFormPrintsTheScreenImageOnAPageOfItsOwn)
{
    if (!havePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const QString pdf = file(QStringLiteral("form.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::PrinterTarget& p = pf::Printer();
    p.setOrientation(pf::vbPRORLandscape);
    QImage screen(400, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            screen.setPixelColor(x, y, QColor(0, 0, 255));
    p.PrintForm(screen, 15);  // 15 twips per pixel: 6000 x 3000 twips
    EXPECT_FALSE(p.hasContent());
    EXPECT_EQ(p.documents(), docs0 + 1);
    const PdfInfo info = pdfInfo(pdf);
    ASSERT_EQ(info.pages, 1);
    EXPECT_TRUE(isA4(info.sizes.value(0), true)) << info.sizes.value(0).toStdString();
    const QImage img = renderPage(pdf, 72, file(QStringLiteral("form")));
    ASSERT_FALSE(img.isNull());
    // The blue quarter covers 0..150 x 0..75 pt.
    EXPECT_EQ(img.pixelColor(70, 35).blue() > 200 && img.pixelColor(70, 35).red() < 60, true);
    EXPECT_GT(img.pixelColor(200, 35).red(), 200);  // the white rest of the image
}

// A printer that cannot print on a margin around the paper: full-page coordinates count
// from the printable area's corner and the surface is that area, in either orientation; a
// screen picture wider than the area is printed smaller, whole within it.
TEST_F(PrinterPdf, FullPagePrintsKeepWithinThePrintableArea)
{
    if (!havePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const double m = 240;  // a sixth of an inch, 12 pt
    struct Case {
        int orientation;
        double paperW, paperH;  // pt, as the PDF writer lays A4 out (the sheet is 595.28 pt wide)
    };
    for (const Case c : {Case{pf::vbPRORPortrait, 595, 841.9}, Case{pf::vbPRORLandscape, 841.9, 595}}) {
        SCOPED_TRACE(c.orientation);
        const QString pdf = file(QStringLiteral("margins%1.pdf").arg(c.orientation));
        pf::PrinterTest::sendToPdf(pdf);
        pf::PrinterTest::realPrinterMargins();
        pf::PrinterTarget& p = pf::Printer();
        p.setOrientation(c.orientation);
        EXPECT_NEAR(p.Width(), c.paperW * 20 - 2 * m, 1);
        EXPECT_NEAR(p.Height(), c.paperH * 20 - 2 * m, 1);
        EXPECT_EQ(p.PrintableArea(), QRectF(m, m, p.Width(), p.Height()));
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(20);
        p.startRecording();
        p.clearOps();
        p.setCurrentX(0);
        p.setCurrentY(0);
        p.Print(QStringLiteral("Corner"));
        ASSERT_EQ(p.ops().size(), 1u);
        EXPECT_EQ(p.ops()[0].tx + p.ops()[0].ox, m);
        EXPECT_EQ(p.ops()[0].ty + p.ops()[0].oy, m);
        // A black box along the printable area's right edge.
        p.Line(p.Width() - 200, 2000, p.Width(), 3000, LineBox::BoxFill);
        p.stopRecording();
        EXPECT_TRUE(p.EndDoc());
        const QRectF w = wordBox(pdf, QStringLiteral("Corner"));
        ASSERT_FALSE(w.isNull());
        EXPECT_NEAR(w.left(), 12, 1.0);
        EXPECT_GE(w.top(), 12 - 1.0);
        const QImage img = renderPage(pdf, 72, file(QStringLiteral("margins%1").arg(c.orientation)));
        ASSERT_FALSE(img.isNull());
        const int right = int(c.paperW - 12);
        EXPECT_LT(img.pixelColor(right - 3, 125).lightness(), 80);   // the box, inside the area
        EXPECT_GT(img.pixelColor(right + 3, 125).lightness(), 200);  // nothing in the margin
    }
    // A screen image 1200 pixels wide, at 15 twips a pixel 18000 twips: printed at the
    // printable area's width.
    pf::PrinterTest::nullOutput();
    pf::PrinterTest::realPrinterMargins();
    pf::PrinterTarget& p = pf::Printer();
    p.startRecording();
    p.clearOps();
    QImage screen(1200, 300, QImage::Format_RGB32);
    screen.fill(Qt::white);
    p.PrintForm(screen, 15);
    const auto pictures = p.opsOfKind(pf::PrintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].tx2, kDeviceA4Width - 2 * m, 1e-6);
    EXPECT_NEAR(pictures[0].ty2, 300 * (kDeviceA4Width - 2 * m) / 1200, 1e-6);
    EXPECT_EQ(pictures[0].ox, m);
}

// A printer whose margins differ side to side: which way its driver turns the paper for a
// landscape page is not known, so a landscape page keeps the larger of the top and bottom
// margins on both its sides and the larger of the left and right on its top and bottom; a
// portrait page keeps each margin where it is.
TEST_F(PrinterPdf, ALandscapePageKeepsTheLargerMarginsWhicheverWayThePaperTurns)
{
    pf::PrinterTarget& p = pf::Printer();
    struct Case {
        QMarginsF margins;  // left, top, right, bottom of the portrait paper, twips
        QMarginsF landscape;
    };
    const double sixth = 240, twenty = 1134;  // 4.2 mm, 20 mm
    for (const Case& c : {Case{QMarginsF(sixth, twenty, sixth, sixth), QMarginsF(twenty, sixth, twenty, sixth)},
                          Case{QMarginsF(sixth, sixth, sixth, twenty), QMarginsF(twenty, sixth, twenty, sixth)},
                          Case{QMarginsF(twenty, 0, 0, sixth), QMarginsF(sixth, twenty, sixth, twenty)},
                          Case{QMarginsF(sixth, sixth, sixth, sixth), QMarginsF(sixth, sixth, sixth, sixth)}}) {
        SCOPED_TRACE(c.margins.top());
        p.setUnprintableMargins(c.margins);
        p.setOrientation(pf::vbPRORPortrait);
        EXPECT_EQ(p.PrintableArea(), QRectF(0, 0, kDeviceA4Width, pf::kA4HeightTwips) - c.margins);
        p.setOrientation(pf::vbPRORLandscape);
        EXPECT_EQ(p.PrintableArea(), QRectF(0, 0, pf::kA4HeightTwips, kDeviceA4Width) - c.landscape);
    }
}

// A page drawn at fixed places that runs past the printable area prints shrunk into it from
// its corner, in proportion; a page within it prints as drawn. Read back from the PDF: a
// word at the drawing's far corner and one near its start.
TEST_F(PrinterPdf, APageDrawnPastThePrintableAreaShrinksIntoIt)
{
    if (!havePoppler())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const double m = 680.4;  // 12 mm
    const double areaW = kDeviceA4Width - 2 * m, areaH = pf::kA4HeightTwips - 2 * m;
    struct Case {
        const char* what;
        double right, bottom;  // where the far word ends, twips from the area's corner
        double scale;          // what the page prints at
    };
    for (const Case& c : {Case{"fits", areaW - 100, areaH - 100, 1}, Case{"too wide", areaW * 1.05, 5000, 1 / 1.05},
                          Case{"too tall", 5000, areaH * 1.1, 1 / 1.1}}) {
        SCOPED_TRACE(c.what);
        const QString pdf = file(QStringLiteral("shrink-%1.pdf").arg(c.right));
        pf::PrinterTest::sendToPdf(pdf);
        pf::Printer().setUnprintableMargins(QMarginsF(m, m, m, m));
        pf::PrinterTarget& p = pf::Printer();
        p.startRecording();
        p.clearOps();
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setCurrentX(1000);
        p.setCurrentY(1000);
        p.Print(QStringLiteral("Start"));
        p.setCurrentX(c.right - p.TextWidth(QStringLiteral("End")));
        p.setCurrentY(c.bottom - p.TextHeight(QStringLiteral("End")));
        p.Print(QStringLiteral("End"));
        p.NewPage();  // no blank page after it
        EXPECT_TRUE(p.EndDoc());
        const pf::PrintOp* end = p.findText(QStringLiteral("End"));
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR(end->tx2, c.right * c.scale, 1);
        EXPECT_NEAR(end->fontSize, 10 * c.scale, 1e-6);
        const QRectF start = wordBox(pdf, QStringLiteral("Start")), last = wordBox(pdf, QStringLiteral("End"));
        ASSERT_FALSE(start.isNull());
        ASSERT_FALSE(last.isNull());
        const double corner = m / 20;  // pt
        EXPECT_NEAR(start.left(), corner + 50 * c.scale, 1);
        EXPECT_NEAR(last.right(), corner + c.right / 20 * c.scale, 1.5);
        EXPECT_LE(last.right(), (kDeviceA4Width - m) / 20 + 0.5);
        EXPECT_LE(last.bottom(), (pf::kA4HeightTwips - m) / 20 + 0.5);
        EXPECT_EQ(pdfInfo(pdf).pages, 1);
    }
}

// A page that shrinks into the printable area takes its text down no further than 6 pt: on
// a page twice as wide as the sheet, a 20 pt word prints at 10 pt and a 9 pt one at 6, not
// 4.5 (as recorded, and as the PDF holds them: their heights in that proportion).
TEST_F(PrinterPdf, AShrunkPagePrintsNoTextUnder6Points)
{
    if (!havePoppler())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    const QString pdf = file(QStringLiteral("small.pdf"));
    pf::PrinterTest::sendToPdf(pdf);
    pf::PrinterTarget& p = pf::Printer();
    p.startRecording();
    p.setFontName(QStringLiteral("Times New Roman"));
    const struct {
        const char* word;
        double points, printed;
    } words[] = {{"Large", 20, 10}, {"small", 9, 6}};
    for (const auto& w : words) {
        p.setFontSize(w.points);
        p.setCurrentX(1000);
        p.Print(QString::fromLatin1(w.word));
    }
    p.Line(0, 6000, 2 * p.Width(), 6000);
    ASSERT_TRUE(p.EndDoc());
    QRectF box[2];
    for (int i = 0; i < 2; ++i) {
        const pf::PrintOp* op = p.findText(QString::fromLatin1(words[i].word));
        ASSERT_NE(op, nullptr);
        EXPECT_NEAR(op->pageScale, 0.5, 1e-3);  // the rule's pen passes the page by half its width
        EXPECT_NEAR(op->fontSize, words[i].printed, 0.01) << words[i].word;
        box[i] = wordBox(pdf, QString::fromLatin1(words[i].word));
        ASSERT_FALSE(box[i].isNull()) << words[i].word;
    }
    EXPECT_NEAR(box[1].height() / box[0].height(), 6.0 / 10, 0.03);
}

// A window wider than tall whose text, fitted to a portrait page, would come out under
// 6 pt prints on a landscape page, larger; one that reads at 6 pt or more keeps the
// printer's orientation. The text is what the window draws: a note in smaller type within
// a label counts, an empty box's font does not.
TEST_F(PrinterPdf, AScreenPictureWhoseTextWouldPrintUnder6PointsTurnsThePage)
{
    pf::PrinterTest::nullOutput();
    pf::PrinterTest::realPrinterMargins();
    pf::PrinterTarget& p = pf::Printer();
    p.startRecording();
    enum Extra { None, SmallNote, EmptyBoxInSmallType };
    struct Case {
        int widthPx;
        Extra extra;
        int orientation;  // the page it prints on
    };
    for (const Case c : {Case{1400, None, pf::vbPRORLandscape}, Case{700, None, pf::vbPRORPortrait},
                         Case{1000, SmallNote, pf::vbPRORLandscape}, Case{1000, EmptyBoxInSmallType, pf::vbPRORPortrait}}) {
        SCOPED_TRACE(c.widthPx);
        SCOPED_TRACE(c.extra);
        QWidget window;
        window.resize(c.widthPx, 500);
        QLabel label(QStringLiteral("分類値は累積表示"), &window);
        QFont f = label.font();
        f.setPixelSize(11);
        label.setFont(f);
        label.move(10, 10);
        QLabel note(QStringLiteral("<span style=\"font-size:7px\">注記</span>"), &window);
        note.setFont(f);
        note.move(10, 40);
        note.setVisible(c.extra == SmallNote);
        QLineEdit box(&window);
        QFont small = f;
        small.setPixelSize(5);
        box.setFont(small);
        box.move(10, 70);
        box.setVisible(c.extra == EmptyBoxInSmallType);
        p.clearOps();
        p.PrintWidget(&window, 0);
        const auto pictures = p.opsOfKind(pf::PrintOp::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].orientation, c.orientation);
        if (c.extra == None) { EXPECT_GE(pictures[0].fontSize, 6); }
        EXPECT_LE(pictures[0].tx2, (c.orientation == pf::vbPRORLandscape ? pf::kA4HeightTwips : kDeviceA4Width) - 480 + 1e-6);
        EXPECT_EQ(p.Orientation(), pf::vbPRORPortrait);  // the next document starts as before
    }
}

TEST_F(PrinterPdf, PdfPrinterAsksForTheFileAndACancelPrintsNothing)
{
    pf::PrinterTarget& p = pf::Printer();
    ASSERT_TRUE(p.isPdf());
    // No answer scripted: the save dialog is cancelled, the document draws nowhere.
    pf::FileDialogScript::clear();
    p.Print(QStringLiteral("lost"));
    p.Line(0, 0, 100, 100);
    EXPECT_FALSE(p.EndDoc());
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.documents(), docs0);
    ASSERT_EQ(pf::FileDialogScript::records().size(), 1u);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].save);
    EXPECT_TRUE(pf::FileDialogScript::records()[0].filter.contains(QStringLiteral("*.pdf")));

    // The next document asks again; the chosen name gets its .pdf.
    const QString chosen = file(QStringLiteral("chosen"));
    pf::FileDialogScript::answer(chosen);
    p.Print(QStringLiteral("kept"));
    EXPECT_TRUE(p.EndDoc());
    EXPECT_FALSE(p.failed());
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral(".pdf")));
    // A path set beforehand (by the print dialog) is used without asking, once.
    const QString preset = file(QStringLiteral("preset.pdf"));
    pf::SetPdfOutputPath(preset);
    p.Print(QStringLiteral("preset"));
    EXPECT_TRUE(p.EndDoc());
    EXPECT_TRUE(QFile::exists(preset));
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
    EXPECT_TRUE(p.pdfPath().isEmpty());
}

// A PDF whose folder is gone: the document ends with the writer's error, nothing is
// written, and the next document prints.
TEST_F(PrinterPdf, AFileThatCannotBeWrittenIsAnErrorAndTheNextDocumentWorks)
{
    pf::PrinterTarget& p = pf::Printer();
    pf::SetPdfOutputPath(file(QStringLiteral("no/such/folder/x.pdf")));
    p.Print(QStringLiteral("x"));
    try {
        p.EndDoc();
        FAIL() << "no error";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_EQ(e.description(), QStringLiteral("パスが見つかりません。"));
    }
    EXPECT_TRUE(p.failed());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("no"))));
    const QString ok = file(QStringLiteral("ok.pdf"));
    pf::SetPdfOutputPath(ok);
    p.Print(QStringLiteral("y"));
    EXPECT_TRUE(p.EndDoc());
    EXPECT_TRUE(QFile::exists(ok));
}

TEST_F(PrinterPdf, RecordingThePrinterWithoutOutput)
{
    pf::PrinterTest::nullOutput();
    pf::PrinterTarget& p = pf::Printer();
    p.startRecording();
    p.setScaleMode(pf::vbCentimeters);
    p.Line(1, 1, 2, 2);
    p.NewPage();
    p.PSet(3, 3);
    EXPECT_TRUE(p.EndDoc());
    EXPECT_TRUE(p.EndDoc());
    ASSERT_EQ(p.ops().size(), 5u);
    EXPECT_DOUBLE_EQ(p.ops()[0].tx, 567);
    EXPECT_EQ(p.ops()[2].page, 2);
    EXPECT_EQ(p.documents(), docs0 + 1);
    EXPECT_TRUE(pf::FileDialogScript::records().empty());  // nothing asked
}

TEST_F(PrinterPdf, PrintDocumentPrintsRichTextAsAJobOfItsOwn)
{
    if (!havePoppler())
        FAIL() << "poppler-utils not installed (bash tools/deps.sh installs it)";
    pf::PrinterTarget& p = pf::Printer();
    p.startRecording();
    const QString first = file(QStringLiteral("before.pdf"));
    const QString memo = file(QStringLiteral("memo.pdf"));
    pf::SetPdfOutputPath(first);
    p.setOrientation(pf::vbPRORLandscape);
    p.Print(QStringLiteral("open"));
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<p style='font-family:\"ＭＳ Ｐゴシック\"; font-size:9pt'> <b>実験概要</b> memo</p>"));
    // The open document is ended first (to before.pdf); the memo asks for its own file.
    pf::FileDialogScript::answer(memo);
    EXPECT_TRUE(p.PrintDocument(doc));
    EXPECT_TRUE(QFile::exists(first));
    ASSERT_TRUE(QFile::exists(memo));
    EXPECT_EQ(p.documents(), docs0 + 2);
    const PdfInfo info = pdfInfo(memo);
    EXPECT_EQ(info.pages, 1);
    EXPECT_TRUE(isA4(info.sizes.value(0), true)) << info.sizes.value(0).toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {memo, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("実験概要")));
    EXPECT_TRUE(text.contains(QStringLiteral("memo")));
    const auto docs = p.opsOfKind(PrintOp::Document);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].text, doc.toPlainText());
    EXPECT_EQ(p.Orientation(), pf::vbPRORPortrait);  // back at the defaults

    // Cancelled: nothing printed, no error.
    pf::FileDialogScript::clear();
    EXPECT_FALSE(p.PrintDocument(doc));
    EXPECT_EQ(p.documents(), docs0 + 2);
    // A file that cannot be written is an error.
    pf::SetPdfOutputPath(file(QStringLiteral("no/such/memo.pdf")));
    EXPECT_THROW(p.PrintDocument(doc), pf::RuntimeError);
}

TEST(CurrentPrinter, ListAndChoice)
{
    const QStringList names = pf::Printers();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), QStringLiteral("PDF ファイル"));
    EXPECT_EQ(names.count(QStringLiteral("PDF ファイル")), 1);
    const QString before = pf::CurrentPrinterName();
    EXPECT_TRUE(names.contains(before));
    EXPECT_FALSE(pf::SetCurrentPrinter(QStringLiteral("no such printer")));
    EXPECT_EQ(pf::CurrentPrinterName(), before);
    EXPECT_TRUE(pf::SetCurrentPrinter(QStringLiteral("PDF ファイル")));
    EXPECT_EQ(pf::CurrentPrinterName(), QStringLiteral("PDF ファイル"));
    EXPECT_TRUE(pf::Printer().isPdf());
}

TEST(CurrentPrinter, PropertiesSetWhatDocumentsStartWith)
{
    pf::PrinterTest::wholeSheet();
    pf::PrinterTarget& p = pf::Printer();
    p.setPaperSize(14173, 20636);  // B5 (JIS 182 x 257 mm)... any sheet
    p.setDefaultOrientation(pf::vbPRORLandscape);
    p.resetToDefaults();
    EXPECT_EQ(p.Orientation(), pf::vbPRORLandscape);
    EXPECT_DOUBLE_EQ(p.Width(), 20636);
    p.setOrientation(pf::vbPRORPortrait);
    p.EndDoc();
    EXPECT_EQ(p.Orientation(), pf::vbPRORLandscape);
}

// The PDF printer's pages keep a margin of 12 mm on every side until the page setup
// changes it; it can print to the edge (no minimum).
TEST(CurrentPrinter, ThePdfPrintersPagesKeep12Millimetres)
{
    pf::PrinterTest::reset();
    const QString pdf = pf::PdfPrinterName();
    ASSERT_EQ(pf::CurrentPrinterName(), pdf);
    const pf::PageSetup setup = pf::PageSetupOf(pdf);
    EXPECT_EQ(setup.orientation, pf::vbPRORPortrait);
    EXPECT_TRUE(setup.paper.isEquivalentTo(QPageSize(QPageSize::A4)));
    const double m = 12 * 1440 / 25.4;  // twips
    for (double side : {setup.margins.left(), setup.margins.top(), setup.margins.right(), setup.margins.bottom()})
        EXPECT_NEAR(side, 12, 1e-9);
    EXPECT_EQ(setup.minimum, QMarginsF());
    for (int orientation : {pf::vbPRORPortrait, pf::vbPRORLandscape}) {
        const bool landscape = orientation == pf::vbPRORLandscape;
        const double w = landscape ? pf::kA4HeightTwips : kDeviceA4Width;
        const double h = landscape ? kDeviceA4Width : pf::kA4HeightTwips;
        const QRectF area = pf::Printer().PrintableArea(orientation);
        EXPECT_NEAR(area.left(), m, 1e-6);
        EXPECT_NEAR(area.top(), m, 1e-6);
        EXPECT_NEAR(area.width(), w - 2 * m, 1e-6);
        EXPECT_NEAR(area.height(), h - 2 * m, 1e-6);
    }
}

// The page setup's margins are the margins documents keep (the printable area starts within
// them, each on its side of the page as it lies) and the page setup opens with them again; a
// margin under the printer's minimum is raised to it, to the tenth of a millimetre shown,
// and the answer says so.
TEST(CurrentPrinter, ThePageSetupKeepsItsMarginsAndRaisesWhatThePrinterCannotPrint)
{
    const double mm = 1440 / 25.4;
    const auto minimumOf = [](double least) {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(least, least, least, least),
                           QPageLayout::Millimeter, QMarginsF(least, least, least, least))
            .minimumMargins();
    };
    const auto raised = [](const char* width, const char* sides) {
        return QStringLiteral("このプリンターは用紙の端から %1 mm までは印刷できないため、%2の余白を %1 mm にしました。")
            .arg(QString::fromUtf8(width), QString::fromUtf8(sides));
    };
    const struct {
        const char* name;
        int orientation;
        QMarginsF typed;    // millimetres (left, top, right, bottom) as the page lies
        QMarginsF minimum;  // millimetres
        QMarginsF kept;     // millimetres, as the page setup shows them afterwards
        QStringList said;
    } cases[] = {
        {"12 mm on a portrait page", pf::vbPRORPortrait, QMarginsF(12, 12, 12, 12), QMarginsF(), QMarginsF(12, 12, 12, 12), {}},
        {"10 and 20 mm on a landscape page", pf::vbPRORLandscape, QMarginsF(10, 20, 10, 20), QMarginsF(),
         QMarginsF(10, 20, 10, 20), {}},
        {"each margin on its side of a landscape page", pf::vbPRORLandscape, QMarginsF(20, 5, 0, 0), QMarginsF(),
         QMarginsF(20, 5, 0, 0), {}},
        {"20/5/0/0 on a printer of 12 mm", pf::vbPRORPortrait, QMarginsF(20, 5, 0, 0), minimumOf(12),
         QMarginsF(20, 12, 12, 12), {raised("12", "上・下・右")}},
        {"none on a printer of a sixth of an inch", pf::vbPRORPortrait, QMarginsF(0, 6, 0, 4.2), minimumOf(25.4 / 6),
         QMarginsF(4.3, 6, 4.3, 4.3), {raised("4.3", "下・左・右")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pf::PrinterTest::reset();
        const QString pdf = pf::PdfPrinterName();
        pf::PageSetup setup = pf::PageSetupOf(pdf);
        setup.orientation = c.orientation;
        setup.margins = c.typed;
        setup.minimum = c.minimum;
        EXPECT_EQ(pf::ApplyPageSetup(pdf, setup), c.said);
        EXPECT_EQ(setup.margins, c.kept);
        pf::PrinterTarget& p = pf::Printer();
        const bool landscape = c.orientation == pf::vbPRORLandscape;
        const double w = landscape ? pf::kA4HeightTwips : kDeviceA4Width;
        const double h = landscape ? kDeviceA4Width : pf::kA4HeightTwips;
        EXPECT_EQ(p.Orientation(), c.orientation);
        const QRectF area = p.PrintableArea();
        EXPECT_NEAR(area.left(), c.kept.left() * mm, 0.01);
        EXPECT_NEAR(area.top(), c.kept.top() * mm, 0.01);
        EXPECT_NEAR(area.right(), w - c.kept.right() * mm, 0.01);
        EXPECT_NEAR(area.bottom(), h - c.kept.bottom() * mm, 0.01);
        const pf::PageSetup again = pf::PageSetupOf(pdf);
        EXPECT_EQ(again.orientation, c.orientation);
        EXPECT_NEAR(again.margins.left(), c.kept.left(), 1e-9);
        EXPECT_NEAR(again.margins.top(), c.kept.top(), 1e-9);
        EXPECT_NEAR(again.margins.right(), c.kept.right(), 1e-9);
        EXPECT_NEAR(again.margins.bottom(), c.kept.bottom(), 1e-9);
    }
    pf::PrinterTest::reset();
}

// A sample page for a person to look at: DOVRANE_PRINT_SAMPLE=<file.pdf> writes it, and
// the same page drawn on a preview picture beside it (<file.pdf>.png).
TEST(PrintSample, WritesASamplePageWhenAsked)
{
    const QByteArray out = qgetenv("DOVRANE_PRINT_SAMPLE");
    if (out.isEmpty())
        GTEST_SKIP() << "set DOVRANE_PRINT_SAMPLE to a PDF path to write the sample";
    // Drawn in page twips; font sizes times the preview's ratio.
    auto draw = [](pf::PrintTarget& p, double ratio) {
        const double cw = 1400, rh = 400, left = (16838 - 8 * cw) / 2, top = 2000;
        for (double x = 28.35; x <= 8 * cw; x += 28.35)
            for (double y = 28.35; y <= rh; y += 28.35)
                p.PSet(left + x, top + y, pf::RGB(0, 255, 255));
        for (int r = 0; r <= 6; ++r)
            p.Line(left, top + r * rh, left + 8 * cw, top + r * rh, pf::vbBlack);
        for (int c = 0; c <= 8; ++c)
            p.Line(left + c * cw, top, left + c * cw, top + 6 * rh, pf::vbBlack);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(24 * ratio);
        p.setFontItalic(true);
        const QString title = QStringLiteral("L16 実験計画");
        p.setCurrentX((16838 - p.TextWidth(title)) / 2);
        p.setCurrentY(top - p.TextHeight(title) - 113.4);
        p.Print(title);
        p.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
        p.setFontItalic(false);
        p.setFontSize(10 * ratio);
        const QStringList heads{"因子名", "記号", "自由度", "変動", "分散", "分散比", "評価", "寄与率"};
        for (int c = 0; c < 8; ++c) {
            p.setCurrentX(left + c * cw + (cw - p.TextWidth(heads[c])) / 2);
            p.setCurrentY(top + rh - p.TextHeight(heads[c]));
            p.Print(heads[c]);
            for (int r = 1; r < 6; ++r) {
                const QString v = QString::number(r * 12.5 + c, 'f', 2);
                p.setCurrentX(left + c * cw + cw - p.TextWidth(v) - 38);
                p.setCurrentY(top + (r + 1) * rh - p.TextHeight(v));
                p.Print(v);
            }
        }
        p.Line(2 * 567, 18 * 567, 8 * 567, 20 * 567, pf::RGB(255, 0, 0), LineBox::Box);
        p.setCurrentX(2.2 * 567);
        p.setCurrentY(18.2 * 567);
        p.Print(QStringLiteral("2 cm, 18 cm"));
    };
    pf::PrinterTest::sendToPdf(QString::fromLocal8Bit(out));
    pf::PrinterTarget& p = pf::Printer();
    p.setOrientation(pf::vbPRORLandscape);
    draw(p, 1.0);
    EXPECT_TRUE(p.EndDoc());

    pf::PictureTarget preview(5657, 4000);
    preview.Scale(0, 0, 16838, 11906);
    draw(preview, preview.Width() / 16838);
    EXPECT_TRUE(preview.image().save(QString::fromLocal8Bit(out) + QStringLiteral(".png")));
}
