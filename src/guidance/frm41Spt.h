#pragma once
// Support pop-up of the conditions screen: the questions that choose the kind of the sampled data.
// (The least form: its contents come with the guidance pop-ups.)
#include "guidance/supportpopup.h"

class frm41SptForm : public SupportPopupForm {
public:
    frm41SptForm();
};

inline pf::Screen<frm41SptForm> frm41Spt;
