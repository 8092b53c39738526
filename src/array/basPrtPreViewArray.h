#pragma once
// The array page of the print previews and the printer (part of basPrtPreView, whose
// preview helpers are in src/shell/basPrtPreView.h).

class frm3CkForm;
namespace pf {
class PrintTarget;
}

namespace basPrtPreView {

// The array screen `screen` drawn on the printer or a preview at a ratio: its
// PrintArrayScreen with Label3, Text1(0), 16 columns and 18 rows.
void PrintArrayPage(frm3CkForm& screen, pf::PrintTarget& target, double ratio);

} // namespace basPrtPreView
