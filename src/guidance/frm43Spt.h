#pragma once
// Support pop-up of the conditions screen: the explanation of split-plot.
// (The least form: its contents come with the guidance pop-ups.)
#include "guidance/supportpopup.h"

class frm43SptForm : public SupportPopupForm {
public:
    frm43SptForm();
};

inline pf::Screen<frm43SptForm> frm43Spt;
