// The graphs as pictures, as a user takes them: a right click on a graph window outside the
// labels one clicks to pick opens "画像をコピー(&C)" and "画像として保存(&I)" (on a label it
// opens nothing); the linear graph screen has the two items in its ファイル menu. The SVG file
// is XML (Python's ElementTree) of the graph's size in screen pixels whose text elements hold
// every text its page prints, and rsvg-convert renders it to a picture of that size that is
// not blank; the PNG file and the clipboard's image are the same picture at twice the
// screen's pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "common/testsupport.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfAPrint.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/picturefile.h"
#include "platform/popupmenu.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "reportsupport.h"
#include "studies.h"

namespace {

using namespace reportcheck;

const QStringList kItems{QStringLiteral("画像をコピー(&C)"), QStringLiteral("画像として保存(&I)")};

// A right click at a point of a widget, as the window system delivers it: to the widget under
// the pointer, on to its parents while none takes it.
void RightClick(QWidget* widget, const QPoint& at)
{
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &e);
}

// The menu of a right click there, answered with `choice`; the captions it offered.
QStringList MenuAt(QWidget* widget, const QPoint& at, int choice)
{
    pf::PopupMenuScript::clear();
    pf::PopupMenuScript::answer(choice);
    RightClick(widget, at);
    const auto& r = pf::PopupMenuScript::records();
    return r.empty() ? QStringList() : r.back().captions;
}

struct Svg {
    QSize size;
    QStringList texts;
};
Svg ReadSvg(const QString& path)
{
    const QJsonObject o = Python(QStringLiteral("svg"), path).object();
    Svg s;
    s.size = QSize(o[QStringLiteral("width")].toString().remove(QStringLiteral("px")).toDouble(),
                   o[QStringLiteral("height")].toString().remove(QStringLiteral("px")).toDouble());
    for (const QJsonValue& t : o[QStringLiteral("texts")].toArray()) s.texts << t.toString();
    return s;
}

// rsvg-convert's picture of an SVG file.
QImage Rasterised(const QString& svg)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) {
        ADD_FAILURE() << "rsvg-convert is missing (tools/deps.sh installs librsvg2-bin)";
        return {};
    }
    const QString png = svg + QStringLiteral(".rsvg.png");
    Run(rsvg, {QStringLiteral("-o"), png, svg});
    testsupport::keepForLooking(png);
    return QImage(png);
}

// The share of the picture's pixels that are not white.
double Inked(const QImage& image)
{
    if (image.isNull()) return 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++ink;
    return double(ink) / (double(img.width()) * img.height());
}

// The texts a graph's page shows whole, recorded as it prints: those its box (the clip of a
// scrolled strip or list) cuts are left out.
QStringList PrintedTexts(const std::function<void()>& print)
{
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    pf::App::dispatch(print);
    QStringList texts;
    for (const pf::PrintOp& op : pf::Printer().opsOfKind(pf::PrintOp::Text)) {
        const QRectF extent(QPointF(op.tx, op.ty), QPointF(op.tx2, op.ty2));
        const QRectF box = op.clip.adjusted(-8, -8, 8, 8);
        if (!op.text.trimmed().isEmpty() && (op.clip.isNull() || (box.contains(QPointF(extent.left(), extent.center().y())) &&
                                                             box.contains(QPointF(extent.right(), extent.center().y())))))
            texts << op.text;
    }
    pf::PrinterTest::reset();
    return texts;
}

// Copy and save through a graph window's context menu at `at` of `widget`; the SVG's texts
// hold `labels`, the pictures are the graph's size.
void CheckPictures(pf::Form& window, QWidget* widget, const QPoint& at, const QStringList& labels, const QString& folder,
                   const QString& tag, const std::function<bool()>& saveItem = {})
{
    SCOPED_TRACE(tag.toStdString());
    const auto choose = [&](int choice) {
        if (saveItem) {
            // The ファイル menu's items.
            return Click(window, kItems[choice]) ? kItems : QStringList();
        }
        return MenuAt(widget, at, choice);
    };
    QApplication::clipboard()->clear();
    ASSERT_EQ(choose(0), kItems);
    const QImage copied = Board()->imageData().value<QImage>();
    ASSERT_FALSE(copied.isNull());
    EXPECT_TRUE(Board()->hasFormat(QStringLiteral("image/svg+xml")));

    const QString svg = QDir(folder).filePath(tag + QStringLiteral(".svg"));
    pf::FileDialogScript::answer(svg);
    ASSERT_EQ(choose(1), kItems);
    EXPECT_TRUE(pf::DialogScript::prompts().empty());
    testsupport::keepForLooking(svg);
    const Svg s = ReadSvg(svg);
    ASSERT_FALSE(s.size.isEmpty());
    EXPECT_EQ(copied.size(), s.size * 2);
    for (const QString& label : labels) EXPECT_TRUE(s.texts.contains(label)) << label.toStdString();
    const QImage drawn = Rasterised(svg);
    EXPECT_EQ(drawn.size(), s.size);
    EXPECT_GT(Inked(drawn), 0.02);

    const QString png = QDir(folder).filePath(tag + QStringLiteral(".png"));
    pf::FileDialogScript::answer(png);
    ASSERT_EQ(choose(1), kItems);
    testsupport::keepForLooking(png);
    const QImage saved(png);
    EXPECT_EQ(saved.size(), s.size * 2);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), copied.convertToFormat(QImage::Format_RGB32));
}

