#include "classified/basKR5DBfPrint.h"

namespace basKR5DBfPrint {

State& state()
{
    static State s;
    return s;
}

} // namespace basKR5DBfPrint
