// The interaction lookups of the analysis-of-variance rows.
#include "assignment/mdlKogo.h"

#include "platform/flexgrid.h"
#include "platform/modulestate.h"

namespace mdlKogo {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
int16_t& InteractionColumnA = state.InteractionColumnA;
int16_t& InteractionColumnB = state.InteractionColumnB;

void State::reset()
{
    InteractionColumnA = -1;
    InteractionColumnB = -1;
}

void FindInteractionColumns(const basBnksDeclare::AnovaLookup& lookup, int32_t row)
{
    InteractionColumnA = -1;
    InteractionColumnB = -1;
    if (row < 0 || row >= lookup.rows()) return;
    const QString text = lookup.rowSymbol(row);
    if (text.size() < 2) return;
    const QStringView s = QStringView(text).right(2);
    for (int j = 0; j <= 14; ++j) {
        const QStringView symbol(lookup.symbols[size_t(j)]);
        if (symbol == s.left(1)) InteractionColumnA = int16_t(j);
        if (symbol == s.mid(1, 1)) InteractionColumnB = int16_t(j);
    }
}

} // namespace mdlKogo
