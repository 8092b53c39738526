// The pseudo-factor steps of the evaluation screen: the start button walks through the
// levels of the significant pseudo-factor sources (then "Total"), starring the level row
// of each step, and the next button writes each step's process mean back into the level
// table.
#include <functional>

#include "anova/frm6BS.h"
#include "assignment/basGandS2.h"
#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "estimates/basGandS3.h"
#include "estimates/basSecond16.h"
#include "estimates/estimaterule.h"
#include "estimates/frm7KandS.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "estimates/mdlColorEstimate.h"
#include "shell/mdlDeclare.h"

namespace {

// The classes of a step's process mean: k - d for three or more classes, else one.
int StepClasses()
{
    const int k = mdlDeclare::DataKind;
    return k >= 3 ? k - basDateInput::DroppedClassCount : 1;
}

// The last ANOVA row 2 .. AnovaEndRow - 1 with the symbol; 0 (the heading row) when none.
int AnovaRowOf(const pf::FlexGridModel& anova, const QString& symbol)
{
    int found = 0;
    for (int b = 2; b <= mdlDeclare::AnovaEndRow - 1 && b < anova.Rows(); ++b)
        if (anova.cellText(b, 1) == symbol) found = b;
    return found;
}

void Star(pf::FlexGridModel& marks, int row, int column)
{
    if (row >= 1 && row < marks.Rows()) marks.setTextMatrix(row, column, QStringLiteral("*"));
}

// One side's step counters and controls.
struct Side {
    int16_t& n;
    int16_t& level;
    int starColumn;
    bool& finished;  // "新水準選択完了" or "旧水準選択完了" done
};

// The rows step entry n stars for itself at the step caption: the level row of its source,
// with an outer factor the outer-crossed rows.
void StarStepRowsOf(const pf::FlexGridModel& levels, pf::FlexGridModel& marks, const QString& caption, int n,
                    int column)
{
    const int R = mdlDeclare::OuterFactorDf;
    if (basSecond16::StepSymbol(n).startsWith(QLatin1Char('R'))) {
        Star(marks, basGandS2::RowOfCaptionRLevel(levels, caption, R), column);
        Star(marks, basSecond16::RowOfOuterCaptionFactor(levels, caption, R), column);
    } else if (basSecond16::CountOuterRowsOfStepFactor(levels, n) == 0) {
        Star(marks, basGandS2::RowOfCaptionFactor(levels, caption), column);
    }
}

} // namespace

void frm7KandSForm::StarStepRows(const pf::FlexGridModel& levels, pf::FlexGridModel& marks, const QString& caption,
                                 int column)
{
    if (basGandS2::PseudoFactorUsed != -1) return;
    if (caption.size() < 2 || !caption.back().isDigit()) return;
    const QString symbol = caption.left(caption.size() - 1);
    for (int n = 1; n <= basSecond16::FactorRowCount; ++n)
        if (basSecond16::StepSymbol(n) == symbol) {
            StarStepRowsOf(levels, marks, caption, n, column);
            return;
        }
}

void frm7KandSForm::Command5_Click()
{
    if (record_.inWork == 1) NextStepOld();
    else if (record_.inWork == 0) NextStepNew();
    NextButtonFace();
    basGandS3::HighlightStepRows(flxGrid, frm6BS.object().flxGrid, StepCaption());
    // A demonstration waits while the message is open.
    HoldScriptFor([this] { pf::MsgBox(StepCaption() + QStringLiteral("の工程平均を求めます"), pf::vbOKOnly); });
}

namespace {

void NextStep(frm7KandSForm& f, const Side& side, bool usePseudo, const std::function<void()>& clear)
{
    if (usePseudo) clear();
    side.n = int16_t(side.n + 1);
    side.level = int16_t(side.level + 1);
    // Past the last entry (the sixteenth of a full list included) there is no level count
    // to look up: the level starts again and the list is done below.
    if (basSecond16::StepLevelCount(side.n) < side.level) side.level = 1;
    const pf::FlexGridModel& anova = frm6BS.object().flxGrid;
    if (basSecond16::FactorRowCount < side.n) {
        f.SetStep(QStringLiteral("Total"));
        f.Command1.setCaption(QString());
    } else {
        const QString symbol = basSecond16::StepSymbol(side.n);
        const int b = AnovaRowOf(anova, symbol);
        if (b < anova.Rows() && !anova.cellText(b, 6).isEmpty()) {
            const int items = basSecond16::StepLevelCount(side.n);
            if (side.level <= items) f.SetStep(symbol + QString::number(side.level));
            StarStepRowsOf(f.flxGrid, f.flxGridKomeH, f.StepCaption(), side.n, side.starColumn);
            // Another level of the same source follows: the next press stays on it.
            if (side.level < items) side.n = int16_t(side.n - 1);
        }
    }
    f.Label2.setVisible(true);
    side.finished = false;
    // Picks read before the start stay: their buttons are those of their state, and a
    // process mean computed of them before leads on as "工程平均" would have.
    if (!usePseudo) {
        f.ButtonsOfPicks(side.starColumn == 2);
        if (side.starColumn == 1 && evaluationrecord::HoldsEstimate(f.Current().newSide.means)) {
            f.StepCaptionOnNext(mdlDeclare::CompareOldLevels == -1);
            f.MeansLeadOn(mdlDeclare::CompareOldLevels == -1);
        }
        f.EnableNextByMeans();
    }
    // The step before's picks and process mean are gone: nothing of theirs is estimated
    // or carried on.
    else f.AfterEstimateChange(side.starColumn == 2 ? estimaterule::Change::OldPicks : estimaterule::Change::NewPicks);
    mdlColor::HighlightEstimateScreen();
}

} // namespace

