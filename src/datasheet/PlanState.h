#pragma once
// The plan state of the planning screens as the plan file holds it: collected from the
// conditions, graph-choice, linear-graph, array and level-value screens for a plan save,
// and put back into them when a plan is called up (through their own controls, so their
// click and change handling runs). The data screen reads and writes the file.
#include <QString>
#include <array>
#include <optional>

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

// The assignment the analysis takes: the array's symbols as the linear graph's conversions
// left them, the factor names and the boxes of the linear graph in use.
struct Assignment {
    std::array<QString, 15> symbols;      // columns 1..15
    std::array<QString, 15> factorNames;  // the factor names of columns 1..15
    std::array<QString, 15> graphBoxes;   // the linear graph's boxes (pseudo-factor entries)
};
// Captures the assignment into the plan state once the data screen's "分散分析表へ" has
// converted the plan (basSuj::RebuildPlanScreens): from then on the analysis, its
// evaluation and its plots read no planning screen.
void CaptureAssignment();
// The assignment captured; before a capture (and from each capture of the array's
// symbols or plan call-up on), the array's symbols as confirmed (basAll::ArrayHeaderState)
// and the linear graph's names and boxes as the plan state holds them (basAll::GraphGridState).
Assignment AssignmentInForce();

// The samples of a run at each outer level the analysis takes: the sampling number as the
// conditions' confirmation (or a plan's call-up) left it; none before either, the data
// sheet's repetitions then standing.
std::optional<double> SamplesPerRun();

} // namespace PlanState
