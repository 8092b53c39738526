#pragma once
// "サポート ３" of the conditions screen: what the split-plot design is for.
#include "guidance/supportpopup.h"

class frm43SptForm : public SupportPopupForm {
public:
    frm43SptForm();
};

inline pf::Screen<frm43SptForm> frm43Spt;
