#pragma once
// The studies the evaluation entry checks a file against, as records made by hand from
// three studies the evaluation screen laid out: measured data with R at 2 levels (the
// study the seed corpus was saved from: B, AB, R and RA marked), measured data without an
// outer factor (B and AB marked), and classified counts of three classes with R at 2
// levels (A, B, AB and RA marked). No application is needed to make them.
#include <vector>

#include "processmean/EvaluationRecord.h"

namespace evaluationstudies {

const std::vector<evaluationrecord::StudyRecord>& All();

} // namespace evaluationstudies
