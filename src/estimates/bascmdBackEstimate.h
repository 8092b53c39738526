#pragma once
// The undo history of the evaluation screen (part of bascmdBack, whose header with the
// history's entries and depth is in src/shell/).
#include "shell/bascmdBack.h"

namespace bascmdBack {

// Saves the evaluation screen into slot EstimateUndoDepth: the cells of its six grids,
// then its buttons (SaveEstimateControls). A depth past kEstimateUndoSlots drops the
// oldest entry first (the depth stays at kEstimateUndoSlots); a depth below 1 saves
// nothing.
void PushEstimateState();
// Writes slot EstimateUndoDepth back over the six grids' current rows and columns (a cell
// the slot holds no text for becomes empty), then the buttons (RestoreEstimateControls).
// The depth is not changed; nothing happens without such a slot.
void PopEstimateState();
// The buttons' part of an entry, into and out of slot EstimateUndoDepth. The value of
// "旧水準と比較" comes back without running the box's click action (a restore puts a saved
// state back; it records nothing).
void SaveEstimateControls();
void RestoreEstimateControls();
// The value of "旧水準と比較" kept in the newest entry: the box's click action saves the
// value the box had before the click, so that an undo unchecks it again.
void SetSavedCheckValue(int16_t value);

} // namespace bascmdBack
