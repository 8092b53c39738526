// The array screen's level labels are the master copy of the L16 array: the standard
// table holds their design captions, and the working table is read from them and written
// back onto them.
#include "array/basCyk16.h"
#include "array/frm3Ck.h"

namespace basCyk16 {

namespace {
// Runs f(run, column, label) over the level labels of runs 0..15 and columns 0..14.
template <class F>
void EachLevelLabel(F f)
{
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) f(r, c, frm3Ck->LevelLabel(r, c));
}
} // namespace

void LoadStandardArray()
{
    // The labels' design captions are the standard levels: the table is copied from those
    // without loading the array screen at start-up (it loads when it is first shown).
    for (int r = 0; r <= 15; ++r)
        for (int c = 0; c <= 14; ++c) StandardArray[r][c] = QString::number(StandardLevel(r, c));
}

void RestoreStandardArray()
{
    EachLevelLabel([](int r, int c, pf::Label& l) { l.setCaption(StandardArray[r][c].toText()); });
}

void RestoreStandardColumn(double col)
{
    EachLevelLabel([col](int r, int c, pf::Label& l) {
        if (col == c) l.setCaption(StandardArray[r][c].toText());
    });
}

void ReadArrayScreen()
{
    EachLevelLabel([](int r, int c, pf::Label& l) { ArrayLevels[r][c] = l.Caption(); });
}

void WriteArrayScreen()
{
    EachLevelLabel([](int r, int c, pf::Label& l) { l.setCaption(ArrayLevels[r][c].toText()); });
}

} // namespace basCyk16
