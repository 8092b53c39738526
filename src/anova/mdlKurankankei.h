#pragma once
// Rows of the analysis-of-variance table around its total row "St": where it is, and the
// rows without a symbol above it hidden, shown again or emptied.
namespace pf {
class FlexGridModel;
}

namespace mdlKurankankei {
// The last row whose symbol is exactly "St"; 0 when none.
int StRow(const pf::FlexGridModel& grid);
// Rows 2..St with an empty symbol get height 0.
void HideBlankRows(pf::FlexGridModel& grid);
// Rows with a symbol get the height of row 1.
void ShowFilledRows(pf::FlexGridModel& grid);
// Rows 2..St with an empty symbol get every cell emptied.
void ClearBlankRows(pf::FlexGridModel& grid);
} // namespace mdlKurankankei
