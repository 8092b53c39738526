// The six linear graphs of L16 and their template examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "common/testsupport.h"
#include "assignment/GraphColumnTable.h"
#include "lineargraph/graphdrawing.h"

namespace gct = GraphColumnTable;

TEST(GraphColumnTable, EveryLineIsTheXorOfItsEndsAndTheColumnsAreCoveredOnce)
{
    for (int g = 1; g <= 6; ++g) {
        const gct::Graph& graph = gct::Of(g);
        std::multiset<int> boxes(graph.points.begin(), graph.points.end());
        for (const gct::Line& l : graph.lines) {
            EXPECT_EQ(l.box + 1, (l.endA + 1) ^ (l.endB + 1)) << "graph " << g << " line " << l.box;
            EXPECT_TRUE(gct::IsPoint(g, l.endA) && gct::IsPoint(g, l.endB)) << g << " " << l.box;
            boxes.insert(l.box);
        }
        std::multiset<int> all;
        for (int b = 0; b < 15; ++b) all.insert(b);
        EXPECT_EQ(boxes, all) << "graph " << g;
    }
    EXPECT_EQ(gct::Of(1).points, (std::vector<int>{0, 1, 3, 7, 14}));
    EXPECT_EQ(gct::Of(5).lines.size(), 5u);
}

TEST(GraphColumnTable, EndLookups)
{
    struct Case { int graph, box, end, want; } cases[] = {
        {4, 6, 1, 0}, {4, 6, 2, 5}, {1, 6, 1, 7}, {1, 6, 2, 14},
        {1, 3, 1, 0}, {2, 3, 1, 0}, {3, 3, 1, 0}, {4, 3, 2, 0}, {5, 3, 1, 0}, {6, 3, 1, 0},
        {1, 2, 3, 0}, {6, 2, 3, 0},
        {3, 6, 1, 0}, {3, 6, 2, 5}, {3, 12, 1, 0}, {3, 12, 2, 11}, {3, 13, 1, 4}, {3, 13, 2, 10},
        {3, 14, 1, 3}, {3, 14, 2, 10}, {2, 12, 1, 0}, {2, 12, 2, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gct::S4CoreAorB(c.graph, c.box, c.end), c.want) << c.graph << " " << c.box << " " << c.end;
    // The routines that show and hide ends see "no line" as 99, never as box 0.
    EXPECT_EQ(gct::LineEnd(1, 0, 1), gct::kNone);
    EXPECT_EQ(gct::LineEnd(4, 6, 1), 0);
}

TEST(GraphColumnTable, TemplatesPerGraph)
{
    EXPECT_EQ(gct::OfferedTemplates(1), (std::vector<int>{0, 2, 10, 3, 4, 8, 5, 6}));
    EXPECT_EQ(gct::OfferedTemplates(5), (std::vector<int>{0, 10, 4}));
    EXPECT_EQ(gct::OfferedTemplates(6), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_TRUE(gct::TemplateWrites(3, 0).empty());
    EXPECT_TRUE(gct::TemplateWrites(5, 3).empty());
    // Graph 5's interaction template joins boxes 3 and 7 into line box 11.
    const auto w = gct::TemplateWrites(5, 10);
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[5].box, 11);
    EXPECT_EQ(w[5].fromA, 3);
    EXPECT_EQ(w[5].fromB, 7);
    // Graph 3's 3-level template puts the idle column in box 10.
    EXPECT_EQ(gct::TemplateWrites(3, 3).front().box, 10);
    EXPECT_EQ(gct::TemplateWrites(3, 3).front().text, "0");
}

TEST(GraphColumnTable, EveryBoxOfTheDrawingSitsInTheFrameAndApartFromTheOthers)
{
    // The graph frame is 6155 x 4425 twips; a box is 900 x 270 and the floating
    // toolbar takes the bottom of the frame.
    for (int g = 1; g <= 6; ++g) {
        std::vector<gct::Place> at;
        for (int b = 0; b < 15; ++b) {
            const gct::Place p = gct::BoxPlace(g, b);
            EXPECT_GE(p.x - 450, 0) << g << " " << b;
            EXPECT_LE(p.x + 450, 6155) << g << " " << b;
            EXPECT_GE(p.y - 135, 0) << g << " " << b;
            EXPECT_LE(p.y + 135, 3700) << g << " " << b;
            at.push_back(p);
        }
        for (int a = 0; a < 15; ++a)
            for (int b = a + 1; b < 15; ++b) {
                const bool apart = std::abs(at[size_t(a)].x - at[size_t(b)].x) >= 900 ||
                                   std::abs(at[size_t(a)].y - at[size_t(b)].y) >= 270;
                EXPECT_TRUE(apart) << "graph " << g << " boxes " << a << " and " << b;
            }
    }
}

namespace {

// The distance from the centre of r to the rectangle o (0 inside it).
double distance(const graphdrawing::Rect& r, const graphdrawing::Rect& o)
{
    const double x = (r.l + r.r) / 2, y = (r.t + r.b) / 2;
    const double dx = std::max({o.l - x, 0.0, x - o.r}), dy = std::max({o.t - y, 0.0, y - o.b});
    return std::hypot(dx, dy);
}

} // namespace

TEST(GraphColumnTable, NumbersAndSymbolsStandClearOfLinesBoxesAndEachOther)
{
    // Every column number and point symbol lies in the drawing, meets no box, no line
    // and no other number or symbol, and a number is clearly nearer its own box than any
    // other (at most half as far as from the next one), so it is read as its own.
    const graphdrawing::Rect area = graphdrawing::DrawingArea();
    for (int g = 1; g <= 6; ++g) {
        const graphdrawing::Layout l = graphdrawing::LayOut(g);
        EXPECT_EQ(l.symbols.size(), graphdrawing::HasPointSymbols(g) ? gct::Of(g).points.size() : 0u);
        std::vector<std::pair<std::string, graphdrawing::Rect>> marks;
        for (int b = 0; b < 15; ++b) marks.push_back({"number " + std::to_string(b + 1), l.numbers[b]});
        for (size_t k = 0; k < l.symbols.size(); ++k)
            marks.push_back({"symbol of column " + std::to_string(gct::Of(g).points[k] + 1), l.symbols[k]});
        for (size_t i = 0; i < marks.size(); ++i) {
            const auto& [name, r] = marks[i];
            EXPECT_TRUE(r.l >= area.l && r.t >= area.t && r.r <= area.r && r.b <= area.b) << "graph " << g << " " << name;
            for (int b = 0; b < 15; ++b)
                EXPECT_FALSE(r.meets(l.boxes[b])) << "graph " << g << " " << name << " meets box " << b + 1;
            for (size_t k = 0; k < l.lines.size(); ++k)
                EXPECT_FALSE(l.lines[k].crosses(r))
                    << "graph " << g << " " << name << " on the line of column " << gct::Of(g).lines[k].box + 1;
            for (size_t j = i + 1; j < marks.size(); ++j)
                EXPECT_FALSE(r.meets(marks[j].second)) << "graph " << g << " " << name << " meets " << marks[j].first;
        }
        for (int b = 0; b < 15; ++b)
            for (int o = 0; o < 15; ++o)
                if (o != b) {
                    EXPECT_LT(2 * distance(l.numbers[b], l.boxes[b]), distance(l.numbers[b], l.boxes[o]))
                        << "graph " << g << " number " << b + 1 << " is as near box " << o + 1;
                }
    }
}
