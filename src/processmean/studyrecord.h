#pragma once
// The study an evaluation stands on, made into its record from the settings of this moment:
// the kind of data and its classes, the outer factor, the error terms of the ANOVA in force
// (with the split-plot stages' errors and the stage of each level row), the data count, the
// data's grand mean, its means of each class and outer level that the grand-mean terms
// take, and the run-size factor. The one place where the settings, the error
// terms and the data enter the numbers of the evaluation and the confirmation: every number
// after it is a function of the record.
#include "processmean/EvaluationRecord.h"

namespace pf {
class FlexGridModel;
}

namespace studyrecord {

// The study record of the level tables `levels` (labels in column 0) and their mark grid
// `marks` (effective df in column 0, a row for each level row), the ANOVA table in force
// (its sources in column 1; none: no split-plot stage is found) and the samples per run as
// the conditions screen's box reads; the grand mean of the half-widths is the data's
// ("Total").
evaluationrecord::StudyRecord FromSettings(const pf::FlexGridModel& levels, const pf::FlexGridModel& marks,
                                           const pf::FlexGridModel* anova, double samples);

// The study `s` with its level rows as the evaluation's cells hold them now: a row for each
// row of the mark grid `marks` below its heading, its label from the level tables `levels`
// (column 0) and its effective df from `marks` (column 0; the pseudo-factor steps write
// theirs); each row's split-plot stage is the one `s` found for its label.
evaluationrecord::StudyRecord WithLevelRows(evaluationrecord::StudyRecord s, const evaluationrecord::Cells& levels,
                                            const evaluationrecord::Cells& marks);

} // namespace studyrecord
