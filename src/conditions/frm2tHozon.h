#pragma once
// The save-plan dialog "計画の保存", opened when the planning stage is left: whether to
// save the plan, and whether to end the program or go on to the data input. Its OK
// button spells out the combined choice.
#include <cstdint>

#include "platform/form.h"

class frm2tHozonForm : public pf::Form {
public:
    frm2tHozonForm();

    pf::Frame Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::Frame Frame2{this, "Frame2"};
    pf::ControlArray<pf::OptionButton> Option2{this, "Option2"};
    pf::Label Label1{this, "Label1"};
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton Command2{this, "Command2"};

    // 1 once the data screen's plan-save command has saved the plan. The dialog sets it
    // to 0 before it asks for a save, so that only a plan really written lets it go on.
    int16_t PP = 0;

    void Option1_Click(int index);
    void Option2_Click(int index);
    void Command1_Click();
    void Command2_Click();

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    void SetOkCaption();
    void DoChosenAction();
};

inline pf::Screen<frm2tHozonForm> frm2tHozon;
