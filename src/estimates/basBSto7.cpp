#include "estimates/basBSto7.h"

#include "anova/frm6BS.h"
#include "estimates/frm7KandS.h"
#include "platform/form.h"
#include "shell/byname.h"
#include "shell/mdlColor.h"

namespace basBSto7 {

void HighlightAnovaNext(frm6BSForm& f)
{
    if (f.cmdNext.Enabled())
        f.cmdNext.setBackColor(mdlColor::PaleLavender);
}

void HighlightEstimateNext(frm7KandSForm& f)
{
    if (f.Command1.Enabled())
        f.Command1.setBackColor(mdlColor::PaleLavender);
    f.Command1.setFontSize(11);
    f.Command1.setFontBold(true);
}

void CallSmartprint(pf::Form& form, pf::PrintTarget& target, double ratio)
{
    auto* printable = dynamic_cast<TargetPrintable*>(&form);
    if (!printable)
        byname::NoSuchMember(QStringLiteral("Smartprint"));
    printable->Smartprint(target, ratio);
}

} // namespace basBSto7
