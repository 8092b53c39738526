// The line graph's drawing records: row kinds, the strip layout, points and segments, the
// outer-factor series and their legends, the grand-mean line, the row count, the scroll
// range and scrolling, the half scale of the preview, and a redraw of another table.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "graphs/frm7GlfAGraph.h"
#include "linegraphsupport.h"
#include "platform/printsurface.h"

using namespace frm7GlfAGraph;
using linegraphtest::Fill;
using linegraphtest::LoadedValues;
using linegraphtest::Segments;
using linegraphtest::Slots;

namespace {

struct Drawing {
    pf::FlexGridModel levels;
    Elements e;
    Values v = LoadedValues(e);
    bool overrun = false;
    bool draw(double r = 1, int zoom = 1, int kind = 1, double grand = 0)
    {
        overrun = GlfHyouji(e, v, levels, r, zoom, kind, grand);
        return overrun;
    }
    QPointF point(int i) const { return {e.Line3[size_t(i)].X1, e.Line3[size_t(i)].Y1}; }
    QPointF end(int i) const { return {e.Line3[size_t(i)].X2, e.Line3[size_t(i)].Y2}; }
};

} // namespace

TEST(LineGraphRows, CountGraphRows)
{
    pf::FlexGridModel g;
    Fill(g, {{"A1", "1"}, {"A2", "2"}, {"平均", "1.5"}, {"", ""}, {"B1", "1"}, {"B2", "2"}, {"平均", "1.5"}});
    EXPECT_EQ(CountGraphRows(g), 8);
    EXPECT_EQ(g.Row(), 7);
    // A block ending in row 396 is still found; a label in row 397 is never tested.
    pf::FlexGridModel h;
    Fill(h, {{"A1", "1"}, {"平均", "1"}});
    h.setTextMatrix(396, 0, QStringLiteral("平均"));
    EXPECT_EQ(CountGraphRows(h), 397);
    h.setTextMatrix(397, 0, QStringLiteral("Z1"));
    EXPECT_EQ(CountGraphRows(h), 3);
    // No block at all: the current row as it was, + 1.
    pf::FlexGridModel empty;
    empty.setRows(400);
    empty.setRow(5);
    EXPECT_EQ(CountGraphRows(empty), 6);
}

// Levels, mean rows and separators: labelled slots 1, 2, 5, 6, 7; segments within a block
// only; M = 9; ticks over the labelled slots; with P = 10 mm slot i starts at
// (i - 1) x 567 - 15 x i.
TEST(LineGraphDrawing, StripOfLevelsAndGaps)
{
    Drawing d;
    Fill(d.levels, {{"A1", "41.60"}, {"A2", "44.80"}, {"平均", "43.20"}, {"", ""}, {"B1", "45.20"},
                    {"B2", "41.20"}, {"B3", "43.00"}, {"平均", "43.20"}, {"", ""}, {"", ""}});
    d.draw();
    EXPECT_EQ(Slots(d.e), (QStringList{"1:A1", "2:A2", "5:B1", "6:B2", "7:B3"}));
    EXPECT_EQ(Segments(d.e), (QStringList{"1", "5", "6"}));
    EXPECT_EQ(d.v.StripEndRow, 9);
    for (int i = 1; i <= 9; ++i) {
        const bool labelled = i == 1 || i == 2 || (i >= 5 && i <= 7);
        EXPECT_EQ(d.e.Line1[size_t(i)].Visible, labelled) << i;
        EXPECT_DOUBLE_EQ(d.e.Label1[size_t(i)].Width, 567) << i;
        if (i <= 8) { EXPECT_DOUBLE_EQ(d.e.Label1[size_t(i)].Left, (i - 1) * 567 - 15 * i) << i; }
        EXPECT_DOUBLE_EQ(d.e.Label1[size_t(i)].Top, -255);
    }
    EXPECT_DOUBLE_EQ(d.e.Line1[1].X1, 268.5);
    EXPECT_DOUBLE_EQ(d.e.Line1[1].Y1, -230);
    EXPECT_DOUBLE_EQ(d.e.Line1[1].Y2, -405);
    EXPECT_FALSE(d.overrun);
    // The labels of the slots: no border, bold, centred.
    EXPECT_EQ(d.e.Label1[1].BorderStyle, 0);
    EXPECT_TRUE(d.e.Label1[1].FontBold);
    EXPECT_EQ(d.e.Label1[1].Alignment, 2);
}

