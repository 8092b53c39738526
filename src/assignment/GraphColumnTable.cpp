#include "assignment/GraphColumnTable.h"

#include <array>

namespace GraphColumnTable {

namespace {

const std::array<Graph, kGraphs>& graphs()
{
    static const std::array<Graph, kGraphs> g{{
        // Graph 1: five points, every pair joined.
        {{0, 1, 3, 7, 14},
         {{2, 0, 1}, {4, 0, 3}, {5, 1, 3}, {6, 7, 14}, {8, 0, 7}, {9, 1, 7}, {10, 3, 14}, {11, 3, 7},
          {12, 1, 14}, {13, 0, 14}}},
        // Graph 2: the triangle of columns 1, 2, 4 and four more lines through column 1.
        {{0, 1, 3, 7, 9, 11, 14},
         {{2, 0, 1}, {4, 0, 3}, {5, 1, 3}, {6, 7, 14}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11}, {13, 0, 14}}},
        // Graph 3.
        {{0, 1, 3, 4, 5, 7, 10, 11},
         {{2, 0, 1}, {6, 0, 5}, {8, 0, 7}, {9, 1, 7}, {12, 0, 11}, {13, 4, 10}, {14, 3, 10}}},
        // Graph 4: a star around column 1.
        {{0, 1, 3, 5, 7, 9, 11, 13},
         {{2, 0, 1}, {4, 0, 3}, {6, 0, 5}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11}, {14, 0, 13}}},
        // Graph 5: five separate lines.
        {{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}, {{2, 0, 1}, {11, 3, 7}, {12, 5, 10}, {13, 6, 8}, {14, 4, 9}}},
        // Graph 6: two hubs, columns 1 and 2.
        {{0, 1, 3, 4, 7, 9, 11, 13},
         {{2, 0, 1}, {5, 1, 3}, {6, 1, 4}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11}, {14, 0, 13}}},
    }};
    return g;
}

int index(int graph) { return graph >= 1 && graph <= kGraphs ? graph - 1 : 0; }

} // namespace

const Graph& Of(int graph) { return graphs()[size_t(index(graph))]; }

const Line* LineOf(int graph, int box)
{
    for (const Line& l : Of(graph).lines)
        if (l.box == box) return &l;
    return nullptr;
}

bool IsLine(int graph, int box) { return LineOf(graph, box) != nullptr; }

bool IsPoint(int graph, int box)
{
    for (int p : Of(graph).points)
        if (p == box) return true;
    return false;
}

int S4CoreAorB(int graph, int lineBox, int end)
{
    const int e = LineEnd(graph, lineBox, end);
    return e == kNone ? 0 : e;
}

int LineEnd(int graph, int lineBox, int end)
{
    const Line* l = LineOf(graph, lineBox);
    if (!l) return kNone;
    if (end == 1) return l->endA;
    if (end == 2) return l->endB;
    return kNone;
}

const std::vector<int>& OfferedTemplates(int graph)
{
    static const std::array<std::vector<int>, kGraphs> offered{{
        {0, 2, 10, 3, 4, 8, 5, 6},
        {0, 3, 4, 8, 5, 6},
        {0, 3, 4, 8, 5, 6},
        {0, 10, 3, 4, 5},
        {0, 10, 4},
        {0, 3, 4, 5},
    }};
    return offered[size_t(index(graph))];
}

std::vector<TemplateWrite> TemplateWrites(int graph, int number)
{
    using W = TemplateWrite;
    auto join = [](int box, int a, int b) { return W{box, QString(), a, b}; };
    switch (index(graph) + 1) {
    case 1:
        switch (number) {
        case 2: return {{7, "e"}, {13, "e"}};
        case 3: return {{0, "0"}, {1, "3A"}, {14, "3B"}};
        case 4: return {{2, "4A"}, {6, "4B"}};
        case 5: return {{0, "A"}, {1, "aB2C2"}, {14, "aD2E2"}};
        case 6: return {{0, "0"}, {3, "A"}, {7, "aB2C3"}, {12, "aZ2X0"}, {4, "1"}};
        case 8: return {{2, "8A"}};
        case 10: return {{0, "A"}, {1, "B"}, {14, "C"}, join(2, 0, 1), join(13, 0, 14)};
        }
        break;
    case 2:
        switch (number) {
        case 3: return {{0, "0"}, {9, "3A"}, {11, "3B"}};
        case 4: return {{5, "4A"}, {6, "4B"}};
        case 5: return {{0, "A"}, {9, "aB2C2"}, {11, "aD2E2"}};
        case 6: return {{0, "A"}, {1, "0"}, {2, "1"}, {3, "aB2C3"}, {6, "aZ2X0"}};
        case 8: return {{2, "8A"}};
        }
        break;
    case 3:
        switch (number) {
        case 3: return {{10, "0"}, {3, "3A"}, {4, "3B"}};
        case 4: return {{9, "4A"}};
        case 5: return {{0, "A"}, {5, "aB2C2"}, {11, "aD2E2"}};
        case 6: return {{0, "A"}, {1, "0"}, {7, "aB2C3"}, {10, "aZ2X0"}, {2, "1"}};
        case 8: return {{2, "8A"}};
        }
        break;
    case 4:
        switch (number) {
        case 3: return {{0, "0"}, {1, "3A"}, {3, "3B"}, {5, "3C"}, {7, "3D"}};
        case 4: return {{2, "4A"}};
        case 5: return {{0, "A"}, {1, "aB2C2"}, {3, "aD2E2"}, {5, "aF2G2"}, {7, "aH2I2"}};
        case 10:
            return {{0, "A"}, {1, "B"}, {3, "C"}, {5, "D"}, {7, "E"},
                    join(2, 0, 1), join(4, 0, 3), join(6, 0, 5), join(8, 0, 7)};
        }
        break;
    case 5:
        switch (number) {
        case 4: return {{2, "4A"}, {11, "4B"}, {12, "4C"}, {13, "4D"}, {14, "4E"}};
        case 10: return {{0, "A"}, {1, "B"}, {3, "C"}, {7, "D"}, join(2, 0, 1), join(11, 3, 7)};
        }
        break;
    case 6:
        switch (number) {
        case 3: return {{1, "0"}, {3, "3A"}, {4, "3B"}};
        case 4: return {{5, "4A"}};
        case 5: return {{1, "A"}, {3, "aB2C2"}, {4, "aD2E2"}};
        }
        break;
    }
    return {};
}

