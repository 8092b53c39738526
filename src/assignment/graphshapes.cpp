#include "assignment/graphshapes.h"

#include "assignment/GraphColumnTable.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace graphshapes {

namespace {

using Partners = std::array<std::vector<int>, 15>;

Partners makePartners(std::initializer_list<std::pair<int, std::vector<int>>> list)
{
    Partners p;
    for (const auto& [box, partners] : list) p[std::size_t(box)] = partners;
    return p;
}

// Per graph and point box, the partners it accepts: the neighbours of the point, except
// that box 1 of graph 6 does not accept box 0.
const std::array<Partners, 6>& partners()
{
    static const std::array<Partners, 6> table{
        makePartners({{0, {1, 3, 7, 14}}, {1, {0, 3, 7, 14}}, {3, {0, 1, 7, 14}}, {7, {0, 1, 3, 14}},
                      {14, {0, 1, 3, 7}}}),
        makePartners({{0, {1, 3, 7, 9, 11, 14}}, {1, {0, 3}}, {3, {0, 1}}, {7, {0, 14}}, {14, {0, 7}},
                      {9, {0}}, {11, {0}}}),
        makePartners({{0, {1, 5, 7, 11}}, {1, {0, 7}}, {7, {0, 1}}, {5, {0}}, {11, {0}}, {3, {10}},
                      {4, {10}}, {10, {3, 4}}}),
        makePartners({{0, {1, 3, 5, 7, 9, 11, 13}}, {1, {0}}, {3, {0}}, {5, {0}}, {7, {0}}, {9, {0}},
                      {11, {0}}, {13, {0}}}),
        makePartners({{0, {1}}, {1, {0}}, {3, {7}}, {7, {3}}, {4, {9}}, {9, {4}}, {5, {10}}, {10, {5}},
                      {6, {8}}, {8, {6}}}),
        makePartners({{0, {1, 7, 9, 11, 13}}, {1, {3, 4}}, {3, {1}}, {4, {1}}, {7, {0}}, {9, {0}},
                      {11, {0}}, {13, {0}}}),
    };
    return table;
}

bool validGraph(int graph)
{
    return graph >= 1 && graph <= 6;
}

} // namespace

bool IsPoint(int graph, int box)
{
    return validGraph(graph) && GraphColumnTable::IsPoint(graph, box);
}

bool LineEnds(int graph, int box, int& endA, int& endB)
{
    if (!validGraph(graph)) return false;
    const GraphColumnTable::Line* line = GraphColumnTable::LineOf(graph, box);
    if (!line) return false;
    endA = line->endA;
    endB = line->endB;
    return true;
}

int LineBetween(int graph, int pointA, int pointB)
{
    if (!validGraph(graph)) return -1;
    for (const GraphColumnTable::Line& l : GraphColumnTable::Of(graph).lines)
        if ((l.endA == pointA && l.endB == pointB) || (l.endA == pointB && l.endB == pointA)) return l.box;
    return -1;
}

bool IsAcceptedPartner(int graph, int box, int partner)
{
    if (!validGraph(graph) || box < 0 || box > 14) return false;
    for (int p : partners()[std::size_t(graph - 1)][std::size_t(box)])
        if (p == partner) return true;
    return false;
}

} // namespace graphshapes