class GraphPictures : public ::testing::Test {
protected:
    QTemporaryDir program_, files_;
};

} // namespace

TEST_F(GraphPictures, LineGraphOfCase2AndItsLinearGraphScreen)
{
    studies::PlayCase(2, program_);
    if (HasFatalFailure()) return;
    frm7KandS->formVewItem_Click(4);
    ASSERT_TRUE(frm7GlfA.loaded() && frm7GlfA->Visible());
    frm7GlfAForm& g = *frm7GlfA;
    // Every text the page prints, its title the study's name.
    const QStringList page = PrintedTexts([&g] { frm7GlfAPrint::PrintPage(g); });
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(mdlDeclare::StudyTitle));
    CheckPictures(g, g.Picture1.widget(), g.Picture1.widget()->rect().center(), page, files_.path(), QStringLiteral("line"));

    // A right click on a level's label opens nothing (the label is clicked to pick); the
    // label where the strip shows it (smaller in a window opened smaller).
    const frm7GlfAGraph::LabelRecord& slot = g.graph.Label1.at(1);
    ASSERT_TRUE(slot.Visible);
    const double k = g.RecordsPerBoxTwip();
    const QPoint onSlot(pf::toPixelsX((slot.Left + slot.Width / 2) / k),
                        pf::toPixelsY((slot.Top + slot.Height / 2 + 405) / k));
    EXPECT_EQ(MenuAt(g.Picture2.widget(), onSlot, 0), QStringList());

    // The linear graph of the study: its sheet, the column boxes' symbols and numbers.
    ASSERT_TRUE(frm2Stz2L.loaded());
    GraphForm& lg = *frm2Stz2L;
    QStringList shown{mdlDeclare::StudyTitle};
    for (int i = 0; i < 15; ++i)
        if (lg.Text1[i].Visible() && !lg.Text1[i].Text().isEmpty()) shown << lg.Text1[i].Text() << lg.Label1[i].Caption();
    CheckPictures(lg, nullptr, {}, shown, files_.path(), QStringLiteral("lineargraph"), [] { return true; });
}

TEST_F(GraphPictures, BandGraphAndBarGraphOfCase1)
{
    studies::PlayCase(1, program_);
    if (HasFatalFailure()) return;
    frm7KandS->formVewItem_Click(4);
    ASSERT_TRUE(frm7GlfB.loaded() && frm7GlfB->Visible());
    frm7GlfBForm& b = *frm7GlfB;
    const QStringList bands = PrintedTexts([&b] { b.Smartprint(); });
    ASSERT_FALSE(bands.isEmpty());
    CheckPictures(b, b.Picture1.widget(), b.Picture1.widget()->rect().center(), bands, files_.path(), QStringLiteral("band"));

    frm8Kk->OtherToolbarButton(QStringLiteral("GLF"));
    ASSERT_TRUE(frmEGlf.loaded() && frmEGlf->Visible());
    frmEGlfForm& e = *frmEGlf;
    const QStringList bars = PrintedTexts([&e] { e.PrintForm(); });
    ASSERT_FALSE(bars.isEmpty());
    // The page and the picture titled as the window is ("工程平均のグラフ   " and the study).
    ASSERT_FALSE(mdlDeclare::StudyTitle.isEmpty());
    EXPECT_TRUE(bars.contains(QStringLiteral("工程平均のグラフ   ") + mdlDeclare::StudyTitle)) << bars.join(u'|').toStdString();
    CheckPictures(e, e.Picture1.widget(), e.Picture1.widget()->rect().center(), bars, files_.path(), QStringLiteral("bar"));
}
