#pragma once
// The classified process means carried into the confirmation screen's limit row.
namespace pf {
class FlexGridModel;
}

namespace basKREight {

// In classified mode, copies the process means of class i = 1 .. C - T from flxGrid8 (row 2
// without an outer factor, the row of the limit row's label with one, frm8KkGrids::FindLimitRow)
// into column 2i - 1 of
// row 1 of flxGridShinRai, as they stand. False (nothing copied) outside classified mode or
// with an outer factor whose label names no row.
bool TransferClassValues(pf::FlexGridModel& shinRai, const pf::FlexGridModel& grid8);

} // namespace basKREight
