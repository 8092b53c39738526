// The array screen's level labels are the master copy of the L16 array: the standard
// table is copied from them once, and the working table is read from them and written
// back onto them.
#include "array/basCyk16.h"
#include "array/frm3Ck.h"

namespace basCyk16 {

void LoadStandardArray()
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) StandardArray[r][c] = frm3Ck->LevelLabel(r, c).Caption();
}

void RestoreStandardArray()
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) frm3Ck->LevelLabel(r, c).setCaption(StandardArray[r][c].toText());
}

void RestoreStandardColumn(double col)
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c)
            if (col == c) frm3Ck->LevelLabel(r, c).setCaption(StandardArray[r][c].toText());
}

void ReadArrayScreen()
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) ArrayLevels[r][c] = frm3Ck->LevelLabel(r, c).Caption();
}

void WriteArrayScreen()
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) frm3Ck->LevelLabel(r, c).setCaption(ArrayLevels[r][c].toText());
}

} // namespace basCyk16
