#include "selector/basDeclare.h"

namespace basDeclare {

State& state()
{
    static State s;
    return s;
}

} // namespace basDeclare
