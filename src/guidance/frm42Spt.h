#pragma once
// Support pop-up of the conditions screen: the explanation of the outer factor.
// (The least form: its contents come with the guidance pop-ups.)
#include "guidance/supportpopup.h"

class frm42SptForm : public SupportPopupForm {
public:
    frm42SptForm();
};

inline pf::Screen<frm42SptForm> frm42Spt;
