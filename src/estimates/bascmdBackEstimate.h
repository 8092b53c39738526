#pragma once
// The undo history of the evaluation screen (part of bascmdBack, whose header with the
// history's depth is in src/shell/): a history of the screen's records, each with the
// controls the record does not hold.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "processmean/EvaluationRecord.h"
#include "platform/twips.h"
#include "shell/bascmdBack.h"

namespace bascmdBack {

// What one undo entry keeps of the evaluation screen beside its record. The record gives
// the rest: the pseudo-factor steps and each side's place in them, the next button's
// caption, the buttons lit and their colours (frm7KandSForm::ShowButtons), and the caption
// of "Ｒ選択" from the old levels' outer level.
struct EstimateControls {
    // The comparison with the old levels as the screen had set it (the bar graph and the
    // confirmation screen read these).
    int16_t OldLevelView = 0;
    bool OldLevelCompared = false;
    // The study's outer level "Ｒ選択" chose last (the record holds the one the old levels
    // stand at and the button shows): the next "Ｒ選択" goes on from it.
    int16_t SelectedOuterLevel = 0;
};

// One entry of the history: the evaluation as it stood (its level tables, marks, picks,
// process means, step, side in work and progress) and the controls beside it.
struct EstimateEntry {
    evaluationrecord::EvaluationRecord record;
    EstimateControls controls;
};

// Saves the evaluation screen as entry EstimateUndoDepth: its record with the level tables,
// then its controls. A depth past kEstimateUndoSlots drops the oldest entry first (the
// depth stays at kEstimateUndoSlots); a depth below 1 saves nothing.
void PushEstimateState();
// Runs a level pick (true when it picked) and keeps the screen as it stood before it as a
// new entry when it picked: a refused pick (its message, or nothing to pick) leaves the
// history as it was. True when it picked.
bool RecordPick(const std::function<bool()>& pick);
// The screen shows entry EstimateUndoDepth again: its record rendered over the six grids'
// current rows and columns (a cell the record holds no text for becomes empty), then the
// controls; the buttons are lit from it after (frm7KandSForm::Undo). The depth is not changed; nothing happens without such an entry.
void PopEstimateState();

} // namespace bascmdBack
