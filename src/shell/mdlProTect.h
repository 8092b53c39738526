#pragma once
// Two checks that guard the way from one step to the next: every column of a linear
// graph that is still in use carries a factor symbol, and every run has its sampling
// number when the number of samples varies from run to run. Each check shows its
// warning itself and leaves its verdict in a flag that the caller tests.
#include <cstdint>
#include <vector>

class GraphForm;

namespace mdlProTect {

// 1 when the last symbol check found empty boxes, else 0.
extern int16_t SymbolCheckResult;
// 1 when the last sampling check found a missing sampling number, else 0.
extern int16_t SamplingCheckResult;

// The visible boxes of Text1(0..14) must not be empty.
void CheckFactorSymbols(GraphForm& graphForm);
// With varying sample counts every run of every outer level needs a sampling number of
// at least 1 in the data cube.
void CheckSamplingNumber();

} // namespace mdlProTect

// ---- Adapter: the data cube of the data-input module, which does not exist yet. The data
// screen fills it from its grid before the analysis of variance; the sampling check reads
// it. To move to the data-input module when that is built.
namespace basDateInput {

class Cube {
public:
    // Levels of the outer factor 1..levels, runs 1..runs, columns 0..columns.
    void resize(int levels, int runs, int columns);
    // An element outside the cube reads as 0 (an empty cell).
    double at(int level, int run, int column) const;
    void set(int level, int run, int column, double value);
    void clear();

private:
    int levels_ = 0, runs_ = 0, columns_ = 0;
    std::vector<double> values_;
};

// Measured values by outer-factor level, run and data column.
extern Cube DataCube;
// The number of repetition columns of measured data.
extern int16_t RepetitionCount;

} // namespace basDateInput
