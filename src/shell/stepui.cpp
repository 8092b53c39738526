#include "shell/stepui.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace stepui {

void AddStatusPanels(pf::StatusBar& bar, const QString& text, double textWidth, double dateWidth, double timeWidth)
{
    pf::StatusPanel p;
    p.Text = text;
    p.Width = textWidth;
    p.AutoSize = 1;
    bar.addPanel(p);
    pf::StatusPanel date;
    date.Width = dateWidth;
    date.Style = 6;
    bar.addPanel(date);
    pf::StatusPanel time;
    time.Width = timeWidth;
    time.Style = 5;
    bar.addPanel(time);
}

void DockStatusBar(pf::Form& form, pf::StatusBar& bar)
{
    bar.Move(0, form.ScaleHeight() - bar.Height(), form.ScaleWidth(), bar.Height());
    bar.refreshPanels();
}

} // namespace stepui
