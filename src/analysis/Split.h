#pragma once
// The analysis of a split-plot study: the runs are made in stages, each stage's factors
// set once for a unit of runs that share the levels of every column of the stages up to
// it (stage 1's units the largest; the last stage's units the runs themselves).
//
// Each stage k has its own error, from the columns of its groups that carry no term: the
// variation between its units less that between the units of stage k − 1, less its terms
// ("ek", φ = its units less stage k − 1's, less its terms' φ); a term pooled in stage k
// joins its error ("(ek)"). The repetitions within the runs are the error of the last
// stage after these, "e{K+1}" (K the stages), φ = runs·(n − 1).
// The error that tests a stage: each stage's error is tested against the repetition error
// at 5 % (without repetitions, or with a repetition error of 0, every stage but the last
// against the last stage's); a stage found significant, with every stage before it not yet
// taken, tests against the sum of their errors ("(e)" where more than one); the stages
// after the last significant one pool with the repetition error (where it is not 0) and
// test against the sum. Each term is tested against its stage's error: F = V / Ve_k,
// P値 = P(F(φ, φe_k) > F), marks at F(0.05) and F(0.01); ρ = (S − φ·Ve_k) / S_T × 100 for
// every marked term, each error that tests its stages' variation less their terms' ρ, the
// first the rest of 100.
// The estimate at chosen levels is the plain one (Prediction.cpp); its limits take each
// stage's error: ±√(Σ_k F(0.05; 1, φe_k)·Ve_k / n_ek), 1/n_e1 = (1 + Σφ of stage 1's terms
// in the estimate) / N, 1/n_ek = (Σφ of stage k's terms in the estimate) / N (a term across
// stages each part's φ in its stage), the stages
// without a term left out but stage 1. A confirmation of r observations adds to each
// stage's 1/n_ek its share of 1/r, the stage's Σφ over every stage's (all of it to stage
// 1 where no term is in the estimate).
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"

namespace analysis {

struct SplitStage {
    // The term rows of the stage: "A", "A×B"; a term whose columns lie in several stages is
    // named in each of them (its parts the engine's).
    std::vector<QString> terms;
    // The unit of each run (run 1 first): runs with one number share the levels of every
    // column of the stages up to this one. The last stage's units are the runs.
    std::vector<int> unitOfRun;
};
struct SplitDesign {
    Design design;  // the factors, the interactions and the rows pooled
    std::vector<SplitStage> stages;
    // The stage (1..K) of a term row, the first that names it; 0 for none.
    int stageOf(const QString& term) const;
    // Every stage that names the term (more than one: the term is shown in parts).
    std::vector<int> stagesOf(const QString& term) const;
};

// The error that tests one stage.
struct StageError {
    int row = -1;  // the error row in the table
    std::optional<double> Ve;
    int df = 0;
    // The stages' errors pooled into it, in order ("e1", "e2", "e3"); one for a stage's own.
    std::vector<QString> pooledFrom;
};

struct SplitAnova {
    // Stage 1's terms, "e1" and "(e1)" where a term of it is pooled, stage 2's, ..., the
    // repetition error "e{K+1}" where there are repetitions, the pooled errors "(e)", "St".
    // A term across stages has a row in each stage its part lies in, each with the term's
    // label (row() finds its first).
    std::vector<AnovaRow> rows;
    std::vector<int> stageOfRow;        // each row's stage (K + 1 the repetitions; 0 "(e)" and "St")
    std::vector<StageError> stageErrors;  // element k − 1 for stage k
    double grandMean = 0;
    int N = 0;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
    const AnovaRow* row(const QString& label) const;
    // The stages' own errors before any pooling, element k − 1 for stage k (its "ek" and,
    // with a term pooled, its "(ek)"), and the repetition error's row (−1: none).
    std::vector<int> stageRows;
    int repetitionRow = -1;
};

// "第%1段の誤差に自由度がなく、繰り返しもないため、分散分析できません。": a stage whose error, pooled as
// the rules allow, has no degree of freedom.
QString StageWithoutErrorText(int stage);
// The table's label of stage k's error before pooling: "e1", "e2", ...
QString StageErrorLabel(int stage);
// "第%1段の誤差の変動が負になるため、分散分析できません。": a stage whose units vary less
// than its terms (a term's columns placed in a stage they do not lie in).
QString NegativeStageErrorText(int stage);
// "第%1段の単位には誤差がありません（e%1 の自由度が 0）。": a stage whose units are all
// taken by its terms.
QString StageUnitsWithoutErrorText(int stage);
// What the table says beside it: of each stage whose units have no error of their own,
// that they have none and the error its terms are tested against ("第1段の単位には誤差が
// ありません（e1 の自由度が 0）。第1段の A は、e1・e2・e3 をプールした (e) で検定しています。");
// of each term across stages, that it is shown in its stages' parts.
std::vector<QString> SplitNotesOf(const SplitDesign& d, const SplitAnova& a);

SplitAnova SplitAnovaOf(const SplitDesign& d, const Responses& r);

// The pooling of the stages, on the errors' variances as its caller takes them (the table's
// rows unrounded here; the L16 road's table as it shows them): each stage's error tested
// against the repetitions' at 5 % (without repetitions, or with a repetition error of 0,
// every stage but the last against the last's), the stages up to each significant one
// tested against the sum of their errors, the rest with the repetitions' where they test.
struct StageVariance {
    double V = 0;
    int df = 0;
};
// Stages `from`..`to` (1-based) test against one error, the repetitions' added where
// `withRepetition`; a run of the repetitions alone (every stage significant) has from = to + 1.
struct StageRun {
    int from = 0, to = 0;
    bool withRepetition = false;
};
// The runs in stage order, the last the stages after the last significant one; no run of
// the repetitions alone where they test no stage.
std::vector<StageRun> StageRunsOf(const std::vector<StageVariance>& stages, const std::optional<StageVariance>& repetition);

// Σ_k F(0.05; 1, φe_k)·Ve_k / n_ek over the parts of an estimate's variance, each a
// stage's (or the outer factor's) error with the estimate's n_e in it; none where a part's
// point is not there (φe below 1).
struct StagePart {
    double Ve = 0;
    int df = 0;
    double ne = 0;
};
std::optional<double> StagedVarianceOf(const std::vector<StagePart>& parts);

// The half-width of the limits of an estimate made of the terms `terms`, with `extra`
// (the confirmation's 1/r, or 0) shared out over the stages; none where a stage that
// enters has no error.
std::optional<double> SplitHalfWidthOf(const SplitDesign& d, const SplitAnova& a, const std::vector<QString>& terms,
                                       double extra);
// The estimate's 1/n_ek of each stage (element k − 1 for stage k).
std::vector<double> StageInverseReplications(const SplitDesign& d, const SplitAnova& a, const std::vector<QString>& terms);

// The plain estimate at chosen levels, with the limits of the stages.
Prediction SplitPredictionOf(const SplitDesign& d, const Responses& r, const SplitAnova& a,
                             const std::map<QString, int>& newLevels, const std::map<QString, int>& oldLevels);
// A side's value confirmed by `count` observations against its estimate.
ConfirmedSide SplitConfirmedAgainst(double value, const SplitDesign& d, const SplitAnova& a, const Prediction& p,
                                    const Estimate& predicted, double count);

} // namespace analysis
