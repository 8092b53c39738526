/*
 * Switches from one screen to another and gives a BACK button its fixed look.
 */
#include "selector/basEcmdBack.h"

#include "platform/controls.h"
#include "platform/form.h"

namespace basEcmdBack {

void SwitchScreen(pf::Form& leave, pf::Form& show)
{
    leave.Hide();
    show.Show();
}

void StyleBackButton(pf::CommandButton& cmdBack, const pf::Frame& frame1)
{
    cmdBack.setHeight(420);
    cmdBack.setWidth(1665);
    // Needs the width set above, since the left edge is reckoned back from the frame's right edge.
    cmdBack.setLeft(frame1.Left() + frame1.Width() - cmdBack.Width());
    cmdBack.setTop(-30);
    cmdBack.setFontSize(10);
    cmdBack.setFontBold(true);
    cmdBack.setCaption(QStringLiteral("BACK"));
}

} // namespace basEcmdBack
