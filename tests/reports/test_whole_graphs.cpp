// A graph's picture and page hold the whole graph however its window is scrolled: the line
// graph every level's slot where its strip overruns the plot box (20 levels), the band graph
// every set where they overrun the plot area (25 sets). In the SVG (Python's ElementTree)
// each label is a text element inside the picture, in the page each prints whole within its
// box; the pictures stand on white, without a pixel of the window's colour; the window stays
// scrolled where the user left it. The report draws the line, band and linear graphs from the
// study's records, their windows never opened, as those windows draw them.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "classified/basKRBnRui.h"
#include "common/testsupport.h"
#include "common/typedgrids.h"
#include "datasheet/basDateInput.h"
#include "graphs/frm7GlfB.h"
#include "lineargraph/basAllGraphs.h"
#include "lineargraph/frm2Stz2L.h"
#include "graphs/graphpictures.h"
#include "graphs/linegraphscreen.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "reportsupport.h"
#include "shell/studyreport.h"

using namespace reportcheck;

namespace {

// The texts a page prints whole within the box that clips them.
QStringList PrintedWhole(const std::function<void()>& print)
{
    pf::PrinterTest::nullOutput();
    pf::Printer().startRecording();
    print();
    QStringList texts;
    for (const pf::PrintOp& op : pf::Printer().opsOfKind(pf::PrintOp::Text)) {
        const QRectF box = op.clip.adjusted(-8, -8, 8, 8);
        const double y = (op.ty + op.ty2) / 2;
        if (op.clip.isNull() || (box.contains(QPointF(op.tx, y)) && box.contains(QPointF(op.tx2, y)))) texts << op.text;
    }
    pf::PrinterTest::reset();
    return texts;
}

// The texts of the SVG that start inside the picture.
QStringList InsideSvg(const QString& folder, const QByteArray& svg)
{
    const QJsonObject o = Python(QStringLiteral("svg"), Keep(folder, QStringLiteral("graph.svg"), svg)).object();
    const double width = o[QStringLiteral("width")].toString().toDouble();
    const double height = o[QStringLiteral("height")].toString().toDouble();
    QStringList inside;
    for (const QJsonValue& t : o[QStringLiteral("placed")].toArray()) {
        const double x = t[QStringLiteral("x")].toDouble(), y = t[QStringLiteral("y")].toDouble();
        if (x >= 0 && x < width && y > 0 && y <= height) inside << t[QStringLiteral("text")].toString();
    }
    return inside;
}

// The pixels of the picture in a colour.
qint64 PixelsOf(const QImage& image, pf::OleColor colour)
{
    const QRgb rgb = pf::toQColor(colour).rgb() & 0xFFFFFF;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == rgb) ++n;
    return n;
}

class WholeGraphs : public ::testing::Test {
protected:
    void SetUp() override { pf::setScreenSizeOverride(28800, 18000); }
    void TearDown() override
    {
        pf::PrinterTest::reset();
        pf::setScreenSizeOverride(0, 0);
    }
    // Twenty levels with their means in the evaluation's level table, over its average row.
    static QStringList TwentyLevels(frm7KandSForm& k)
    {
        QStringList levels;
        for (int i = 1; i <= 20; ++i) {
            levels << QStringLiteral("A%1").arg(i);
            k.flxGrid.setTextMatrix(i, 0, levels.back());
            linegraphtest::SetValue(k.flxGrid, i, 1, QString::number(40 + (i % 5), 'f', 2));
        }
        k.flxGrid.setTextMatrix(21, 0, QStringLiteral("平均"));
        linegraphtest::SetValue(k.flxGrid, 21, 1, QStringLiteral("42.00"));
        recordtest::TakeTypedGrids(k);
        return levels;
    }
    // A study of three kinds of data whose evaluation shows twenty-five sets of classes.
    static QStringList TwentyFiveSets()
    {
        mdlDeclare::DataKind = 3;
        mdlDeclare::OuterFactorDf = 0;
        basDateInput::DroppedClassCount = 1;
        basKRBnRui::ClassifiedMode = 0;
        frm6BS.object();
        frm7KandSForm& k = *frm7KandS;
        k.Show();
        k.flxGrid.setRows(400);
        k.flxGrid.setCols(12);
        QStringList sets;
        for (int r = 1; r <= 25; ++r) {
            sets << QStringLiteral("A%1").arg(r);
            k.flxGrid.setTextMatrix(r, 0, sets.back());
            for (int c = 3; c <= 5; ++c)
                linegraphtest::SetValue(k.flxGrid, r, c, QString::number(20 + 5 * ((r + c) % 3), 'f', 2));
        }
        recordtest::TakeTypedGrids(k);
        return sets;
    }
    // The report's sections titled `title`.
    static std::vector<studyreport::Section> SectionsTitled(const QString& title)
    {
        std::vector<studyreport::Section> found;
        for (const studyreport::Section& s : studyreport::LoadedSections())
            if (s.title == title) found.push_back(s);
        return found;
    }
    // The texts of a picture's SVG that start inside it, sorted, without the empty ones.
    QStringList SortedInside(const pf::picturefile::Picture& p)
    {
        QStringList texts = InsideSvg(files_.path(), p.svg);
        texts.removeAll(QString());
        texts.sort();
        return texts;
    }
    QTemporaryDir files_;
};

} // namespace

