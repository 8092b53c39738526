#pragma once
// The process-mean bar graph. (Least window: its toolbar print, printing the window as
// displayed, and "閉じる", which ends the program; the graph itself comes with the
// effect-graph subsystem.)
#include "platform/form.h"

class frmEGlfForm : public pf::Form {
public:
    frmEGlfForm();
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::PictureBox Picture1{this, "Picture1"};
    pf::MenuItem mnuClose{this, "mnuClose"};
    // The window's own print-the-form operation.
    void PrintForm();

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frmEGlfForm> frmEGlf;
