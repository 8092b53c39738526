#include "shell/frmPrint.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/printsurface.h"
#include "shell/basPrterDiaLog.h"
#include "shell/frmPageSetup.h"

frmPrintForm::frmPrintForm() : Form("frmPrint")
{
    Combo1.Click = [this] { Combo1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void frmPrintForm::InitializeComponent()
{
    setCaption(QStringLiteral("印刷設定"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(0, 0, 6000, 2100);
    Label1.setCaption(QStringLiteral("プリンター"));
    Label1.Move(240, 300, 1100, 255);
    Combo1.Style = 2;
    Combo1.Move(1380, 240, 4320, 330);
    Command1.setCaption(QStringLiteral("設定"));
    Command1.Move(1380, 900, 1300, 420);
    Command2.setCaption(QStringLiteral("印刷"));
    Command2.Move(2800, 900, 1300, 420);
    Command2.Default = true;
    Command3.setCaption(QStringLiteral("キャンセル"));
    Command3.Move(4220, 900, 1300, 420);
    Command3.Cancel = true;
}

void frmPrintForm::Form_Load()
{
    for (const QString& name : pf::Printers())
        Combo1.AddItem(name);
    const QString current = pf::CurrentPrinterName();
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (Combo1.List(i) == current)
            Combo1.setListIndex(i);
    Move((pf::screenWidth() - Width()) / 2, (pf::screenHeight() - Height()) / 2);
}

void frmPrintForm::Form_Unload(int&) { dropSourceWatch(); }

void frmPrintForm::dropSourceWatch()
{
    const auto& forms = pf::allForms();
    if (source_ && sourceWatch_ && std::find(forms.begin(), forms.end(), source_) != forms.end())
        source_->unwatchClosing(sourceWatch_);
    source_ = nullptr;
    sourceWatch_ = 0;
}

void frmPrintForm::setSourceScreen(pf::Form* source)
{
    dropSourceWatch();
    if (!source || !isLoaded()) return;
    source_ = source;
    // The watch reaches the dialog by its default instance: the dialog object may be
    // gone (a program reset) before the screen closes.
    sourceWatch_ = source->watchClosing([source] {
        if (!frmPrint.loaded()) return;
        frmPrintForm& dialog = frmPrint.object();
        if (dialog.source_ != source) return;
        dialog.sourceWatch_ = 0;
        dialog.Unload();
    });
}

void frmPrintForm::Combo1_Click()
{
    // The printer of that exact name becomes the current one; an unknown name changes nothing.
    pf::SetCurrentPrinter(Combo1.Text());
}

// The page setup of the printer named in the list, the current one or not.
void frmPrintForm::Command1_Click() { frmPageSetup->Open(Combo1.Text(), this); }

void frmPrintForm::Command2_Click()
{
    const int16_t code = basPrterDiaLog::PrintSource;
    if (!basPrterDiaLog::IsPrintCode(code))
        return;
    // The screen it was opened for is gone: nothing of it is left to print.
    if (source_ && !source_->isLoaded()) {
        Unload();
        return;
    }
    if (pf::Printer().isPdf() && !pf::Printer().nullOutput()) {
        pf::SetUpPdfDialog(PdfDialog);
        PdfDialog.CancelError = false;
        if (!PdfDialog.ShowSave(window()) || PdfDialog.FileName.isEmpty())
            return;
        pf::SetPdfOutputPath(PdfDialog.FileName);
    }
    try {
        basPrterDiaLog::PrintByCode(code);
    } catch (...) {
        if (pf::Printer().isPdf())
            pf::SetPdfOutputPath(QString());
        throw;
    }
    // The file was for this print only; the next one asks again.
    if (pf::Printer().isPdf())
        pf::SetPdfOutputPath(QString());
}

void frmPrintForm::Command3_Click() { Unload(); }
