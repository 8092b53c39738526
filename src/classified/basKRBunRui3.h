#pragma once
// "旧水準選択完了" for classified data: the twin of basKrBunRui2 on the old-level picks grid
// (flxGridR), with state of its own. Its class rows are those of the outer level chosen with
// "Ｒ選択", and its outer corrections read that level's rows (R2A1 with R2 chosen); with an
// outer factor nothing is written while no outer level is chosen. Its grand-mean columns
// come from basKRKoteiHei::OldLevelProcessMeans.
#include "processmean/mdlKTHKoGoChoSe.h"

namespace basKRBunRui3 {

struct State {
    mdlKTHKoGoChoSe::SelectionLists lists;
    void reset() { *this = State(); }
};
extern State state;

void FinishOldLevelSelection(const mdlKTHKoGoChoSe::Selection& s);

} // namespace basKRBunRui3
