#pragma once
// Shared tables and conversions of the factor assignment: the interaction table of
// the L16 columns.
#include <array>
#include <cstdint>

namespace basGandS2 {

// Indexed by 1-based column numbers 0..15: entry (a, b) = the column that carries the
// interaction of columns a and b (a XOR b); 0 on the diagonal and in row and column 0.
extern std::array<std::array<int16_t, 16>, 16> InteractionColumnTable;

} // namespace basGandS2

namespace basMltiR16 {
// Fills basGandS2::InteractionColumnTable from the design texts of frmBKogo.
void LoadInteractionTable();
} // namespace basMltiR16
