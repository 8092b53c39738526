#include "lineargraph/frm2Stz2L.h"

namespace basL16Only {
GraphForm* CurrentGraphForm = nullptr;
} // namespace basL16Only

GraphForm& GraphFormObject(int n)
{
    switch (n) {
    case 1: return frm2Stz2L.object();
    case 2: return frm2Stz2L_2.object();
    case 3: return frm2Stz2L_3.object();
    case 4: return frm2Stz2L_4.object();
    case 5: return frm2Stz2L_5.object();
    default: return frm2Stz2L_6.object();
    }
}
