// Split-plot patterns: the module's state; the pattern table is SplitStages'.
#include "array/basBnksDeclare.h"
#include "array/SplitStages.h"
#include "platform/modulestate.h"

namespace basBnksDeclare {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& SplitPlotFlag = state.SplitPlotFlag;
std::array<int16_t, 7>& GroupSize = state.GroupSize;
std::array<double, 11>& SplitErrorVariance = state.SplitErrorVariance;
std::array<double, 11>& SplitErrorDf = state.SplitErrorDf;

bool PatternSizes(int n, std::array<int16_t, 7>& sizes) { return SplitStages::PatternSizes(n, sizes); }

} // namespace basBnksDeclare
