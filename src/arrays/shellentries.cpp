// The window of studies on any array entered in the start page's hook and the print
// dialog's table when the program starts.
#include "arrays/ArraysWindow.h"
#include "platform/printsurface.h"
#include "shell/arrayslink.h"
#include "shell/frm0Start.h"
#include "shell/basPrterDiaLog.h"
#include "shell/recovery.h"

namespace {

const arrayslink::Fill open({.open = [] { arrays::OpenWindow(); },
                              .askSaveWork = [] { return !arrays::WindowMade() || arrays::Window().AskSaveWorkBeforeEnd(); }});

// The window's study copied while it is changed, and a copy put back in the window shown.
const recovery::Enter road({.key = QStringLiteral("arrays"),
                            .changed = [] { return arrays::WindowMade() && arrays::Window().changed(); },
                            .copy = [] { return arrays::Window().RecoveryCopy(); },
                            .refusal = [](const recovery::Copy& c) { return arrays::ArraysWindow::CopyRefusal(c); },
                            .restore =
                                [](const recovery::Copy& c) {
                                    arrays::Window().RestoreCopy(c);
                                    frm0Start->Hide();
                                    arrays::OpenWindow();
                                }});

// The print dialog's code 10: the tables of the window's tab in front.
const basPrterDiaLog::ScreenPrint print(10, [] {
    if (!arrays::WindowMade()) return;
    pf::PrinterTarget& printer = pf::Printer();
    arrays::Window().PrintPage(printer);
    printer.EndDoc();
});

} // namespace
