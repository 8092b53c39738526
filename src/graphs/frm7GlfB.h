#pragma once
// The band graph of classified data. (Least window: its print button and print routine;
// the graph itself comes with the effect-graph subsystem.)
#include "platform/form.h"

class frm7GlfBForm : public pf::Form {
public:
    frm7GlfBForm();
    pf::CommandButton Command1{this, "Command1"};  // "印刷"
    pf::PictureBox Picture1{this, "Picture1"};
    void Smartprint() override;

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm7GlfBForm> frm7GlfB;
