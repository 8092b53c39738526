#pragma once
// "サポート １" of the conditions screen: the data-kind questions (family/frm41Spt.h)
// under the conditions screen's outer-factor frame; the answers select one of its six
// kind options.
#include "family/frm41Spt.h"

class frm41SptConditions : public frm41SptForm {
public:
    frm41SptConditions();

protected:
    pf::Form& HostScreen() override;
    double AnchorTop() override;
    pf::OptionButton& KindOption(int kind) override;
};

inline pf::Screen<frm41SptConditions> frm41Spt;
