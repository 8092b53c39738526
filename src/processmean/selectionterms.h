#pragma once
// The one finishing routine behind the new-level and the old-level selection modules.
#include "processmean/mdlKTHKoGoChoSe.h"

namespace selectionterms {

enum class Side { New, Old };

void Finish(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
// The outer level the old levels stand at: the number after the "R" of the caption of
// "Ｒ選択"; 0 while none is chosen (the caption reads "Ｒ選択").
int ChosenOuterLevel(const QString& caption);
void CorrectInteractionTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
void CorrectOuterTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
void CorrectMainEffectTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);

} // namespace selectionterms
