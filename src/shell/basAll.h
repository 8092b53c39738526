#pragma once
// The plan state: what the planning screens hold, captured into slot arrays and written
// back through the same controls (so that their own click and change handling runs).
// The plan file carries the arrays; the array screen's symbols are also captured at its
// confirmation and put back when the user returns to it. Slot 0 is never used.
//
// Here are the slot arrays; the routines that capture and write back a screen are with
// it: conditions/basAllConditions.h, lineargraph/basAllGraphs.h, array/basAllArray.h.
#include <QString>
#include <array>
#include <cstdint>

#include "platform/variant.h"

namespace basAll {

// Slots 1..24: the conditions screen (study title, memo, the kind, outer-factor,
// repetition, split-plot and old-level options, the percent check, the four counts,
// the ordered-class options, the pseudo-factor flag).
// The assignment the analysis takes: the array's symbols as the linear graph's conversions
// (3- and 7-level components, idle columns, pseudo factors) left them, and the factor names
// and boxes of the linear graph in use, as the data screen's "分散分析表へ" found them
// (datasheet/PlanState.h, CaptureAssignment).
struct AnalysisAssignment {
    bool captured = false;
    std::array<QString, 15> symbols;      // columns 1..15
    std::array<QString, 15> factorNames;  // the factor names of columns 1..15
    std::array<QString, 15> graphBoxes;   // the linear graph's boxes
};

// The module's variables with their start-up values; reset() puts them back.
struct State {
    std::array<pf::Variant, 31> ConditionsState{};
    std::array<pf::Variant, 21> GraphChoiceState{};
    std::array<pf::Variant, 61> GraphGridState{};
    std::array<pf::Variant, 21> SplitPlotState{};
    std::array<pf::Variant, 16> ArrayHeaderState{};
    AnalysisAssignment AnalysisAssignmentState;
    int16_t LineGraphZoom = 0;
    void reset() { *this = State(); }
};
extern State state;

extern std::array<pf::Variant, 31>& ConditionsState;
// Slot i + 1: the choice of linear graph i + 1 (Boolean), i = 0..5.
extern std::array<pf::Variant, 21>& GraphChoiceState;
// Slots 1..15 the column boxes of the current linear-graph screen; 16..30 the factor
// names of its comment grid rows 2..16; 31..33 grid row 16, columns 0..2; 34 the factor
// name of grid row 1 (L16 column 1).
extern std::array<pf::Variant, 61>& GraphGridState;
// Slots 1..15 the array screen's symbols; 16 the split-plot flag; 17..19 the pattern
// button's Enabled, BackColor, Caption; 20 the pattern counter.
extern std::array<pf::Variant, 21>& SplitPlotState;
// Slots 1..15: the array screen's symbols as last captured.
extern std::array<pf::Variant, 16>& ArrayHeaderState;
// The assignment the analysis takes; none captured at the start, and none again from each
// capture or write-back of the array's symbols (ArrayHeaderState) and each plan call-up.
extern AnalysisAssignment& AnalysisAssignmentState;
// The vertical zoom of the line graph (1 or more once the graph has opened; 0 at start).
// The line graph alone sets it, at each load of its screen.
extern int16_t& LineGraphZoom;

// The slot that keeps the factor name of L16 column 1.
constexpr int kFirstColumnNameSlot = 34;
// The number of linear graphs.
constexpr int kGraphCount = 6;

} // namespace basAll
