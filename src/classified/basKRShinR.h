#pragma once
// The confidence half-widths (±) of the classified process means, class by class: on the
// evaluation screen beside the process means of the new or old levels, and on the
// confirmation screen for a confirmation experiment of Nc runs.
//
// The half-width is the root of F(0.05; 1, φ) x Ve / ne over the error terms that enter,
// times the class factor: p(1 - p) for 計量分類値 (p the process mean as a fraction, the
// variances taken from percent² to the fraction scale, the result shown x 100), the
// process mean m itself for the multi kinds. ne = N / (the starred df + e), N = 16 x nS x L x
// e (16 x L x e when the repetitions vary by run). The second error (outer factor R) enters
// when some "R" row is starred. In a split-plot design every stage with starred rows takes
// its own error term and ne (the outer error at the first empty group); at 0 % or 100 % (and
// at a multi-kind mean of 0) a run of stages whose errors were pooled into one counts once,
// over the sum of their 1 / ne. The class factor at such a boundary is the level tables'
// (basBSto7::ZeroAverageTerm), so a process mean and a level average of 0 agree.
#include <QString>
#include <cstdint>
#include <optional>

#include "processmean/mdlShinraiGen.h"

namespace pf {
class FlexGridModel;
}

namespace basKRShinR {

// N, the number of data of the classified study.
int64_t DataCount();
// ne1 = N / SumStarredDf over the marks (0 when the sum is not positive).
double EffectiveCount(const mdlShinraiGen::Marks& m);
// ne2 = N / SumStarredRDf; -1 when no "R" row is starred; no value without an outer factor.
std::optional<double> EffectiveCountR(const mdlShinraiGen::Marks& m);

// Column 1 of every row of a process-mean grid (flxGridKs, flxGridKr) whose column 0 holds a
// process mean: its half-width "###0.00". A percentage of exactly 0 or 100, or a multi-kind
// mean of exactly 0, takes LimitAtBoundary. A half-width that cannot be computed (an error
// df below 1, ne of 0, a negative mean of a multi kind) leaves the cell empty. False when a
// half-width is not finite (beyond the range of a double): its cell is left empty too, and
// the caller says so.
bool EstimateLimits(pf::FlexGridModel& grid, const mdlShinraiGen::Marks& m);
// The half-width of a percentage process mean of 0 or 100, or of a multi-kind mean of 0,
// with the level tables' zero-average term (the proportion taken as 1 / (2 ne)) for the
// class factor, written into column 1 of the row; false when it is not finite.
bool LimitAtBoundary(int row, pf::FlexGridModel& grid, const mdlShinraiGen::Marks& m);

// The half-widths of the confirmation screen's limit row (row 1 of flxGridShinRai: the
// process mean of class i in column 2i - 1, "±" and its half-width written into column 2i)
// for the number of confirmation runs typed in ncText, over the marks `m` of the new levels
// whose process means they stand beside; the confirmation runs' 1 / Nc is shared between
// the errors as w = 1 / (2 nS) and 1 - w. The half-widths are emptied first; Nc is judged
// as the plain path judges N (mdlShinraiGen::JudgeConfirmationRuns), and unless it is a
// count nothing is computed and the verdict tells the caller what to say. The classes end
// at the first one without a process mean.
mdlShinraiGen::ConfirmationRunCount::Verdict ConfirmLimits(pf::FlexGridModel& shinRai, const QString& ncText,
                                                          const mdlShinraiGen::Marks& m);

} // namespace basKRShinR
