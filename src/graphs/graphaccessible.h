#pragma once
// Clickable places drawn on a graph's picture box, published to assistive technology as
// push buttons: each has its caption as its name, its place on the screen and a press
// action that acts as a click on it. The list is asked for whenever the assistive
// technology looks; changed() tells it that the places moved or changed.
#include <QPoint>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QAccessibleEvent;

namespace graphaccessible {

struct Spot {
    int id = 0;       // what press() receives (the slot's index)
    QString name;     // the caption
    QRectF twips;     // the place in the widget, in twips from its top left corner
};

// Publishes the spots of the widget (a picture box's); replaces an earlier publication.
void publish(QWidget* widget, std::function<std::vector<Spot>()> spots, std::function<void(int)> press);
// Whether a published spot of the widget lies under the point (pixels of the widget).
bool onSpot(const QWidget* widget, const QPoint& pixel);
// The spots changed: their interfaces are made anew and a reorder event is sent.
void changed(QWidget* widget);
// Tests: every event sent also goes to this observer, and events are sent while it is set
// even where no assistive technology is active.
void setObserver(void (*observer)(QAccessibleEvent*));

} // namespace graphaccessible
