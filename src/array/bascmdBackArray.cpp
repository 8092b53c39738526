#include "array/bascmdBackArray.h"

#include "array/frm3Ck.h"
#include "array/basAllArray.h"

namespace bascmdBack {

void UnloadShowRestoreArray(pf::Form& current, pf::Form& target)
{
    UnloadAndShow(current, target);
    RestoreArrayLevels();
    basAll::RestoreArrayHeaders();
}

void SaveArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            ArrayLevels[size_t(r)][size_t(c)] = f.LevelLabel(r, c).Caption();
}

void RestoreArrayLevels()
{
    frm3CkForm& f = *frm3Ck;
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            f.LevelLabel(r, c).setCaption(ArrayLevels[size_t(r)][size_t(c)]);
}

} // namespace bascmdBack
