#pragma once
// The process-mean bar graph's module: what it knows of the estimate (whether the old levels
// were compared on the evaluation screen, whether the confirmation screen computed the field
// estimate) and the bars it draws, read from the confirmation screen's grids when the graph
// opens: one bar per row of the process-mean grid (the old levels, the new levels of each
// outer level), the field value and the forecast, each a label and the share of each class.
#include <QString>
#include <optional>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace basFrmEGlf {

struct State {
    // True once "旧水準と比較" was switched on (the evaluation screen).
    bool OldLevelCompared = false;
    // True once the confirmation screen's "計算" computed the field estimate.
    bool FeedbackComputed = false;
    void reset() { *this = State(); }
};
extern State state;
extern bool& OldLevelCompared;
extern bool& FeedbackComputed;

// One bar: its label and the share of each class 1 .. K; no shares when the bar shows its
// label alone (its first value cell is empty).
struct Bar {
    QString label;
    std::vector<double> shares;
};

// The bars of the graph. K and D are the class count and the dropped top classes of the
// study (those of the classified path in classified mode).
struct Bars {
    int K = 0, D = 0;
    // One per outer level (one without an outer factor): "工程平均", or R1, R2 ...
    std::vector<Bar> newLevels;
    // Drawn once the old levels were compared: the old levels, the field value typed on the
    // confirmation screen, the forecast of the new levels.
    std::optional<Bar> oldLevels, current, forecast;
    // The field value and the forecast are shown only once the forecast was computed too.
    bool feedbackShown = false;
};

// The class count K and dropped classes D the graph goes by.
int ClassCount();
int DroppedClasses();
// The share of each class 1 .. K in row `row` of a grid whose class values stand cumulated:
// class 1 its own value, class k its value less the one before (k = 2 .. K - D), and with
// one dropped class the top class the rest up to 100. A cell that is empty or outside the
// grid reads as 0.
std::vector<double> ClassShares(const pf::FlexGridModel& source, int row, int K, int D);
// The bars from the confirmation screen's process means (grid8: row 1 the old levels, rows
// 2 .. the new levels of each outer level), its field value (honto, row 1) and forecast
// (suitei, row 1), as the flags and the settings stand.
Bars ReadConfirmationBars(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                          const pf::FlexGridModel& suitei);

} // namespace basFrmEGlf
