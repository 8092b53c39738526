#include "guidance/frm41Spt.h"

#include "conditions/frm4RYN.h"

frm41SptConditions::frm41SptConditions() : frm41SptForm({7230, 3630, false}) {}

pf::Form& frm41SptConditions::HostScreen() { return *frm4RYN; }

double frm41SptConditions::AnchorTop() { return frm4RYN->Frame2.Top(); }

pf::OptionButton& frm41SptConditions::KindOption(int kind)
{
    frm4RYNForm& f = *frm4RYN;
    pf::OptionButton* options[] = {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou, &f.optTAKSuu};
    return *options[kind];
}
