#pragma once
// "サポート ５" of the conditions screen: why the current (old) levels are compared.
#include "guidance/supportpopup.h"

class frm45SptForm : public SupportPopupForm {
public:
    frm45SptForm();
};

inline pf::Screen<frm45SptForm> frm45Spt;
