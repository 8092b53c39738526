/*
 * Keeps two tables of print routines by code and runs the one a print command asks for. Objects
 * built at program start fill the screen table, while registerPrintRoutine fills the table that is
 * searched first. ShowPrintDialog only records the code and opens the dialog; the printing goes
 * through PrintByCode, which resets the printer before it calls the routine.
 */
#include "shell/basPrterDiaLog.h"

#include <map>

#include "platform/app.h"
#include "platform/printsurface.h"
#include "shell/byname.h"
#include "shell/frmPrint.h"
#include "platform/modulestate.h"

namespace basPrterDiaLog {

State state;
const pf::RegisteredState registered(state);
int16_t& PrintSource = state.PrintSource;

namespace {
std::map<int16_t, std::function<void()>>& Routines()
{
    static std::map<int16_t, std::function<void()>> routines;
    return routines;
}

std::map<int16_t, std::function<void()>>& ScreenRoutines()
{
    // A local static is built on the first call, so a namespace-scope ScreenPrint object in
    // another source file can register before this file's own globals exist.
    static std::map<int16_t, std::function<void()>> routines;
    return routines;
}

// The printer as a new document finds it: a document left open is ended, unit,
// orientation, font and colours are the defaults; then the unit of the routine.
void PreparePrinter(int scaleMode)
{
    pf::PrinterTarget& printer = pf::Printer();
    if (printer.hasContent())
        printer.EndDoc();
    printer.resetToDefaults();
    printer.setScaleMode(scaleMode);
}
} // namespace

void ShowPrintDialog(int16_t code, pf::Form* source)
{
    PrintSource = code;
    frmPrint->Show();
    if (frmPrint.loaded()) frmPrint.object().setSourceScreen(source);
}

void registerPrintRoutine(int16_t code, std::function<void()> routine)
{
    if (routine)
        Routines()[code] = std::move(routine);
    else
        Routines().erase(code);
}

bool hasPrintRoutine(int16_t code) { return Routines().count(code) != 0; }

ScreenPrint::ScreenPrint(int16_t code, std::function<void()> routine)
{
    ScreenRoutines()[code] = std::move(routine);
}

bool HasScreenPrint(int16_t code)
{
    // Looked up with find, since operator[] would enter an empty routine for the code that is only
    // being asked about.
    const auto it = ScreenRoutines().find(code);
    return it != ScreenRoutines().end() && it->second;
}

bool IsPrintCode(int16_t code)
{
    switch (code) {
    case 0: case 2: case 3: case 4: case 41: case 5: case 6: case 7: case 8: case 9: case 10: case 71: case 72: case 81: case 91: case 92: case 93:
        return true;
    default:
        return false;
    }
}

void PrintByCode(int16_t code)
{
    if (!IsPrintCode(code))
        return;
    const int unit = code == 3 ? pf::vbCentimeters : pf::vbTwips;
    PreparePrinter(unit);
    for (auto* routines : {&Routines(), &ScreenRoutines()}) {
        auto found = routines->find(code);
        if (found != routines->end()) {
            // A copy is run, so a routine that replaces or removes its own entry does not destroy
            // the function being executed.
            auto routine = found->second;
            routine();
            return;
        }
    }
    // The memo print comes with the conditions screen, which registers it.
    if (code == 41)
        byname::NoSuchMember(QStringLiteral("RichPrint"));
}

} // namespace basPrterDiaLog
