#pragma once
// The data-kind questions of the kind-of-data screen ("サポート １"): two questions
// whose answers choose one of the six kinds of data on that screen.
#include "platform/form.h"

class frm41SptForm : public pf::Form {
public:
    frm41SptForm();
    pf::Label lblDaimei{this, "lblDaimei"};
    pf::ControlArray<pf::Frame> Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::ControlArray<pf::OptionButton> Option2{this, "Option2"};
    pf::CommandButton Command1{this, "Command1"};

    void Command1_Click();
    // The pattern of the answers (1..6), 0 when they form none.
    int AnswerPattern();
    static QString PatternNote(int pattern);

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frm41SptForm> frm41Spt;