// The worked points: axis 40-60 (f 5, K 5), grand mean 43.2.
TEST(LineGraphDrawing, PointsAndGrandMean)
{
    Drawing d;
    Fill(d.levels, {{"A1", "41.60"}, {"A2", "44.80"}, {"平均", "43.20"}, {"B1", "45.20"}, {"B2", "41.20"},
                    {"平均", "43.20"}});
    d.draw(1, 1, 1, 43.2);
    EXPECT_EQ(d.v.AxisBottom, 40);
    EXPECT_DOUBLE_EQ(d.v.VerticalScale, 5);
    EXPECT_EQ(Segments(d.e), (QStringList{"1", "4"}));
    EXPECT_DOUBLE_EQ(d.point(1).x(), 268.5);
    EXPECT_NEAR(d.point(1).y(), -453.6, 1e-4);
    EXPECT_DOUBLE_EQ(d.end(1).x(), 820.5);
    EXPECT_NEAR(d.end(1).y(), -1360.8, 1e-4);
    EXPECT_DOUBLE_EQ(d.point(4).x(), 1924.5);
    EXPECT_NEAR(d.point(4).y(), -1474.2, 1e-4);
    EXPECT_DOUBLE_EQ(d.end(4).x(), 2476.5);
    EXPECT_NEAR(d.end(4).y(), -340.2, 1e-4);
    // The grand-mean line across the whole plot box, in its colour.
    EXPECT_TRUE(d.e.Line2.Visible);
    EXPECT_EQ(d.e.Line2.X1, 0);
    EXPECT_EQ(d.e.Line2.X2, 7800);
    EXPECT_NEAR(d.e.Line2.Y1, -907.2, 1e-4);
    EXPECT_EQ(d.e.Line2.BorderColor, pf::RGB(255, 200, 255));
    // A mean of 45 stands level with the tick of 45.
    EXPECT_NEAR(YOf(d.v, 45, 1), d.e.LineMemori[2].Y1, 1e-3);
    // Two-class counts: the grand mean is a fraction, drawn at 100 x it.
    d.draw(1, 1, 2, 0.432);
    EXPECT_NEAR(d.e.Line2.Y1, -907.2, 1e-3);
}

// The outer factor's series over the slots of the first series, no slot for R1 and R2,
// legends "R1" and "R2" 300 twips left of each series' first point, no segment from one
// series to the next.
TEST(LineGraphDrawing, OuterFactorSeries)
{
    Drawing d;
    Fill(d.levels, {{"R1", "52.00"}, {"R2", "49.00"}, {"平均", "50.50"}, {"R1A1", "50.00"}, {"R1A2", "54.00"},
                    {"R2A1", "46.00"}, {"R2A2", "52.00"}, {"平均", "50.50"}});
    d.draw();
    EXPECT_EQ(Slots(d.e), (QStringList{"4:A1", "5:A2"}));
    EXPECT_DOUBLE_EQ(d.e.Label1[4].Left, 507);
    EXPECT_DOUBLE_EQ(d.e.Label1[5].Left, 1059);
    EXPECT_EQ(d.e.Label1[1].Width, 0);
    EXPECT_EQ(d.e.Label1[2].Width, 0);
    EXPECT_EQ(Segments(d.e), (QStringList{"4", "6"}));
    EXPECT_DOUBLE_EQ(d.point(4).x(), 790.5);
    EXPECT_NEAR(d.point(4).y(), -2835, 1e-3);
    EXPECT_DOUBLE_EQ(d.end(4).x(), 1342.5);
    EXPECT_NEAR(d.end(4).y(), -3969, 1e-3);
    EXPECT_DOUBLE_EQ(d.point(6).x(), 790.5);
    EXPECT_NEAR(d.point(6).y(), -1701, 1e-3);
    EXPECT_DOUBLE_EQ(d.end(6).x(), 1342.5);
    EXPECT_NEAR(d.end(6).y(), -3402, 1e-3);
    QStringList legends;
    for (size_t i = 1; i < d.e.Label2.size(); ++i)
        if (d.e.Label2[i].Visible) {
            legends << d.e.Label2[i].Caption;
            EXPECT_DOUBLE_EQ(d.e.Label2[i].Left, 490.5);
            EXPECT_EQ(d.e.Label2[i].BackColor, pf::RGB(230, 255, 255));
            EXPECT_GT(d.e.Label2[i].Width, 0);
        }
    EXPECT_EQ(legends, (QStringList{"R1", "R2"}));
    EXPECT_NEAR(d.e.Label2[1].Top, -2835, 1e-3);
    EXPECT_NEAR(d.e.Label2[2].Top, -1701, 1e-3);
    EXPECT_EQ(d.v.StripEndRow, 7);
    // The other series' rows take no slot.
    EXPECT_EQ(d.e.Label1[6].Width, 0);
    EXPECT_EQ(d.e.Label1[7].Width, 0);
    EXPECT_FALSE(d.e.Label1[6].Visible);
}

