#pragma once
// A study on the L16 array for the sums: settings, level table, data cube and the ANOVA
// grid with one row per column symbol, built in memory.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "datasheet/basDatIpt2.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"

namespace sumstest {

// The symbols of the 15 columns (E and R are not factor letters).
inline const char* const kSymbols = "ABCDFGHIJKLMNOP";

struct SumsStudy {
    basDateInput::LevelTable levels;
    std::unique_ptr<pf::FlexGridModel> anova = std::make_unique<pf::FlexGridModel>();
    std::unique_ptr<basBnksDeclare::AnovaLookup> lookup;
    std::unique_ptr<basDateInput::SumsContext> ctx;

    // The standard L16 levels as texts; every module state cleared.
    SumsStudy(int kind, int outerLevels, int perRun, int dropped = 0);
    // Writes the cube element and rebuilds the cumulative cube.
    void setData(int j, int run, int column, double value);
    void buildCumulative(int16_t unordered);
    // Row 2 + c of the ANOVA grid holds column c's symbol; extra rows follow.
    int addAnovaRow(const QString& symbol);
    basDateInput::SumsContext& c() { return *ctx; }
    basDateInput::Study& study() { return ctx->study; }
};

} // namespace sumstest