// ---- Drawing ----

namespace {

struct PointAt {
    int box;
    double x, y;
};
struct LineAt {
    int box;
    double t;  // where the box sits between end A (0) and end B (1)
};

const std::vector<PointAt>& pointPlaces(int graph)
{
    static const std::array<std::vector<PointAt>, kGraphs> p{{
        // A pentagon: the five points in the order 0, 1, 7, 3, 14 around it.
        {{0, 3080, 350}, {1, 5267, 1421}, {7, 4432, 3154}, {3, 1728, 3154}, {14, 893, 1421}},
        // The triangle on the left, the four points of column 1's lines on the right.
        {{0, 1800, 1400}, {1, 800, 3200}, {3, 2800, 3200}, {7, 5200, 400}, {14, 5200, 1400},
         {9, 5200, 2400}, {11, 5200, 3300}},
        // The triangle 1, 2, 8 with two lines from column 1; the path 5, 11, 4 apart.
        {{0, 1900, 600}, {1, 800, 2300}, {7, 3000, 2300}, {5, 4300, 500}, {11, 4300, 1400},
         {4, 3700, 3250}, {10, 4650, 2100}, {3, 5600, 3250}},
        // The star: column 1 in the middle, the seven ends around it, column 2 on top.
        {{0, 3050, 1850}, {1, 3050, 370}, {3, 5044, 927}, {5, 5536, 2179}, {7, 4156, 3183},
         {9, 1944, 3183}, {11, 564, 2179}, {13, 1056, 927}},
        // Five separate lines, one under the other.
        {{0, 1000, 400}, {1, 5000, 400}, {3, 1000, 1050}, {7, 5000, 1050}, {5, 1000, 1700},
         {10, 5000, 1700}, {6, 1000, 2350}, {8, 5000, 2350}, {4, 1000, 3000}, {9, 5000, 3000}},
        // Two hubs: column 2 with its two lines down, column 1 with its four to the right.
        {{1, 900, 1500}, {0, 3150, 1500}, {3, 500, 3300}, {4, 2300, 3300}, {7, 5300, 300},
         {9, 5300, 1100}, {11, 5300, 2300}, {13, 5300, 3300}},
    }};
    return p[size_t(index(graph))];
}

double lineParam(int graph, int box)
{
    static const std::array<std::vector<LineAt>, kGraphs> l{{
        {{5, 0.4}, {6, 0.4}, {8, 0.4}, {12, 0.6}},
        {{13, 0.6}},
        {},
        {{2, 0.6}, {4, 0.6}, {6, 0.6}, {8, 0.6}, {10, 0.6}, {12, 0.6}, {14, 0.6}},
        {},
        {{2, 0.4}, {6, 0.6}, {8, 0.4}},
    }};
    for (const LineAt& a : l[size_t(index(graph))])
        if (a.box == box) return a.t;
    return 0.5;
}

} // namespace

Place PointPlace(int graph, int pointBox)
{
    for (const PointAt& p : pointPlaces(graph))
        if (p.box == pointBox) return {p.x, p.y};
    return {0, 0};
}

Place BoxPlace(int graph, int box)
{
    const Line* l = LineOf(graph, box);
    if (!l) return PointPlace(graph, box);
    const Place a = PointPlace(graph, l->endA), b = PointPlace(graph, l->endB);
    // Some boxes sit nearer one end of their line so that they, their column numbers and
    // the neighbouring lines stand clear of each other.
    double t = lineParam(graph, box);
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace GraphColumnTable
