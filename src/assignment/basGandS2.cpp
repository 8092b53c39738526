#include "assignment/basGandS2.h"

#include "assignment/frmBKogo.h"
#include "platform/runtime.h"

namespace basGandS2 {
std::array<std::array<int16_t, 16>, 16> InteractionColumnTable{};
} // namespace basGandS2

namespace basMltiR16 {

void LoadInteractionTable()
{
    auto& t = basGandS2::InteractionColumnTable;
    for (int m = 1; m <= 14; ++m)
        for (int n = 2; n <= 15; ++n) t[m][n] = pf::CInt(pf::Val(frmBKogo->Box(n, m).Text()));
    for (int i = 1; i <= 15; ++i)
        for (int j = 1; j <= 15; ++j)
            if (j < i) t[i][j] = t[j][i];
}

} // namespace basMltiR16
