#pragma once
// The one-point tips of the array screen: "TIPOFDAY_3C.TXT", the setting
// "Show Tips3c at Startup" (none stored: a tip at opening). Its OK only closes it.
#include "guidance/tipswindow.h"

class frmTip3cForm : public TipsWindowForm {
public:
    frmTip3cForm();
};

inline pf::Screen<frmTip3cForm> frmTip3c;
