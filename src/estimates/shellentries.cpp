// The evaluation screen as the shell reaches it: its step and its print; and as the
// confirmation screen reads it; the ANOVA screen's next button opens it.
#include "anova/AnovaNext.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "processmean/evaluationlink.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Evaluation, {.screen = []() -> StepForm& { return *frm7KandS; },
                                                      .unload = [] { frm7KandS.unload(); }});

const basPrterDiaLog::ScreenPrint print(7, [] { frm7KandS->Smartprint(); });

const anova::OpenEvaluationEntry fromAnova(
    [](pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen) {
        frm7KandS->OpenFromAnova(table, in, anovaScreen);
    });

const evaluationlink::Fill confirmation({
    .parts = [](bool load) -> std::optional<evaluationlink::Parts> {
        if (!load && !frm7KandS.loaded()) return std::nullopt;
        frm7KandSForm& e = *frm7KandS;
        return evaluationlink::Parts{e, e.flxGrid, e.flxGridKomeH, e.flxGridKr, e.flxGridKs, e.Check1.Value(),
                                     e.cmdRsentaku.Caption()};
    },
    .enableNext = [] { frm7KandS->Command1.setEnabled(true); },
    .showBackData = [] { frm7Back->Show(1); },
});

} // namespace
