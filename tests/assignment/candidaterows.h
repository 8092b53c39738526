#pragma once
// The mouse-over candidate cases of the six graphs: a state of the boxes, the box
// hovered and the exact tooltip ("<kept>": the tooltip stays as it was). The module
// tests and the screen tests run the same rows.
#include <utility>
#include <vector>

namespace assigntest {

struct CandidateRow {
    int graph;
    std::vector<std::pair<int, const char*>> boxes;
    int hovered;
    const char* tip;
    std::vector<int> hidden = {};
};

inline const char* const kKept = "<kept>";

// Every graph empty.
inline std::vector<CandidateRow> EmptyGraphRows()
{
    std::vector<CandidateRow> rows;
    for (int graph : {1, 2, 3}) {
        rows.push_back({graph, {}, 0, "A or  0（ゼロ）"});
        rows.push_back({graph, {}, 1, "A or  0（ゼロ）"});
        rows.push_back({graph, {}, 2, "A or 8A or 4A"});
    }
    rows.push_back({1, {}, 4, "A or 4A"});
    rows.push_back({2, {}, 13, "A or 4A"});
    rows.push_back({3, {}, 14, "A or 4A"});
    rows.push_back({4, {}, 0, "A or  0（ゼロ）"});
    rows.push_back({4, {}, 1, "A"});
    rows.push_back({4, {}, 2, "A or 4A"});
    for (int b : {0, 1, 3, 6, 10}) rows.push_back({5, {}, b, "A"});
    rows.push_back({5, {}, 2, "A or 4A"});
    rows.push_back({6, {}, 0, "A or  0（ゼロ）"});
    rows.push_back({6, {}, 1, "A or  0（ゼロ）"});
    rows.push_back({6, {}, 3, "A"});
    rows.push_back({6, {}, 2, "A or 4A"});
    rows.push_back({6, {}, 8, "A or 4A"});
    return rows;
}

inline std::vector<CandidateRow> GraphOneRows()
{
    return {
        {1, {{0, "A"}}, 0, "B or  0（ゼロ）"},
        {1, {{0, "A"}}, 1, "B or  0（ゼロ） or a"},
        {1, {{0, "A"}}, 2, "B"},
        {1, {{0, "A"}, {1, "B"}}, 2, "C or BA"},
        {1, {{0, "A"}, {1, "B"}}, 4, "C"},
        {1, {{0, "A"}, {1, "B"}, {3, "D"}}, 4, "C or AD"},
        {1, {{5, "X"}}, 2, "A or 4A"},
        {1, {{9, "X"}}, 2, "A or 8A or 4A"},
        {1, {{0, "0"}}, 1, "A or 3A"},
        {1, {{14, "0"}, {7, "C"}}, 3, "A or 3A or c"},
        {1, {{14, "0"}, {7, "C"}, {1, "B"}, {0, "D"}}, 3, "3A"},
        {1, {{14, "ア"}, {7, "C"}, {1, "B"}, {0, "D"}}, 3, "A or 3A or c"},
        {1, {{0, "0"}, {2, "e"}}, 1, "A"},
        {1, {{0, "A"}, {1, "B"}}, 3, "C or  0（ゼロ） or b"},
        {1, {{0, "A"}, {3, "B"}}, 3, kKept},
        {1, {{0, "A"}, {5, "0"}}, 1, kKept},
        {1, {{0, "A"}, {1, "a"}}, 1, "aB2"},
        {1, {{0, "A"}, {1, "aB2"}}, 1, "aB2C2"},
        {1, {{0, "A"}, {1, "aB2C2"}}, 1, ""},
        {1, {{0, "A"}, {1, "aB"}}, 1, kKept},
        {1, {{0, "A"}}, 4, "B", {3}},
    };
}

inline std::vector<CandidateRow> GraphTwoRows()
{
    return {
        {2, {{0, "0"}}, 1, "A or 3A"},
        {2, {{0, "0"}, {3, "B"}, {7, "C"}, {9, "D"}, {11, "F"}, {14, "G"}}, 1, "3A"},
        {2, {{0, "ア"}, {3, "B"}, {7, "C"}, {9, "D"}, {11, "F"}, {14, "G"}}, 1, "A or 3A or b"},
        {2, {{0, "0"}, {3, "A"}}, 1, "B or 3B or a"},
        {2, {{0, "0"}, {14, "B"}}, 7, "A or 3A or b"},
        {2, {{9, "0"}}, 0, "3A"},
        {2, {{9, "0"}, {10, "e"}}, 0, kKept},
        {2, {{1, "0"}}, 0, "A or 3A"},
        {2, {{14, "0"}, {0, "B"}}, 7, "A or 3A or b"},
        {2, {{14, "0"}, {0, "B"}}, 1, "A"},
        {2, {{0, "A"}}, 9, "B or a"},
        {2, {{3, "A"}}, 9, "B or  0（ゼロ）"},
        {2, {{0, "A"}, {3, "B"}}, 1, "C or a"},
        {2, {{1, "A"}, {14, "B"}}, 0, "C or  0（ゼロ） or b"},
        {2, {{3, "0"}, {7, "0"}}, 1, "A or 3A"},
        {2, {{3, "0"}, {7, "0"}}, 0, kKept},
        {2, {{0, "a"}, {5, "B"}, {9, "0"}}, 0, "aA2"},
        {2, {{0, "A"}, {9, "B"}}, 10, "C or AB"},
    };
}

inline std::vector<CandidateRow> GraphThreeRows()
{
    return {
        {3, {{0, "a"}}, 0, "A or  0（ゼロ）"},
        {3, {{0, "A"}, {1, "B"}}, 2, "C or BA"},
        {3, {{0, "A"}, {1, "B"}}, 8, "C"},
        {3, {{0, "A"}, {7, "C"}}, 8, "B or AC"},
        {3, {{0, "A"}}, 2, "B"},
        {3, {{0, "A"}}, 1, "B or  0（ゼロ） or a"},
        {3, {{0, "A"}}, 5, "B or a"},
        {3, {{0, "A"}, {6, "e"}}, 5, "B"},
        {3, {{0, "A"}, {5, "B"}}, 0, kKept},
        {3, {{1, "0"}}, 0, "A or 3A"},
        {3, {{1, "0"}, {7, "B"}}, 0, "3A"},
        {3, {{1, "ア"}, {7, "B"}}, 0, "A or 3A or b"},
        {3, {{1, "0"}, {2, "e"}}, 0, "A"},
        {3, {{1, "0"}, {2, "e"}, {7, "B"}}, 0, "A or b"},
        {3, {{7, "0"}}, 0, "A or 3A"},
        {3, {{7, "0"}, {1, "B"}}, 0, "3A"},
        {3, {{7, "0"}, {8, "e"}}, 0, "A"},
        {3, {{7, "0"}, {2, "e"}}, 0, "A or 3A"},
        {3, {{11, "0"}}, 0, "3A"},
        {3, {{11, "0"}, {12, "e"}}, 0, "A"},
        {3, {{11, "0"}, {6, "e"}}, 0, "3A"},
        {3, {{10, "0"}}, 3, "A or 3A"},
        {3, {{10, "0"}, {4, "C"}}, 3, "3A"},
        {3, {{10, "0"}, {4, "C"}}, 0, "A"},
        {3, {{0, "0"}}, 5, "A or 3A"},
        {3, {{0, "0"}, {1, "B"}, {7, "C"}, {11, "D"}}, 5, "3A"},
        {3, {{0, "0"}, {1, "B"}}, 7, "A or 3A or b"},
        {3, {{0, "0"}, {1, "B"}, {9, "e"}}, 7, "A or 3A"},
        {3, {{3, "0"}}, 10, "3A"},
        {3, {{3, "0"}, {14, "e"}, {4, "C"}}, 10, "A or c"},
        {3, {{3, "0"}, {14, "e"}}, 10, "A"},
        {3, {{4, "0"}}, 10, "3A"},
        {3, {{4, "0"}, {13, "e"}}, 10, "A"},
        {3, {{4, "0"}, {14, "e"}}, 10, "3A"},
        {3, {{1, "0"}, {10, "C"}}, 3, "A or c"},
        {3, {{1, "0"}, {0, "B"}}, 3, "A"},
        {3, {{0, "A"}, {6, "0"}}, 1, kKept},
        {3, {{1, "0"}, {7, "0"}}, 0, kKept},
        {3, {{1, "0"}, {7, "0"}}, 11, "A or 3A"},
        {3, {{1, "0"}, {7, "0"}}, 5, "A or 3A"},
        {3, {{1, "0"}, {7, "0"}}, 3, "A"},
        {3, {{6, "4A"}}, 8, "B", {0, 5}},
        {3, {{6, "4A"}}, 11, "B or  0（ゼロ）", {0, 5}},
        {3, {{6, "4A"}}, 2, "B or 8B or 4B", {0, 5}},
    };
}

inline std::vector<CandidateRow> GraphFourRows()
{
    return {
        {4, {{0, "A"}}, 3, "B or a"},
        {4, {{0, "A"}, {4, "e"}}, 3, "B"},
        {4, {{0, "A"}, {3, "C"}}, 3, kKept},
        {4, {{0, "A"}, {5, "B"}}, 6, "C or AB"},
        {4, {{0, "0"}}, 1, "A or 3A"},
        {4, {{0, "0"}, {3, "B"}, {5, "C"}, {7, "D"}, {9, "F"}, {11, "G"}, {13, "H"}}, 1, "3A"},
        {4, {{0, "0"}, {2, "e"}}, 1, "A"},
        {4, {{3, "0"}, {0, "A"}}, 5, kKept},
        {4, {{3, "0"}, {5, "A"}}, 0, kKept},
        {4, {{1, "a"}, {0, "A"}}, 1, "aB2"},
        {4, {{2, "4A"}}, 4, "B", {0, 1}},
    };
}

inline std::vector<CandidateRow> GraphFiveRows()
{
    return {
        {5, {{0, "A"}}, 1, "B or a"},
        {5, {{0, "A"}, {1, "C"}}, 1, "B or a"},
        {5, {{0, "A"}, {2, "e"}}, 1, "B"},
        {5, {{0, "A"}, {1, "B"}}, 2, "C or BA"},
        {5, {{3, "A"}, {7, "B"}}, 11, "C or AB"},
        {5, {{0, "3A"}}, 1, kKept},
        {5, {{0, "A"}, {9, "0"}}, 1, kKept},
        {5, {{1, "B"}}, 0, "A or b"},
        {5, {{2, "4A"}}, 11, "B or 4B", {0, 1}},
    };
}

inline std::vector<CandidateRow> GraphSixRows()
{
    return {
        {6, {{0, "A"}, {1, "B"}}, 2, "C or BA"},
        {6, {{0, "A"}, {1, "B"}}, 5, "C"},
        {6, {{0, "A"}, {1, "B"}}, 1, "C or  0 "},
        {6, {{0, "A"}, {1, "B"}}, 7, "C or a"},
        {6, {{0, "A"}, {1, "B"}}, 3, "C"},
        {6, {{0, "A"}, {7, "C"}, {9, "D"}, {11, "F"}, {8, "e"}, {10, "e"}, {12, "e"}}, 13, "a"},
        {6, {{0, "A"}, {7, "C"}, {9, "D"}, {11, "F"}, {8, "e"}, {10, "e"}, {12, "e"}, {14, "e"}}, 13, "B"},
        {6, {{1, "B"}, {4, "C"}}, 3, "b"},
        {6, {{1, "B"}, {4, "C"}}, 0, "A or  0 "},
        {6, {{1, "B"}}, 3, "A or b"},
        {6, {{1, "B"}}, 4, "A or b"},
        {6, {{0, "0"}}, 7, "A or 3A"},
        {6, {{0, "0"}, {9, "C"}, {10, "e"}, {11, "D"}, {12, "e"}, {13, "F"}, {14, "e"}}, 7, "3A"},
        {6, {{0, "0"}, {9, "C"}, {10, "e"}, {11, "D"}, {12, "e"}, {13, "F"}, {14, "e"}, {8, "e"}}, 7, "A"},
        {6, {{0, "ア"}, {9, "C"}, {10, "e"}, {11, "D"}, {12, "e"}, {13, "F"}, {14, "e"}}, 7, "A or 3A"},
        {6, {{1, "0"}, {0, "A"}}, 3, "B or 3B"},
        {6, {{1, "0"}, {0, "A"}, {4, "C"}}, 3, "3B"},
        {6, {{1, "0"}, {0, "A"}}, 7, "B"},
        {6, {{0, "A"}, {7, "0"}}, 9, kKept},
        {6, {{3, "C"}}, 7, "A or  "},
    };
}

// Graph n's rows (0: the empty graphs).
inline std::vector<CandidateRow> CandidateRows(int graph)
{
    switch (graph) {
        case 0: return EmptyGraphRows();
        case 1: return GraphOneRows();
        case 2: return GraphTwoRows();
        case 3: return GraphThreeRows();
        case 4: return GraphFourRows();
        case 5: return GraphFiveRows();
        default: return GraphSixRows();
    }
}

} // namespace assigntest
