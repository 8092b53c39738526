#pragma once
// Level sums over the L16 array: the correction terms, class totals and data counts over
// the runs in which a column holds a level (all 16 runs, or the runs listed for an
// interaction pair), the outer factor's variation over those runs, and the run list.
// A run whose level cell in the column is the empty text is not counted anywhere.
// Part of basGandS2, whose other tables are declared in src/assignment/basGandS2.h.
#include <array>
#include <cstdint>

#include "datasheet/basDateInput.h"

namespace basGandS2 {

struct SumsState {
    // Entries 1..Lx: the 0-based runs in which both columns of the pair under study hold
    // a level, ascending. Lx is handed to every reader; entries above it are stale.
    std::array<int16_t, 17> RunList{};
    void reset();
};
extern SumsState sumsState;
extern std::array<int16_t, 17>& RunList;

// Lists the runs in which both columns hold a level; returns their number Lx.
int16_t FillRunList(const basDateInput::LevelTable& levels, int colA, int colB);

// The correction term (total squared over its number of data) over the counted runs of
// col; re-reads the level table first. Empty for a data kind below 1.
basDateInput::Stat ColumnCorrection(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs RunList(1..Lx).
basDateInput::Stat PairCorrection(const basDateInput::SumsContext& ctx, int col, int Lx);
// f x the number of counted cells (kept wide).
int64_t ColumnDataCount(const basDateInput::SumsContext& ctx, int col);
int64_t PairDataCount(const basDateInput::SumsContext& ctx, int col, int Lx);
// The variation of the outer factor over the counted runs of col; empty without R.
basDateInput::Stat ColumnOuterVariation(const basDateInput::SumsContext& ctx, int col);

// True when the level cell of run (0..15) in col holds a level (is not the empty text).
bool IsCounted(const basDateInput::LevelTable& levels, int run, int col);

} // namespace basGandS2