TEST_F(WholeGraphs, LineGraphOfTwentyLevels)
{
    frm7KandSForm& k = linegraphtest::Evaluation(1, 1, {});
    const QStringList levels = TwentyLevels(k);
    frm7GlfAForm& g = linegraphtest::OpenGraph();
    ASSERT_TRUE(g.HScroll1.Visible());
    g.HScroll1.setValue(40);
    const double scrolled = g.graph.Label1[1].Left;
    const double frameWidth = g.Frame2.Width();

    const pf::picturefile::Picture p = graphpictures::LineGraphPicture(g);
    testsupport::keepForLooking(Keep(files_.path(), QStringLiteral("line.png"), pf::picturefile::Png(p)));
    const QStringList inside = InsideSvg(files_.path(), p.svg);
    for (const QString& level : levels) EXPECT_TRUE(inside.contains(level)) << level.toStdString();
    EXPECT_EQ(PixelsOf(p.image, g.BackColor()), 0);
    // The window as it was: scrolled where the user left it, as wide.
    EXPECT_EQ(g.HScroll1.Value(), 40);
    EXPECT_DOUBLE_EQ(g.graph.Label1[1].Left, scrolled);
    EXPECT_DOUBLE_EQ(g.Frame2.Width(), frameWidth);

    const QStringList page = PrintedWhole([&g] { g.Smartprint(); });
    for (const QString& level : levels) EXPECT_TRUE(page.contains(level)) << level.toStdString();
    EXPECT_DOUBLE_EQ(g.graph.Label1[1].Left, scrolled);
    EXPECT_DOUBLE_EQ(g.Frame2.Width(), frameWidth);
}

TEST_F(WholeGraphs, BandGraphOfTwentyFiveSets)
{
    const QStringList sets = TwentyFiveSets();
    frm7GlfB->Show();
    frm7GlfB->flxtoGlf();
    frm7GlfBForm& b = *frm7GlfB;
    ASSERT_TRUE(b.VScroll1.Visible());
    b.VScroll1.setValue(60);
    const double scrolled = b.graph.names[1].Top;
    const double plotHeight = b.Picture1.Height();

    const pf::picturefile::Picture p = b.PagePicture();
    testsupport::keepForLooking(Keep(files_.path(), QStringLiteral("band.png"), pf::picturefile::Png(p)));
    const QStringList inside = InsideSvg(files_.path(), p.svg);
    for (const QString& set : sets) EXPECT_TRUE(inside.contains(set)) << set.toStdString();
    EXPECT_EQ(PixelsOf(p.image, b.BackColor()), 0);
    EXPECT_EQ(b.VScroll1.Value(), 60);
    EXPECT_DOUBLE_EQ(b.graph.names[1].Top, scrolled);
    EXPECT_DOUBLE_EQ(b.Picture1.Height(), plotHeight);

    const QStringList page = PrintedWhole([&b] { b.Smartprint(); });
    for (const QString& set : sets) EXPECT_TRUE(page.contains(set)) << set.toStdString();
    EXPECT_DOUBLE_EQ(b.graph.names[1].Top, scrolled);
    EXPECT_DOUBLE_EQ(b.Picture1.Height(), plotHeight);
}

// The report's line graph is drawn from the evaluation's level table, the graph's window
// closed: every level's slot of twenty in the picture, as the window's own picture has them,
// the table's current row as it was; with the window open the report takes it once.
TEST_F(WholeGraphs, TheReportsLineGraphNeedsNoWindow)
{
    frm7KandSForm& k = linegraphtest::Evaluation(1, 1, {});
    const QStringList levels = TwentyLevels(k);
    k.flxGrid.setRow(3);
    ASSERT_FALSE(frm7GlfA.loaded());
    const std::vector<studyreport::Section> closed = SectionsTitled(QStringLiteral("折れ線グラフ"));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(closed[0].graphs.size(), 1u);
    const pf::picturefile::Picture p = closed[0].graphs[0].picture;
    testsupport::keepForLooking(Keep(files_.path(), QStringLiteral("report-line.png"), pf::picturefile::Png(p)));
    QStringList drawn = InsideSvg(files_.path(), p.svg);
    for (const QString& level : levels) EXPECT_TRUE(drawn.contains(level)) << level.toStdString();
    EXPECT_EQ(k.flxGrid.Row(), 3);
    EXPECT_FALSE(frm7GlfA.loaded());

    frm7GlfAForm& g = linegraphtest::OpenGraph();
    QStringList shown = InsideSvg(files_.path(), graphpictures::LineGraphPicture(g).svg);
    shown.removeAll(QString());
    drawn.removeAll(QString());
    shown.sort();
    drawn.sort();
    EXPECT_EQ(drawn, shown);
    EXPECT_EQ(SectionsTitled(QStringLiteral("折れ線グラフ")).size(), 1u);
}

