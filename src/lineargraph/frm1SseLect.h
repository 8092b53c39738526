#pragma once
// The linear-graph selection screen: one of the six L16 linear graphs.
#include "platform/form.h"

class frm1SseLectForm : public pf::Form {
public:
    frm1SseLectForm() : Form("frm1SseLect") {}
    // Option i = linear graph i + 1.
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::Timer Timer1{this, "Timer1"};

protected:
    void InitializeComponent() override
    {
        setCaption("線点図選択 ");
        Move(0, 0, 10000, 6250);
        for (int i = 0; i < 6; ++i) {
            Option1[i].setCaption(QString("線点図 %1").arg(i + 1));
            Option1[i].Move(600, 600 + 400 * i, 2000, 300);
        }
        cmdKakutei.setCaption("確定");
        Timer1.setEnabled(false);
    }
};

inline pf::Screen<frm1SseLectForm> frm1SseLect;
