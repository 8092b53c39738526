#pragma once
// Where a graph window opens beside the screen it belongs to: clear of the controls of that
// screen the user still has to reach (its buttons, its title and labels, the grids it asks
// for), on the screen, and where it can, clear of the whole screen. When the screen stands
// where no such place exists, it moves aside to one of the places offered (the first that
// serves), as the evaluation screen moves to the lower right for the line graph.
//
// Boxes are in screen twips (left, top, width, height).
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pf {
class Control;
class Form;
class MSFlexGrid;
} // namespace pf

namespace graphplace {

// A box on the screen; two boxes meet when they share more than an edge.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool meets(const Box& o) const;
    // The area the two boxes share.
    double overlap(const Box& o) const;
    Box moved(double dx, double dy) const { return {left + dx, top + dy, width, height}; }
};

// A grid of the owner: its box, the left and right ends of its shown columns and the top
// and bottom of its shown rows. A graph window whose box shares rows with the grid has its
// left and right edges on column borders there, and one that shares columns with it its
// top and bottom edges on row borders, never through a cell's text: always over a firm
// grid, over the others where a place spares them (an edge over two grids whose borders
// differ cuts one).
struct Columns {
    Box box;
    std::vector<std::pair<double, double>> spans;
    bool firm = true;
    std::vector<std::pair<double, double>> rows;
    // An edge of `b` that falls inside one of the columns or rows.
    bool cutBy(const Box& b) const;
};

// The screen that owns the graph: its window, the boxes of what must stay in sight and its
// grids, all where the window stands now.
struct Owner {
    Box window;
    std::vector<Box> kept;
    std::vector<Columns> grids;
    // What a window's frame adds to its width and height, as the owner's own frame does: a
    // graph's frame ends that much right of and below its box.
    double frameWidth = 0;
    double frameHeight = 0;
};

// The outcome: the graph's box and where the owner's window stands (moved or not).
struct Place {
    Box graph;
    double ownerLeft = 0, ownerTop = 0;
    bool ownerMoved() const;
    Owner owner;  // the owner as given
    bool clear = false;  // the graph meets none of the kept boxes there
    int cutGrids = 0;    // the owner's grids whose cells an edge of the graph's frame cuts
};

// Every place offered to the owner is first moved onto the screen (its top left corner in
// sight, a window taller than the screen at the top).
//
// A graph window of a fixed size. It stays at its own place `graph` when that meets none of
// the kept boxes with the owner at ownerPlaces[0]. Otherwise, for each place of the owner
// in turn (ownerPlaces; the owner's current place when empty), the graph goes where it
// meets no kept box and lies on the screen, clear of the owner's window where it can, and
// nearest its own place; the first owner place that leaves the graph clear of the owner
// wins, else the one whose window the graph covers least. With no place at all, the graph
// keeps its own place and the owner its first place.
Place PlaceFixed(const Box& screen, const Box& graph, const Owner& owner, const std::vector<QPointF>& ownerPlaces);

// A graph window that may open narrower than designed: the widest from `widest` down to
// `narrowest` (150 twips a step, then a pixel at a time as wide as a place leaves clear),
// its height `heightFor` its width, that PlaceFixed leaves clear of the kept boxes; its
// width in `width`. Its left and right edges over a grid of the owner then fall on column
// borders (SnapToColumns). None when even the narrowest is not clear.
std::optional<Place> WidestClear(const Box& screen, const Owner& owner, const std::vector<QPointF>& ownerPlaces,
                                 double widest, double narrowest, const std::function<double(double)>& heightFor,
                                 double& width);

// The place's graph with its frame's edges over the owner's grids moved onto column and
// row borders: of the left and right edges at column borders (or where they stand) that
// leave the graph from `narrowest` to `widest` wide (its height `heightFor` its width), with
// its top where it stands or moved to put its top or bottom edge on a row border, on the
// screen, clear of the kept boxes and cutting no firm grid's cell, those that cut the
// fewest other grids, then narrower ones (uncovering the columns cut) before wider ones,
// then the nearest. The graph stays where no such edges exist. The grids its edges still cut
// are counted in the place's cutGrids.
void SnapToColumns(Place& p, const Box& screen, const Owner& owner, double widest, double narrowest,
                   const std::function<double(double)>& heightFor);

// A graph window that fills a free area: the largest boxes of `screen` that meet none of
// the kept boxes, with the owner at each of ownerPlaces in turn. `fits` tells whether an
// area shows the graph whole; the first owner place with such an area wins, and of its
// areas one clear of the owner's window, then the widest, then the tallest. When no area
// fits, the area `better` ranks first over every place.
Place PlaceArea(const Box& screen, const Owner& owner, const std::vector<QPointF>& ownerPlaces,
                const std::function<bool(const Box&)>& fits,
                const std::function<bool(const Box&, const Box&)>& better);

// ---- Boxes of a screen's window and its controls on the screen (twips).

Box WindowBox(const pf::Form& form);
// The window's band from its top edge to the top of its inside (the title and menu bars).
Box MenuBand(const pf::Form& form);
// A control's box on the screen; an empty box when it is not shown.
Box ControlBox(const pf::Form& form, const pf::Control& control);
// A grid's shown columns on the screen (those scrolled out of its inside left out).
Columns GridColumns(const pf::Form& form, const pf::MSFlexGrid& grid);
// The screen in twips.
Box ScreenBox();
// The screen less what the frame of a shown window adds to its inner size (title bar and
// borders): a window of that frame placed inside it keeps its frame on the display, where
// the forms layer would move it otherwise.
Box ScreenBoxLessFrame(const pf::Form& shown);

} // namespace graphplace

namespace graphplace {

// The evaluation screen as the owner of the line and band graphs: what stays in sight is
// its title and menu bars, its toolbar with the step buttons, the row of action buttons
// ("始めます" ... "工程平均"), its title and prompt labels, the group labels over the level
// table and the table's label column (the levels a user clicks); with the flags also the
// pick grids' label columns (新旧の別, R, 組), the process-mean grids of the new and the
// old levels whole, and the status bar. Its grids are the level table, the pick grids and
// the process-mean grids.
enum EvaluationKeeps : int { kProcessMeans = 1, kStatusBar = 2, kPickLabels = 4 };
Owner EvaluationScreen(int keeps = 0);
// The confirmation screen as the owner of the bar graph: its toolbar (with "計算" and the
// graph's own "グラフ"), N with its label and its "Ｒ選択", as asked the grid of the process
// means' limits (the bars carry the means, not their ±), and the field-value grid with its
// label and its "Ｒ選択" while they are shown.
Owner ConfirmationScreen(bool limits = true);
// The places an owner of the given size may move to: the lower right (as the line graph's
// load moves the evaluation screen), the top left, the top right, the lower left; 1000
// twips are left free under the lower ones.
std::vector<QPointF> CornerPlaces(double width, double height);

// ---- A screen moved aside for its graphs, and put back.

// Moves `owner` aside to (left, top) for the graph window named `graph`. The first graph
// that moves it keeps where it stood; later ones only move it on.
void MoveAside(const QString& graph, pf::Form& owner, double left, double top);
// The graph window named `graph` closes: once no graph that moved a screen aside is open,
// that screen goes back where it stood, unless it stands elsewhere than the graphs put it
// (the user moved it, or it was unloaded and loaded at its own place meanwhile).
void GraphClosed(const QString& graph);

} // namespace graphplace
