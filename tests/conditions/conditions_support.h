#pragma once
// Shared helpers of the conditions-screen tests.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "common/testsupport.h"
#include "conditions/frm4RYN.h"
#include "platform/msgbox.h"
#include "shell/bascmdBack.h"

namespace conditionstest {

// The screen, loaded and shown as the start page's "計画" shows it, with the message
// record cleared. (Its back action then shows the start page instead of ending.)
inline frm4RYNForm& shownScreen()
{
    bascmdBack::PlanMode = -1;
    frm4RYNForm& f = *frm4RYN;
    f.Show();
    testsupport::settle();  // let the window become the active one
    pf::DialogScript::clear();
    return f;
}

// Texts of the message boxes shown since the last clear.
inline std::vector<QString> shown() { return pf::DialogScript::prompts(); }

// A study that passes every check: simple measured data, no outer factor, 4 samples,
// no split-plot, no comparison.
inline void fillValidStudy(frm4RYNForm& f)
{
    f.optTanRyou.setValue(true);
    f.Option2[1].setValue(true);
    f.Option3[0].setValue(true);
    f.Text4.setText("4");
    f.Option4[0].setValue(true);
    f.Option5[1].setValue(true);
}

} // namespace conditionstest
