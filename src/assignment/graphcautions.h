#pragma once
// The input cautions that each linear-graph screen carries for its own graph
// (InputCyuiBeta, CyuiCyoutenKomoji, CyuiCyouten3Suji), driven by the graph's shape:
// the screens call InputCyuiBeta from their change handling while the assist is on.
class GraphBoxView;

namespace graphcautions {

// The dispatcher: "7"/"8" on graphs 4 to 6, then the point chain or the line chain.
void InputCyuiBeta(GraphBoxView& form, int box);
// A lower-case start at a point needs its parent factor at a partner point.
void CyuiCyoutenKomoji(GraphBoxView& form, int box);
// "3" at a point needs the idle column at a partner point (graphs 2 to 6).
void CyuiCyouten3Suji(GraphBoxView& form, int box);

} // namespace graphcautions
