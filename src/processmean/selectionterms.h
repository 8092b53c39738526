#pragma once
// The one finishing routine behind the new-level and the old-level selection modules.
#include "processmean/mdlKTHKoGoChoSe.h"

namespace selectionterms {

enum class Side { New, Old };

void Finish(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
void CorrectInteractionTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
void CorrectOuterTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);
void CorrectMainEffectTerms(mdlKTHKoGoChoSe::SelectionLists& lists, Side side, const mdlKTHKoGoChoSe::Selection& s);

} // namespace selectionterms
