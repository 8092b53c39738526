#pragma once
// The class means: the mean of one data column or class over the runs at a factor level,
// at an outer level, at both, at a level pair of two factors, and at a level pair and an
// outer level. Each first turns the level table numeric (an empty cell becomes 0, which
// is no level) and leaves it so. Measured data give the mean value; counts give the share
// of the samples (count over runs x samples). Empty when no run was selected. Columns
// are the factors' L16 columns (0..14).
#include "datasheet/basDateInput.h"

namespace frm5DatIptB {

// The caption of the hidden screen that carried these functions; it is never shown.
inline constexpr const char* kCaption = "Step5,6 分類値データインプット";

using basDateInput::Stat;
using basDateInput::SumsContext;

Stat KxSx(const SumsContext& ctx, int col, int kno, int Sno);
Stat KxRx(const SumsContext& ctx, int kno, int Rno);
Stat KxRxSx(const SumsContext& ctx, int col, int Sno, int Rno, int kno);
Stat KxAxBx(const SumsContext& ctx, int colA, int colB, int SnoA, int SnoB, int kno);
Stat KxRxAxBx(const SumsContext& ctx, int colA, int colB, int SnoA, int SnoB, int kno, int Rno);

// Every level cell (runs 0..15, columns 0..14) replaced by its numeric value; an empty
// cell (a run without a level) stays empty.
void ArrayLevelsToNumbers(basDateInput::LevelTable& levels);

} // namespace frm5DatIptB
