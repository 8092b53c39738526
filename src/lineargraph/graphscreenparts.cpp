/*
 * Switches the conditions screen in and out as a read-only view and prints a graph screen centred
 * on a page. The switch depends on a press count shared by all callers, so its parity, not the
 * button pressed, decides between opening and closing. Printing resizes and recolours the live
 * form for a moment, then puts its size and colour and the frame's position back, even when
 * printing throws.
 */
#include "lineargraph/graphscreenparts.h"

#include "conditions/frm4RYN.h"
#include "platform/printsurface.h"
#include "shell/basF4Load.h"
#include "shell/basPrtPreView.h"

namespace basStz {

SpecViewState& specViewState()
{
    static SpecViewState st;
    return st;
}

void ToggleSpecView(pf::CommandButton& command5)
{
    const int presses = ++specViewState().specViewPresses;
    frm4RYNForm& spec = *frm4RYN;
    // Read once for both branches: on opening it blends the two disabled buttons into the form, on
    // closing it becomes the colour of command5.
    const pf::OleColor c = spec.BackColor();
    pf::Control* editing[] = {&spec.Text1, &spec.Frame2, &spec.Frame3, &spec.Frame4, &spec.Frame6, &spec.Frame8};
    if (presses % 2 == 1) {
        spec.Toolbar1.setEnabled(false);
        spec.RichTextBox1.setEnabled(true);
        spec.Move(0, 0);
        spec.Show();
        // Editing is switched off group by group, which leaves RichTextBox1, enabled above, usable
        // in the view.
        for (pf::Control* e : editing) e->setEnabled(false);
        basF4Load::ArmNextButton(spec);
        spec.Command1.setEnabled(false);
        spec.Command1.setBackColor(c);
        spec.cmdBack.setEnabled(false);
        spec.cmdBack.setBackColor(c);
        command5.setCaption(QStringLiteral("Spec画面閉"));
        command5.setBackColor(pf::RGB(240, 240, 0));
        return;
    }
    spec.Toolbar1.setEnabled(true);
    spec.RichTextBox1.setEnabled(true);
    spec.Hide();
    // Undoes the loop of the opening branch; both use the same list, so a control added there is
    // covered both ways.
    for (pf::Control* e : editing) e->setEnabled(true);
    spec.BorderStyle = 2;
    spec.cmdBack.setEnabled(true);
    spec.cmdBack.setBackColor(pf::RGB(230, 230, 255));
    command5.setCaption(QStringLiteral("Spec画面参照"));
    command5.setBackColor(c);
    basF4Load::ArmConfirmButton(spec);
}

} // namespace basStz

namespace mdlMenu {

void PrintGraphScreen(pf::Form& form, pf::Control& frame1, const std::vector<pf::Control*>& hidden)
{
    const int orientation = pf::Printer().Orientation();
    const double pageW = orientation == pf::vbPRORLandscape ? 16839.9 : 12077.1;
    const double pageH = orientation == pf::vbPRORLandscape ? 12077.1 : 16839.9;
    const double w = form.Width(), h = form.Height(), fl = frame1.Left(), ft = frame1.Top();
    // Must be read before the form turns white, since both the frame and restore() use it.
    const pf::OleColor back = form.BackColor();
    auto restore = [&] {
        form.setWidth(w);
        form.setHeight(h);
        frame1.setLeft(fl);
        frame1.setTop(ft);
        form.setBackColor(back);
    };
    form.setWidth(pageW);
    form.setHeight(pageH);
    frame1.setLeft((pageW - frame1.Width()) / 2);
    // Sits 1000 twips above the centre: on a height of 16839.9 a frame 6000 high gets 4419.95.
    frame1.setTop((pageH - frame1.Height()) / 2 - 1000);
    form.setBackColor(pf::vbWhite);
    frame1.setBackColor(back);
    try {
        basPrtPreView::PrintScreenImage(form, orientation, pageW, pageH, hidden);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace mdlMenu
