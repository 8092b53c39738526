#pragma once
// Shared tables and conversions of the factor assignment: the interaction table of
// the L16 columns, and what the entries of a linear graph do to the array screen.
#include <array>
#include <cstdint>

class GraphForm;

namespace basGandS2 {

// Indexed by 1-based column numbers 0..15: entry (a, b) = the column that carries the
// interaction of columns a and b (a XOR b); 0 on the diagonal and in row and column 0.
extern std::array<std::array<int16_t, 16>, 16> InteractionColumnTable;

// -1 when a pseudo-factor entry (five characters, such as "aB2C2") was transferred to
// the array screen, else 0.
extern int16_t PseudoFactorUsed;

// Applies the multi-level entries of the graph's boxes to the working array and writes
// it back onto the array screen. The conversions of 3- and 7-level and pseudo-factor
// entries come with the assignment rules; until then the table is written back as it is.
void ApplyMultiLevelEntries(GraphForm& form);
// Every box whose text is exactly "1" marks its array column "ア1".
void MarkOneColumnsIdle(GraphForm& form);
// The array screen's symbol box of column `box` gets the 4th and then the 2nd character
// of the box's 5-character pseudo-factor entry.
void SetArrayScreenHeader(GraphForm& form, int box);
// The level-value table: the entry's 2nd character heads row box + 1, its 4th character
// the row of the column that carries the interaction of the box's column with the
// column of the parent factor (the box whose text is the entry's 1st character).
void SetLevelSheetInteractionLabel(GraphForm& form, int box);

} // namespace basGandS2

namespace basMltiR16 {
// Fills basGandS2::InteractionColumnTable from the design texts of frmBKogo.
void LoadInteractionTable();
} // namespace basMltiR16
