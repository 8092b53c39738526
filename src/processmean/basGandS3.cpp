// The pseudo-factor rows of an outer-level pick, and the end of the level tables.
#include "processmean/basGandS3.h"

#include "anova/mdlKurankankei.h"
#include "platform/flexgrid.h"
#include "platform/modulestate.h"
#include "processmean/gridtext.h"

namespace basGandS3 {

State state;
const pf::RegisteredState registered(state);

using gridtext::Cell;

const std::vector<QString>& CollectPseudoFactorRows(const pf::FlexGridModel& anova, const QString& label)
{
    state.PseudoFactorSymbols.clear();
    if (label.startsWith(QLatin1Char('R'))) {
        const QString mark = label.left(1) + label.mid(2, 2);
        const int last = mdlKurankankei::StRow(anova);
        for (int i = 2; i <= last; ++i) {
            const QString m = Cell(anova, i, 9);
            if (!m.isEmpty() && m == mark) state.PseudoFactorSymbols.push_back(Cell(anova, i, 1));
        }
    }
    state.PseudoFactorSymbolCount = int16_t(state.PseudoFactorSymbols.size());
    return state.PseudoFactorSymbols;
}

int LevelTableEnd(const pf::FlexGridModel& levels, int currentRow)
{
    int found = currentRow;
    for (int i = 1; i <= levels.Rows() - 4; ++i)
        if (!Cell(levels, i, 0).isEmpty() && Cell(levels, i + 1, 0).isEmpty() && Cell(levels, i + 2, 0).isEmpty())
            found = i;
    return found + 1;
}

} // namespace basGandS3
