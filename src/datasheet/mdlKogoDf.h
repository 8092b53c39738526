#pragma once
// The degrees of freedom of the interaction on a row of the analysis-of-variance table,
// from the used levels of its two columns (part of mdlKogo, whose column lookup is in
// src/assignment/mdlKogo.h).
#include <cstdint>
#include <optional>

#include "array/basBnksDeclare.h"
#include "datasheet/basDateInput.h"

namespace mdlKogo {

// (nA - 1)(nB - 1) of the used levels, times the main effects' class factor: k - 1 for
// k >= 3 plain classes, ordered or not; (k - d) for the classified kinds with three or
// more classes and the multi kinds. Empty while either column is not found.
std::optional<int64_t> InteractionDegreesOfFreedom(const basBnksDeclare::AnovaLookup& lookup,
                                                   const basDateInput::SumsContext& ctx);

} // namespace mdlKogo
