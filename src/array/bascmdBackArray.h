#pragma once
// The confirmed level captions of the array screen, kept and put back on the way back
// (part of bascmdBack, whose header with the kept captions ArrayLevels is in src/shell/).
#include "shell/bascmdBack.h"

namespace bascmdBack {

// UnloadAndShow, then the confirmed array levels and headers go back on the array screen.
void UnloadShowRestoreArray(pf::Form& current, pf::Form& target);

// The level captions of the array screen into ArrayLevels and back.
void SaveArrayLevels();
void RestoreArrayLevels();

} // namespace bascmdBack
