#pragma once
// The data count and class term of the effective replications, the starred df of the outer
// factor over the evaluation screen's grids, and what a confirmation experiment's N and run
// sizes give.
//
// The effective replication of an estimate is ne = N / (the degrees of freedom of the rows
// that enter it + the class term e), with N = n x 16 x L x e data (n samples per run, L
// outer levels, e = 1, or the analysed classes k - D); the second error (outer factor R)
// has its own neR over the starred "R" rows, and each split-plot stage its ne(k). They, the
// half-widths and the limits of a confirmation are the evaluation's record's
// (evaluationrecord::EffectiveReplication, HalfWidth, ConfirmationHalfWidth).
#include <QString>
#include <cstdint>
#include <optional>

namespace pf {
class FlexGridModel;
}

namespace mdlShinraiGen {

// What the sums read: the evaluation screen's level-mean table (row labels in column 0),
// its mark grid (effective df in column 0, "*" in column 1 for the new levels and in
// column 2 for the old ones, rows aligned with the level table), the active mark column
// (1 new levels, 2 old levels; any other column holds no star), the numeric value of the
// conditions screen's number of samples per run, and the ANOVA table (its symbols in
// column 1) whose rows the split-plot stages bound.
struct Marks {
    const pf::FlexGridModel& levels;
    const pf::FlexGridModel& marks;
    int column = 1;
    double samples = 0;
    const pf::FlexGridModel* anova = nullptr;
};

// ---- Effective replication ----

// e: the analysed classes k - D for three or more classes (and the multi-characteristic
// kinds), else 1.
int ClassTerm();
// N = n x 16 x L x e (n the samples per run made whole, halves to even); 16 x L x e when
// the repetitions vary by run; 0 for any other repetition setting.
int64_t DataCount(double samples);

// The df of the starred rows of the outer factor R (labels beginning with "R"); no value
// without an outer factor.
std::optional<double> SumStarredRDf(const Marks& m);

// ---- Split-plot stages ----

// The ANOVA row of the factor a level label names (characters 1, 3 and 5: "A1B2" is AB),
// the last match; else the last three-character symbol that begins with the label's
// first character (the component rows X12, X13 of a three-level factor); 0 when none.
int AnovaRowOfLevelLabel(const pf::FlexGridModel& anova, const QString& label);

// ---- Confidence limits of a confirmation experiment ----

// r: the harmonic mean of the run sizes over the runs and outer levels (from the data
// cube, n samples per run) when they vary by run, else 1; no value when the run sizes give
// none (a run without samples).
std::optional<double> RunSizeFactor(double samples);

// N of a confirmation experiment, judged as "計算" reads it: empty; a count (the whole
// text one whole number, 1 or more: "4", "4.0", "1e3"); no count (no number, a number with
// a fraction such as 2.5, or one below 1); or a number too large to count (beyond a 32-bit
// count).
struct ConfirmationRunCount {
    enum Verdict { Empty, Count, NotACount, TooLarge };
    Verdict verdict = Empty;
    int32_t N = 0;
};
ConfirmationRunCount JudgeConfirmationRuns(const QString& nText);
// "Ｎは1以上の整数を入力してください。": the refusal of an N that is no count.
QString RunsRefusedText();
// The refusal of an N too large to count, naming N and its text as typed.
QString RunsTooLargeText(const QString& nText);

} // namespace mdlShinraiGen
