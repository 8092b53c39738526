#pragma once
// What the construction of the analysis-of-variance table reads besides the data: the
// plan of the study as plain values, and the table's grid model. The construction
// writes every row of the grid from the sums over the data cube.
#include <QString>
#include <array>
#include <cstdint>

#include "datasheet/basDatIpt2.h"
#include "datasheet/basDateInput.h"

namespace pf {
class FlexGridModel;
}

namespace anova {

// The plan of the study as the planning screens hold it.
struct AnovaPlan {
    std::array<QString, 15> arraySymbols;  // the array screen's symbol boxes, columns 1..15
    std::array<QString, 15> factorNames;   // the factor names of columns 1..15
    std::array<QString, 15> graphBoxes;    // the linear graph's boxes (pseudo-factor entries)
    int16_t SplitPlotFlag = 0;             // -1 split-plot in force
    std::array<int16_t, 7> GroupSize{};    // columns per split-plot group, elements 1..
    bool outerFactorAbsentOption = false;  // "外側因子無し" chosen on the conditions screen
    int16_t RepetitionsVary = 0;           // 1 sample counts vary by run
    int16_t AnovaBaseRow = 17;
    int16_t AnovaEndRow = 19;              // 19 without, 35 with R
};

// The ANOVA grid, the plan and the sums' context of one construction.
struct AnovaContext {
    pf::FlexGridModel& grid;
    basDateInput::SumsContext& sums;
    AnovaPlan plan;
    basBnksDeclare::AnovaLookup lookup() const { return {grid, plan.arraySymbols}; }
    const basDateInput::Study& study() const { return sums.study; }
};

// The row bounds of the outer-factor and split-plot blocks for the plan's settings.
inline int16_t AnovaEndRowFor(int16_t outerFactorDf) { return outerFactorDf == 0 ? 19 : 35; }

} // namespace anova
