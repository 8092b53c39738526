#pragma once
// The one-point tips of the linear-graph screens: "TIPOFDAY_stz.TXT", the setting
// "Show Tips at Startup" (none stored: no tip at opening). Its OK asks whether to use the
// input assist when the graph screen's first "入力開始" opened it (Yondahe).
#include "guidance/tipswindow.h"

class frmTipForm : public TipsWindowForm {
public:
    frmTipForm();
};

inline pf::Screen<frmTipForm> frmTip;
