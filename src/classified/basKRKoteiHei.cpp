// The confirmation screen's field estimate of the classes.
#include "classified/basKRKoteiHei.h"

#include <cmath>
#include <vector>

#include "classified/basKRBnRui.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/gridtext.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlOmega.h"
#include "shell/mdlDeclare.h"

namespace basKRKoteiHei {

mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int outerRow,
                                               const pf::FlexGridModel& honto, pf::FlexGridModel& suitei)
{
    using mdlKoteiHei::FeedbackOutcome;
    mdlKoteiHei::ClearFeedbackEstimates(suitei);
    if (const int bad = mdlKoteiHei::FirstFieldValueNotANumber(honto)) return {FeedbackOutcome::NotANumber, bad};
    const int row = mdlDeclare::OuterFactorDf >= 1 ? outerRow : 2;
    if (row == 0) return {};
    const bool shares = basKRBnRui::IsClassifiedMeasured == -1;
    const int classes = basKRBnRui::ClassCount - (shares ? basDateInput::DroppedClassCount : 0);
    for (int i = 1; i <= classes; ++i)
        for (const QString& cell :
             {gridtext::Cell(grid8, row, i), gridtext::Cell(honto, 1, i), gridtext::Cell(grid8, 1, i)})
            if (cell.isEmpty()) return {};
    std::vector<QString> texts;
    for (int i = 1; i <= classes; ++i) {
        const double nw = gridtext::Number(gridtext::Cell(grid8, row, i));
        const double act = gridtext::Number(gridtext::Cell(honto, 1, i));
        const double old = gridtext::Number(gridtext::Cell(grid8, 1, i));
        QString text;
        if (shares) {
            const double e = mdlOmega::PercentToOmega(act) - mdlOmega::PercentToOmega(old) + mdlOmega::PercentToOmega(nw);
            if (!std::isfinite(e)) return {FeedbackOutcome::Overflow, i};
            text = pf::Format(pf::Val(mdlOmega::OmegaToPercent(e)), QStringLiteral("##0.00"));
        } else if (old != 0 && nw != 0) {
            const double e = act / (old / nw);
            if (!gridtext::ShowsToTheHundredths(e)) return {FeedbackOutcome::Overflow, i};
            text = pf::Format(e, QStringLiteral("##0.00"));
        }
        texts.push_back(text);
    }
    for (size_t i = 0; i < texts.size(); ++i) gridtext::SetCell(suitei, 1, int(i + 1), texts[i]);
    return {FeedbackOutcome::Written, 0};
}

} // namespace basKRKoteiHei
