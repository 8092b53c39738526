#pragma once
// Where a graph window opens beside the screen it belongs to: within the display's area for
// windows, clear of that screen's buttons and of its columns of values where the area holds
// both, made smaller (scaled, as its page is) where it does not, and where even its smallest
// covers values, beside that screen made narrower or lower (its tables scroll in what is
// left), or, where the screen cannot keep its buttons so, in the corner that covers the
// fewest; clear of the whole screen where it can. The screen moves aside to one of the places offered where that serves, as the
// evaluation screen moves to the lower right for the line graph, and goes back when its
// graphs close.
//
// Boxes are in screen twips (left, top, width, height).
#include <QRectF>
#include <QSizeF>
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

// The screen that owns the graph: its window and, where the window stands now, what the
// graph must leave in sight, by how much it matters. Its title and menu bars and its
// buttons are kept; the columns of values of its grids (each as far as it shows its cells
// with text) and its labels (captions, the grids' label columns, the status bar) a graph
// leaves uncovered where it can.
struct Owner {
    Box window;
    std::vector<Box> kept;
    std::vector<Box> values;
    std::vector<Box> labels;
    // Kept as the kept boxes are, but given up where the owner can make room only without
    // them (the level table's first rows under its headings).
    std::vector<Box> keptWhereRoom;
    // What a window's frame adds to its width and height, as the owner's own frame does: a
    // graph's frame ends that much right of and below its box.
    double frameWidth = 0;
    double frameHeight = 0;
};

// The outcome: the graph's box (its frame's top left corner and its inside's size), the
// scale it opens at and where the owner's window stands (moved or not).
struct Place {
    Box graph;
    double ownerLeft = 0, ownerTop = 0;
    bool ownerMoved() const;
    bool ownerResized() const { return ownerWidth > 0 && ownerHeight > 0; }
    Owner owner;  // the owner as given
    double scale = 1;
    bool clear = false;  // the graph's frame covers no kept box and no column of values
    // How many of the owner's kept boxes, columns of values and labels its frame covers.
    int keptCovered = 0, valuesCovered = 0, labelsCovered = 0;
    // The owner's new size where it makes room for the graph (its tables scroll in what is
    // left); 0: its size is kept.
    double ownerWidth = 0, ownerHeight = 0;
};

// Every place offered to the owner is first moved onto the area (its top left corner in
// sight, a window taller than the area at its top).
//
// A graph window whose inside is size(scale) at a scale from 1 down to `smallest` (its text
// no smaller than its own rule allows): the largest scale at which a place in `area` covers
// none of the owner's kept boxes and columns of values, first where the owner's labels stay
// in sight too, then where they need not. For each owner place in turn (ownerPlaces; the
// owner's current place when empty) the graph goes where it also lies clear of the owner's
// window where it can, nearest the area's top left corner; the first owner place that leaves
// the graph clear of the owner's window wins, else the one whose window it covers least.
// Where no place is clear even at `smallest`, the owner makes room: the graph opens at that
// scale at the right or at the bottom of the area, and the owner's window stands at the
// area's top left, narrower or lower, in the rest of the area (its tables scroll in what is
// left), of the two the one that leaves the owner the larger window while it holds its kept
// boxes whole. Where neither does, the graph opens at that scale in the corner of the area,
// with the owner at the place, that covers the fewest kept boxes, then the fewest columns
// of values, then the fewest labels.
// The labels are spared down to `sparingLabels` only (a graph is not made smaller than that to
// leave mere captions in sight); the kept boxes and the values down to `smallest`.
Place PlaceScaled(const Box& area, const Owner& owner, const std::vector<QPointF>& ownerPlaces,
                  const std::function<QSizeF(double scale)>& size, double smallest, double sparingLabels = 0);

// The owner making room for a graph window of inside `size`: the graph at the right or at the
// bottom of the area, the owner's window at the area's top left in the rest of it, the one of
// the two that leaves the owner the larger window while it holds its kept boxes whole; none
// where neither does.
std::optional<Place> MakeRoom(const Box& area, const Owner& owner, const QSizeF& size);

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
// The window's band from its top edge to the top of its inside (the menu bar).
Box MenuBand(const pf::Form& form);
// A control's box on the screen, from its place in the window; an empty box when it is not
// shown.
Box ControlBox(const pf::Form& form, const pf::Control& control);
// The same where the widgets stand while shown (under a window manager's title bar).
Box ShownMenuBand(const pf::Form& form);
Box ShownBox(const pf::Form& form, const pf::Control& control);
// A grid's shown columns from `first` on that hold a text, each the box of its shown cells
// from its first row down to its last row with a text (those scrolled out of its inside left
// out).
std::vector<Box> GridColumns(const pf::Form& form, const pf::MSFlexGrid& grid, int first);
// The display's area for windows (without the desktop's panels) in twips.
Box ScreenBox();

} // namespace graphplace

namespace graphplace {

// The evaluation screen as the owner of the line and band graphs: kept are its title and
// menu bars, its toolbar with the step buttons and its buttons ("始めます" ... "工程平均");
// its values are the columns of the level table, of the pick grids and of the process-mean
// grids of the new and the old levels; its labels are its title and prompt, the group
// labels over the level table, the label columns of the level table and the pick grids, and
// the status bar.
Owner EvaluationScreen();
// The confirmation screen as the owner of the bar graph: its toolbar (with "計算" and the
// graph's own "グラフ"), N with its label and its "Ｒ選択", as asked the grid of the process
// means' limits (the bars carry the means, not their ±), and the field-value grid with its
// label and its "Ｒ選択" while they are shown.
// Its boxes are where its controls stand while it shows, its frame the one measured on its
// window; `asShown` false: where its design places them, without a frame (the last resort
// of a display too small to make room, which leaves the limits to the graph).
Owner ConfirmationScreen(bool limits = true, bool asShown = true);
// The places an owner of the given size may move to in the display's area: the lower right
// (as the line graph's load moves the evaluation screen), the top left, the top right, the
// lower left; 1000 twips are left free under the lower ones.
std::vector<QPointF> CornerPlaces(double width, double height);

// ---- A screen moved aside for its graphs, and put back.

// Moves `owner` aside to (left, top) for the graph window named `graph`, and makes it
// `width` by `height` where they are given (a screen that makes room). The first graph that
// moves it keeps where it stood and its size; later ones only move it on.
void MoveAside(const QString& graph, pf::Form& owner, double left, double top, double width = 0, double height = 0);
// MoveAside as the place asks: moved, and resized where it makes room.
void MoveAside(const QString& graph, pf::Form& owner, const Place& place);
// The graph window named `graph` closes: once no graph that moved a screen aside is open,
// that screen goes back where it stood, at its size, unless it stands elsewhere than the
// graphs put it (the user moved it, or it was unloaded and loaded at its own place
// meanwhile).
void GraphClosed(const QString& graph);

} // namespace graphplace
