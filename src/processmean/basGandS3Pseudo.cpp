#include "processmean/basGandS3Pseudo.h"

#include <algorithm>

#include "anova/mdlKurankankei.h"
#include "platform/flexgrid.h"

namespace basGandS3 {

std::vector<QString> CollectPseudoFactorRows(const pf::FlexGridModel& anova, const QString& label)
{
    std::vector<QString> symbols;
    if (!label.startsWith(QLatin1Char('R'))) return symbols;
    const QString mark = label.left(1) + label.mid(2, 2);
    const int last = std::min(mdlKurankankei::StRow(anova), anova.Rows() - 1);
    for (int i = 2; i <= last; ++i)
        if (!anova.cellText(i, 9).isEmpty() && anova.cellText(i, 9) == mark) symbols.push_back(anova.cellText(i, 1));
    return symbols;
}

} // namespace basGandS3
