#pragma once
// The four grids of the confirmation screen (ConfirmationGrids) as grid models: their
// layouts by the kind of data, the outer factor and the old-level comparison, the process
// means carried over from the evaluation screen, and the limit row before "計算".
//
//   flxGrid8        process means: row 1 the old levels, rows 2 .. L + 1 the new levels
//                   ("新水準", or R1 .. RL with an outer factor), one column per value
//   flxGridShinRai  the limit row (1): its label, then per value the process mean and its
//                   "±" limit
//   flxGridHonto    the field value measured with the old levels (typed), row 1
//   flxGridSuitei   the field value estimated for the new levels, row 1
//
// The wide layout (three or more classes, or several characteristics) has one value column
// per analysed class k - D; the others one column. The settings are read at each call.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "processmean/EvaluationRecord.h"

namespace pf {
class FlexGridModel;
}

namespace frm8KkGrids {

// The class count and the dropped top classes the layouts go by: those of the classified
// path in classified mode, else the data kind and the conditions' dropped classes.
struct TableClassRange {
    int16_t TableClassCount = 0;
    int16_t TableDroppedClasses = 0;
    // The wide layout: three or more classes, or several characteristics.
    bool wide() const;
    // The value columns: k - D under the wide layout (at least 1), else 1.
    int valueColumns() const;
};
TableClassRange SetTableClassRange();

// The outer levels L (1 without an outer factor).
int OuterLevels();

// The layouts, made once when the screen loads. outerCaption is the evaluation screen's
// outer-level button's caption (R2), which names the old levels' outer level.
void LayoutMeanGrid(pf::FlexGridModel& grid8, const QString& outerCaption);
void LayoutLimitGrid(pf::FlexGridModel& shinRai);
// Nothing while the old levels were not compared (the grid keeps its design size and stays
// hidden); true when the grid was laid out and is to be shown.
bool LayoutActualGrid(pf::FlexGridModel& honto);
bool LayoutEstimateGrid(pf::FlexGridModel& suitei);

// The shape of the grids as the settings lay them out: the value columns, the outer levels
// and whether the old levels were viewed.
evaluationrecord::ConfirmationShape Shape();

// `shown` is what section 1 shows of the evaluation's record
// (evaluationrecord::ConfirmationMeans over Shape()).
// The old-level process means into row 1; nothing unless the old levels were viewed.
void DateTenshaKyu7to8(pf::FlexGridModel& grid8, const evaluationrecord::Cells& shown);
// The new-level process means into rows 2 .. L + 1 (one row per outer level).
void DateTenshaShin7to8(pf::FlexGridModel& grid8, const evaluationrecord::Cells& shown);

// The process means of flxGrid8 that differ from what the two transfers above would write
// now, the evaluation's means since emptied or changed (the whole row of a level); true
// when one was.
bool DropMeansNotShown(pf::FlexGridModel& grid8, const evaluationrecord::Cells& shown);

// The process means the limit row takes from its row of section 1: the analysed classes in
// classified mode (C - T, T the dropped classes of shares), k - D for three or more
// classes, else 1.
int LimitValues();

// The last row 2 .. Rows - 1 of flxGrid8 labelled as the limit row; 0 when none.
int FindLimitRow(const pf::FlexGridModel& grid8, const pf::FlexGridModel& shinRai);
// Copies the process means of the limit row's outer level (row 2 without an outer factor,
// evaluationrecord::LimitMeansRow) into the limit row: column 1, or columns 2i - 1 for the classes i = 1 .. k - D. With an
// outer factor and no row of that label (no outer level chosen yet) nothing is copied and
// the result is false.
bool PrepareLimitRow(pf::FlexGridModel& shinRai, const pf::FlexGridModel& grid8);
// The means of `values` columns of row `row` of flxGrid8 into the limit row, value i into
// column 2i - 1 (the classified limit row takes them so too, basKREight::TransferClassValues).
void CopyLimitMeans(pf::FlexGridModel& shinRai, const pf::FlexGridModel& grid8, int row, int values);

// The limits of a confirmation experiment of `runs` runs (1 or more) at the new levels whose
// stars are `stars`, beside the means of the limit row (column 1, or columns 2c - 1 for the
// classes, ending at the first empty one; none beside an empty mean): "±" and the
// half-width of evaluationrecord::ConfirmationHalfWidth in the column after each, none
// where it gives none (evaluationrecord::WithConfirmationLimits).
void WriteConfirmationLimits(pf::FlexGridModel& shinRai, const evaluationrecord::StudyRecord& study,
                             const QStringList& stars, long long runs);

// The cells computed by "計算" emptied: the limit row's process means and limits, the
// estimates of the new levels (their labels stay). Done when inputs are read from a file.
void ClearComputed(pf::FlexGridModel& shinRai, pf::FlexGridModel& suitei);
// The limit row's process means and limits emptied (its label stays): they belong to the
// outer level they were computed for. Done when "Ｒ選択" chooses another.
void ClearLimitRow(pf::FlexGridModel& shinRai);

// The refusal of a field value that is no number: the cell named by its column's heading
// (工程平均, or 2組 工程平均) and its text.
QString FieldValueRefusedText(const pf::FlexGridModel& honto, int col);
// The message of a field estimate beyond the numbers (value column `col`, 0: none named):
// when the field value typed in that column is itself too large to show to the hundredths
// (1e400, 1e14), its cell named as FieldValueRefusedText names it, with its text; else
// "オーバーフローしました。".
QString FeedbackOverflowText(const pf::FlexGridModel& honto, int col);

} // namespace frm8KkGrids