// The preview's ratio: widths, positions, ticks, segments and legend offsets halved, label
// heights kept; the grand-mean line still from 0 to 7800.
TEST(LineGraphDrawing, HalfScale)
{
    Drawing d;
    Fill(d.levels, {{"R1", "52.00"}, {"R2", "49.00"}, {"平均", "50.50"}, {"R1A1", "50.00"}, {"R1A2", "54.00"},
                    {"R2A1", "46.00"}, {"R2A2", "52.00"}, {"平均", "50.50"}});
    d.draw(0.5);
    EXPECT_DOUBLE_EQ(d.e.Label1[4].Width, 283.5);
    EXPECT_DOUBLE_EQ(d.e.Label1[4].Left, 253.5);
    EXPECT_DOUBLE_EQ(d.e.Label1[4].Height, 255);
    EXPECT_DOUBLE_EQ(d.e.Label1[4].Top, -127.5);
    EXPECT_DOUBLE_EQ(d.e.Label1[4].FontSize, 9.75 / 2);
    EXPECT_DOUBLE_EQ(d.point(4).x(), 395.25);
    EXPECT_NEAR(d.point(4).y(), -1417.5, 1e-3);
    EXPECT_DOUBLE_EQ(d.e.Line1[4].Y1, -115);
    EXPECT_DOUBLE_EQ(d.e.Label2[1].Left, 245.25);
    EXPECT_DOUBLE_EQ(d.e.Label2[1].FontSize, d.v.LegendFontSize / 2);
    EXPECT_EQ(d.e.Line2.X1, 0);
    EXPECT_EQ(d.e.Line2.X2, 7800);
}

// A strip wider than the plot box: the scroll range reaches the slot after the closing
// "平均" row; the scroll moves labels, ticks, legends and segments by range / 100 x value.
TEST(LineGraphDrawing, ScrollRangeAndScrolling)
{
    Drawing d;
    Fill(d.levels, {{"R1A1", "50.00"}, {"R1A2", "54.00"}, {"R2A1", "46.00"}, {"R2A2", "52.00"}, {"平均", "50"}});
    for (int i = 0; i < 16; ++i)
        Fill(d.levels, {{"", ""}, {"C1", "51"}, {"C2", "52"}, {"平均", "51.5"}}, 6 + 4 * i);
    const int n = CountGraphRows(d.levels);
    ASSERT_EQ(n, 70);
    EXPECT_TRUE(d.draw());
    const int m = d.v.StripEndRow;
    EXPECT_EQ(m, 70);
    EXPECT_GT(d.e.Label1[size_t(m - 2)].Left, 7800);
    EXPECT_DOUBLE_EQ(d.v.ScrollRange, d.e.Label1[size_t(m)].Left - 7800);
    // S = 1560, value 50: everything 780 left; back to 0: exactly as drawn.
    d.v.ScrollRange = 1560;
    const Elements drawn = d.e;
    ScrollTo(d.e, d.v, n, 50);
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        EXPECT_DOUBLE_EQ(d.e.Label1[k].Left, drawn.Label1[k].Left - 780) << i;
        EXPECT_DOUBLE_EQ(d.e.Line1[k].X1, drawn.Line1[k].X1 - 780) << i;
        EXPECT_DOUBLE_EQ(d.e.Line3[k].X2, drawn.Line3[k].X2 - 780) << i;
        EXPECT_DOUBLE_EQ(d.e.Label2[k].Left, drawn.Label2[k].Left - 780) << i;
    }
    EXPECT_DOUBLE_EQ(d.e.Line2.X2, 7800);
    ScrollTo(d.e, d.v, n, 0);
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(d.e.Label1[size_t(i)].Left, drawn.Label1[size_t(i)].Left) << i;
        EXPECT_EQ(d.e.Line3[size_t(i)].X1, drawn.Line3[size_t(i)].X1) << i;
    }
}

