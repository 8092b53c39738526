#pragma once
// "サポート ２" of the conditions screen: what an outer factor is.
#include "guidance/supportpopup.h"

class frm42SptForm : public SupportPopupForm {
public:
    frm42SptForm();
};

inline pf::Screen<frm42SptForm> frm42Spt;
