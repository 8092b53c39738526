#pragma once
// A measuring aid of the benchmarks: how long a click keeps the screen painting.

class QWidget;

namespace pf {

// With the environment variable DOVRANE_PAINT_PROBE naming a file, follows every press of
// the left mouse button to the last paint it brings and appends one line to the file once
// 0.6 s have passed without a paint, or sooner when the pointer, its buttons up, moves away
// from where it was pressed (what it then hovers repaints for the move, not for the click),
// or at the next press:
//   click <n> <class> "<text>" painted <ms> first <ms> paints <count>
// the times in milliseconds from the press to the end of the last and of the first paint
// (the window's pixels handed to the display). A blinking text caret is left out, and so are
// the paints inside a widget marked as painted by the clock (a status bar's time, whose
// minute may turn over while a click is timed). Without the variable it does nothing.
// Needs the QApplication.
void installPaintProbe();

// Marks w as repainted by the clock, not by what the user does: the probe leaves its paints
// (and its parents' paints within it) out of a click's time.
void markClockPainted(QWidget* w);

} // namespace pf
