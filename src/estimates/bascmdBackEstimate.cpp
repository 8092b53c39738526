#include "estimates/bascmdBackEstimate.h"

#include <utility>

namespace bascmdBack {

void EstimateHistory::push(evaluationrecord::EvaluationRecord before)
{
    // The oldest entry makes room: the history keeps the newest ones.
    if (depth() >= kEstimateUndoSlots) entries_.erase(entries_.begin());
    entries_.push_back(std::move(before));
}

std::optional<evaluationrecord::EvaluationRecord> EstimateHistory::pop()
{
    if (entries_.empty()) return std::nullopt;
    evaluationrecord::EvaluationRecord newest = std::move(entries_.back());
    entries_.pop_back();
    return newest;
}

} // namespace bascmdBack
