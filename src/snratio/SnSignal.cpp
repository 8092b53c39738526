#include "snratio/SnSignal.h"

#include "conditions/frm2SujHyoki.h"
#include "datasheet/frm5DBf.h"
#include "snratio/SnSheet.h"

namespace snstudy {

snratio::SheetShape ShapeInForce()
{
    const DataSheetGrid::SheetLayout& l = frm5DBf->Layout();
    snratio::SheetShape shape;
    shape.outerLevels = l.outer ? l.outerLevels : 1;
    shape.repetitions = l.repetitionCount;
    shape.varying = l.varying;
    return shape;
}

snratio::SheetValues SheetInForce()
{
    const DataSheetGrid::SheetLayout& l = frm5DBf->Layout();
    return {l.rows, l.cols, frm5DBf->SheetValues()};
}

int OuterLevelsInForce() { return ShapeInForce().outerLevels; }

QStringList SignalTextsInForce()
{
    QStringList out;
    if (!frm2SujHyoki.loaded()) return out;
    const pf::MSFlexGrid& g = frm2SujHyoki->SujFlxGrid;
    // The row of R follows the fifteen column rows.
    for (int r = 16; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).trimmed() != QStringLiteral("R")) continue;
        for (int c = 2; c < g.Cols() && out.size() < OuterLevelsInForce(); ++c) out << g.TextMatrix(r, c);
        break;
    }
    return out;
}

QStringList KeptSignalTextsInForce()
{
    QStringList out;
    if (!frm2SujHyoki.loaded()) return out;
    const pf::MSFlexGrid& g = frm2SujHyoki->SujFlxGrid;
    constexpr int kRowOfR = 16;
    if (g.Rows() <= kRowOfR) return out;
    for (int c = 2; c < g.Cols() && !g.TextMatrix(kRowOfR, c).trimmed().isEmpty(); ++c) out << g.TextMatrix(kRowOfR, c);
    return out;
}

snratio::LevelObservations LevelObservationsInForce()
{
    return snratio::ObservationsByLevelOf(SheetInForce(), ShapeInForce());
}

} // namespace snstudy
