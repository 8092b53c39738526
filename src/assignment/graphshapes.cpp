#include "assignment/graphshapes.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace graphshapes {

namespace {

struct Line {
    int box, a, b;
};

struct Shape {
    std::vector<int> points;
    std::vector<Line> lines;
    // Per point box, the partners it accepts; empty for every other box.
    std::array<std::vector<int>, 15> partners;
};

Shape makeShape(std::initializer_list<int> points, std::initializer_list<Line> lines,
                std::initializer_list<std::pair<int, std::vector<int>>> partners)
{
    Shape s;
    s.points = points;
    s.lines = lines;
    for (const auto& [box, list] : partners) s.partners[std::size_t(box)] = list;
    return s;
}

const std::array<Shape, 6>& shapes()
{
    static const std::array<Shape, 6> table{
        // Graph 1: every two points are joined.
        makeShape({0, 1, 3, 7, 14},
                  {{2, 0, 1}, {4, 0, 3}, {5, 1, 3}, {6, 7, 14}, {8, 0, 7}, {9, 1, 7}, {10, 3, 14},
                   {11, 3, 7}, {12, 1, 14}, {13, 0, 14}},
                  {{0, {1, 3, 7, 14}}, {1, {0, 3, 7, 14}}, {3, {0, 1, 7, 14}}, {7, {0, 1, 3, 14}},
                   {14, {0, 1, 3, 7}}}),
        makeShape({0, 1, 3, 7, 9, 11, 14},
                  {{2, 0, 1}, {4, 0, 3}, {5, 1, 3}, {6, 7, 14}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11},
                   {13, 0, 14}},
                  {{0, {1, 3, 7, 9, 11, 14}}, {1, {0, 3}}, {3, {0, 1}}, {7, {0, 14}}, {14, {0, 7}},
                   {9, {0}}, {11, {0}}}),
        makeShape({0, 1, 3, 4, 5, 7, 10, 11},
                  {{2, 0, 1}, {6, 0, 5}, {8, 0, 7}, {9, 1, 7}, {12, 0, 11}, {13, 4, 10}, {14, 3, 10}},
                  {{0, {1, 5, 7, 11}}, {1, {0, 7}}, {7, {0, 1}}, {5, {0}}, {11, {0}}, {3, {10}},
                   {4, {10}}, {10, {3, 4}}}),
        makeShape({0, 1, 3, 5, 7, 9, 11, 13},
                  {{2, 0, 1}, {4, 0, 3}, {6, 0, 5}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11}, {14, 0, 13}},
                  {{0, {1, 3, 5, 7, 9, 11, 13}}, {1, {0}}, {3, {0}}, {5, {0}}, {7, {0}}, {9, {0}},
                   {11, {0}}, {13, {0}}}),
        makeShape({0, 1, 3, 4, 5, 6, 7, 8, 9, 10},
                  {{2, 0, 1}, {11, 3, 7}, {12, 5, 10}, {13, 6, 8}, {14, 4, 9}},
                  {{0, {1}}, {1, {0}}, {3, {7}}, {7, {3}}, {4, {9}}, {9, {4}}, {5, {10}}, {10, {5}},
                   {6, {8}}, {8, {6}}}),
        // Graph 6: box 1 does not accept box 0.
        makeShape({0, 1, 3, 4, 7, 9, 11, 13},
                  {{2, 0, 1}, {5, 1, 3}, {6, 1, 4}, {8, 0, 7}, {10, 0, 9}, {12, 0, 11}, {14, 0, 13}},
                  {{0, {1, 7, 9, 11, 13}}, {1, {3, 4}}, {3, {1}}, {4, {1}}, {7, {0}}, {9, {0}},
                   {11, {0}}, {13, {0}}}),
    };
    return table;
}

const Shape* shape(int graph)
{
    return graph >= 1 && graph <= 6 ? &shapes()[std::size_t(graph - 1)] : nullptr;
}

} // namespace

bool IsPoint(int graph, int box)
{
    const Shape* s = shape(graph);
    if (!s) return false;
    for (int p : s->points)
        if (p == box) return true;
    return false;
}

bool LineEnds(int graph, int box, int& endA, int& endB)
{
    const Shape* s = shape(graph);
    if (!s) return false;
    for (const Line& l : s->lines)
        if (l.box == box) {
            endA = l.a;
            endB = l.b;
            return true;
        }
    return false;
}

int LineBetween(int graph, int pointA, int pointB)
{
    const Shape* s = shape(graph);
    if (!s) return -1;
    for (const Line& l : s->lines)
        if ((l.a == pointA && l.b == pointB) || (l.a == pointB && l.b == pointA)) return l.box;
    return -1;
}

bool IsAcceptedPartner(int graph, int box, int partner)
{
    const Shape* s = shape(graph);
    if (!s || box < 0 || box > 14) return false;
    for (int p : s->partners[std::size_t(box)])
        if (p == partner) return true;
    return false;
}

} // namespace graphshapes
