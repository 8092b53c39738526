#pragma once
// Level picks from the graphs: a click on a level label of the line graph or on a set name
// of the band graph picks that row of the level-mean table exactly as a click on the row
// itself does, through the evaluation screen's own pick (evaluationhost::Pick): the same
// refusals, duplicate tests, prompt, written column and stars.
//
// The line graph shows the rows of a table split by the outer factor only through its R1
// rows. On the old side, such a label stands for the row of the outer level chosen with
// "Ｒ選択": the row labelled "R" & that level & the rest of the label is picked, found by its
// label; before an outer level is chosen, or when the table has no such row, nothing is
// picked.
#include <QString>

namespace pf {
class FlexGridModel;
}

namespace mdlF7GtoGsGr_Glf {

// The last row 1 .. Rows - 1 of the level-mean table labelled `name` (a set name of the
// band graph, or a label the line graph looks for); 0 when none.
int RowOfSetName(const pf::FlexGridModel& levels, const QString& name);

// What a click on a graph goes through before its pick, given the caption of the
// evaluation screen's step: before the start "最初に，評価と工程平均」の画面でボタン
// (始めます)をクリックしてください"; while the old side waits for its button, "先に,評価と工程平均」の
// 画面でボタン(旧水準)をクリックしてください". True when the pick may go on (the caller then
// picks through the evaluation screen, evaluationhost::Pick).
bool PassPickGates(const QString& startCaption);
// The row an old-level pick of `row` takes: a row of a table split by the outer factor
// (R1A1, R1A1B2) becomes the row of the chosen outer level; 0 when there is none.
int OldSideRow(const pf::FlexGridModel& levels, int row, const QString& outerCaption);

} // namespace mdlF7GtoGsGr_Glf
