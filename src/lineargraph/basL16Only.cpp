/*
 * Turns the option chosen on the selection screen into the shared pointer to the current graph
 * screen; the lowest chosen index wins.
 */
#include "lineargraph/basL16Only.h"

#include "lineargraph/frm1SseLect.h"
#include "platform/modulestate.h"

namespace basL16Only {

State state;
const pf::RegisteredState registered(state);
GraphForm*& CurrentGraphForm = state.CurrentGraphForm;

void SelectGraphForm()
{
    frm1SseLectForm& s = *frm1SseLect;
    for (int i = 0; i < 6; ++i)
        if (s.Option1[i].Value()) {
            CurrentGraphForm = &GraphFormObject(i + 1);
            return;
        }
}

} // namespace basL16Only
