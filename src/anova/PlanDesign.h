#pragma once
// The L16 road's study as the analysis engine takes it (analysis/Analysis.h): the design
// from the table's rows, the array screen's symbols and the level table (each factor's
// level at the 16 runs, the interactions, the rows pooled), and the responses from the data
// cube. Only a plain study has one: measured data at one outer level (no outer factor R),
// the same number of repetitions in every run, no classified data, and every factor row a
// factor of its own with a level in every run (no pseudo factor, no idle column, no
// 3-level factor's components); run in stages, its stages as well (PlanSplitDesignOf).
// The special designs keep the table's own sums.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/Classified.h"
#include "analysis/Split.h"
#include "anova/AnovaBuild.h"

namespace anova {

struct PlanDesign {
    analysis::Design design;
    // The table's row of each term of the design: "A" or "A×B" (the engine's label; the
    // table's symbol of an interaction is "AB").
    std::map<QString, int> rowOfTerm;
    // The term on a row of the table; empty for a row that is none.
    QString termOfRow(int row) const;
};

// Whether the settings make a plain study (measured data, one outer level, constant
// repetitions, no split plot, not classified) and agree on its repetitions (the data
// columns read, the data a run and the sampling number the same); the rows decide the
// rest (PlanDesignOf).
bool PlainSettings(const AnovaContext& a);
// The same but for the split plot, which the study has (PlanSplitDesignOf).
bool PlainSplitSettings(const AnovaContext& a);

// The design of a plain study from the table's factor rows (2 .. the row before "e1") as
// they stand: a single symbol other than "e" is a factor (its column's levels in the level
// table as the context holds it, after its re-read; a factor using one level only has no
// row and is left out), a pair of such symbols their interaction; the rows marked for
// pooling (column 8, a row that may take the mark) are the pooled terms. None for a study
// that is not plain: settings other than PlainSettings, a pseudo-factor entry, a symbol of
// another shape, a run without the factor's level or a level left unused between its
// used ones, a symbol on two rows, an interaction of a factor the design lacks.
std::optional<PlanDesign> PlanDesignOf(const AnovaContext& a);

// Counts in K ordered classes (計数分類値: the data kind K of 3 or more, the classes taken
// cumulatively), or percentages of each sample in K ordered classes (計量分類値 of the
// classified mode, 2 to 10 classes, one or more samples a run), otherwise as a plain
// study's settings have it; its rows decide the rest as a plain study's do
// (PlanClassDesignOf), its analysis is the engine's accumulation analysis of
// ClassifiedRunsOf.
bool PlainClassSettings(const AnovaContext& a);
std::optional<PlanDesign> PlanClassDesignOf(const AnovaContext& a);
// Each run's counts of classes 1..K of the data cube (outer level 1); none where a run's
// counts do not add to the sampling number (the table's own sums then build the table).
// Of percentages, each run's samples with their percentages of classes 1..K as the class
// values were read (outer level 1), the samples the units; none without class values of
// the study's samples and classes.
std::optional<analysis::ClassifiedRuns> ClassifiedRunsOf(const basDateInput::SumsContext& ctx);

// A plain study run in stages: the design of its rows as PlanDesignOf has it, each term in
// the stage whose block of rows holds it (stage k's rows lie above its error row "ek"), and
// stage k's units the blocks of consecutive runs that share the levels of the columns of
// the groups 1..k (16 / (those columns + 1) runs each; the last stage's the runs). None for
// a study that is not one (PlainSplitSettings, and the rows as PlanDesignOf takes them).
struct PlanSplitDesign : PlanDesign {
    std::vector<analysis::SplitStage> stages;
    analysis::SplitDesign split() const { return {design, stages}; }
};
std::optional<PlanSplitDesign> PlanSplitDesignOf(const AnovaContext& a);

// The responses of a plain study: each run's repetitions 1..n of the data cube at outer
// level 1 (an empty cell is the 0 it reads as), their total and mean.
analysis::Responses PlanResponsesOf(const basDateInput::SumsContext& ctx);

} // namespace anova
