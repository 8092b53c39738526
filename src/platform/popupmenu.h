#pragma once
// A context menu: a short list of items shown at a point of the display, the choice
// returned. In tests a script chooses instead and records what was offered.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace pf {

// Shows the captions (a "(&X)" access key underlined) as a menu at `globalPos` over
// `parent`'s window; the index of the item chosen, -1 when the menu closed without one.
int PopupMenu(QWidget* parent, const QStringList& captions, const QPoint& globalPos);

// The test script: while active, no menu is shown; each takes the next answer (an
// index, -1 for none); with no answer left it closes without a choice.
namespace PopupMenuScript {
void activate(bool on);
bool active();
void answer(int index);
void clear();
struct Record {
    QStringList captions;
    QPoint globalPos;
};
const std::vector<Record>& records();
} // namespace PopupMenuScript

} // namespace pf
