#include "shell/mdlProTect.h"

#include "platform/modulestate.h"

namespace mdlProTect {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& SymbolCheckResult = state.SymbolCheckResult;
int16_t& SamplingCheckResult = state.SamplingCheckResult;
int16_t& InputChanged = state.InputChanged;

} // namespace mdlProTect
