#include "snratio/SnSignal.h"

#include "datasheet/PlanState.h"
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

namespace {

// The row of R follows the fifteen column rows.
constexpr int kRowOfR = 16;

// The row of R in a table (the first from kRowOfR on whose symbol is R), or -1.
int RowOfR(const basSuj::LevelTable& t)
{
    for (int r = kRowOfR; r < t.rows; ++r)
        if (t.text(r, 0).trimmed() == QStringLiteral("R")) return r;
    return -1;
}

} // namespace

QStringList SignalTextsOf(const basSuj::LevelTable& t, int levels)
{
    QStringList out;
    const int r = RowOfR(t);
    if (r < 0) return out;
    for (int c = 2; c < t.cols && out.size() < levels; ++c) out << t.text(r, c);
    return out;
}

QStringList SignalTextsInForce()
{
    // The data screen is asked for R's levels only of a table with R's row.
    const basSuj::LevelTable& t = basSuj::TableInForce();
    return RowOfR(t) < 0 ? QStringList() : SignalTextsOf(t, OuterLevelsInForce());
}

QStringList KeptSignalTextsOf(const basSuj::LevelTable& t)
{
    QStringList out;
    if (t.rows <= kRowOfR) return out;
    for (int c = 2; c < t.cols && !t.text(kRowOfR, c).trimmed().isEmpty(); ++c) out << t.text(kRowOfR, c);
    return out;
}

QStringList KeptSignalTextsInForce()
{
    // The plan in force collected, as the SN window's study is: its level table with it.
    PlanState::Collect();
    return KeptSignalTextsOf(basSuj::TableInForce());
}

snratio::LevelObservations LevelObservationsInForce()
{
    return snratio::ObservationsByLevelOf(SheetInForce(), ShapeInForce());
}

} // namespace snstudy
