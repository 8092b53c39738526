// The SN folder entered in the lower folders' hooks when the program starts: the data
// screen's "ＳＮ比と感度(&N)", the confirmation screen's gain of an SN study, the line graph's
// unit of an SN study, the prints of the window, of its interaction plots and of the gain window.
#include "datasheet/analysislink.h"
#include "graphs/unitlink.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "snratio/SnStudy.h"
#include "processmean/gainlink.h"
#include "snratio/frmSnGain.h"
#include "snratio/frmSnInteraction.h"
#include "snratio/frmSnRatio.h"

namespace {

const analysislink::Fill analysis({.openRatios = [] {
    if (!snratio::AllowsRatios(snstudy::KindInForce())) {
        pf::MsgBox(snratio::NotForThisDataText(), pf::vbExclamation | pf::vbOKOnly);
        return;
    }
    frmSnRatio->Show();
}});

const gainlink::Fill gain({.caption = [] { return snstudy::GainOffered() ? QStringLiteral("利得と確認実験(&G)") : QString(); },
                           .open = [] { frmSnGain->Show(); }});

const unitlink::Fill unit({.unit = [] {
    return snratio::KindOfTitle(mdlDeclare::StudyTitle) ? QStringLiteral("db") : QString();
}});

const basPrterDiaLog::ScreenPrint interactionPrint(interactionview::kPrintCode, [] {
    if (!frmSnInteraction.loaded()) return;
    pf::PrinterTarget& printer = pf::Printer();
    frmSnInteraction->PrintPages(printer);
    printer.EndDoc();
});

const basPrterDiaLog::ScreenPrint print(9, [] {
    if (!frmSnRatio.loaded()) return;
    pf::PrinterTarget& printer = pf::Printer();
    frmSnRatio->PrintPage(printer);
    printer.EndDoc();
});

const basPrterDiaLog::ScreenPrint printGain(93, [] {
    if (!frmSnGain.loaded()) return;
    pf::PrinterTarget& printer = pf::Printer();
    frmSnGain->PrintPage(printer);
    printer.EndDoc();
});

} // namespace
