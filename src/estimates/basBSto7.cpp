/*
 * Passes a print request and its ratio to the form's Smartprint, and reports a form lacking it
 * through NoSuchMember.
 */
#include "estimates/basBSto7.h"

#include "datasheet/bas5BfPrt.h"
#include "platform/form.h"
#include "shell/byname.h"

namespace basBSto7 {

void CallSmartprint(pf::Form& form, pf::PrintTarget& target, double ratio)
{
    auto* printable = dynamic_cast<bas5BfPrt::TargetPrintable*>(&form);
    if (!printable)
        byname::NoSuchMember(QStringLiteral("Smartprint"));
    printable->Smartprint(target, ratio);
}

} // namespace basBSto7