// The report's band graph is drawn from the evaluation's level table, the graph's window
// never opened: every set of twenty-five in the picture (the plot area taller), as the
// window's own picture has them; with the window open the report takes it once; the study
// has no line graph.
TEST_F(WholeGraphs, TheReportsBandGraphNeedsNoWindow)
{
    const QStringList sets = TwentyFiveSets();
    ASSERT_FALSE(frm7GlfB.loaded());
    const std::vector<studyreport::Section> closed = SectionsTitled(QStringLiteral("帯グラフ"));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(closed[0].graphs.size(), 1u);
    const pf::picturefile::Picture p = closed[0].graphs[0].picture;
    testsupport::keepForLooking(Keep(files_.path(), QStringLiteral("report-band.png"), pf::picturefile::Png(p)));
    const QStringList drawn = SortedInside(p);
    for (const QString& set : sets) EXPECT_TRUE(drawn.contains(set)) << set.toStdString();
    EXPECT_TRUE(SectionsTitled(QStringLiteral("折れ線グラフ")).empty());
    EXPECT_FALSE(frm7GlfB.loaded());

    frm7GlfB->Show();
    frm7GlfB->flxtoGlf();
    frm7GlfB->VScroll1.setValue(30);
    EXPECT_EQ(drawn, SortedInside(frm7GlfB->PagePicture()));
    const std::vector<studyreport::Section> open = SectionsTitled(QStringLiteral("帯グラフ"));
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(SortedInside(open[0].graphs.at(0).picture), drawn);
}

// The report's linear graph is drawn from the study's boxes and factor names with its screen
// never loaded (the plan's), the comment grid a table of its own; once the screen holds the
// plan the report draws the same texts from it, and takes it once.
TEST_F(WholeGraphs, TheReportsLinearGraphNeedsNoWindow)
{
    ASSERT_FALSE(frm2Stz2L_2.loaded());
    basAll::GraphChoiceState[2] = true;
    const QStringList symbols = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("C")};
    for (int j = 1; j <= 4; ++j) {
        basAll::GraphGridState[size_t(j)] = symbols[j - 1];
        basAll::GraphGridState[size_t(15 + j)] = QStringLiteral("因子%1").arg(j + 1);
    }
    basAll::GraphGridState[basAll::kFirstColumnNameSlot] = QStringLiteral("温度");
    const std::vector<studyreport::Section> closed = SectionsTitled(QStringLiteral("線点図 2"));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(closed[0].graphs.size(), 1u);
    ASSERT_EQ(closed[0].tables.size(), 1u);
    testsupport::keepForLooking(Keep(files_.path(), QStringLiteral("report-linear.png"), pf::picturefile::Png(closed[0].graphs[0].picture)));
    const QStringList drawn = SortedInside(closed[0].graphs[0].picture);
    for (const QString& s : symbols) EXPECT_TRUE(drawn.contains(s)) << s.toStdString();
    for (const QString& column : {QStringLiteral("1"), QStringLiteral("4")}) EXPECT_TRUE(drawn.contains(column));
    const std::vector<QStringList>& rows = closed[0].tables[0].rows;
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("列番号"), QStringLiteral("因子記号"), QStringLiteral("因子名")}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("温度")}));
    EXPECT_EQ(rows[4], (QStringList{QStringLiteral("4"), QStringLiteral("C"), QStringLiteral("因子4")}));
    EXPECT_FALSE(frm2Stz2L_2.loaded());
    EXPECT_TRUE(SectionsTitled(QStringLiteral("線点図 1")).empty());

    basAll::RestoreGraphChoice(basAll::kGraphCount);
    ASSERT_TRUE(frm2Stz2L_2.loaded());
    const std::vector<studyreport::Section> fromScreen = SectionsTitled(QStringLiteral("線点図 2"));
    ASSERT_EQ(fromScreen.size(), 1u);
    EXPECT_EQ(SortedInside(fromScreen[0].graphs.at(0).picture), drawn);
    ASSERT_GE(fromScreen[0].tables.at(0).rows.size(), 5u);
    for (size_t r = 0; r < 5; ++r) EXPECT_EQ(fromScreen[0].tables[0].rows[r].at(2), rows[r].at(2)) << r;
}
