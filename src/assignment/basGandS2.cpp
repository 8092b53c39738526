/*
 * Registers the module's state under the Study scope and keeps PseudoFactorUsed a live reference
 * into it.
 */
#include "assignment/basGandS2.h"
#include "platform/modulestate.h"

namespace basGandS2 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& PseudoFactorUsed = state.PseudoFactorUsed;

} // namespace basGandS2
