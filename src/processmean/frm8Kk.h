#pragma once
// The confirmation screen "まとめ ": the process means carried over from the evaluation
// and the confirmation experiment. (The least screen the steps around it need: its
// labels and buttons, colours, back move, the hand-back to the top, menus and printing;
// the confirmation itself comes with the process-mean subsystem.)
#include <memory>
#include <vector>

#include "shell/stepform.h"

class frm8KkForm : public StepForm {
public:
    frm8KkForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    // Frame1: the sheet under the toolbar.
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // Label7 0..6: the captions of the sheet ("新水準" .. the old process mean's input).
    pf::ControlArray<pf::Label> Label7{this, "Label7"};
    // Text1: N, the number of data of the confirmation experiment.
    pf::TextBox Text1{this, "Text1"};
    pf::CommandButton Command1{this, "Command1"};  // "計算"
    pf::CommandButton Command3{this, "Command3"};  // "終了": hand-back to the top program
    pf::CommandButton cmdGlf{this, "cmdGlf"};      // "グラフ"
    pf::CommandButton cmdRsentaku{this, "cmdRsentaku"};  // "Ｒ選択"
    // View menu "フォームビュウ(&V)": 3 "バックデータ(&D)".
    pf::MenuItem formVew{this, "formVew"};
    pf::MenuArray formVewItem{this, "formVewItem", {3}};

    void Command3_Click();
    void cmdBack_Click();
    void cmdGlf_Click();
    void formVewItem_Click(int index);
    // "GLF" of the toolbar.
    void OtherToolbarButton(const QString& key) override;
    void Smartprint() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm8KkForm> frm8Kk;
