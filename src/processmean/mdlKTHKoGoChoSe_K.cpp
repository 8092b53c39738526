// Finishing the selection of the old levels.
#include "processmean/mdlKTHKoGoChoSe_K.h"

#include "platform/modulestate.h"
#include "processmean/selectionterms.h"

namespace mdlKTHKoGoChoSe_K {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

using selectionterms::Side;

void FinishOldSelection(const Selection& s) { selectionterms::Finish(state.lists, Side::Old, s); }

void CorrectInteractionTerms(const Selection& s) { selectionterms::CorrectInteractionTerms(state.lists, Side::Old, s); }

void CorrectOuterTerms(const Selection& s) { selectionterms::CorrectOuterTerms(state.lists, Side::Old, s); }

void CorrectMainEffectTerms(const Selection& s) { selectionterms::CorrectMainEffectTerms(state.lists, Side::Old, s); }

} // namespace mdlKTHKoGoChoSe_K
