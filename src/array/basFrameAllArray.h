#pragma once
// The frame layout of the array screen (part of basFrameAll, whose result-screen layouts
// are in src/shell/basFrameAll.h).
#include <cstdint>

class frm3CkForm;

namespace basFrameAll {

// Screen 10000 x 6250 centred; the array frame under the button bar, 200 * n twips narrower
// than the screen (a product that does not fit 16 bits is an overflow error).
void LayoutArrayForm(frm3CkForm& form, int16_t n);

} // namespace basFrameAll
