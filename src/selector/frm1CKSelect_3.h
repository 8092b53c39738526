#pragma once
// The array-selection screen "直交表の選択": the cost of one repetition a and the loss b
// of a wrong level give the index λ = a / b and the orthogonal arrays to choose from.
#include "selector/selectorscreen.h"

class frm1CKSelect_3Form : public SelectorScreen {
public:
    frm1CKSelect_3Form();

    pf::Frame Frame1{this, "Frame1"};
    pf::Label Label1{this, "Label1"};
    pf::ControlArray<pf::Frame> Frame2{this, "Frame2"};
    pf::PictureBox Picture1{this, "Picture1"};
    pf::Label Label9{this, "Label9"};
    pf::Frame framRmd{this, "framRmd"};
    pf::Label Label14{this, "Label14"};
    pf::Label Label10{this, "Label10"};
    pf::Label Label27{this, "Label27"};
    pf::TextBox txtInpA{this, "txtInpA"};
    pf::Label Label28{this, "Label28"};
    pf::Label Label15{this, "Label15"};
    pf::Label Label12{this, "Label12"};
    pf::Label Label24{this, "Label24"};
    pf::TextBox txtinpB{this, "txtinpB"};
    pf::Label Label29{this, "Label29"};
    pf::CommandButton cmdRmd{this, "cmdRmd"};
    pf::Label Label2{this, "Label2"};
    pf::Label lblAnsRmd{this, "lblAnsRmd"};
    pf::Label Label3{this, "Label3"};

    void cmdRmd_Click();
    void AdviseArray();
    void cmdBack_Click();
    void txtInpA_KeyDown(int& keyCode, int shift);
    void txtinpB_KeyDown(int& keyCode, int shift);
    void DisableInputIme();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Activate() override;
    void FillScreenValues() override;
    void ApplyScreenValues() override;
};

inline pf::Screen<frm1CKSelect_3Form> frm1CKSelect_3;
