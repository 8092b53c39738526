#pragma once
// The process means of classified data: the class means they start from and the grand-mean
// terms that complete a finished selection (the evaluation's record combines the terms into
// the process mean of every cumulative class, evaluationrecord::ProcessMean), and the
// confirmation screen's field estimate of the classes.
//
// A picks grid (flxGridS new levels, flxGridR old levels) holds one term per column from
// its first term column on (2 without an outer factor, 3 with one; the columns before hold
// the row headings): row 0 the heading, each class row the term's value as text. Class
// rows: i for class i (1 .. C - T) without an outer factor; with one, i + (C - T)(j - 1)
// for outer level j on the new side, rows 1 .. C - T for the chosen outer level on the old
// side. A heading that is a level label (A1, R1A1B2) takes the cell's number with weight
// +1; "-" and a label (-A1B2) the negated cell (its cells hold the negated mean) with
// weight -1; a multiplier m, "*" and a name (-1*A1, 2*Heikin, -1* R1A1) the number after
// the cell's "*" with weight m.
#include <QString>
#include <optional>

#include "datasheet/basDateInput.h"
#include "processmean/mdlKoteiHei.h"

namespace pf {
class FlexGridModel;
}

namespace basKRKoteiHei {

// The mean of cumulative class c: mode 0 over every outer level, sample and run, T_c /
// (16 nS nR); mode 1 at outer level r, T_c(r) / (16 nS); any other mode 0. Read from the
// context's cumulative class values (the first form: those of the last analysis build, with
// the counts in force). A class or outer level outside the data, or no data, gives 0.
double ClassMean(const basDateInput::SumsContext& ctx, int r, int c, int mode);
double ClassMean(int r, int c, int mode);

// ---- The grand-mean terms of a finished selection.
// The sum of the weights of the terms from column firstColumn on (to column 50) that do
// not concern the outer factor, and of those that do (an "R" among the heading's first
// four characters, or a multiplier heading whose name begins with "R" after its blank:
// "-1* R1A1"). slot selects nothing.
int CountNonOuterTerms(const pf::FlexGridModel& grid, int firstColumn, int slot);
int CountOuterTerms(const pf::FlexGridModel& grid, int firstColumn, int slot);
// Without an outer factor: f = 1 - the weights of the terms, and when f is not 0 a column
// f*Heikin with each class's mean, rounded "###0.00": the mean of the step's level row
// while the step caption is not "Total", else the overall class mean. A grid without a
// free column takes none.
void AddGrandMeanColumn(pf::FlexGridModel& grid, const pf::FlexGridModel& levels, const QString& stepCaption);
// With an outer factor, new levels: fR = 1 - the weights of the R terms in a column
// fR*RHeikin (each outer level's class mean), then fN = - the weights of the other terms
// in a column fN*Heikin (the overall class mean), each when not 0; "###0.00".
void AddNewOuterMeanColumns(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption);
// The same for the old levels at the outer level `outerLevel` chosen with "Ｒ選択", rounded
// "###0.0"; nothing while none is chosen (0).
void AddOldOuterMeanColumns(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel);
// The end of a finished selection: AddGrandMeanColumn without an outer factor, the outer
// form with one.
void NewLevelProcessMeans(pf::FlexGridModel& picksNew, const pf::FlexGridModel& levels, const QString& stepCaption);
void OldLevelProcessMeans(pf::FlexGridModel& picksOld, const pf::FlexGridModel& levels, const QString& stepCaption, int outerLevel);

} // namespace basKRKoteiHei

namespace basKRKoteiHei {

// ---- The feedback estimate of the confirmation screen.
// The field value of class i under the new levels into flxGridSuitei(1, i), from the field
// value measured under the old levels flxGridHonto(1, i) and the old and new process means
// of flxGrid8 (row 1 and row 2, or `row` with an outer factor, the row of the old levels'
// outer level):
// 計量分類値 Ω(act) - Ω(old) + Ω(new) back as a percentage "##0.00", the multi kinds
// act / (old / new) "##0.00". The estimates are emptied first. A field value that is no
// number refuses the estimate (mdlKoteiHei::FirstFieldValueNotANumber); nothing is written
// while any analysed class lacks one of its three values or the outer level's row is not
// found, nor when a result is beyond the numbers; a multi-kind class whose old or new mean
// is 0 is left empty, the others are written.
mdlKoteiHei::FeedbackOutcome ConfirmProcessMean(const pf::FlexGridModel& grid8, int row, const pf::FlexGridModel& honto,
                                               pf::FlexGridModel& suitei);

} // namespace basKRKoteiHei
