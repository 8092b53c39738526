#pragma once
// Finishing the selection of the old levels ("旧水準選択完了"): the twin of
// mdlKTHKoGoChoSe for the old-level picks grid, with state of its own. The value rows are
// row 1 (one or two classes) or one row per class, all at the outer level chosen with
// "Ｒ選択"; the outer corrections read their levels there (R2A1 with R2 chosen). With an
// outer factor nothing is written while no outer level is chosen.
#include "processmean/mdlKTHKoGoChoSe.h"

namespace mdlKTHKoGoChoSe_K {

using mdlKTHKoGoChoSe::Selection;

struct State {
    mdlKTHKoGoChoSe::SelectionLists lists;
    void reset() { *this = State(); }
};
extern State state;

// The corrections, the grand-mean terms (mdlKoteiHei::AddGrandMeanTermsOld), the state
// cleared.
void FinishOldSelection(const Selection& s);
void CorrectInteractionTerms(const Selection& s);
void CorrectOuterTerms(const Selection& s);
void CorrectMainEffectTerms(const Selection& s);

} // namespace mdlKTHKoGoChoSe_K
