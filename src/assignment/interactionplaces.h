#pragma once
// Where a graph lets an interaction stand: a symbol of two capitals "XY" in a column
// box names the interaction of factors X and Y, which lies in the columns the L16
// interaction table gives for the columns of X and Y: for two 2-level factors the one
// column between them, for a "4X" factor on a line (the line and both its ends) three
// columns, for an "8X" factor (its group of seven) seven. A two-capital symbol anywhere
// else is no interaction of the graph: a slip (a letter typed after a factor's letter
// with the assist off) that would drop that column's factor. Checked at the graph's
// confirmation whatever the assist's state.
#include <QString>
#include <vector>

class GraphBoxView;

namespace interactionplaces {

// The shown boxes (0..14) whose two-capital symbol stands where no interaction of those
// two factors lies, in box order. A factor whose columns the graph gives only through
// the level table (the pseudo 3- and 7-level entries, nested entries) takes its
// interactions anywhere.
std::vector<int> MisplacedInteractions(const GraphBoxView& form);

// The refusal of those boxes, naming each box by its column and its symbol; empty when
// there are none.
QString MisplacedInteractionsText(const GraphBoxView& form);

} // namespace interactionplaces
