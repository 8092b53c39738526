#include "shell/basAll.h"

#include "platform/modulestate.h"

namespace basAll {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
std::array<pf::Variant, 31>& ConditionsState = state.ConditionsState;
std::array<pf::Variant, 21>& GraphChoiceState = state.GraphChoiceState;
std::array<pf::Variant, 61>& GraphGridState = state.GraphGridState;
std::array<pf::Variant, 21>& SplitPlotState = state.SplitPlotState;
std::array<pf::Variant, 16>& ArrayHeaderState = state.ArrayHeaderState;
AnalysisAssignment& AnalysisAssignmentState = state.AnalysisAssignmentState;
int16_t& LineGraphZoom = state.LineGraphZoom;

} // namespace basAll
