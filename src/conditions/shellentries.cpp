// The conditions and level-value screens as the shell reaches them: their steps and their
// prints; and the conditions screen as its support pop-ups reach it.
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "guidance/popuphost.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

using stepscreens::Step;

const stepscreens::Enter conditionsStep(Step::Conditions,
                                        {.screen = []() -> StepForm& { return *frm4RYN; },
                                         .unload = [] { frm4RYN.unload(); }});
const stepscreens::Enter levelValuesStep(Step::LevelValues,
                                         {.screen = []() -> StepForm& { return *frm2SujHyoki; },
                                          .unload = [] { frm2SujHyoki.unload(); }});

const basPrterDiaLog::ScreenPrint conditionsPrint(4, [] { frm4RYN->Smartprint(); });
const basPrterDiaLog::ScreenPrint levelValuesPrint(0, [] { frm2SujHyoki->Smartprint(); });

const popuphost::EnterConditions supportPopupHost([]() -> popuphost::ConditionsView {
    frm4RYNForm& f = *frm4RYN;
    return {f, f.Frame2, f.Frame3, f.Frame4, f.Frame8, f.RichTextBox1,
            {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou, &f.optTAKSuu}};
});

} // namespace
