#pragma once
// The construction of the ANOVA table as the data screen's "分散分析表へ" runs it, after
// its save question: the data cube dimensioned and filled from the data sheet, the
// sampling check, then the table built step by step into a grid of its own, the progress
// raised after each step. Only a complete table is handed to the ANOVA screen: a failure
// (a divisor of 0 in the sums, a sheet of another shape than the plan's) raises
// pf::RuntimeError naming its cause, and the ANOVA screen is not touched. So does a sheet
// of shares with a sample that does not add up to 100 (basKRBnRui::CheckShareSums).
#include <functional>

#include "anova/AnovaBuild.h"

namespace pf {
class FlexGridModel;
}

namespace AnovaConstruction {

enum class Result { Built, SamplingStop };

// Steps 4 to 13 of the construction: dimension and read the data (the array screen's
// levels through `in`, the data sheet into the cube, the sampling check, the cumulative cube;
// for classified data the class input grid into the class arrays and their cumulative
// classes), then every row of the table into `table` (laid out here for a grid `gridWidth`
// twips wide).
// `raise` is called at each point the progress goes up. A table with a row of negative
// degrees of freedom or a negative variance is refused (frm5DBfAnova::RefuseNegativeRows).
Result Build(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth, const Inputs& in,
             const std::function<void()>& raise);

// True when a plan stands behind the data sheet: the sheet was reached on the planning
// road, or a plan was called up on the analysis road. Without one (解析 from the start
// page, nothing called up) there is nothing to analyse: "分散分析表へ" shows NoPlanText
// and builds nothing.
bool PlanInForce();
QString NoPlanText();

// Copies a built table (shape, texts, the rows' numbers, widths, heights) into the screen's grid.
void CopyTable(const pf::FlexGridModel& from, pf::FlexGridModel& to);

} // namespace AnovaConstruction
