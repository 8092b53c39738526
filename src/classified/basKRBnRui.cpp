#include "classified/basKRBnRui.h"

#include "platform/modulestate.h"

namespace basKRBnRui {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& TableClassCount = state.TableClassCount;
int16_t& TableDroppedClasses = state.TableDroppedClasses;

} // namespace basKRBnRui
