#include "estimates/bascmdBackEstimate.h"

#include <vector>

#include "estimates/frm7KandS.h"
#include "platform/controls.h"
#include "platform/modulestate.h"

namespace bascmdBack {

namespace {

// The history of one study: entry s in entries[s], s = 1 .. EstimateUndoDepth (index 0
// unused).
struct HistoryState {
    std::vector<EstimateEntry> entries;
    void reset() { *this = HistoryState(); }
};
HistoryState history;
const pf::RegisteredState registeredHistory(history, pf::StateScope::Study);

EstimateEntry* CurrentEntry()
{
    const int s = EstimateUndoDepth;
    if (s < 1 || s >= int(history.entries.size())) return nullptr;
    return &history.entries[size_t(s)];
}

// The screen as one entry: its record.
EstimateEntry EntryShown()
{
    frm7KandSForm& f = *frm7KandS;
    return {f.Current()};
}

// Keeps `entry` as entry EstimateUndoDepth.
void Keep(EstimateEntry entry)
{
    if (EstimateUndoDepth < 1) return;
    std::vector<EstimateEntry>& entries = history.entries;
    if (EstimateUndoDepth > kEstimateUndoSlots) {
        // The oldest entry makes room: the history keeps the newest ones.
        if (entries.size() > 1) entries.erase(entries.begin() + 1);
        EstimateUndoDepth = int16_t(kEstimateUndoSlots);
    }
    if (entries.size() < size_t(EstimateUndoDepth) + 1) entries.resize(size_t(EstimateUndoDepth) + 1);
    entries[size_t(EstimateUndoDepth)] = std::move(entry);
}

} // namespace

void PushEstimateState()
{
    if (EstimateUndoDepth < 1) return;
    Keep(EntryShown());
}

bool RecordPick(const std::function<bool()>& pick)
{
    EstimateEntry before = EntryShown();
    if (!pick()) return false;
    EstimateUndoDepth = int16_t(EstimateUndoDepth + 1);
    Keep(std::move(before));
    return true;
}

void PopEstimateState()
{
    const EstimateEntry* entry = CurrentEntry();
    if (!entry) return;
    frm7KandSForm& f = *frm7KandS;
    f.ShowRecord(entry->record);
}

} // namespace bascmdBack
