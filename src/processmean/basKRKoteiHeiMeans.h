#pragma once
// The class means of classified data (part of basKRKoteiHei, whose field estimate of the
// confirmation screen is in src/classified/basKRKoteiHei.h): what the grand-mean terms of a
// finished selection take at "Total" (through the study record), the level-average tables'
// mean rows and the band graph.
#include "datasheet/basDateInput.h"

namespace basKRKoteiHei {

// The mean of cumulative class c: mode 0 over every outer level, sample and run, T_c /
// (16 nS nR); mode 1 at outer level r, T_c(r) / (16 nS); any other mode 0. Read from the
// context's cumulative class values (the first form: those of the last analysis build, with
// the counts in force). A class or outer level outside the data, or no data, gives 0.
double ClassMean(const basDateInput::SumsContext& ctx, int r, int c, int mode);
double ClassMean(int r, int c, int mode);

} // namespace basKRKoteiHei
