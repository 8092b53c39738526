#pragma once
// The confirmation screen "まとめ ": the process means carried over from the evaluation
// and the confirmation experiment. (The least screen the steps around it need: its
// labels and buttons, colours, back move, the hand-back to the top, menus and printing;
// the confirmation itself comes with the process-mean subsystem.)
#include <memory>
#include <vector>

#include "platform/form.h"

class frm8KkForm : public pf::Form {
public:
    frm8KkForm();
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::ControlArray<pf::Label> Label7{this, "Label7"};
    pf::TextBox Text1{this, "Text1"};
    pf::CommandButton Command1{this, "Command1"};  // "計算"
    pf::CommandButton Command3{this, "Command3"};  // "終了": hand-back to the top program
    pf::CommandButton cmdGlf{this, "cmdGlf"};      // "グラフ"
    pf::CommandButton cmdRsentaku{this, "cmdRsentaku"};  // "Ｒ選択"
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::Toolbar Toolbar2{this, "Toolbar2"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::MenuItem menuFile{this, "menuFile"};
    std::vector<std::unique_ptr<pf::MenuItem>> menuFileIndex;  // 1..7
    pf::MenuItem mnuHelp{this, "mnuHelp"};
    std::vector<std::unique_ptr<pf::MenuItem>> mnuHelpIndex;  // 2..4

    void Command3_Click();
    void cmdBack_Click();
    void cmdGlf_Click();
    void menuFileIndex_Click(int index);
    void Smartprint() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm8KkForm> frm8Kk;
