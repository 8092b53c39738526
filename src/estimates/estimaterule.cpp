#include "estimates/estimaterule.h"

#include <algorithm>

#include "platform/flexgrid.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/mdlProTectStars.h"
#include "processmean/recordcells.h"

namespace estimaterule {

namespace {

int FirstPickColumn(const pf::FlexGridModel& picks) { return std::max(0, picks.FixedCols()); }

} // namespace

void ClearEstimate(pf::FlexGridModel& means)
{
    for (int r = std::max(1, means.FixedRows()); r < means.Rows(); ++r)
        for (int c = 0; c < means.Cols(); ++c)
            if (!means.cellText(r, c).isEmpty()) means.setTextMatrix(r, c, QString());
}

void ClearPicksFrom(pf::FlexGridModel& picks, int from)
{
    const int first = FirstPickColumn(picks);
    from = std::max(from, first);
    for (int c = first; c < picks.Cols(); ++c) {
        const bool term = evaluationrecord::IsTerm(picks.cellText(0, c));
        if (c < from && !term) continue;
        for (int r = 0; r < picks.Rows(); ++r)
            if (!picks.cellText(r, c).isEmpty()) picks.setTextMatrix(r, c, QString());
    }
}

void RebuildStars(int column, const pf::FlexGridModel& picks, const pf::FlexGridModel& levels,
                  pf::FlexGridModel& marks, const pf::FlexGridModel& anova, const std::function<void()>& stepStars)
{
    if (column < 0 || column >= marks.Cols()) return;
    for (int r = 1; r < marks.Rows(); ++r)
        if (!marks.cellText(r, column).isEmpty()) marks.setTextMatrix(r, column, QString());
    for (const QString& label : evaluationrecord::PlainPicks(recordcells::CellsOf(picks)))
        mdlProTect::StarRelatedRows(column, basGandS2::LastRowLabelled(levels, label), levels, marks, anova);
    if (stepStars) stepStars();
}

} // namespace estimaterule
