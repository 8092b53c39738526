#pragma once
// The rows of the analysis-of-variance table computed from the data: the general mean,
// factors, interactions, the outer factor and its interactions, the errors e1 and e2,
// the total and the within-run error, the variances and the proposed error candidates.
// Every routine writes formatted texts into the grid, and later routines read those texts
// back as numbers (the grid is the store), as the construction of the table does.
#include <QString>
#include <cstdint>
#include <optional>

#include "anova/AnovaBuild.h"

namespace frm5DBfAnova {

// ---- Rows of the construction ----
void LoadWriteFactorRows(anova::AnovaContext& a);
void LoadWriteDatE1(anova::AnovaContext& a);
void LoadWriteDatE2(anova::AnovaContext& a);
void WriteTotalAndWithinRows(anova::AnovaContext& a);
void WriteTotalAndWithinRowsSplit(anova::AnovaContext& a);
void WriteVariances(anova::AnovaContext& a);

// The text of pf::Format(value, "###0.000") and the other "###0" masks with `decimals`
// decimal places (0 for "###0"), without parsing the mask: the table writes hundreds of
// such texts per construction.
QString FormatFixed(double value, int decimals);

// ---- Values ----
double TotalVariation(const anova::AnovaContext& a);
double FirstErrorVariation(const anova::AnovaContext& a);
std::optional<int64_t> FirstErrorDf(const anova::AnovaContext& a);
double OuterErrorVariation(const anova::AnovaContext& a);
std::optional<int64_t> OuterErrorDf(const anova::AnovaContext& a);
// The last row whose symbol is exactly "St"; 0 when none.
int StL(const pf::FlexGridModel& grid);

// ---- Error candidates ----
void MarkFactorCandidates(anova::AnovaContext& a);
void seLecttoE2R(anova::AnovaContext& a);
void MarkFactorCandidatesSplit(anova::AnovaContext& a);
void seLecttoE2RBnks(anova::AnovaContext& a);
void RestoreRowOrder(anova::AnovaContext& a);
void RestoreRowOrderSplit(anova::AnovaContext& a);

// The table from transcription to the pseudo-factor marks (the computing steps of the
// construction, without split-plot error stages): transcription, factor rows, e1, e2,
// total and within-run error, variances, candidates, blank rows hidden, pseudo marks.
// Split-plot studies, sample counts that vary by run and classified data have error rows
// of their own that are not built here: such a study raises pf::RuntimeError at once.
// A divisor of 0 met in the sums raises pf::RuntimeError naming the cause; the grid is
// then partly written, so a caller builds into a fresh grid and shows it only on success.
void BuildAnovaTable(anova::AnovaContext& a);

} // namespace frm5DBfAnova
