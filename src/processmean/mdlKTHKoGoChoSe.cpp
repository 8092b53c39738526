// Finishing the selection of the new levels, and the look-ups of the corrections.
#include "processmean/mdlKTHKoGoChoSe.h"

#include "platform/flexgrid.h"
#include "platform/modulestate.h"
#include "processmean/gridtext.h"
#include "processmean/selectionterms.h"
#include "shell/mdlDeclare.h"

namespace mdlKTHKoGoChoSe {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

using selectionterms::Side;

void FinishNewSelection(const Selection& s) { selectionterms::Finish(state.lists, Side::New, s); }

void CorrectInteractionTerms(const Selection& s) { selectionterms::CorrectInteractionTerms(state.lists, Side::New, s); }

void CorrectOuterTerms(const Selection& s) { selectionterms::CorrectOuterTerms(state.lists, Side::New, s); }

void CorrectMainEffectTerms(const Selection& s) { selectionterms::CorrectMainEffectTerms(state.lists, Side::New, s); }

std::optional<int> FactorSignificance(const pf::FlexGridModel& anova, const QString& symbol)
{
    std::optional<int> result;
    for (int i = 1; i < anova.Rows(); ++i)
        if (gridtext::Cell(anova, i, 1) == symbol) result = gridtext::Cell(anova, i, 6).isEmpty() ? 0 : 1;
    return result;
}

int InsignificantFactorRow(const pf::FlexGridModel& anova, const QString& symbol)
{
    int row = 0;
    for (int i = 1; i < anova.Rows(); ++i)
        if (gridtext::Cell(anova, i, 1) == symbol && gridtext::Cell(anova, i, 6).isEmpty()) row = i;
    return row;
}

std::optional<double> TableLevelValue(const QString& label, const pf::FlexGridModel& table, int K)
{
    const int k = mdlDeclare::DataKind;
    return TableLevelValue(label, table, K, k < 3 ? 0 : k);
}

} // namespace mdlKTHKoGoChoSe
