#pragma once
// Effective replication and the confidence limits of the process mean.
//
// The effective replication of an estimate is ne = N / (the degrees of freedom of the rows
// that enter it + the class term e), with N = n x 16 x L x e data (n samples per run, L
// outer levels, e = 1, or the analysed classes k - D); the second error (outer factor R)
// has its own neR over the starred "R" rows, and each split-plot stage its ne(k). The
// 95 % half-width is the root of the sum of F(0.05; 1, df) x Ve / ne over the error terms,
// times p(1 - p) for fractions.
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

// ---- Confidence limits ----

// A half-width from the sum under its square root: no value for no sum, a negative sum or
// NaN (the classified limits take theirs the same way).
std::optional<double> Root(const std::optional<double>& s);

// Column 1 of every row of a process-mean grid whose column 0 holds a process mean: its
// half-width as "###0.00" (times 100 for counts and classes; percentage data are already in
// percent). The grand mean of percentage data and counts comes from the data while the
// step caption reads "Total", else from the level table of the current pseudo level. A
// half-width that cannot be computed (no F for an error's df, no data count, a grand mean
// of 0 % or 100 %) leaves the cell empty. False when a half-width is not finite (beyond
// the range of a double): its cell is left empty too, and the caller says so.
bool FillConfidenceLimits(pf::FlexGridModel& grid, const Marks& m, const QString& stepCaption);
// The half-width of a class estimate of exactly 0 % or 100 %, with p(1 - p) taken at half
// of 1 / ne, written to column 1 of the row; false when it is not finite.
bool ConfidenceLimitAtExtreme(int row, pf::FlexGridModel& grid, const Marks& m);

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
// Empties the limits of the limit row (its columns 2, 4, ...).
void ClearConfirmationLimits(pf::FlexGridModel& limits);

// The limits a confirmation experiment of N runs at the new levels should fall in, beside
// the process means of the confirmation screen's limit row (row 1: column 1, or columns
// 2c - 1 for the classes c = 1 .. k - D; the limits go into the column after each, "±" and
// "###0.00", times 100 for counts and classes). The limits are emptied first: a limit that
// is not computed stays empty. N is judged by JudgeConfirmationRuns; unless it is a count
// nothing else happens, and the verdict tells the caller what to say. Each error term gets
// 1 / ne over the marks `m` (those of the new levels, whose process means the limits stand
// beside: the sums a process mean left behind may belong to picks an undo took back),
// plus its share of r / N in proportion to the starred df it carries (r the harmonic mean
// of the run sizes when they vary by run, else 1). A class of exactly 0 % or 100 % takes
// ConfirmationLimitAtExtreme; the classes end at the first empty estimate, and no limit
// stands beside an empty estimate of the other kinds. No limit is
// computed with no F for an error's df, or run sizes that give no harmonic mean.
ConfirmationRunCount::Verdict ConfirmationLimits(pf::FlexGridModel& limits, const QString& nText, const Marks& m);
// The limit of class c (column 2c) whose estimate is 0 % or 100 %: p(1 - p) taken at half
// of 1 / ne as for the process mean, the confirmation's 1 / N added to each term's
// replication in proportion to its starred df; over the current marks.
void ConfirmationLimitAtExtreme(int c, pf::FlexGridModel& limits, int64_t N, const Marks& m);

} // namespace mdlShinraiGen
