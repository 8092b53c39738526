#pragma once
// The back data: level tables of single ANOVA rows, marked or not, appended to the
// back-data viewer's grid (laid out like the level grid) for the corrections of a level
// selection to read. Values only, "###0.00" (times 100 for counts and classes), in
// column 1 (k < 3) or in the class and cumulative columns (k >= 3); the "平均" row of a
// main-effect or 3-level table carries its label only. Tables follow one another from
// the grid's next free row; a reader takes the last row of a label.
namespace pf {
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}

namespace mdl6to7toBack {

// The row where the next back table begins (the level grid's rule on this grid).
int NextFreeBackRow(const pf::FlexGridModel& grid);

// The back table(s) of ANOVA row `row`: a factor row's table for the kind of data, then
// the table of an outer-factor row. Classified data get their own tables
// (basKR5DBfPrint::RebuildBackTables, then RebuildBackTablesWithOuter).
void BuildBackData(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);

// ---- Rows of the factor block (up to the end of the factor rows, not beginning with
// "R"), each for its own kind of data: one character a main effect, two an interaction,
// three a 3- or 7-level factor.
void BackTablesMeasured(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void BackTablesTwoClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void BackTablesMultiClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void MainEffectTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void InteractionTableMeasured(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB);
void InteractionTableTwoClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB);
void InteractionTableMultiClass(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB);
// A 3-level factor (X12/X13; levels X1 .. X3) or a 7-level one (X14/X17; X1 .. X7) from
// either component row; nothing while the grid holds the factor's own levels already.
void ThreeLevelTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);

// ---- Rows of the outer block: "R" with a factor (two characters), "R" with a component
// row of a 3- or 7-level factor (four characters).
void BackTablesOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void OuterByFactorTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void ThreeLevelTableWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);

} // namespace mdl6to7toBack

// The back data of one ANOVA row of a classified study, built as the evaluation screen's
// picks ask for it (the tables themselves are basKR5DBfPrint's, src/classified/).
namespace AnovaConstruction {
struct Inputs;
}
namespace basKR5DBfPrint {

// The back tables of ANOVA row `row` of the ANOVA table anovaGrid, over the class data of
// the last build and the array's levels as `in` reads them (the screens' look-ups).
void BuildBackTablesOfRow(pf::FlexGridModel& anovaGrid, const AnovaConstruction::Inputs& in,
                          pf::FlexGridModel& back, int row);

} // namespace basKR5DBfPrint
