#pragma once
// The band graph of class shares as drawing records: every level row of the level-mean
// table becomes a set, a bar across the plot area made of one band per class (lblA, lblB,
// ... one per class, as many as the study has), with its name in the name column
// (lblName); above the plot area the average row (Label2: "平均" and a segment per class
// with its name "1組", "2組", ...) shows the classes of all the data; a tick marks the
// middle of the plot's bottom edge. The computations fill the records from the level grid;
// one painting routine per area draws them on any print target.
//
// Coordinates are twips. The plot area and the name column have y = 0 on their bottom
// line (ScaleTop -4200) and x = 0 on their left edge; the average row's records stand in
// the frame's coordinates.
//
// Unordered classes hold the class values themselves in the cumulative places: their
// average row and their scale take the values, not differences. A scale maximum of 0 for
// the multi-valued kinds draws on the scale of 1 with the captions "0".
#include <QString>
#include <vector>

#include "graphs/frm7GlfAGraph.h"

namespace pf {
class FlexGridModel;
class PrintTarget;
}

namespace frm7GlfBGraph {

using frm7GlfAGraph::Clip;
using frm7GlfAGraph::LabelRecord;
using frm7GlfAGraph::LineRecord;

// The plot area in the frame, and the fixed sizes of the sets.
constexpr double kPlotLeft = 1350;
constexpr double kPlotTop = 800;
constexpr double kPlotWidth = 5000;
constexpr double kPlotHeight = 4200;
constexpr double kNameColumnLeft = 700;
constexpr double kNameColumnWidth = 650;
constexpr double kBandHeight = 195;
constexpr double kSetPitch = 292.5;          // 1.5 band heights
constexpr double kFirstSetTop = -4102.5;     // 97.5 under the top edge
constexpr double kNameWidth = 600;
constexpr double kAverageGap = 170.1;        // 3 mm between the average row and the plot
constexpr double kAverageTop = kPlotTop - (kBandHeight + kAverageGap);  // the average row's top

// The colour of class c (1, 2, ...): white, RGB(230,255,255), RGB(190,230,255) in turn.
pf::OleColor ClassColor(int c);

// How the study's data are read.
struct Kind {
    int classes = 0;          // nC: the class count in classified mode, else the data kind
    bool classified = false;  // the classified path
    bool multi = false;       // the multi-valued kinds (IsMultiMeasured or IsMultiCount)
    bool unordered = false;   // unordered classes (the class values stand in the cumulative places)
    int classCount = 0;       // ClassCount (the multi kinds' last cumulative column 2C + 2)
};

// The graph's records. A fill starts them afresh.
struct Elements {
    std::vector<std::vector<LabelRecord>> bands;  // [set 1..n][class 1..nC]; index 0 unused
    std::vector<LabelRecord> names;               // lblName [set 1..n]; index 0 unused
    std::vector<LabelRecord> average;             // Label2: [0] "平均", [1..] the classes
    LineRecord tick;                              // Line1
};

// What the fill computes and the scrolling reads.
struct Values {
    int SetCount = 0;
    double WidthScale = 1;                 // factor on every band width
    double UnitWidth = 50;                 // twips per unit of value
    double PlotWidth = kPlotWidth;         // the plot area's width on this window
    double ScaleMaximum = 0;               // M of the multi kinds
    std::vector<double> SetBaseTop;        // [set 1..n] the class-1 top before scrolling
    QString AxisRight = QStringLiteral("100%"), AxisMiddle = QStringLiteral("50%");
};

// ---- The table.

// A row that becomes a set: neither "平均" nor empty.
bool IsSetRow(const pf::FlexGridModel& levels, int row);
// The sets of the grid: rows 1 .. Rows - 2 that become sets.
int CountSets(const pf::FlexGridModel& levels);
// The value of class c of row r: the number at the start of cell (r, c + 2).
double ClassValue(const pf::FlexGridModel& levels, int r, int c);
// Every class value: entry (r, c) for rows 1 .. Rows - 1 and classes 1 .. nC (index 0
// holds nothing).
std::vector<std::vector<double>> ReadClassValues(const pf::FlexGridModel& levels, int classes);

// ---- The scale.

// WidthScale (1, or 100 / M for the multi kinds), M and the axis captions ("100%" and
// "50%", or M rounded and half of it; "0" and "0" when M is 0).
void OneperSet(Values& v, const pf::FlexGridModel& levels, const Kind& kind);
// Twips of a value.
double WidthOf(const Values& v, double value);

// ---- The drawing.

// The shares of the average row, one per segment: from the overall cumulative class
// values cum[0..] (fractions times 100 or class means as the caller reads them), each
// rounded through "#00.0"; consecutive differences, or the values themselves for
// unordered classes; never below 0. Outside classified mode the last class is not a
// segment of its own (it fills the rest of the row).
std::vector<double> AverageShares(const std::vector<double>& cum, const Kind& kind);
// The average row from its shares: "平均" over the name column, a segment per class from
// the plot's left edge, the last class to the plot's right edge outside classified mode.
void DrawAverageRow(Elements& e, const Values& v, const std::vector<double>& shares, const Kind& kind);
// Set k from grid row `row` (values: ReadClassValues): its bands from the plot's left
// edge, one after the other, and its name; a set whose top lies below the plot's bottom
// line is hidden.
void LayOutSet(Elements& e, Values& v, const pf::FlexGridModel& levels, const std::vector<std::vector<double>>& values,
               int row, int k, const Kind& kind);
// The whole fill: scale, average row, every set. averageCum: see AverageShares.
void Fill(Elements& e, Values& v, const pf::FlexGridModel& levels, const Kind& kind,
          const std::vector<double>& averageCum);
// How far the sets with their margins reach below the plot area (> 0: the scroll bar).
double ScrollOverflow(int setCount);
// Every set and name moved up by ScrollOverflow / 100 x value from its base, all shown
// (the areas cut off what lies outside them).
void ScrollTo(Elements& e, const Values& v, int value);
// The set whose name is under (x, y) of the name column (its own coordinates); 0 when none.
int NameAt(const Elements& e, double x, double y);

// The records with each text at its size for a window opened at `scale`
// (frm7GlfAGraph::ScaledPoints).
Elements WithScaledText(const Elements& e, double scale);

// ---- Painting, each area in its own coordinates (see above), cut off at clip.
void PaintPlot(const Elements& e, pf::PrintTarget& target, const Clip& clip);
void PaintNames(const Elements& e, pf::PrintTarget& target, const Clip& clip);
// The average row in the frame's coordinates.
void PaintAverageRow(const Elements& e, pf::PrintTarget& target, const Clip& clip);

} // namespace frm7GlfBGraph
