#pragma once
// The plan of the study as plain values, as the data screen gathers it from the planning
// screens for the construction of the analysis-of-variance table (anova/AnovaConstruction.h),
// with the repetitions and the reader of the array screen's levels.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace anova {

// The plan of the study as the plan state holds it.
struct AnovaPlan {
    std::array<QString, 15> arraySymbols;  // the array's symbols, columns 1..15
    std::array<QString, 15> factorNames;   // the factor names of columns 1..15
    std::array<QString, 15> graphBoxes;    // the linear graph's boxes (pseudo-factor entries)
    int16_t SplitPlotFlag = 0;             // -1 split-plot in force
    std::array<int16_t, 7> GroupSize{};    // columns per split-plot group, elements 1..
    bool outerFactorAbsentOption = false;  // "外側因子無し" chosen on the conditions screen
    int16_t RepetitionsVary = 0;           // 1 sample counts vary by run
    int16_t AnovaBaseRow = 17;
    int16_t AnovaEndRow = 19;              // 19 without, 35 with R
};

// The row bounds of the outer-factor and split-plot blocks for the plan's settings.
inline int16_t AnovaEndRowFor(int16_t outerFactorDf) { return outerFactorDf == 0 ? 19 : 35; }

} // namespace anova

namespace AnovaConstruction {

// What the build takes of the plan, gathered by the screen that starts it: the plan (the
// assignment the analysis takes, datasheet/PlanState.h: the array's symbols as the linear
// graph's conversions left them, the factor names and boxes of the current linear graph;
// the split-plot state, the conditions' choices as confirmed), the repetitions as the
// conditions screen holds them, and a reader that fills basCyk16::ArrayLevels with the
// array screen's levels.
struct Inputs {
    anova::AnovaPlan plan;
    double repetitions = 0;
    std::function<void()> readArrayLevels;
};

} // namespace AnovaConstruction