// A table with no drawn row: the axis and the grand-mean line, no scroll range, nothing
// else visible; a redraw of a smaller table hides the ticks and legends of the larger.
TEST(LineGraphDrawing, NothingDrawnAndRedraws)
{
    Drawing d;
    d.levels.setRows(400);
    d.levels.setCols(6);
    EXPECT_FALSE(d.draw(1, 1, 1, 3));
    EXPECT_EQ(d.v.StripEndRow, 0);
    EXPECT_TRUE(Slots(d.e).isEmpty());
    EXPECT_TRUE(d.e.Line2.Visible);
    EXPECT_EQ(linegraphtest::TickLabels(d.e), (QStringList{"0", "0.5", "1", "1.5", "2"}));

    Fill(d.levels, {{"R1A1", "50.00"}, {"R1A2", "54.00"}, {"R2A1", "46.00"}, {"R2A2", "52.00"}, {"平均", "50.50"},
                    {"", ""}, {"B1", "40"}, {"B2", "60"}, {"平均", "50"}});
    d.draw();
    ASSERT_TRUE(d.e.Label2[1].Visible);
    ASSERT_TRUE(d.e.Line1[8].Visible);
    for (int r = 1; r <= 9; ++r) d.levels.setTextMatrix(r, 0, QString());
    Fill(d.levels, {{"C1", "50"}, {"C2", "51"}, {"平均", "50.5"}});
    d.draw();
    EXPECT_EQ(Slots(d.e), (QStringList{"1:C1", "2:C2"}));
    for (size_t i = 1; i < d.e.Label2.size(); ++i) EXPECT_FALSE(d.e.Label2[i].Visible) << i;
    for (size_t i = 3; i < d.e.Line1.size(); ++i) EXPECT_FALSE(d.e.Line1[i].Visible) << i;
    for (size_t i = 3; i < d.e.Line3.size(); ++i) EXPECT_FALSE(d.e.Line3[i].Visible) << i;
}

// A mean that is empty or not a number stands at y(0); a label beginning with "R" whose
// second character is no digit draws nothing; the same table drawn twice gives the same
// picture (the hidden slots after the last drawn row may stand elsewhere).
TEST(LineGraphDrawing, OddCells)
{
    Drawing d;
    Fill(d.levels, {{"A1", "abc"}, {"A2", "12.00"}, {"平均", "6"}, {"", ""}, {"RxA1", "5"}, {"RxA2", "6"},
                    {"平均", "5"}});
    d.draw();
    EXPECT_NEAR(d.point(1).y(), YOf(d.v, 0, 1), 1e-9);
    EXPECT_EQ(d.point(1).y(), 0);
    EXPECT_EQ(Slots(d.e), (QStringList{"1:A1", "2:A2"}));
    const Elements once = d.e;
    d.draw();
    for (size_t i = 1; i < once.Label1.size(); ++i) {
        EXPECT_EQ(d.e.Label1[i].Visible, once.Label1[i].Visible) << i;
        if (once.Label1[i].Visible) { EXPECT_EQ(d.e.Label1[i].Left, once.Label1[i].Left) << i; }
        EXPECT_EQ(d.e.Line3[i].Visible, once.Line3[i].Visible) << i;
        if (once.Line3[i].Visible) { EXPECT_EQ(d.e.Line3[i].X2, once.Line3[i].X2) << i; }
    }
}

// The painting: each box's records inside the box only, texts clipped to their labels.
TEST(LineGraphPainting, ClippedToTheBox)
{
    Drawing d;
    Fill(d.levels, {{"A1", "41.60"}, {"A2", "44.80"}, {"平均", "43.20"}});
    d.draw(1, 1, 1, 43.2);
    pf::RecordingTarget t;
    t.startRecording();
    // The plot box, its segment moved half out of it to the left.
    d.e.Line3[1].X1 = -400;
    PaintPlot(d.e, t, {0, -5770, 7800, 5770});
    const auto lines = t.opsOfKind(pf::PrintOp::Line);
    ASSERT_EQ(lines.size(), 2u);  // the grand mean and the segment
    EXPECT_EQ(lines[0].color, pf::RGB(255, 200, 255));
    EXPECT_NEAR(lines[1].x, 0, 1e-9);
    t.clearOps();
    PaintStrip(d.e, t, {0, -405, 7800, 405});
    const auto texts = t.opsOfKind(pf::PrintOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A1");
    EXPECT_TRUE(texts[0].fontBold);
    EXPECT_DOUBLE_EQ(texts[0].fontSize, 9.75);
    // Centred in its slot.
    EXPECT_NEAR(texts[0].x + texts[0].textWidth / 2, 268.5, 1e-6);
}
