#pragma once
// The linear-graph file of a graph screen captured and applied (the file itself is
// LinearGraphFile), the undo history of the boxes shared by the six graph screens, and
// the clearing of a graph.
#include <QString>
#include <array>
#include <vector>

#include "lineargraph/LinearGraphFile.h"

class GraphScreenView;
class GraphBoxView;

namespace basStzLandSave {

// ---- Undo history: slots 0..150 of the 15 boxes' texts and visibility ----
constexpr int kLastSlot = 150;

struct State {
    int undoDepth = 0;
    std::array<std::array<QString, 15>, kLastSlot + 1> undoTexts;
    std::array<std::array<bool, 15>, kLastSlot + 1> undoVisible{};
    void reset() { *this = State(); }
};
State& state();

// Key down in a box: every key but Shift (16) advances the depth. Past the last slot
// the oldest step is dropped, so the depth stays on the last slot.
void CountKey(int keyCode);
// Key up: the boxes into the slot of the current depth.
void SnapshotBoxes(const GraphBoxView& s);
void RestoreSnapshot(GraphScreenView& s);
// "BS": one step back (below depth 1 the graph is cleared and the depth is 0).
void StepBack(GraphScreenView& s);
// "AC": clears the graph; above depth 0 it takes the next slot and stores the cleared
// boxes there, so that one step back returns to the boxes before the clearing.
void ClearAll(GraphScreenView& s);
// Every box emptied and shown, the array screen back to the standard L16.
void ClearGraphBoxes(GraphScreenView& s);

// ---- The linear-graph file ----
using GraphFileData = LinearGraphFile::Data;
GraphFileData CaptureGraphScreen(GraphScreenView& s);
// Texts of boxes 0..14, then their visibility, then every grid cell (the grid grows to
// the file's rows when it has more).
void ApplyGraphScreen(GraphScreenView& s, const GraphFileData& data);

// Save: a failure is shown with its description; returns true on success.
bool SaveGraphFile(GraphScreenView& s, const QString& path);
// Load: the file is read completely first; a failure is shown with its description and
// changes nothing. On success the boxes are emptied and shown, the file applied with the
// assist held off, the grid symbols refreshed and the screen's 8-level group hidden.
// Either way InputChanged ends False. Returns true on success. With namePath the
// message names the file after the description (a case study's file).
bool LoadGraphFile(GraphScreenView& s, const QString& path, bool namePath = false);

} // namespace basStzLandSave
