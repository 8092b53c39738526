// The graph screen's button "Spec画面参照": the conditions screen shown beside the graph
// as a view of the study's conditions, and closed again.
#include "conditions/frm4RYN.h"
#include "lineargraph/basStz.h"
#include "shell/basF4Load.h"
#include "platform/modulestate.h"

namespace basStz {

// The state is a function-local static, built on the first call, so the registration below gets a
// finished object during static initialisation, whatever the order of the source files.
SpecViewState& specViewState()
{
    static SpecViewState st;
    return st;
}

const pf::RegisteredState registered(specViewState());

void ToggleSpecView(pf::CommandButton& command5)
{
    // The count goes up before the test: the first press gives 1 (odd) and opens the view, the
    // second gives 2 and closes it.
    const int presses = ++specViewState().specViewPresses;
    frm4RYNForm& spec = *frm4RYN;
    const pf::OleColor c = spec.BackColor();
    pf::Control* editing[] = {&spec.Text1, &spec.Frame2, &spec.Frame3, &spec.Frame4, &spec.Frame6, &spec.Frame8};
    if (presses % 2 == 1) {
        spec.Toolbar1.setEnabled(false);
        spec.RichTextBox1.setEnabled(true);
        spec.Move(0, 0);
        spec.Show();
        for (pf::Control* e : editing) e->setEnabled(false);
        // The disabling of Command1 comes after this call so that it has the last word on that
        // button.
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
    for (pf::Control* e : editing) e->setEnabled(true);
    spec.BorderStyle = 2;
    spec.cmdBack.setEnabled(true);
    spec.cmdBack.setBackColor(pf::RGB(230, 230, 255));
    command5.setCaption(QStringLiteral("Spec画面参照"));
    // The button takes the conditions screen's back colour, not a remembered colour of its own.
    command5.setBackColor(c);
    basF4Load::ArmConfirmButton(spec);
}

} // namespace basStz

