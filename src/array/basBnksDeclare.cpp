// Split-plot patterns: the module's state and the pattern table.
#include "array/basBnksDeclare.h"
#include "platform/modulestate.h"

namespace basBnksDeclare {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& SplitPlotFlag = state.SplitPlotFlag;
std::array<int16_t, 7>& GroupSize = state.GroupSize;
std::array<double, 11>& SplitErrorVariance = state.SplitErrorVariance;
std::array<double, 11>& SplitErrorDf = state.SplitErrorDf;

namespace {
constexpr int kColumns = 15;  // the columns of the L16 array
} // namespace

bool PatternSizes(int n, std::array<int16_t, 7>& sizes)
{
    static const int16_t table[5][5] = {
        {1, 2, 4, 8, 0}, {3, 4, 8, 0, 0}, {3, 12, 0, 0, 0}, {1, 2, 12, 0, 0}, {3, 28, 0, 0, 0}};
    if (n < 1 || n > 5)
        return false;
    // Pattern 1 writes sizes 1..4 only; element 5 is 0 in every pattern anyway.
    const int last = n == 1 ? 4 : 5;
    int used = 0;
    for (int k = 1; k <= last; ++k) {
        int size = table[n - 1][k - 1];
        // No group runs past the last column of the array.
        if (used + size > kColumns) size = kColumns - used;
        sizes[size_t(k)] = int16_t(size);
        used += size;
    }
    return true;
}

} // namespace basBnksDeclare
