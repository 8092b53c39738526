#pragma once
// The line graph of the level means. (Least window: its print button and print routine;
// the graph itself comes with the effect-graph subsystem.)
#include "platform/form.h"

class frm7GlfAForm : public pf::Form {
public:
    frm7GlfAForm();
    pf::CommandButton Command1{this, "Command1"};  // "印刷"
    pf::PictureBox Picture1{this, "Picture1"};
    // Fits the window to the printable area and prints it as displayed; when that fails,
    // "フォームの印刷ができません。".
    void Smartprint() override;

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm7GlfAForm> frm7GlfA;
