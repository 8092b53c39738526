#pragma once
// Support pop-up of the conditions screen: the explanation of the comparison with the old levels.
// (The least form: its contents come with the guidance pop-ups.)
#include "platform/form.h"

class frm45SptForm : public pf::Form {
public:
    frm45SptForm();
    pf::Label Label1{this, "Label1"};
    pf::CommandButton Command1{this, "Command1"};

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm45SptForm> frm45Spt;
