#pragma once
// "サポート １" of the kind-of-data screen: the data-kind questions (family/frm41Spt.h)
// under that screen's class frame; the answers select one of its six kind options.
#include "family/frm41Spt.h"

class frm41SptSpec : public frm41SptForm {
public:
    frm41SptSpec();

protected:
    pf::Form& HostScreen() override;
    double AnchorTop() override;
    pf::OptionButton& KindOption(int kind) override;
};

inline pf::Screen<frm41SptSpec> frm41Spt;
