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

} // namespace studyrecord
