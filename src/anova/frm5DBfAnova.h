#pragma once
// The rows of the analysis-of-variance table computed from the data: the general mean,
// factors, interactions, the outer factor and its interactions, the errors e1 and e2,
// the total and the within-run error, the variances and the proposed error candidates.
// Every routine writes the rows' numbers (anova/AnovaRows.h), unrounded, with the texts
// drawn from them, and later routines read those numbers.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "anova/AnovaBuild.h"

namespace frm5DBfAnova {

struct State {
    int16_t StageIndex = 0;  // k - 1 while split-plot stage k is written
    // The data's uncorrected sum of squares (|Sm| + |St|) while a table is built: the
    // scale of the rounding of the sums a row's variation is the difference of (a plain
    // study's rows, the analysis engine's of the data about their mean: St).
    double SumsScale = 0;
    void reset();
};
// A row's variation as the difference of sums of squares gives it: 0 where it lies within
// the rounding of those sums (1e-12 of `scale`, the data's uncorrected sum of squares), as
// R's aov gives 0 to its last digits, so that an empty effect shows no variance and no
// negative one.
double VariationOfSums(double S, double scale);
extern State state;

// ---- Rows of the construction ----
void LoadWriteFactorRows(anova::AnovaContext& a);
void LoadWriteDatE1(anova::AnovaContext& a);
void LoadWriteDatE2(anova::AnovaContext& a);
void WriteTotalAndWithinRows(anova::AnovaContext& a);
void WriteTotalAndWithinRowsSplit(anova::AnovaContext& a);
void WriteVariances(anova::AnovaContext& a);

// ---- Split-plot stage errors ----
// Every stage k in order: its error row "ek" from the rows 1 .. its row - 1.
void LoadWriteDateBnks(anova::AnovaContext& a);
// One stage error: rows startL..endL above the error row eNOLRow of stage eNO, with
// insuHse earlier stages (three inserted rows each). Exact "e" rows are blanked first.
void LoadWriteDatEseriesPart(anova::AnovaContext& a, int startL, int endL, int eNO, int eNOLRow, int insuHse);
// The block structure 1..4 of stage StageIndex + 1 (2, 4, 8 or 16 blocks of consecutive
// runs for 1, 3, 7 or 15 columns of stages 1..k together); 0 for any other count.
int SerchPartsX(const anova::AnovaContext& a);
int64_t StageErrorDf(const anova::AnovaContext& a, int startL, int endL, int n);
double StageErrorVariation(const anova::AnovaContext& a, int startL, int endL);
// The uncorrected sum of squares of the blocks of a series part (0 for part 0); for
// classified data the weighted squares of the cumulative classes.
double BlockSquares(const anova::AnovaContext& a, int part);
// Split-plot with R: the error of the R block, as one more stage.
void LoadWriteOuterStage(anova::AnovaContext& a);
int OuterStageNumber(const anova::AnovaContext& a);
// The number a row's symbol ends with, one digit ("e3": 3); 0 when it ends with none.
int SymbolNumber(const QString& symbol);
void LoadWriteOuterStageError(anova::AnovaContext& a, int startL, int endL, int row);
int64_t OuterStageErrorDf(const anova::AnovaContext& a, int startL, int endL);
double OuterStageErrorVariation(const anova::AnovaContext& a, int startL, int endL);
// The uncorrected sum of squares of the (outer level, run) cells.
double CellSquares(const anova::AnovaContext& a);

// The text of pf::Format(value, "###0.000") and the other "###0" masks with `decimals`
// decimal places (0 for "###0"), without parsing the mask (pf::FixedText): the table writes
// hundreds of such texts per construction.
QString FormatFixed(double value, int decimals);
// A sum, variation or variance as the table's cell shows it (FormatFixed); one that is
// no finite number (data near the largest double) stops the construction with
// pf::RuntimeError (OverflowText), so no table shows an empty or zero cell for it.
QString TableCell(double value, int decimals);
// A variance as column 4 shows it: `decimals` places, and below 1 as many more as give it
// four significant figures (0.5 "0.5000", 0.012345 "0.01235"); 0 as "0.00" for 2.
QString VarianceCell(double value, int decimals);
QString OverflowText();

// ---- Values ----
double TotalVariation(const anova::AnovaContext& a);
double FirstErrorVariation(const anova::AnovaContext& a);
std::optional<int64_t> FirstErrorDf(const anova::AnovaContext& a);
double OuterErrorVariation(const anova::AnovaContext& a);
std::optional<int64_t> OuterErrorDf(const anova::AnovaContext& a);
// The last row whose symbol is exactly "St"; 0 when none.
int StL(const pf::FlexGridModel& grid);
// No row of the table above and at "St" has negative degrees of freedom or a negative
// variance (the rows' numbers; a variance shows its four significant figures): such
// a row comes only of a design whose layout the table cannot hold (a multi-level factor
// spread over split-plot groups, which the planning screens and the readers refuse), and
// pf::RuntimeError (5) with NegativeRowText stops the construction (AnovaConstruction::
// Build) instead.
void RefuseNegativeRows(const pf::FlexGridModel& grid);
QString NegativeRowText(const QString& symbol, const QString& column, const QString& value);

// ---- Error candidates ----
void MarkFactorCandidates(anova::AnovaContext& a);
void seLecttoE2R(anova::AnovaContext& a);
void MarkFactorCandidatesSplit(anova::AnovaContext& a);
void seLecttoE2RBnks(anova::AnovaContext& a);
void RestoreRowOrder(anova::AnovaContext& a);
void RestoreRowOrderSplit(anova::AnovaContext& a);

// The table from transcription to the pseudo-factor marks (the computing steps of the
// construction): transcription, factor rows, the error rows of the layout (e1 and e2, or
// the split-plot stages and the R block), total and within-run error (constant or varying
// sample counts), variances, candidates, blank rows hidden, pseudo marks.
// With varying sample counts the cube in the context must already be reduced to run
// values (basMltiR16::ReduceRunsToMeans and BuildCumulativeCounts, before the cumulative
// cube is built). Classified data are read from the class values of the context
// (cumClassData, filled by basKRBnRui::ReadClassData and AccumulateClasses): the block,
// cell and total squares weight their cumulative classes by frm5DBfSums::W.
// A divisor of 0 met in the sums raises pf::RuntimeError naming the cause; the grid is
// then partly written, so a caller builds into a fresh grid and shows it only on success.
void BuildAnovaTable(anova::AnovaContext& a);
// The same, calling `raise` at each point where the construction raises its progress
// after the array is read: 11 times without split-plot, 12 with it (the driver's own
// raise after reading the array makes the 12 and 13 of a whole construction).
void BuildAnovaTable(anova::AnovaContext& a, const std::function<void()>& raise);

} // namespace frm5DBfAnova
