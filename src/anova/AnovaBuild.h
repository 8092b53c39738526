#pragma once
// What the construction of the analysis-of-variance table reads besides the data: the
// plan of the study as plain values (datasheet/AnovaPlan.h), and the table's grid model.
// The construction writes every row of the grid from the sums over the data cube.
#include <QString>
#include <array>
#include <cstdint>

#include "datasheet/AnovaPlan.h"
#include "datasheet/basDatIpt2.h"
#include "datasheet/basDateInput.h"

namespace pf {
class FlexGridModel;
}

namespace anova {

// The ANOVA grid, the plan and the sums' context of one construction.
struct AnovaContext {
    pf::FlexGridModel& grid;
    basDateInput::SumsContext& sums;
    AnovaPlan plan;
    basBnksDeclare::AnovaLookup lookup() const { return {grid, plan.arraySymbols}; }
    const basDateInput::Study& study() const { return sums.study; }
};

} // namespace anova
