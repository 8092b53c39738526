#pragma once
// The print dialog "印刷設定": the printer list (the system's printers and the PDF file
// printer), "設定" (the chosen printer's page setup), "印刷" (prints what the last print
// command asked for; for the PDF printer it first asks for the file) and "キャンセル".
// It is modeless and stays open until "キャンセル", or until the screen it was opened for
// is hidden or unloaded: it prints that screen as it stands and never loads one.
#include "platform/form.h"

class frmPrintForm : public pf::Form {
public:
    frmPrintForm();
    pf::Label Label1{this, "Label1"};
    pf::ComboBox Combo1{this, "Combo1"};
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton Command2{this, "Command2"};
    pf::CommandButton Command3{this, "Command3"};
    // The save dialog that asks for the PDF file.
    pf::CommonDialog PdfDialog;

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The screen whose print command showed the dialog (none: the code alone decides).
    // The dialog closes when that screen is hidden or unloaded.
    void setSourceScreen(pf::Form* source);
    pf::Form* sourceScreen() const { return source_; }

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void dropSourceWatch();
    pf::Form* source_ = nullptr;
    int sourceWatch_ = 0;
};

inline pf::Screen<frmPrintForm> frmPrint;