void frm7KandSForm::NextStepNew()
{
    NextStep(*this, {cmd5N, cmd5NSui, 1, record_.newSide.finished}, basGandS2::PseudoFactorUsed == -1,
             [this] { basSecond16::ClearNewStepGrids(flxGridKomeH, flxGridS, flxGridKs); });
}

void frm7KandSForm::NextStepOld()
{
    NextStep(*this, {cmd5N_Kyu, cmd5NSui_kyu, 2, record_.oldSide.finished}, basGandS2::PseudoFactorUsed == -1,
             [this] { basSecond16::ClearOldStepGrids(flxGridKomeH, flxGridR, flxGridKr); });
}

// ---------------------------------------------------------------- storing a step

void frm7KandSForm::WriteStepMean(pf::FlexGridModel& levels, int row, const pf::FlexGridModel& means, int meanRow)
{
    if (row < 1 || row >= levels.Rows()) return;
    auto cell = [&](int r, int c) { return r < means.Rows() && c < means.Cols() ? means.cellText(r, c) : QString(); };
    auto put = [&](int c, const QString& text) {
        if (c < levels.Cols()) levels.setTextMatrix(row, c, text);
    };
    const int k = mdlDeclare::DataKind;
    if (k <= 2) {
        put(1, cell(meanRow, 0));
        put(3, cell(meanRow, 1));
        return;
    }
    const int S = mdlDeclare::SharedColIndex;
    for (int i = 1; i <= StepClasses(); ++i) {
        put(k + 2 + i, cell(meanRow + i - 1, 0));
        put(S + i, cell(meanRow + i - 1, 1));
    }
}

int frm7KandSForm::OuterStepRow(const pf::FlexGridModel& levels, const QString& stepCaption, int level)
{
    const QString label = QStringLiteral("R") + QString::number(level) + pf::Mid(stepCaption, 2, 2);
    int found = 0;
    for (int i = 1; i < levels.Rows(); ++i)
        if (levels.cellText(i, 0) == label) found = i;
    return found;
}

void frm7KandSForm::StoreStepMean(pf::FlexGridModel& means)
{
    const int r = basGandS2::RowOfCaptionFactor(flxGrid, StepCaption());
    if (r < 1) return;
    WriteStepMean(flxGrid, r, means, 1);
    // The effective degrees of freedom of the row: the starred rows' sum of the side.
    const mdlShinraiGen::Marks marks = MarksOf(record_.inWork == 1 ? 2 : 1);
    const double sum = mdlPrt::SumStarredDf(marks);
    if (mdlDeclare::DataKind <= 2) flxGridKomeH.setTextMatrix(r, 0, pf::CStr(sum - 1));
    else flxGridKomeH.setTextMatrix(r, 0, pf::CStr(pf::CSng(sum - StepClasses())));
}

void frm7KandSForm::StoreStepMeanOuter()
{
    if (basGandS2::RowOfCaptionRLevel(flxGrid, StepCaption(), mdlDeclare::OuterFactorDf) < 1) return;
    const int c = StepClasses();
    for (int j = 1; j <= mdlDeclare::OuterFactorDf + 1; ++j)
        WriteStepMean(flxGrid, OuterStepRow(flxGrid, StepCaption(), j), flxGridKs, mdlDeclare::DataKind <= 2 ? j : 1 + (j - 1) * c);
}

void frm7KandSForm::StoreStepMeanOuterOld()
{
    if (basGandS2::RowOfCaptionRLevel(flxGrid, StepCaption(), mdlDeclare::OuterFactorDf) < 1) return;
    // The chosen old outer level: the last character of the caption of "Ｒ選択".
    const int s = int(pf::Val(pf::Right(evaluationaction::OuterCaption(record_), 1)));
    // The old process means stand in the rows of the classes, from row 1.
    WriteStepMean(flxGrid, OuterStepRow(flxGrid, StepCaption(), s), flxGridKr, 1);
}
