#pragma once
// A page's one-line title within the room the page has for it: the print target's font
// made smaller as far as needed, not below 6 pt, and past that the text shortened with
// "…" from its first character, as the line graph's page prints the study's name. A
// screen's title label fits its room the same way.
#include <QString>

namespace pf {
class Label;
class PrintTarget;
}

namespace pagetitle {

// The text to print in `room` (in the target's current unit) with the target's font,
// whose size this sets: the size it had where the text fits, else smaller down to 6 pt,
// else 6 pt and the text shortened with "…". A room of 0 or less changes nothing.
QString Fit(pf::PrintTarget& target, const QString& text, double room);

// The label's caption `text` at the largest font size from `largest` down to 6 pt (in
// quarter points) whose caption is no wider than `room` twips, else at 6 pt shortened with
// "…"; the label left as wide as its caption, no wider than the room. A room of 0 or less
// shows the text at `largest`.
void FitLabel(pf::Label& label, const QString& text, double room, double largest);

} // namespace pagetitle
