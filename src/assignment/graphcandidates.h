#pragma once
// The mouse-over candidates of the six linear-graph screens: on every mouse move over a
// column box the screen calls SetCandidateTip, which writes the symbols that suit that
// box now into its tooltip, as alternatives joined by " or " ("C or 4C"). Each graph has
// its own tables (line ends, neighbour orders, the rules at its points); where no rule
// applies the tooltip keeps what an earlier move wrote.
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

class GraphBoxView;

namespace graphcandidates {

// Per graph 1..6: the ends of the line box last hovered, and the hub line of the outer
// point last hovered (graphs 4 and 6), as the screens keep them while loaded.
struct State {
    std::array<int16_t, 7> LineEndA{}, LineEndB{}, HubLine{};
    void reset() { *this = State(); }
    // A screen's own variables start at 0 when it is loaded.
    void resetGraph(int graph)
    {
        LineEndA[std::size_t(graph)] = LineEndB[std::size_t(graph)] = HubLine[std::size_t(graph)] = 0;
    }
};
extern State state;

// The pieces of a candidate text.
inline const QString kOr = QStringLiteral(" or ");
inline const QString kIdle = QStringLiteral(" 0（ゼロ）");

// Writes box `box`'s tooltip from the present state of the graph (or leaves it).
void SetCandidateTip(GraphBoxView& form, int box);

// -1 when the seven boxes of 8-level group 1 (boxes 0-6) or 2 (0, 1, 2, 7-10) are all
// empty on `form`, else 0.
int16_t ArukaBlank8(const GraphBoxView& form, int group);

} // namespace graphcandidates
