#pragma once
// The undo history of the evaluation screen (part of bascmdBack): a history of the screen's
// records, which the screen owns (frm7KandSForm::UndoHistory). Its size is its depth.
#include <optional>
#include <vector>

#include "processmean/EvaluationRecord.h"

namespace bascmdBack {

// The history keeps the newest entries up to this many.
constexpr int kEstimateUndoSlots = 50;

// The records the evaluation screen showed before each recorded action, newest last. An
// entry is the record alone: it gives all the screen shows: its level tables, marks, picks
// and process means, the step and each side's place in the pseudo-factor steps, the side in
// work and progress, the next button's caption, the comparison with the old levels (which
// the confirmation screen and the bar graph read), the buttons lit and their colours
// (frm7KandSForm::ShowButtons), and the caption of "Ｒ選択" with the outer level the next
// "Ｒ選択" goes on from. The screen's back move and "トップへ" empty it; so does a new study.
class EstimateHistory {
public:
    // The entries kept: 0 when there is nothing to undo.
    int depth() const { return int(entries_.size()); }
    // Keeps the record shown before an action as the newest entry; past
    // kEstimateUndoSlots the oldest entry makes room.
    void push(evaluationrecord::EvaluationRecord before);
    // The newest entry, taken off; none when the history is empty.
    std::optional<evaluationrecord::EvaluationRecord> pop();
    void clear() { entries_.clear(); }

private:
    std::vector<evaluationrecord::EvaluationRecord> entries_;
};

} // namespace bascmdBack
