#include "shell/basPrterDiaLog.h"

#include <map>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/mdlMenu.h"
#include "platform/app.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "shell/basL16Only.h"
#include "estimates/basBSto7.h"
#include "shell/basPrtPreView.h"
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

void ShowPrintDialog(int16_t code)
{
    PrintSource = code;
    frmPrint->Show();
}

void registerPrintRoutine(int16_t code, std::function<void()> routine)
{
    if (routine)
        Routines()[code] = std::move(routine);
    else
        Routines().erase(code);
}

bool hasPrintRoutine(int16_t code) { return Routines().count(code) != 0; }

bool IsPrintCode(int16_t code)
{
    switch (code) {
    case 0: case 2: case 3: case 4: case 41: case 5: case 6: case 7: case 8: case 71: case 72: case 81:
        return true;
    default:
        return false;
    }
}

void PrintByCode(int16_t code)
{
    if (!IsPrintCode(code))
        return;
    pf::PrinterTarget& printer = pf::Printer();
    const int unit = code == 3 ? pf::vbCentimeters : pf::vbTwips;
    PreparePrinter(unit);
    auto registered = Routines().find(code);
    if (registered != Routines().end()) {
        auto routine = registered->second;
        routine();
        return;
    }
    switch (code) {
    case 0:
        frm2SujHyoki->Smartprint();
        break;
    case 2:
        if (!basL16Only::CurrentGraphForm)
            throw pf::RuntimeError(QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"), 91);
        mdlMenu::PrintGraphForm(*basL16Only::CurrentGraphForm);
        break;
    case 3:
        basPrtPreView::PrintArrayPage(*frm3Ck, printer, 1.0);
        printer.EndDoc();
        break;
    case 4:
        frm4RYN->Smartprint();
        break;
    case 41:
        // The memo print comes with the conditions screen, which registers it.
        byname::NoSuchMember(QStringLiteral("RichPrint"));
    case 5:
        basBSto7::CallSmartprint(*frm5DBf, printer, 1.0);
        printer.EndDoc();
        break;
    case 6:
        frm6BS->Smartprint();
        break;
    case 7:
        frm7KandS->Smartprint();
        break;
    case 8:
        frm8Kk->Smartprint();
        break;
    case 71:
        frm7GlfA->Smartprint();
        break;
    case 72:
        frm7GlfB->Smartprint();
        break;
    case 81:
        frmEGlf->PrintForm();
        break;
    default:
        break;
    }
}

} // namespace basPrterDiaLog
