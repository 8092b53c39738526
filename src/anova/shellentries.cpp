// The ANOVA screen as the shell reaches it: its step and its print.
#include "anova/frm6BS.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Anova, {.screen = []() -> StepForm& { return *frm6BS; },
                                                      .unload = [] { frm6BS.unload(); }});

const basPrterDiaLog::ScreenPrint print(6, [] { frm6BS->Smartprint(); });

} // namespace
