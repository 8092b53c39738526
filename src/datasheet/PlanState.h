#pragma once
// The plan state of the planning screens as the plan file holds it: collected from the
// conditions, graph-choice, linear-graph, array and level-value screens for a plan save,
// and put back into them when a plan is called up (through their own controls, so their
// click and change handling runs). The data screen reads and writes the file.
#include <QString>

#include "datasheet/PlanFile.h"

namespace PlanState {

// The planning screens' state, their save routines run first; the level-value table as it
// stands becomes the one in force (basSuj::TableInForce).
PlanFile::PlanValues Collect();
// A plan read from its file applied to every planning screen: the plan-state arrays, the
// conditions and the study title, the graph choice with its boxes and comment grid, the
// split plot, the array, the experiment settings and the level-value table, which is then
// the one in force. Returns the study title the plan holds.
QString Apply(const PlanFile::PlanValues& p);

} // namespace PlanState
