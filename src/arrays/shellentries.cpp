// The window of studies on any array entered in the start page's hook and the print
// dialog's table when the program starts.
#include "arrays/ArraysWindow.h"
#include "platform/printsurface.h"
#include "shell/arrayslink.h"
#include "shell/basPrterDiaLog.h"

namespace {

const arrayslink::Fill open({.open = [] { arrays::OpenWindow(); },
                              .askSaveWork = [] { return !arrays::WindowMade() || arrays::Window().AskSaveWorkBeforeEnd(); }});

// The print dialog's code 10: the tables of the window's tab in front.
const basPrterDiaLog::ScreenPrint print(10, [] {
    if (!arrays::WindowMade()) return;
    pf::PrinterTarget& printer = pf::Printer();
    arrays::Window().PrintPage(printer);
    printer.EndDoc();
});

} // namespace
