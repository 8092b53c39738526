// The least windows of the band graph and the process-mean bar graph: their print entries
// and print routines.
#include <QImage>

#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basMenue.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"

// The button and the print dialog meet through the number 72: shellentries.cpp registers
// Smartprint under it, so the two places must change together. Nothing is printed from the click
// itself.
frm7GlfBForm::frm7GlfBForm() : Form("frm7GlfB")
{
    Command1.Click = [] { basPrterDiaLog::ShowPrintDialog(72); };
}

void frm7GlfBForm::InitializeComponent()
{
    setCaption(QStringLiteral("要因効果図"));
    Move(1000, 1000, 8000, 6000);
    Command1.setCaption(QStringLiteral("印刷"));
    Command1.Move(0, 0, 795, 375);
    Picture1.Move(100, 450, 7600, 5000);
    Picture1.setBackColor(pf::vbWhite);
}

void frm7GlfBForm::Smartprint()
{
    basPrtPreView::PrintScreenImage(*this, pf::vbPRORLandscape, 16839.9, 12077.1, {&Command1});
}

frmEGlfForm::frmEGlfForm() : Form("frmEGlf")
{
    // The key must equal the one InitializeComponent gives the button, or a press does nothing.
    // Number 81 leads through the print dialog to PrintForm, as registered in shellentries.cpp.
    Toolbar1.ButtonClick = [](const QString& key) {
        if (key == QLatin1String("PRINT"))
            basPrterDiaLog::ShowPrintDialog(81);
    };
    mnuClose.Click = [] { basMenue::EndProgram(); };
}

void frmEGlfForm::InitializeComponent()
{
    setCaption(QStringLiteral("工程平均グラフ"));
    Move(1000, 1000, 8000, 6000);
    Toolbar1.Move(0, 0, 8000, 420);
    Toolbar1.addButton({"PRINT", "印刷", "印刷します"});
    Picture1.Move(100, 500, 7600, 4900);
    Picture1.setBackColor(pf::vbWhite);
    mnuClose.setCaption(QStringLiteral("閉じる"));
    setMenuBar({&mnuClose});
}

// The test for a client widget comes before the printer is touched, so a failed call leaves its
// scale mode and orientation as they were.
void frmEGlfForm::PrintForm()
{
    // The window as displayed, on a page of its own.
    if (!client())
        throw pf::RuntimeError(QStringLiteral("フォームの印刷ができません。"), 5);
    // Scale mode and orientation are set before the widget is sent, and neither is put back here
    // afterwards.
    pf::PrinterTarget& printer = pf::Printer();
    printer.setScaleMode(pf::vbTwips);
    printer.setOrientation(pf::vbPRORPortrait);
    printer.PrintWidget(client());
}
