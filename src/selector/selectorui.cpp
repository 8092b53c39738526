#include "selector/selectorui.h"

#include <QWidget>

#include "platform/controls.h"

namespace selectorui {

void DisableInputIme(pf::TextBox& box)
{
    if (QWidget* w = box.widget()) w->setAttribute(Qt::WA_InputMethodEnabled, false);
}

} // namespace selectorui
