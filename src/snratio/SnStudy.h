#pragma once
// The study in force as the SN ratios read it, and the SN study made from it.
//
// Reading: the data of the sheet on the data screen (its shape as the screen laid it out),
// the factors of the array screen's columns, the kind of data the conditions chose.
#include <QString>
#include <optional>
#include <vector>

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

} // namespace snstudy
