#include "conditions/basHyoudaiConditions.h"

#include "conditions/basF4LoadConditions.h"
#include "conditions/frm4RYN.h"
#include "platform/app.h"
#include "platform/controls.h"

namespace basHyoudai {

namespace {

// Top of a window centred vertically on the screen (single precision, as the layout counts).
double CentredTop(double height) { return double(float(pf::screenHeight()) / 2.0f - float(height) / 2.0f); }
double CentredLeft(double width) { return double(float(pf::screenWidth()) / 2.0f - float(width) / 2.0f); }

} // namespace

void LayoutConditionsFrames(frm4RYNForm& form)
{
    pf::Control* order[] = {&form.Frame6, &form.Frame2, &form.Frame4, &form.Frame3, &form.Frame8};
    pf::Control* previous = nullptr;
    for (pf::Control* frame : order) {
        pf::Control& f = *frame;
        f.setLeft(90);
        f.setWidth(9705);
        if (previous)
            f.setTop(previous->Top() + previous->Height() + 75);
        previous = &f;
    }
}

void LayoutConditionsScreen(frm4RYNForm& form)
{
    // 1. Size and position.
    form.setHeight(6250);
    form.setWidth(10000);
    form.setTop(CentredTop(form.Height()));
    form.setLeft(CentredLeft(form.Width()));
    // 2. Toolbar and the large frame under it.
    pf::Control& toolbar1 = form.Toolbar1;
    pf::Control& frame5 = form.Frame5;
    toolbar1.setHeight(420);
    frame5.setTop(350);
    // 3. Study name and its caption label.
    pf::Control& text1 = form.Text1;
    pf::Control& label2 = form.Label2;
    text1.setTop(200);
    text1.setLeft((form.Width() - text1.Width()) / 2);
    label2.setTop(text1.Top() + 60);
    label2.setWidth(645);
    label2.setLeft(text1.Left() - label2.Width());
    // 4 - 6. Frames, options, texts.
    LayoutConditionsFrames(form);
    basF4Load::PlaceConditionOptions(form);
    basF4Load::SizeConditionTexts(form);
    // 7. The memo toolbar and the memo.
    pf::Control& frame8 = form.Frame8;
    pf::Control& toolbar2 = form.Toolbar2;
    pf::Control& memo = form.RichTextBox1;
    toolbar2.setTop(frame8.Top() + frame8.Height() + 50);
    toolbar2.setLeft(memo.Width() - toolbar2.Width() + 80);
    memo.setTop(toolbar2.Top() + toolbar2.Height() - 50);
    // 8. Heights.
    pf::Control& status = form.StatusBar1;
    frame5.setHeight(form.Height() - (status.Height() + 1100));
    memo.setHeight(frame5.Height() - (toolbar2.Top() + toolbar2.Height() + 20));
    // 9. Growth on tall screens; the test comes before each enlargement.
    while (memo.Height() <= 5000 && form.Height() < pf::screenHeight() - 2000) {
        form.setHeight(form.Height() + 500);
        frame5.setHeight(frame5.Height() + 500);
        memo.setHeight(memo.Height() + 500);
        form.setTop(CentredTop(form.Height()));
    }
    // 10. The repetition count shows with "一定".
    if (form.Option3[0].Value())
        form.Text4.setVisible(true);
    // 11. The background picture is cleared: the screens here carry none.
}

} // namespace basHyoudai
