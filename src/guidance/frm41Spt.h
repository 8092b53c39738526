#pragma once
// Support pop-up of the conditions screen: the questions that choose the kind of the sampled data.
// (The least form: its contents come with the guidance pop-ups.)
#include "platform/form.h"

class frm41SptForm : public pf::Form {
public:
    frm41SptForm();
    pf::Label Label1{this, "Label1"};
    pf::CommandButton Command1{this, "Command1"};

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm41SptForm> frm41Spt;
