// The array screen as the shell reaches it: its step, the standard array read
// from its labels when the program starts, and its print in centimetres.
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "platform/printsurface.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"
#include "array/basPrtPreViewArray.h"

namespace {

const stepscreens::Enter arrayStep(stepscreens::Step::Array,
                                   {.screen = []() -> StepForm& { return *frm3Ck; },
                                    .loaded = []() -> StepForm* { return frm3Ck.loaded() ? &frm3Ck.object() : nullptr; },
                                    .unload = [] { frm3Ck.unload(); },
                                    .forgetFiles = [] { frm3Ck.object().Myfile.clear(); },
                                    .atStart = [] { basCyk16::LoadStandardArray(); }});

const basPrterDiaLog::ScreenPrint arrayPrint(3, [] {
    pf::PrinterTarget& printer = pf::Printer();
    basPrtPreView::PrintArrayPage(*frm3Ck, printer, 1.0);
    printer.EndDoc();
});

} // namespace
