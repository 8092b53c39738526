// Finishing the classified selection of the old levels.
#include "classified/basKRBunRui3.h"

#include "classified/basKrBunRui2.h"
#include "platform/modulestate.h"
#include "processmean/selectionterms.h"

namespace basKRBunRui3 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

using selectionterms::Side;

void FinishOldLevelSelection(const mdlKTHKoGoChoSe::Selection& s)
{
    selectionterms::Finish(state.lists, Side::Old, basKrBunRui2::ClassSelection(s, false));
}

} // namespace basKRBunRui3
