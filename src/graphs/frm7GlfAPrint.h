#pragma once
// The line-graph window on paper and in the preview: the window laid out as the page at a
// ratio (1 on paper, 0.5 in the preview), the page drawn on a print target as vectors, the
// printing of it, and the screen layout put back.
#include <QString>
#include <functional>

#include "graphs/frm7GlfAGraph.h"

class frm7GlfAWindow;

namespace pf {
class PrintTarget;
}

namespace frm7GlfAPrint {

// "フォームの印刷ができません。": what a failed print or preview says.
QString PrintFailedText();

// The window laid out as the page at ratio r: the page's size by the printer's
// orientation (and the caption "印刷プレビュー" when r is not 1), the frame centred,
// white around it, the button row hidden, the boxes and captions at r; the frame, the plot
// box and the strip wider by PageExtra (the page wider with them where they pass it).
void FitToPage(frm7GlfAWindow& w, double ratio);
// The screen layout put back: the button row, the size, the frame, the boxes, the
// captions and the colour, as the load left them (smaller where the window opened so).
void RestoreScreenLayout(frm7GlfAWindow& w);
// The boxes and the captions moved to their places in the designed window times r (the
// page's places), the plot box and the strip wider by PageExtra.
void PlaceBoxes(frm7GlfAWindow& w, double ratio);
void PlaceCaptions(frm7GlfAWindow& w, double ratio);
// The title as the page draws it whole: its box as wide and high as the target draws the
// name, centred where the window centres it, between left and right (in the frame: right
// of the unit box, short of the frame's edge); a name wider than that drawn smaller, down
// to 6 pt, and below that shortened with "…".
frm7GlfAGraph::LabelRecord WholeTitle(frm7GlfAGraph::LabelRecord title, pf::PrintTarget& target, double left,
                                      double right);
// The whole window as the page on a print target in twips (the client's corner on the
// page's corner): the frame, the boxes, title, unit and axis caption, the graph.
void PaintPage(const frm7GlfAWindow& w, pf::PrintTarget& target);
// Runs draw on the printer and ends the document: false when anything but the program's
// end failed, the document then ended as far as the printer lets it.
bool PrintOnPrinter(const std::function<void()>& draw);
// The print dialog's "印刷" for the line graph: the window laid out as the page and drawn
// on the printer (the caller sets PageExtra and the strip's scroll for a page of every
// slot); PrintFailedText when that fails, and the screen layout comes back.
void PrintPage(frm7GlfAWindow& w);

} // namespace frm7GlfAPrint
