#pragma once
// Support pop-up of the conditions screen: the explanation of the comparison with the old levels.
// (The least form: its contents come with the guidance pop-ups.)
#include "guidance/supportpopup.h"

class frm45SptForm : public SupportPopupForm {
public:
    frm45SptForm();
};

inline pf::Screen<frm45SptForm> frm45Spt;
