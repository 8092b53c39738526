#pragma once
// The process-mean bar graph's module: what it knows of the estimate (whether the old levels
// were compared on the evaluation screen, whether the confirmation screen computed the field
// estimate: processmean/basFrmEGlfFlags.h) and the bars it draws, read from the confirmation screen's grids when the graph
// opens: one bar per row of the process-mean grid (the old levels, the new levels of each
// outer level), the field value and the forecast, each a label and the share of each class.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/twips.h"
#include "processmean/basFrmEGlfFlags.h"

namespace pf {
class FlexGridModel;
class PrintTarget;
}

namespace basFrmEGlf {

// One bar: its label and the share of each class 1 .. K; no shares when the bar shows its
// label alone (a class value of its row is empty or no number).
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
// one dropped class the top class the rest up to 100. Unordered classes stand as they are
// (their cumulative places hold the class values): each share is its cell. A cell that is
// empty or outside the grid reads as 0.
std::vector<double> ClassShares(const pf::FlexGridModel& source, int row, int K, int D, bool unordered = false);
// The bars from the confirmation screen's process means (grid8: row 1 the old levels, rows
// 2 .. the new levels of each outer level), its field value (honto, row 1) and forecast
// (suitei, row 1), as the flags and the settings stand.
Bars ReadConfirmationBars(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto,
                          const pf::FlexGridModel& suitei);

// ---- The window and its drawing.

constexpr double kBarHeight = 375;
constexpr double kLabelCellWidth = 1134;
constexpr double kFrameGap = 141.75;
// The label cells' ground, and the colour table 1 .. 4 of the class cells: white,
// RGB(0,255,255), RGB(0,155,225), RGB(0,0,255).
constexpr pf::OleColor kLabelBack = pf::RGB(120, 120, 120);
pf::OleColor TableColor(int n);

// A frame of the window: its place (in Frame1; Frame1's own in the window), its caption
// and whether it shows.
struct FrameBox {
    double left = 0, top = 0, width = 0, height = 0;
    QString caption;
    bool visible = true;
};

// A bar: a one-row grid without a view (the label cell 1134 wide on grey, then a cell per
// class as wide as its share on the scale, showing the share as "0.00", in the colours of
// the cycle) and its place in its frame.
struct BarGrid {
    std::unique_ptr<pf::FlexGridModel> grid;
    double left = 0, top = 0, width = 0;
    bool drawn = false;
};

struct Graph {
    double left = 0, top = 0, width = 0, height = 0;  // the window
    FrameBox frame1, frame5, frame3, frame2, frame6, frame4;
    bool scrollVisible = false;
    FrameBox scrollBar;  // its place in Frame1
    int scrollMax = 0, scrollSmall = 0, scrollLarge = 0;
    std::vector<BarGrid> newBars;
    BarGrid oldBar, currentBar, forecastBar, legend;
    std::vector<double> savedTops;  // the new bars' tops as laid out
    double J = 0;                   // twips per unit of the scale
    // The scale under Frame1: the axis from A to B at height Y, the ticks at A, the middle
    // and B, and their labels, in the window's coordinates.
    double axisA = 0, axisB = 0, axisMiddle = 0, axisY = 0;
    QString scaleLabels[3] = {QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100")};
};

// The largest total of the rows the graph draws, for the multi-valued kinds: column K of
// the rows of grid8 labelled other than "平均" and empty, with the field value and the
// forecast when both switches are on; the sum of the classes for unordered classes. 0 when
// none is above 0 (the graph then draws on 0 to 100).
double ScaleMaximum(const pf::FlexGridModel& grid8, const pf::FlexGridModel& honto, const pf::FlexGridModel& suitei,
                    int K, bool unordered);
// One bar's grid: the label, then each share on J twips per unit (a share below 0 is
// 0 wide and keeps its text), the class cells cut off at the end of a scale of `units`
// units (no cell passes it; one beyond it is 0 wide and keeps its text); a bar without
// shares shows its label alone.
void DrawBar(BarGrid& b, const Bar& bar, int K, double J, double units = 100);
// The whole window on a screen of the given size (twips): size and place, the frames
// stacked in Frame1 (shrunk with the scroll bar shown when they do not fit), the bars,
// the legend and the scale. multi: the multi-valued kinds with their maximum M.
Graph LayOutGraph(const Bars& bars, double screenWidth, double screenHeight, bool multi, double M);
// The new bars moved up by the scroll bar's value from their laid-out tops.
void ScrollNewBars(Graph& g, int value);
// Paints the window's inside (frames, bars, legend, scale) on a print target in twips:
// the window's point (x, y) lands on (ox + s x, oy + s y), lengths and fonts times s.
void PaintGraph(const Graph& g, pf::PrintTarget& target, double ox = 0, double oy = 0, double s = 1);

} // namespace basFrmEGlf
