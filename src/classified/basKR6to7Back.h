#pragma once
// The back data of classified studies: the level-average table of one ANOVA row, marked
// or not, appended to the back-data viewer's grid (laid out like the evaluation screen's
// level grid in its class layout) for the corrections of a level selection to read back
// by label. Every table starts at the grid's next free row, labels each of its rows and
// closes with a row "平均"; the class averages go in as their full text (class c in
// column c + 2), the cumulative classes follow (column C + 2 + n: the running sum of the
// classes for ordered classes, the class itself for unordered ones; C - 1 of them for
// ordered shares), and every cell of the table is then shown "###0.00". Only the
// interaction table fills its row "平均" (the average of its cells and the overall
// cumulative-class means); the others carry the label alone. The grid grows when a table
// passes its last row. No half-widths, no degrees of freedom, no message.
namespace pf {
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}

namespace basKR6to7Back {

// A factor (one-letter symbol): X1 .. XL over its used levels, each the class averages of
// the runs at that level over every sample and outer level.
void MainEffectTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
// Two factors on ANOVA rows rowA, rowB: A1B1, A1B2, ... (A's levels outer, B's inner).
void InteractionTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int rowA, int rowB);
// A 3-level factor from its component rows X12 and X13 (levels X1 .. X3), a 7-level one
// from X14 and X17 (X1 .. X7); row is either component row. Nothing while the grid holds
// the factor's own level rows already, nor when a component row is missing.
void ThreeLevelTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void SevenLevelTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
// The outer factor crossed with a factor (row "RA" of the outer block): R1A1, R1A2, ...,
// R2A1, ... (outer levels outer, the factor's levels inner); nothing for a row above the
// outer block, without an outer factor, or when the factor has no row of its own.
void OuterByFactorTable(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
// The outer factor crossed with a 3-level factor (rows RX12, RX13 of the outer block) or a
// 7-level one (RX14, RX17): R1X1 .. RnX3 (RnX7); once, like the table without R.
void ThreeLevelTableWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);
void SevenLevelTableWithOuter(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row);

} // namespace basKR6to7Back
