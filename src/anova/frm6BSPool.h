#pragma once
// Pooling of errors (the ANOVA screen's 誤差統合): the rows marked in column 8 (any text)
// and the primary error row pooled into "(e1)", "(e2)" with R, or one "(ek)" per
// split-plot stage; the factor blocks then sorted by symbol. Also the hand-over order:
// the blocks sorted back into transcription order by the order numbers of column 10.
#include <QString>

#include "analysis/Analysis.h"
#include "anova/AnovaSteps.h"

namespace frm6BSPool {

// True when a row with this symbol may take the candidate mark "○": a factor, an
// interaction or an R row; not an error row ("e1", "e"), a pooled row ("(e1)", "(e)"),
// the mean "(m)", "St" or a row without a symbol.
bool TakesCandidateMark(const QString& symbol);

// One pooled row: the marked rows of firstRow..lastRow, plus errorRow marked or not,
// into target with the label: the rows' degrees of freedom (whole after each addition)
// and variations as the rows hold them (anova::NumbersOf), unrounded, added, and V = S / df
// (0 when df is 0) shown as frm5DBfAnova::VarianceCell shows it with three decimals. A marked
// row whose symbol begins with "e" or "(" (an error or pooled row, marked in a file) is
// not taken: each error enters once.
void PoolRows(pf::FlexGridModel& grid, int firstRow, int lastRow, int errorRow, int target, const QString& label);
// Writes one pooled row, the engine's (analysis::PooledRow): its label, df, S and V (0
// without degrees of freedom; anova::WriteDfAndVariation, WriteVariance).
void WritePooledRow(pf::FlexGridModel& grid, int row, const analysis::AnovaRow& pooled);
// A row of the table as the engine's record: its label, φ (whole) and S as the row holds them.
analysis::AnovaRow RecordOf(const pf::FlexGridModel& grid, int row);

void PoolFirstError(pf::FlexGridModel& grid, const anova::StepSettings& s);
void PoolSecondError(pf::FlexGridModel& grid, const anova::StepSettings& s);
void PoolStageError(pf::FlexGridModel& grid, const anova::StepSettings& s, int startRow, int errorRow, int stage);
void PoolSplitErrors(pf::FlexGridModel& grid, const anova::StepSettings& s);
// All three (each acts only in its own design).
void PoolErrors(pf::FlexGridModel& grid, const anova::StepSettings& s);

// Rows 2..16 (with R also 19..34) back into ascending order of column 10.
void RestoreRowOrder(pf::FlexGridModel& grid, const anova::StepSettings& s);

} // namespace frm6BSPool
