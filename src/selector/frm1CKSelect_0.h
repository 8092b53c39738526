#pragma once
// The repetitions screen "繰り返し数の算出": two costs give the ratio r = C2 / C1 and the
// advised number of repetitions γ for the kind of data; the user types the chosen R.
#include "selector/selectorscreen.h"

class frm1CKSelect_0Form : public SelectorScreen {
public:
    frm1CKSelect_0Form();

    pf::CommandButton Command1{this, "Command1"};
    pf::Frame Frame1{this, "Frame1"};
    pf::Frame Frame9{this, "Frame9"};
    pf::Label lblC1{this, "lblC1"};
    pf::Label lblC1Eq{this, "lblC1Eq"};
    pf::TextBox txtInpC1{this, "txtInpC1"};
    pf::Label lblC1Yen{this, "lblC1Yen"};
    pf::Label lblC2{this, "lblC2"};
    pf::Label lblC2Eq{this, "lblC2Eq"};
    pf::TextBox txtInpC2{this, "txtInpC2"};
    pf::Label lblC2Yen{this, "lblC2Yen"};
    pf::CommandButton cmdKeisan{this, "cmdKeisan"};
    pf::Frame framNO{this, "framNO"};
    pf::Label lblNote{this, "lblNote"};
    pf::Label lblGamma{this, "lblGamma"};
    pf::Label lblREq{this, "lblREq"};
    pf::TextBox txtInpR{this, "txtInpR"};

    void cmdKeisan_Click();
    void AdviseRepetitions();
    void Command1_Click();
    void cmdBack_Click();
    void txtInpC1_KeyDown(int& keyCode, int shift);
    void txtInpC2_KeyDown(int& keyCode, int shift);
    void txtInpR_KeyDown(int& keyCode, int shift);
    void DisableInputIme();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Activate() override;
    void FillScreenValues() override;
    void ApplyScreenValues() override;
};

inline pf::Screen<frm1CKSelect_0Form> frm1CKSelect_0;
