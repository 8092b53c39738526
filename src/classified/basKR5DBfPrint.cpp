#include "classified/basKR5DBfPrint.h"
#include "platform/modulestate.h"

namespace basKR5DBfPrint {

State& state()
{
    static State s;
    return s;
}

const pf::RegisteredState registered(state());

} // namespace basKR5DBfPrint
