#pragma once
// Support pop-up of the conditions screen: the explanation of split-plot.
// (The least form: its contents come with the guidance pop-ups.)
#include "platform/form.h"

class frm43SptForm : public pf::Form {
public:
    frm43SptForm();
    pf::Label Label1{this, "Label1"};
    pf::CommandButton Command1{this, "Command1"};

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm43SptForm> frm43Spt;
