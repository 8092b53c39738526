#pragma once
// Effective replication over the evaluation screen's grids, and what a confirmation
// experiment's N and run sizes give.
//
// The effective replication of an estimate is ne = N / (the degrees of freedom of the rows
// that enter it + the class term e), with N = n x 16 x L x e data (n samples per run, L
// outer levels, e = 1, or the analysed classes k - D); the second error (outer factor R)
// has its own neR over the starred "R" rows, and each split-plot stage its ne(k). The
// half-widths and the limits of a confirmation are the evaluation's record's
// (evaluationrecord::HalfWidth, ConfirmationHalfWidth).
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

// N / (the df of the starred rows + e); 0 when there is no data count or the sum is 0.
// Computed from the marks at each call: no sum is kept from one estimate for another (the
// confirmation's limits take the marks its process means stand on).
double EffectiveReplication(const Marks& m);
// N / SumStarredRDf; -1 when no "R" row is starred (the second error then drops out); no
// value without an outer factor; 0 without data.
std::optional<double> EffectiveReplicationR(const Marks& m);

// ---- Split-plot stages ----

// The ANOVA row of the factor a level label names (characters 1, 3 and 5: "A1B2" is AB),
// the last match; else the last three-character symbol that begins with the label's
// first character (the component rows X12, X13 of a three-level factor); 0 when none.
int AnovaRowOfLevelLabel(const pf::FlexGridModel& anova, const QString& label);
// The df of the starred factor rows whose ANOVA row lies inside split-plot stage k (between
// the error rows of stages k - 1 and k; stage 1 from the mean row on), + e for stage 1
// (SumStarredStageDf) or without it (SumStarredStageFactorDf).
double SumStarredStageDf(const Marks& m, int stage);
double SumStarredStageFactorDf(const Marks& m, int stage);
// N / SumStarredStageDf(k); -1 for a stage without starred rows; 0 without data.
double EffectiveReplicationStage(const Marks& m, int stage);
// The starred factor df of the stages that have starred rows, + the starred R df with an
// outer factor.
double SumStarredSplitDf(const Marks& m);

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
