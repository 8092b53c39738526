#pragma once
// The final error terms and the F tests (the ANOVA screen's 評価): which error tests which
// rows (the pooled error, or a further pooling of errors that do not differ at 5 %), the
// variance ratios of column 5 and the marks "*" (5 %) and "**" (1 %) of column 6; for a
// split-plot design per stage. The ratios and their marks divide a row's unrounded
// variance by the error's (the rows' numbers, anova/AnovaRows.h); which errors pool is
// judged on the variances as the table shows them (pf::AsShown), and the error
// terms handed on are those. A factor row marked "○" gets no ratio; a ratio with a
// degree of freedom below 1, or against an error variance of 0, stays empty.
#include <QString>

#include "anova/AnovaSteps.h"

namespace frm6BSEvaluate {

// The outcome of the final-error step: failed with the message to show, or done.
struct Outcome {
    bool failed = false;
    QString message;
};

// Without split-plot: the final error without R, or the final errors with R (rows 37 and
// 39). On failure nothing of `terms` changes.
Outcome FinalErrorWithoutR(pf::FlexGridModel& grid, const anova::StepSettings& s, anova::ErrorTerms& terms);
Outcome FinalErrorsWithR(pf::FlexGridModel& grid, const anova::StepSettings& s, anova::ErrorTerms& terms);
// Row 37: the first and second errors pooled, without a label.
void CombineE1E2(pf::FlexGridModel& grid, const anova::StepSettings& s);

// The rows 1 .. before "e1" tested against the first error (analysis::TestRow on each row's
// φ and S): its ratio, the row's unrounded variance over the error's unrounded variance
// ("###0.00"), and its mark in column 6; a row marked "○" or without a variance neither.
void TestRows(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
// With R, the rows of the outer block: ratios as above.
void WriteRatiosR(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
// Marks of the rows firstRow..lastRow: a row with a ratio, its unrounded ratio against
// F(0.05) and F(0.01) with the error's degrees of freedom; a row without one (pooled, no
// variance) no mark. Whatever column 6 held before is replaced.
void MarkRange(pf::FlexGridModel& grid, int firstRow, int lastRow, double errorVariance, double errorDf);
void MarkRowsR(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);

// Split-plot: the stage tests and "(e)" rows, the stage errors; then ratios and marks.
void FinalErrorsSplit(pf::FlexGridModel& grid, const anova::StepSettings& s, anova::ErrorTerms& terms);
void StageRatios(pf::FlexGridModel& grid, int firstRow, int errorRow, double errorVariance);
void SplitRatios(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
void StageMarks(pf::FlexGridModel& grid, int firstRow, int errorRow, double errorVariance, double errorDf);
void SplitMarks(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
void CopySplitErrorTerms(anova::ErrorTerms& terms);

// The whole step on the table: final errors, then (when they are usable) ratios and
// marks. On failure the table may hold partial rows (the screen restores its snapshot)
// and `terms` is unchanged.
Outcome Evaluate(pf::FlexGridModel& grid, const anova::StepSettings& s, anova::ErrorTerms& terms);

} // namespace frm6BSEvaluate

namespace frm6BSKiyo {
// The contribution ratio of the rows firstRow..lastRow with a mark in column 6:
// (S - f x Ve) / St x 100 of the rows' unrounded S and St and the error variance as shown,
// "#0.00". A total of 0 leaves column 7 empty.
void ContributionRange(pf::FlexGridModel& grid, int firstRow, int lastRow, double errorVariance, double St);
void ContributionWithR(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
void SplitContribution(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
// The step as the button runs it (each part acts only in its own design).
void Contribute(pf::FlexGridModel& grid, const anova::StepSettings& s, const anova::ErrorTerms& terms);
} // namespace frm6BSKiyo
