/*
 * Ties the data-kind questions of the base form to the conditions screen, looking its parts up
 * through popuphost at each call.
 */
#include "guidance/frm41Spt.h"

#include "guidance/popuphost.h"

frm41SptConditions::frm41SptConditions() : frm41SptForm({7230, 3630, false}) {}

pf::Form& frm41SptConditions::HostScreen() { return popuphost::Conditions().screen; }

double frm41SptConditions::AnchorTop() { return popuphost::Conditions().Frame2.Top(); }

// The index is not checked: kind must be 0..5, in the order of kindOptions.
pf::OptionButton& frm41SptConditions::KindOption(int kind) { return *popuphost::Conditions().kindOptions[size_t(kind)]; }
