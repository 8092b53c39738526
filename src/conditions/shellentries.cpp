// The conditions and level-value screens as the shell reaches them: their steps and their
// prints.
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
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

} // namespace
