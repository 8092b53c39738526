#pragma once
// The study in force as the SN ratios read it, and the SN study made from it.
//
// Reading: the data of the sheet on the data screen (its shape as the screen laid it out),
// the factors of the array screen's columns, the kind of data the conditions chose.
#include <QString>
#include <optional>
#include <vector>

#include "snratio/SnGain.h"
#include "snratio/SnRatio.h"
#include "snratio/SnSheet.h"

namespace snstudy {

// The kind of data of the study in force.
snratio::DataKindOfStudy KindInForce();
// The observations of the 16 runs on the data screen's sheet; pf::RuntimeError with the
// data screen's own message for a cell it cannot read.
snratio::Observations ObservationsInForce();
// The factors the array screen's columns carry, with each run's level.
std::vector<snratio::Factor> FactorsInForce();

// The gain the confirmation screen predicts: the process means of η of the new and the old
// levels as its section 1 shows them, and the ± of a confirmation of one run at each side's
// picks of the evaluation (none where a mean or the evaluation is not there).
snratio::GainPrediction GainPredictionInForce();
// The item "利得と確認実験(&G)" is offered: an SN study of a ratio (not of the sensitivity)
// whose conditions compare the old levels.
bool GainOffered();

} // namespace snstudy
