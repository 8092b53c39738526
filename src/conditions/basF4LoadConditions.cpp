/*
 * Sets fixed positions for the option buttons and three text boxes of the conditions screen, given
 * the form by its caller.
 */
#include "conditions/basF4LoadConditions.h"

#include "conditions/frm4RYN.h"

namespace basF4Load {

void PlaceConditionOptions(frm4RYNForm& form)
{
    struct Place { pf::ControlArray<pf::OptionButton>& array; int index; double left; };
    // Which index stands on the left differs: button 1 for Option2 and Option5, button 0 for
    // Option3 and Option4.
    const Place places[] = {
        {form.Option2, 1, 570}, {form.Option2, 0, 3780},
        {form.Option4, 0, 570}, {form.Option4, 1, 3780},
        {form.Option3, 0, 570}, {form.Option3, 1, 3780},
        {form.Option5, 1, 570}, {form.Option5, 0, 3780},
    };
    for (const Place& p : places) {
        pf::Control& o = p.array[p.index];
        o.setHeight(255);
        o.setTop(240);
        o.setLeft(p.left);
    }
}

void SizeConditionTexts(frm4RYNForm& form)
{
    form.TxtBurTi.Move(7740, 450);
    form.Text3.Move(7740, 180);
    form.Text5.Move(7740, 180);
}

} // namespace basF4Load
