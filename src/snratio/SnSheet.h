#pragma once
// The observations of each run as a study's data sheet holds them, for its SN ratios: every
// sample of the run at every level of the outer factor R. With constant counts a run has
// n values in each outer-level block; when the counts vary, each block's sampling number
// says how many of its first cells are the run's values there.
#include <QString>
#include <vector>

#include "snratio/SnRatio.h"

namespace snratio {

// The data sheet's values as its data file holds them: rows x cols cell texts, row-major.
struct SheetValues {
    int rows = 0, cols = 0;
    std::vector<QString> cells;
    QString at(int row, int col) const
    {
        const size_t i = size_t(row) * size_t(cols) + size_t(col);
        return row >= 0 && col >= 0 && col < cols && i < cells.size() ? cells[i] : QString();
    }
};

// The sheet's shape as the study gives it.
struct SheetShape {
    int outerLevels = 1;      // levels of R (1 without the outer factor)
    int repetitions = 0;      // n: samples per run and outer level (the most when they vary)
    bool varying = false;     // the sampling numbers are typed on the sheet
};

// Whether the study's data may have SN ratios: 単純計量値 without the percentage box or
// 単純計数値, not classified.
struct DataKindOfStudy {
    int dataKind = 0;         // mdlDeclare::DataKind
    bool percent = false;
    bool classified = false;
    bool simpleKind = false;  // 単純計量値 or 単純計数値 chosen on the conditions screen
};
bool AllowsRatios(const DataKindOfStudy& k);
// "ＳＮ比は、百分率でない単純計量値と単純計数値のデータで求められます。"
QString NotForThisDataText();

// The observations of the 16 runs, read from rows 2..17. Every observation is a number as
// typed, wholly (blanks around it aside): an empty cell, a text, a full-width number or a
// number followed by letters refuses the run with NotANumberText. A cell too large to be a
// number raises pf::RuntimeError with the data screen's own message, a sampling number
// below 1 with "サンプリング数の入力が必要です（１以上）", one above n with
// basDateInput::SampleCountRangeText, a sheet of another shape with the data screen's refusal of it.
Observations ObservationsOf(const SheetValues& sheet, const SheetShape& shape);
// "実験ＮＯ{run} の {k} 番目のデータが空欄か数値でないため、ＳＮ比を求められません。": the
// run's k-th observation (counted over the run's outer levels) is no number.
QString NotANumberText(int run, int k);
// The same observations by level of the outer factor: each run's values in each outer-level
// block (one block without R).
LevelObservations ObservationsByLevelOf(const SheetValues& sheet, const SheetShape& shape);

} // namespace snratio
