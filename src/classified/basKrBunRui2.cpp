// Finishing the classified selections: the plain finishing on the class columns of the
// study, with the classified grand means at its end.
#include "classified/basKrBunRui2.h"

#include "classified/basKRBnRui.h"
#include "classified/basKRKoteiHei.h"
#include "platform/modulestate.h"
#include "processmean/selectionterms.h"

namespace basKrBunRui2 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

using selectionterms::Side;

mdlKTHKoGoChoSe::Selection ClassSelection(const mdlKTHKoGoChoSe::Selection& s, bool newSide)
{
    mdlKTHKoGoChoSe::Selection c = s;
    c.classes = mdlKTHKoGoChoSe::Selection::Classes{basKRBnRui::ClassCount,
                                                    basKRBnRui::ClassCount - basKRBnRui::DroppedInTables()};
    pf::FlexGridModel& picks = s.picks;
    const pf::FlexGridModel& levels = s.levels;
    const QString caption = s.stepCaption;
    if (newSide) c.grandMeans = [&picks, &levels, caption] { basKRKoteiHei::NewLevelProcessMeans(picks, levels, caption); };
    else {
        const int outer = selectionterms::ChosenOuterLevel(s.outerCaption);
        c.grandMeans = [&picks, &levels, caption, outer] { basKRKoteiHei::OldLevelProcessMeans(picks, levels, caption, outer); };
    }
    return c;
}

void FinishNewLevelSelection(const mdlKTHKoGoChoSe::Selection& s)
{
    selectionterms::Finish(state.lists, Side::New, ClassSelection(s, true));
}

std::optional<double> ReadGridNumber(const QString& label, const pf::FlexGridModel& grid, int k)
{
    return mdlKTHKoGoChoSe::TableLevelValue(label, grid, k, basKRBnRui::ClassCount);
}

} // namespace basKrBunRui2
