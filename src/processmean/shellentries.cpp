// The confirmation screen as the shell reaches it: its step and its print.
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Confirmation, {.screen = []() -> StepForm& { return *frm8Kk; },
                                                      .loaded = []() -> StepForm* { return frm8Kk.loaded() ? &frm8Kk.object() : nullptr; },
                                                      .unload = [] { frm8Kk.unload(); },
                                                      .forgetFiles = [] { frm8Kk.object().Myfile.clear(); },
                                                      .beginStudy = [] {
                                                          if (frm8Kk.exists()) frm8Kk.object().ForgetStudy();
                                                      },
                                                      .showsForReading = [] { return frm8Kk.object().ShowsForReading; }});

const basPrterDiaLog::ScreenPrint print(8, [] { frm8Kk->Smartprint(); });

} // namespace
