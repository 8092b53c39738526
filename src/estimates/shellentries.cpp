// The evaluation screen as the shell reaches it: its step and its print.
#include "estimates/frm7KandS.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Evaluation, {.screen = []() -> StepForm& { return *frm7KandS; },
                                                      .unload = [] { frm7KandS.unload(); }});

const basPrterDiaLog::ScreenPrint print(7, [] { frm7KandS->Smartprint(); });

} // namespace
