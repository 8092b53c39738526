#pragma once
// The print dialog "印刷設定": the printer list (the system's printers and the PDF file
// printer), "設定" (the chosen printer's properties), "印刷" (prints what the last print
// command asked for; for the PDF printer it first asks for the file) and "キャンセル".
// It is modeless and stays open until "キャンセル".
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

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frmPrintForm> frmPrint;
