// A level pick as a function of the evaluation's record.
#include "processmean/recordpick.h"

#include "platform/flexgrid.h"
#include "processmean/mdlF7GtoGsGr.h"
#include "processmean/recordcells.h"

namespace recordpick {

Outcome Pick(const evaluationrecord::EvaluationRecord& r, int row, const Inputs& in)
{
    const bool old = r.inWork == 1;
    const evaluationrecord::Side& side = old ? r.oldSide : r.newSide;
    pf::FlexGridModel levels, picks, marks;
    recordcells::Fill(levels, r.levels);
    recordcells::Fill(picks, side.picks);
    recordcells::Fill(marks, r.marks);
    const mdlF7GtoGsGr::PickGrids g{levels, picks, marks, in.anova, evaluationrecord::SelectionFinished(r, old)};
    const levelpick::Outcome o = levelpick::PickOutcome(row, g, old ? levelpick::Side::Old : levelpick::Side::New,
                                                        in.classes, side.outer, in.outerDf);
    if (!o.picked) return {std::nullopt, o.message};
    evaluationrecord::EvaluationRecord picked = r;
    evaluationrecord::Side& s = old ? picked.oldSide : picked.newSide;
    s.picks = recordcells::CellsOf(picks, side.picks);
    picked.marks = recordcells::CellsOf(marks, r.marks);
    return {picked, QString()};
}

} // namespace recordpick
