#include "assignment/basGandS2.h"
#include "platform/modulestate.h"

namespace basGandS2 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
std::array<std::array<int16_t, 16>, 16>& InteractionColumnTable = state.InteractionColumnTable;
int16_t& PseudoFactorUsed = state.PseudoFactorUsed;

} // namespace basGandS2
