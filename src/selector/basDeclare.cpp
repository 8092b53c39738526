/*
 * Keeps the selector's one shared state and registers it for the platform.
 */
#include "selector/basDeclare.h"
#include "platform/modulestate.h"

namespace basDeclare {

State& state()
{
    static State s;
    return s;
}

const pf::RegisteredState registered(state());

} // namespace basDeclare
