/*
 * Ties the shared data-kind questions to frm0Syogen_3 by naming the host form, the anchor height
 * and the option button for each kind.
 */
#include "selector/frm41Spt.h"

#include "selector/basSelectorRules.h"
#include "selector/frm0Syogen_3.h"

frm41SptSpec::frm41SptSpec() : frm41SptForm({7365, 3525, true}) {}

pf::Form& frm41SptSpec::HostScreen() { return *frm0Syogen_3; }

double frm41SptSpec::AnchorTop() { return frm0Syogen_3->framBun.Top(); }

pf::OptionButton& frm41SptSpec::KindOption(int kind)
{
    using namespace basSelectorRules;
    // The argument indexes this table directly, so it must be 0 to 5 and the order must match the
    // base form's numbering.
    static const SampleKind kinds[] = {TanRyou, TanKSuu, BunRyou, BunKSuu, TARyou, TAKSuu};
    return frm0Syogen_3->OptionOf(kinds[kind]);
}
