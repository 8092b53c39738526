#pragma once
// The status bar of the step screens and of the start page.
#include <QString>

namespace pf {
class Form;
class StatusBar;
}

namespace stepui {

// The three panels of a step screen's status bar: the text, the date, the time.
void AddStatusPanels(pf::StatusBar& bar, const QString& text, double textWidth = 6000, double dateWidth = 1500,
                     double timeWidth = 1100);
// The status bar along the bottom edge of the screen's inner area.
void DockStatusBar(pf::Form& form, pf::StatusBar& bar);

} // namespace stepui
