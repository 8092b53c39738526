#pragma once
// The print dispatcher: a print command stores which screen asked (PrintSource) and
// shows the print dialog frmPrint; the dialog's "印刷" calls the routine of that code,
// which the screen's folder enters when the program starts (ScreenPrint):
//
//   0  level values     printer in twips, frm2SujHyoki->Smartprint()
//   2  linear graph     mdlMenu::PrintGraphForm(current linear-graph screen)
//   3  array screen     printer in centimetres, basPrtPreView::PrintArrayPage(frm3Ck, printer, 1.0), EndDoc
//   4  conditions       frm4RYN->Smartprint()
//   41 conditions memo  the routine registered for 41 (the memo print)
//   5  data sheet       printer in twips, frm5DBf->Smartprint(printer, 1.0), EndDoc
//   6  ANOVA            frm6BS->Smartprint()
//   7  evaluation       frm7KandS->Smartprint()
//   8  confirmation     frm8Kk->Smartprint()
//   9  SN ratios        the window of the SN ratios (its tables and response graph), in twips
//   91 SN gain          the window of the gain and its confirmation (its tables), in twips
//   71 line graph       frm7GlfA->Smartprint()
//   72 band graph       frm7GlfB->Smartprint()
//   81 bar graph        the bar-graph window printed as displayed
//   91 half-normal plot the window of the half-normal plot of effects, in twips
//   92 interaction      the window of the interaction plots, in twips
//   any other code      nothing
//
// Before every routine the printer is put back to its defaults (twips, the orientation
// its properties give, default font and colours; a document left open is ended), so no
// print depends on what an earlier one left behind.
#include <functional>
#include <cstdint>

namespace pf { class Form; }

namespace basPrterDiaLog {

// The code of the screen that asked last; kept until the next print command.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t PrintSource = 0;
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& PrintSource;

// A print command of the screen `source`: stores the code and shows frmPrint (modeless; a
// loaded dialog is only brought to the front). The dialog closes when that screen is hidden
// or unloaded, so it never prints a screen that has gone.
void ShowPrintDialog(int16_t code, pf::Form* source = nullptr);

// The routine a screen's owner provides for a code; it replaces the built-in one (the
// printer is prepared as above first). An empty function removes the registration.
void registerPrintRoutine(int16_t code, std::function<void()> routine);
bool hasPrintRoutine(int16_t code);

// Enters the screen's own routine of a code (an object at namespace scope beside the
// screen does it when the program starts); a routine registered above goes first.
struct ScreenPrint {
    ScreenPrint(int16_t code, std::function<void()> routine);
};
// True when a screen's routine of the code was entered (asking never raises).
bool HasScreenPrint(int16_t code);

// True for the codes the dialog prints.
bool IsPrintCode(int16_t code);
// Prints according to the code (what "印刷" does after the printer and file are chosen).
void PrintByCode(int16_t code);

} // namespace basPrterDiaLog
