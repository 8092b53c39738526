#include "selector/selectorui.h"

#include <QWidget>

#include "platform/controls.h"
#include "platform/keys.h"

namespace selectorui {

void DisableInputIme(pf::TextBox& box)
{
    if (QWidget* w = box.widget()) w->setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool IsMoveKey(int keyCode) { return keyCode == pf::vbKeyReturn || keyCode == pf::vbKeyRight; }

void PlaceLabel(pf::Label& label, pf::Control* container, const QString& caption, double left, double top,
                double width, double height)
{
    label.setContainer(container);
    label.setCaption(caption);
    label.Move(left, top, width, height);
}

} // namespace selectorui
