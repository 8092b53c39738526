// The evaluation screen made into the values of its record.
#include "estimates/frm7KandS.h"

#include "anova/frm6BS.h"
#include "conditions/frm4RYN.h"
#include "platform/runtime.h"
#include "processmean/recordcells.h"
#include "processmean/studyrecord.h"
#include "shell/mdlDeclare.h"

evaluationrecord::Cells frm7KandSForm::CellsOf(const pf::FlexGridModel& g)
{
    return recordcells::CellsOf(g);
}

namespace {

void PutCells(pf::FlexGridModel& g, const evaluationrecord::Cells& cells)
{
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            const QString text = cells.at(r, c);
            if (g.cellText(r, c) != text) g.setTextMatrix(r, c, text);
        }
}

} // namespace

evaluationrecord::StudyRecord frm7KandSForm::StudyShown() const
{
    const double samples = frm4RYN.object().isLoaded() ? pf::Val(frm4RYN.object().Text4.Text()) : 0;
    const pf::FlexGridModel* anova = frm6BS.object().isLoaded() ? &frm6BS.object().flxGrid : nullptr;
    evaluationrecord::StudyRecord s = studyrecord::FromSettings(flxGrid, flxGridKomeH, anova, samples);
    s.grandMean = evaluationrecord::GrandMeanAt(s, CellsOf(flxGrid), StepCaption());
    return s;
}

evaluationrecord::Side frm7KandSForm::SideShown(bool old) const
{
    evaluationrecord::Side side;
    side.picks = CellsOf(old ? flxGridR : flxGridS);
    side.means = CellsOf(old ? flxGridKr : flxGridKs);
    for (int r = 1; r < flxGridKomeH.Rows(); ++r) side.stars << flxGridKomeH.cellText(r, old ? 2 : 1);
    if (old && mdlDeclare::OuterFactorDf >= 1 && cmdRsentaku.Caption().startsWith(QLatin1Char('R')))
        side.outer = cmdRsentaku.Caption();
    side.finished = old ? progress.oldFinished : progress.newFinished;
    return side;
}

evaluationrecord::EvaluationRecord frm7KandSForm::RecordShown(bool withTables) const
{
    evaluationrecord::EvaluationRecord r;
    if (withTables) {
        r.levels = CellsOf(flxGrid);
        r.marks = CellsOf(flxGridKomeH);
    }
    for (bool old : {false, true}) {
        evaluationrecord::Side& side = old ? r.oldSide : r.newSide;
        side.picks = CellsOf(old ? flxGridR : flxGridS);
        side.means = CellsOf(old ? flxGridKr : flxGridKs);
        side.finished = old ? progress.oldFinished : progress.newFinished;
    }
    r.compared = progress.compared;
    r.step = StepCaption();
    r.inWork = Check1.Value();
    r.oldGridsShown = progress.oldGridsShown;
    r.nextHeld = progress.nextHeld;
    r.compareOpen = progress.compareOpen;
    r.outerFactor = mdlDeclare::OuterFactorDf >= 1;
    return r;
}

void frm7KandSForm::ShowRecord(const evaluationrecord::EvaluationRecord& r)
{
    PutCells(flxGrid, r.levels);
    PutCells(flxGridS, r.newSide.picks);
    PutCells(flxGridR, r.oldSide.picks);
    PutCells(flxGridKs, r.newSide.means);
    PutCells(flxGridKr, r.oldSide.means);
    PutCells(flxGridKomeH, r.marks);
    SetStep(r.step);
    RestoreCheck1Value(r.inWork);
    ShowOldGrids(r.oldGridsShown);
    progress.newFinished = r.newSide.finished;
    progress.oldFinished = r.oldSide.finished;
    progress.compared = r.compared;
    progress.nextHeld = r.nextHeld;
    progress.compareOpen = r.compareOpen;
}

void frm7KandSForm::ShowMeans(bool old, const evaluationrecord::Cells& means)
{
    PutCells(old ? flxGridKr : flxGridKs, means);
}

void frm7KandSForm::ShowPick(const evaluationrecord::EvaluationRecord& r)
{
    if (r.inWork == 1) PutCells(flxGridR, r.oldSide.picks);
    else PutCells(flxGridS, r.newSide.picks);
    PutCells(flxGridKomeH, r.marks);
}
