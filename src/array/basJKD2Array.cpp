// The multi-level marks of the array columns.
#include "array/basJKD2Array.h"

#include "platform/modulestate.h"

namespace basJKD2 {

MarksState marksState;
const pf::RegisteredState registeredMarks(marksState, pf::StateScope::Study);
std::array<int16_t, 17>& MultiLevelColumnMarks = marksState.MultiLevelColumnMarks;

} // namespace basJKD2
