// The conditions and level-value screens as the shell reaches them: their steps and their
// prints; the conditions screen as its support pop-ups reach it, and the level-value
// table's build as the array screen's confirmation runs it.
#include "array/basCyk16.h"
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "guidance/popuphost.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

using stepscreens::Step;

const stepscreens::Enter conditionsStep(Step::Conditions,
                                        {.screen = []() -> StepForm& { return *frm4RYN; },
                                         .loaded = []() -> StepForm* { return frm4RYN.loaded() ? &frm4RYN.object() : nullptr; },
                                         .unload = [] { frm4RYN.unload(); },
                                         .forgetFiles = [] { frm4RYN.object().Myfile.clear(); }});
const stepscreens::Enter levelValuesStep(Step::LevelValues,
                                         {.screen = []() -> StepForm& { return *frm2SujHyoki; },
                                          .loaded = []() -> StepForm* {
                                              return frm2SujHyoki.loaded() ? &frm2SujHyoki.object() : nullptr;
                                          },
                                          .unload = [] { frm2SujHyoki.unload(); },
                                          .forgetFiles = [] { frm2SujHyoki.object().Myfile.clear(); }});

const basPrterDiaLog::ScreenPrint conditionsPrint(4, [] { frm4RYN->Smartprint(); });
const basPrterDiaLog::ScreenPrint levelValuesPrint(0, [] { frm2SujHyoki->Smartprint(); });

const basCyk16::EnterLevelTableBuild levelTableBuild([] { basSuj::BuildLevelGrid(); });

const popuphost::EnterConditions supportPopupHost([]() -> popuphost::ConditionsView {
    frm4RYNForm& f = *frm4RYN;
    return {f, f.Frame2, f.Frame3, f.Frame4, f.Frame8, f.RichTextBox1,
            {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou, &f.optTAKSuu}};
});

} // namespace
