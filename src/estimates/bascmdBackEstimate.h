#pragma once
// The undo history of the evaluation screen (part of bascmdBack, whose header with the
// history's depth is in src/shell/): a history of the screen's records.
#include <functional>

#include "processmean/EvaluationRecord.h"
#include "shell/bascmdBack.h"

namespace bascmdBack {

// One entry of the history: the evaluation as it stood, its record alone. The record gives
// all the screen shows: its level tables, marks, picks and process means, the step and
// each side's place in the pseudo-factor steps, the side in work and progress, the next
// button's caption, the comparison with the old levels (which the confirmation screen and
// the bar graph read), the buttons lit and their colours (frm7KandSForm::ShowButtons), and
// the caption of "Ｒ選択" with the outer level the next "Ｒ選択" goes on from.
struct EstimateEntry {
    evaluationrecord::EvaluationRecord record;
};

// Saves the evaluation screen as entry EstimateUndoDepth: its record. A depth past
// kEstimateUndoSlots drops the oldest entry first (the depth stays at kEstimateUndoSlots);
// a depth below 1 saves nothing.
void PushEstimateState();
// Runs a level pick (true when it picked) and keeps the screen as it stood before it as a
// new entry when it picked: a refused pick (its message, or nothing to pick) leaves the
// history as it was. True when it picked.
bool RecordPick(const std::function<bool()>& pick);
// The screen shows entry EstimateUndoDepth again: its record rendered over the six grids'
// current rows and columns (a cell the record holds no text for becomes empty); the buttons
// are lit from it after (frm7KandSForm::Undo). The depth is not changed; nothing happens
// without such an entry.
void PopEstimateState();

} // namespace bascmdBack
