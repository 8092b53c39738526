#pragma once
// A page's one-line title within the room the page has for it: the print target's font
// made smaller as far as needed, not below 6 pt, and past that the text shortened with
// "…" from its first character, as the line graph's page prints the study's name.
#include <QString>

namespace pf {
class PrintTarget;
}

namespace pagetitle {

// The text to print in `room` (in the target's current unit) with the target's font,
// whose size this sets: the size it had where the text fits, else smaller down to 6 pt,
// else 6 pt and the text shortened with "…". A room of 0 or less changes nothing.
QString Fit(pf::PrintTarget& target, const QString& text, double room);

} // namespace pagetitle
