#pragma once
// The level-value screen: the table of the level values of each factor.
#include "platform/form.h"

class frm2SujHyokiForm : public pf::Form {
public:
    frm2SujHyokiForm() : Form("frm2SujHyoki") {}
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::Timer Timer1{this, "Timer1"};

protected:
    void InitializeComponent() override
    {
        setCaption("スペックまとめ ");
        Move(0, 0, 10000, 6250);
        cmdKakutei.setCaption("確定");
        Timer1.setEnabled(false);
    }
};

inline pf::Screen<frm2SujHyokiForm> frm2SujHyoki;
