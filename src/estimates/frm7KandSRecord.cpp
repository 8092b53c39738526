// The evaluation screen made into the values of its record.
#include "estimates/frm7KandS.h"

#include "estimates/basGandS3.h"
#include "platform/runtime.h"
#include "processmean/recordcells.h"
#include "processmean/studyrecord.h"
#include "shell/mdlDeclare.h"
#include "shell/recovery.h"

evaluationrecord::Cells frm7KandSForm::CellsOf(const pf::FlexGridModel& g)
{
    return recordcells::CellsOf(g);
}

namespace {

bool SameCells(const evaluationrecord::Cells& a, const evaluationrecord::Cells& b)
{
    return a == b && a.number == b.number;
}

// Puts the cells into the grid; `last` holds the cells last put into each grid with the
// grid's mark right after: a grid of the same mark still holds them, and the same cells
// put again would change nothing.
template <class Marks>
void PutCells(pf::FlexGridModel& g, const evaluationrecord::Cells& cells, Marks& last)
{
    if (const auto it = last.find(&g); it != last.end() && it->second.revision == g.revision() &&
                                       SameCells(it->second.cells, cells))
        return;
    static const QString none;
    const int rows = g.Rows(), cols = g.Cols();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QString& text =
                r < cells.rows && c < cells.cols ? cells.text[size_t(r) * size_t(cells.cols) + size_t(c)] : none;
            const QString& shown = g.cellText(r, c);
            // A text taken from the grid shares its data: equal without a look at the characters.
            if (shown.size() == text.size() && (shown.constData() == text.constData() || shown == text)) continue;
            g.setTextMatrix(r, c, text);
        }
    // The numbers with the texts, so that the grids give back the cells they draw.
    recordcells::PutNumbers(g, cells);
    last[&g] = {g.revision(), cells};
}

} // namespace

void frm7KandSForm::TakeStudy(const pf::FlexGridModel& table, double samples)
{
    // Every cell written: the copy of an earlier hand-over keeps none of its own.
    const evaluationrecord::Cells cells = recordcells::CellsOf(table);
    recordcells::Fill(anova_, evaluationrecord::Cells(cells.rows, cells.cols, cells.fixedCols));
    PutCells(anova_, cells, lastPut_);
    anovaCells_ = cells;
    samples_ = samples;
    MakeStudy(&anova_);
}

void frm7KandSForm::MakeStudy(pf::FlexGridModel* anova)
{
    pf::FlexGridModel levels, marks;
    recordcells::Fill(levels, record_.levels);
    recordcells::Fill(marks, record_.marks);
    study_ = studyrecord::FromSettings(levels, marks, anova, samples_);
    backTables_.clear();
    backCols_ = record_.levels.cols;
    if (anova) AddFileAnova(*study_, *anova);
}

bool frm7KandSForm::StudyHeld() const { return study_.has_value(); }

evaluationrecord::StudyRecord frm7KandSForm::StudyShown() const
{
    evaluationrecord::StudyRecord s;
    if (study_) {
        s = studyrecord::WithLevelRows(*study_, record_.levels, record_.marks);
    } else {
        // No study handed over nor a file read (the screen loaded without its tables): the
        // settings' alone.
        pf::FlexGridModel levels, marks;
        recordcells::Fill(levels, record_.levels);
        recordcells::Fill(marks, record_.marks);
        s = studyrecord::FromSettings(levels, marks, nullptr, samples_);
    }
    s.grandMean = evaluationrecord::GrandMeanAt(s, record_.levels, record_.step);
    return s;
}

evaluationrecord::Side frm7KandSForm::SideShown(bool old) const
{
    const evaluationrecord::EvaluationRecord& r = Current();
    return old ? r.oldSide : r.newSide;
}

evaluationrecord::EvaluationRecord frm7KandSForm::Designed()
{
    evaluationrecord::EvaluationRecord r;
    r.step = evaluationrecord::kStartStep;
    return r;
}

const evaluationrecord::EvaluationRecord& frm7KandSForm::Current() const { return record_; }

void frm7KandSForm::ForgetStudy()
{
    // The screen is not loaded when a study begins; were it, its drawing stays with it.
    if (!isLoaded()) record_ = Designed();
    record_.outerChosen = 0;
    study_.reset();
    backTables_.clear();
    UndoHistory.clear();
}

void frm7KandSForm::TakeBuiltGrids()
{
    evaluationrecord::EvaluationRecord r = record_;
    r.levels = recordcells::LevelCellsOf(flxGrid);
    r.marks = recordcells::MarkCellsOf(flxGridKomeH);
    for (bool old : {false, true}) {
        evaluationrecord::Side& side = old ? r.oldSide : r.newSide;
        side.picks = CellsOf(old ? flxGridR : flxGridS);
        side.means = CellsOf(old ? flxGridKr : flxGridKs);
    }
    // The grids hold these cells already, and the steps' colouring is the record's own.
    record_ = std::move(r);
    ShowRecordState();
    // Every action draws its record here: the study's recovery copy is due.
    recovery::Changed(QStringLiteral("l16"));
}

void frm7KandSForm::ShowRecord(evaluationrecord::EvaluationRecord r)
{
    PutCells(flxGrid, r.levels, lastPut_);
    // The label cells as the steps coloured them, drawn where the record's colouring changed.
    if (r.colouredStep != record_.colouredStep || r.stepRows != record_.stepRows || r.steppedRows != record_.steppedRows)
        basGandS3::ShowStepColours(flxGrid, r);
    PutCells(flxGridS, r.newSide.picks, lastPut_);
    PutCells(flxGridR, r.oldSide.picks, lastPut_);
    PutCells(flxGridKs, r.newSide.means, lastPut_);
    PutCells(flxGridKr, r.oldSide.means, lastPut_);
    PutCells(flxGridKomeH, r.marks, lastPut_);
    record_ = std::move(r);
    ShowRecordState();
    // Every action draws its record here: the study's recovery copy is due.
    recovery::Changed(QStringLiteral("l16"));
}

void frm7KandSForm::ShowRecordState()
{
    record_.outerFactor = mdlDeclare::OuterFactorDf >= 1;
    SetStep(record_.step);
    RestoreCheck1Value(record_.inWork);
    ShowOldGrids(record_.oldGridsShown);
    SetOuterLevel(record_.oldSide.outer);
    Command1.setCaption(record_.nextCaption);
    NextButtonFace();
}
