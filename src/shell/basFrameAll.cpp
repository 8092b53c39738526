#include "shell/basFrameAll.h"

#include "platform/app.h"
#include "shell/stepform.h"

namespace basFrameAll {

void SizeAndCentre(pf::Form& form)
{
    form.setHeight(6250);
    form.setWidth(10000);
    form.setTop(double(float(pf::screenHeight()) / 2.0f - float(form.Height()) / 2.0f));
    form.setLeft(double(float(pf::screenWidth()) / 2.0f - float(form.Width()) / 2.0f));
}

void LayoutResultForm(StepForm& form, pf::Control& frame, pf::Control& label, pf::Control& toolbar,
                      int16_t labelTop, float allowance)
{
    SizeAndCentre(form);
    pf::Control& status = form.StatusBar1;
    frame.setHeight(form.Height() - 805 - (toolbar.Height() - allowance) - status.Height() + 80);
    frame.setWidth(form.Width() - 200);
    frame.setTop(toolbar.Top() + toolbar.Height() - allowance - 80);
    frame.setLeft(50);
    // Those offsets put the frame's top under the toolbar, which then hides the frame's
    // border and half the title: the frame starts below the toolbar, its bottom where it was.
    const double barBottom = toolbar.Top() + toolbar.Height();
    if (frame.Top() < barBottom) {
        frame.setHeight(frame.Height() - (barBottom - frame.Top()));
        frame.setTop(barBottom);
    }
    label.setTop(labelTop);
    label.setLeft((frame.Width() - label.Width()) / 2);
}

} // namespace basFrameAll
