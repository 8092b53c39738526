// The data screen as the shell reaches it: its step, its file commands reduced to the
// plan call-up, and its print in twips; and its plan save as the planning screens reach it.
#include "conditions/planhost.h"
#include "datasheet/frm5DBf.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frm0Start.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter dataStep(stepscreens::Step::DataSheet,
                                  {.screen = []() -> StepForm& { return *frm5DBf; },
                                   .loaded = []() -> StepForm* { return frm5DBf.loaded() ? &frm5DBf.object() : nullptr; },
                                   .unload = [] { frm5DBf.unload(); },
                                   .forgetFiles = [] { frm5DBf.object().ForgetFiles(); },
                                   .planCallUpOnly = [](int16_t ForT) { frm0StartForm::KeikakuOpenOnly(*frm5DBf, ForT); }});

// The plan save the level-value screen and the save-plan dialog ask for.
const planhost::EnterPlanSave planSave({.save = [] { return frm5DBf.object().cmdKeikakuSave_Click(); },
                                        .saveAs =
                                            [] {
                                                frm5DBfForm& data = frm5DBf.object();
                                                data.S = 1;
                                                data.menuSave();
                                            }});

const basPrterDiaLog::ScreenPrint dataPrint(5, [] {
    pf::PrinterTarget& printer = pf::Printer();
    frm5DBf->Smartprint(printer, 1.0);
    printer.EndDoc();
});

} // namespace

// The start page's routine on the data screen (its class is in src/shell/frm0Start.h).
void frm0StartForm::KeikakuOpenOnly(frm5DBfForm& d, int16_t ForT)
{
    const bool on = ForT != 0;
    d.FileItem(1).setEnabled(on);
    d.FileItem(2).setEnabled(on);
    d.FileItem(3).setEnabled(on);
    d.PrintItem(0).setEnabled(on);
    d.PrintItem(1).setEnabled(on);
    d.menuSnRatio.setEnabled(on);
    for (int i : {1, 2, 3, 5, 6, 7})
        d.Toolbar2.Buttons(i).Enabled = on;
    d.Toolbar2.refreshButtons();
}
