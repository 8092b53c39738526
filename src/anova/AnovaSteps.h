#pragma once
// What the steps of the ANOVA screen (pooling, the final error terms with the F tests,
// the contribution ratios) read besides the table: the design as plain values, and the
// final error terms they hand to the estimates. The rows' numbers are the table's
// (anova/AnovaRows.h): every step reads the numbers that earlier steps wrote.
#include <QString>
#include <array>
#include <cstdint>

namespace pf {
class FlexGridModel;
}

namespace anova {

struct StepSettings {
    int16_t SplitPlotFlag = 0;               // -1 split-plot in force
    std::array<int16_t, 7> GroupSize{};      // columns per split-plot group, elements 1..
    int16_t OuterFactorDf = 0;               // levels of R minus 1
    int16_t OuterOption = -1;                // the conditions screen's choice: 0 with R, 1 without, -1 none
    int16_t AnovaBaseRow = 17;               // the row of "e1"
    int16_t AnovaEndRow = 19;                // 19 without, 35 with R
    std::array<int16_t, 11> SplitStageRows{};  // the error row of split-plot stage k
    int16_t SplitBlockEndRow = 0;            // the within-run error below the stages (no R)
    int16_t OuterBlockEndRow = 0;            // the within-run error below the R block
    int16_t VarianceDecimals = 2;            // of a row's variance: 4 when the sample counts vary
    bool outerChosen() const { return OuterOption == 0; }
    bool noOuterChosen() const { return OuterOption == 1; }
    // The stages of the split pattern (groups of a size other than 0, from group 1 on).
    int splitGroups() const;
};

// The final error terms: pair 1 tests the factor rows (split-plot: stage 1), pair 2 the
// rows of R (split-plot: stage 2); the split-plot stage errors element k for stage k.
// The variances are the error rows' as the table shows them to its decimals (three for a
// pooled row; pf::AsShown): what the errors' tests compare, the estimates'
// half-widths and the contribution ratios take. The unrounded ones, the error rows'
// variations over their degrees of freedom, are what the variance ratios divide by.
struct ErrorTerms {
    double ErrorVariance1 = 0, ErrorDf1 = 0, ErrorVariance2 = 0, ErrorDf2 = 0;
    std::array<double, 11> SplitErrorVariance{}, SplitErrorDf{};
    int16_t SplitStageCount = 0;
    double UnroundedVariance1 = 0, UnroundedVariance2 = 0;
    std::array<double, 11> SplitUnroundedVariance{};
};

// A number made whole, halves to the even number.
int32_t Whole(double value);
} // namespace anova
