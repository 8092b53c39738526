#pragma once
// The linear-graph selection screen "線点図選択 ": one of the six L16 linear graphs.
// (The least screen that the steps around it need; the drawings of the graphs come
// with the linear-graph screens.)
#include "platform/form.h"

class frm1SseLectForm : public pf::Form {
public:
    frm1SseLectForm();
    // Option i = linear graph i + 1.
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::Frame Frame2{this, "Frame2"};
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::Label Label2{this, "Label2"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::CommandButton cmdKakutei{this, "cmdKakutei"};
    pf::CommandButton Command1{this, "Command1"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::Timer Timer1{this, "Timer1"};
    pf::MenuItem menuFile{this, "menuFile"};
    std::vector<std::unique_ptr<pf::MenuItem>> menuFileIndex;  // 1..7
    pf::MenuItem mnuHelp{this, "mnuHelp"};
    std::vector<std::unique_ptr<pf::MenuItem>> mnuHelpIndex;   // 2..4

    void Option1_Click(int index);
    void cmdKakutei_Click();
    void Command1_Click();
    void cmdBack_Click();
    void menuFileIndex_Click(int index);
    void Toolbar1_ButtonClick(const QString& key);

    // The graph-choice file: the six option values.
    void FileWrite() override;
    void Fileread() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frm1SseLectForm> frm1SseLect;
