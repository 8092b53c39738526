// The evaluation screen as the shell reaches it: its step and its print; and as the
// confirmation screen reads it; the ANOVA screen's next button opens it.
#include "anova/AnovaNext.h"
#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "graphs/evaluationhost.h"
#include "processmean/evaluationlink.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Evaluation, {.screen = []() -> StepForm& { return *frm7KandS; },
                                                      .loaded = []() -> StepForm* { return frm7KandS.loaded() ? &frm7KandS.object() : nullptr; },
                                                      .unload = [] { frm7KandS.unload(); },
                                                      .forgetFiles = [] { frm7KandS.object().Myfile.clear(); },
                                                      .beginStudy = [] {
                                                          if (frm7KandS.exists()) frm7KandS.object().ForgetStudy();
                                                      }});

const basPrterDiaLog::ScreenPrint print(7, [] { frm7KandS->Smartprint(); });

const anova::OpenEvaluationEntry fromAnova(
    [](pf::FlexGridModel& table, const AnovaConstruction::Inputs& in, StepForm& anovaScreen) {
        frm7KandS->OpenFromAnova(table, in, anovaScreen);
    });

const evaluationlink::Fill confirmation({
    .parts = [](bool load) -> std::optional<evaluationlink::Parts> {
        if (!load && !frm7KandS.loaded()) return std::nullopt;
        frm7KandSForm& e = *frm7KandS;
        // The record as it stands, each side's picks, means and outer level with it.
        return evaluationlink::Parts{e, e.Current(), e.StudyShown(), evaluationaction::OuterCaption(e.Current())};
    },
    .enableNext = [] { frm7KandS->EnableNextByMeans(); },
    .showBackData = [] { frm7Back->Show(1); },
});

// The line and band graphs draw its level table and pick through its own pick of a row.
const evaluationhost::EnterEvaluation graphs({
    .loaded = [] { return frm7KandS.loaded(); },
    .view = []() -> evaluationhost::EvaluationView {
        frm7KandSForm& k = *frm7KandS;
        return {k,
                k.flxGrid,
                k.flxGridS,
                k.flxGridR,
                [&k] { return k.StepCaption(); },
                {&k.Toolbar2, &k.cmdBack, &k.Command1, &k.Command5, &k.Command3, &k.Check1, &k.cmdRsentaku,
                 &k.Command4, &k.Command2, &k.LabelJmei, &k.Label2, &k.FramelblNamae},
                {&k.flxGridKs, &k.flxGridKr},
                &k.StatusBar1};
    },
    .pick = [](int row, const evaluationhost::OldSideRow& oldSideRow) { return frm7KandS->PickLevelRow(row, oldSideRow); }});

} // namespace
