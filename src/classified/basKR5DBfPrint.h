#pragma once
// The printing of the classified data sheet shares its horizontal offset with the plain
// data sheet: the offset box of the data screen's preview writes it, the first-page
// routines of both sheets read it.
namespace basKR5DBfPrint {

struct State {
    // Offset of the printed sheet in centimetres from its centred position (0 = centred).
    double SheetShift = 0;
    void reset() { SheetShift = 0; }
};
State& state();

} // namespace basKR5DBfPrint
