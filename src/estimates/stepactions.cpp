// The pseudo-factor steps of the evaluation screen as functions of its record.
#include "estimates/stepactions.h"

#include "assignment/basGandS2.h"
#include "classified/basKRGsKou.h"
#include "datasheet/basDateInput.h"
#include "estimates/basGandS3.h"
#include "estimates/basSecond16.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlPrt.h"
#include "processmean/recordcells.h"
#include "shell/mdlDeclare.h"

namespace stepaction {

using evaluationrecord::Cells;
using evaluationrecord::Side;
using evaluationrecord::StepPlace;

namespace {

// The classes of a step's process mean: k - d for three or more classes, else one.
int StepClasses()
{
    const int k = mdlDeclare::DataKind;
    return k >= 3 ? k - basDateInput::DroppedClassCount : 1;
}

// The source n (1 .. ) of the steps; none outside them.
const StepSource* SourceAt(const std::vector<StepSource>& steps, int n)
{
    return n >= 1 && n <= int(steps.size()) ? &steps[size_t(n - 1)] : nullptr;
}

// The last ANOVA row 2 .. endRow - 1 with the symbol; 0 (the heading row) when none.
int AnovaRowOf(const Cells& anova, const QString& symbol, int endRow)
{
    int found = 0;
    for (int b = 2; b <= endRow - 1 && b < anova.rows; ++b)
        if (anova.at(b, 1) == symbol) found = b;
    return found;
}

// The last row of the level tables' labels `labels` (labels[i - 1] of row i) labelled
// `label`; 0 for none.
int LastRowLabelled(const QStringList& labels, const QString& label)
{
    return label.isEmpty() ? 0 : int(labels.lastIndexOf(label)) + 1;
}

// The rows the step of source `symbol` stars for itself at the step caption: with R, the
// row of the caption's level at the first outer level (R1A1 for RA1) and its level's row
// (A1); else its level's row where the tables hold no outer-crossed row of the source.
std::vector<int> RowsOfSource(const QStringList& labels, const QString& caption, const QString& symbol, int outerDf)
{
    if (symbol.startsWith(QLatin1Char('R'))) {
        if (outerDf < 1 || !caption.startsWith(QLatin1Char('R'))) return {};
        return {LastRowLabelled(labels, QStringLiteral("R1") + caption.mid(1, 2)), LastRowLabelled(labels, caption.mid(1, 2))};
    }
    for (const QString& label : labels)
        if (label.size() == 4 && label.startsWith(QLatin1Char('R')) && label.mid(2, 1) == symbol) return {};
    return {LastRowLabelled(labels, caption.left(2))};
}

// Level row `row` takes the process mean (column 1, or the cumulative class columns k + 3
// ..) and its half-width (column 3, or the columns after "±") from process-mean row
// `meanRow` (one row per class from there). A row below 1 writes nothing.
void WriteStepMean(Cells& levels, int row, const Cells& means, int meanRow)
{
    if (row < 1 || row >= levels.rows) return;
    const int k = mdlDeclare::DataKind;
    if (k <= 2) {
        recordcells::CopyShown(levels, row, 1, means, meanRow, 0);
        recordcells::CopyShown(levels, row, 3, means, meanRow, 1);
        return;
    }
    const int S = mdlDeclare::SharedColIndex;
    for (int i = 1; i <= StepClasses(); ++i) {
        recordcells::CopyShown(levels, row, k + 2 + i, means, meanRow + i - 1, 0);
        recordcells::CopyShown(levels, row, S + i, means, meanRow + i - 1, 1);
    }
}

// The level row of outer level j of an outer step ("RA1"): the last row labelled "R", j
// and the step's level ("R2A1"); 0 when none.
int OuterStepRow(const Cells& levels, const QString& step, int level)
{
    return basGandS2::LastRowLabelled(levels, QStringLiteral("R") + QString::number(level) + pf::Mid(step, 2, 2));
}

// The outer level a caption names by its last character ("R2" names 2); 0 for none.
int OuterLevelOfCaption(const QString& caption)
{
    const QString last = pf::Right(caption, 1);
    return last.size() == 1 && last[0] >= QLatin1Char('0') && last[0] <= QLatin1Char('9') ? last[0].unicode() - '0' : 0;
}

// What a store writes and reads: the record's level tables and mark grid, and the process
// means of the side in work.
struct Store {
    Cells levels, marks;
    const Cells& means;
    int column = 1;
};

// Without an outer factor: the step's level row, and the starred df of the side (the
// classes' term taken off) beside it.
void StoreMean(Store& g, const QString& step)
{
    const int r = basGandS2::RowOfCaptionFactor(g.levels, step);
    if (r < 1) return;
    WriteStepMean(g.levels, r, g.means, 1);
    const double sum = mdlPrt::SumStarredDf(g.levels, g.marks, g.column);
    if (mdlDeclare::DataKind <= 2) {
        g.marks.show(r, 0, sum - 1, evaluationrecord::kFull);
    } else {
        const float df = pf::CSng(sum - StepClasses());
        g.marks.show(r, 0, double(df), evaluationrecord::kSingle);
    }
}

// With an outer factor, the new levels: the row of each outer level from its own rows of
// the process means.
void StoreMeanOuter(Store& g, const QString& step, int outerDf)
{
    if (basGandS2::RowOfCaptionRLevel(g.levels, step, outerDf) < 1) return;
    const int c = StepClasses();
    for (int j = 1; j <= outerDf + 1; ++j)
        WriteStepMean(g.levels, OuterStepRow(g.levels, step, j), g.means, mdlDeclare::DataKind <= 2 ? j : 1 + (j - 1) * c);
}

// With an outer factor, the old levels: the row of the outer level "Ｒ選択" chose (the last
// character of its caption); their process means stand in the rows of the classes, from
// row 1.
void StoreMeanOuterOld(Store& g, const QString& step, const QString& outerCaption, int outerDf)
{
    if (basGandS2::RowOfCaptionRLevel(g.levels, step, outerDf) < 1) return;
    WriteStepMean(g.levels, OuterStepRow(g.levels, step, OuterLevelOfCaption(outerCaption)), g.means, 1);
}

} // namespace

QStringList StepCaptions(const std::vector<StepSource>& steps)
{
    QStringList captions;
    for (const StepSource& source : steps)
        for (int level = 1; level <= source.levels; ++level) captions << source.symbol + QString::number(level);
    return captions;
}

std::vector<int> StepStarRows(const std::vector<StepSource>& steps, const QStringList& labels, const QString& step,
                              int outerDf)
{
    if (step.size() < 2 || !step.back().isDigit()) return {};
    const QString symbol = step.left(step.size() - 1);
    for (const StepSource& source : steps)
        if (source.symbol == symbol) return RowsOfSource(labels, step, symbol, outerDf);
    return {};
}

QString OldWaitingStep(const EvaluationRecord& r)
{
    const StepPlace& place = r.oldPlace;
    if (place.source == 0) return evaluationaction::kOldWaitingStep;
    const StepSource* source = SourceAt(r.steps, place.source);
    return QStringLiteral("旧") + (source ? source->symbol : QString()) + QString::number(place.level);
}

EvaluationRecord StepColoured(const EvaluationRecord& r, const Inputs& in)
{
    if (!in.actions.pseudoSteps || !in.actions.anova || r.step == evaluationrecord::kTotalStep) return r;
    EvaluationRecord next = r;
    next.colouredStep = r.step;
    next.stepRows = basGandS3::StepRows(r.levels, *in.actions.anova, r.step);
    next.steppedRows.insert(next.steppedRows.end(), next.stepRows.begin(), next.stepRows.end());
    return next;
}

EvaluationRecord TotalColoured(const EvaluationRecord& r, const Inputs& in)
{
    if (!in.actions.pseudoSteps || r.step != evaluationrecord::kTotalStep) return r;
    EvaluationRecord next = r;
    next.colouredStep = r.step;
    next.stepRows.clear();
    return next;
}

EvaluationRecord NextStep(const EvaluationRecord& r, const Inputs& in)
{
    if (r.inWork != 0 && r.inWork != 1) return r;
    const bool old = r.inWork == 1;
    const int column = old ? 2 : 1;
    const bool pseudo = in.actions.pseudoSteps;
    EvaluationRecord next = r;
    Side& side = old ? next.oldSide : next.newSide;
    if (pseudo) {
        // The step before's picks, stars and process mean go.
        basSecond16::ClearStepCells(next.marks, column, side.picks, side.means);
    }
    StepPlace& place = old ? next.oldPlace : next.newPlace;
    // The next level of the source the step before stayed on, else the next source from its
    // first level (whatever the levels of the source before: a source of three levels after
    // one of two has its three steps).
    const bool staying = place.staying;
    ++place.source;
    place.level = staying ? place.level + 1 : 1;
    place.staying = false;
    // Past the last source (the sixteenth of a full list included) there is no level count
    // to look up: the list is done below.
    const StepSource* source = SourceAt(r.steps, place.source);
    if (!source || source->levels < place.level) place.level = 1;
    if (!source) {
        next.step = evaluationrecord::kTotalStep;
        next.nextCaption.clear();
    } else if (in.actions.anova) {
        const Cells& anova = *in.actions.anova;
        const int b = AnovaRowOf(anova, source->symbol, in.anovaEndRow);
        // A source whose ANOVA row holds no mark is passed over: the step stays as it was.
        if (!anova.at(b, 6).isEmpty()) {
            if (place.level <= source->levels) next.step = source->symbol + QString::number(place.level);
            for (int row : RowsOfSource(estimaterule::RowLabels(next.levels), next.step, source->symbol, in.actions.outerDf))
                if (row >= 1) next.marks.set(row, column, QStringLiteral("*"));
            // Another level of the same source follows: the next press stays on it.
            if (place.level < source->levels) {
                --place.source;
                place.staying = true;
            }
        }
    }
    side.finished = false;
    if (pseudo)
        // The step before's picks and process mean are gone: nothing of theirs is estimated
        // or carried on.
        return evaluationaction::AfterChange(StepColoured(next, in),
                                             old ? estimaterule::Change::OldPicks : estimaterule::Change::NewPicks,
                                             in.actions);
    // Picks read before the start stay: their buttons are those of their state, and a
    // process mean computed of them before leads on as "工程平均" would have.
    next = evaluationaction::FinishedAsPicksStand(next, old, in.actions);
    if (!old && evaluationrecord::HoldsEstimate(next.newSide.means)) {
        next.nextCaption = evaluationaction::NextCaptionAfterMean(next);
        next = evaluationaction::MeansLeadOn(next, in.compareOffered);
    }
    next.nextHeld = false;
    return next;
}

EvaluationRecord StoreStep(const EvaluationRecord& r, const Inputs& in)
{
    const bool old = r.inWork == 1;
    const int outerDf = in.actions.outerDf;
    Store g{r.levels, r.marks, (old ? r.oldSide : r.newSide).means, old ? 2 : 1};
    if (!in.classified) {
        if (outerDf >= 1 && old) StoreMeanOuterOld(g, r.step, evaluationaction::OuterCaption(r), outerDf);
        else if (outerDf >= 1) StoreMeanOuter(g, r.step, outerDf);
        else StoreMean(g, r.step);
    } else if (r.inWork == 0 || r.inWork == 1) {
        if (outerDf == 0) basKRGsKou::FillEstimateTable(g.levels, g.marks, g.means, r.step, g.column);
        else if (!old) basKRGsKou::FillEstimateTableByOuterLevel(g.levels, g.marks, g.means, r.step, g.column);
        else
            basKRGsKou::FillEstimateTableOldNew(g.levels, g.marks, g.means, r.step, evaluationaction::OuterCaption(r),
                                                g.column);
    }
    EvaluationRecord next = r;
    next.levels = std::move(g.levels);
    next.marks = std::move(g.marks);
    return next;
}

std::vector<StoredNumber> StoredNumbers(const Cells& before, const Cells& after,
                                        const std::vector<std::optional<double>>& means)
{
    std::vector<std::pair<QString, double>> shown;
    for (const std::optional<double>& m : means)
        if (m) shown.emplace_back(evaluationrecord::Shown(m), *m);
    std::vector<StoredNumber> stored;
    for (int r = 0; r < after.rows; ++r)
        for (int c = 0; c < after.cols; ++c) {
            const QString text = after.at(r, c);
            if (text.isEmpty() || text == before.at(r, c)) continue;
            for (const auto& [t, value] : shown)
                if (t == text) {
                    stored.push_back({r, c, value});
                    break;
                }
        }
    return stored;
}

} // namespace stepaction
