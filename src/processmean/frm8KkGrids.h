#pragma once
// The four grids of the confirmation screen (ConfirmationGrids) as grid models: their
// layouts by the kind of data, the outer factor and the old-level comparison, and the
// messages that name their cells. What they show is the screen's record
// (ConfirmationRecord), drawn into them.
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
// outer-level button's caption (R2), which names the old levels' outer level; oldCompared:
// the evaluation compared the old levels (its record's comparison), which gives the old
// levels' row and section 3.
void LayoutMeanGrid(pf::FlexGridModel& grid8, const QString& outerCaption, bool oldCompared);
void LayoutLimitGrid(pf::FlexGridModel& shinRai);
// Nothing while the old levels were not compared (the grid keeps its design size and stays
// hidden); true when the grid was laid out and is to be shown.
bool LayoutActualGrid(pf::FlexGridModel& honto, bool oldCompared);
bool LayoutEstimateGrid(pf::FlexGridModel& suitei, bool oldCompared);

// The shape of the grids as the settings lay them out: the value columns, the outer levels
// and whether the old levels were viewed (`oldCompared`, as above).
evaluationrecord::ConfirmationShape Shape(bool oldCompared);

// The process means the limit row takes from its row of section 1: the analysed classes in
// classified mode (C - T, T the dropped classes of shares), k - D for three or more
// classes, else 1.
int LimitValues();

// The refusal of a field value that is no number: the cell named by its column's heading
// (工程平均, or 2組 工程平均) and its text.
QString FieldValueRefusedText(const pf::FlexGridModel& honto, int col);
// The message of a field estimate beyond the numbers (value column `col`, 0: none named):
// when the field value typed in that column is itself too large to show to the hundredths
// (1e400, 1e14), its cell named as FieldValueRefusedText names it, with its text; else
// "オーバーフローしました。".
QString FeedbackOverflowText(const pf::FlexGridModel& honto, int col);

} // namespace frm8KkGrids
