#pragma once
// The conditions screen: the first step of every plan.
#include "platform/form.h"

class frm4RYNForm : public pf::Form {
public:
    frm4RYNForm();

    // The hidden group "特性値" that mirrors the visible choices.
    pf::Frame Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::TextBox Text2{this, "Text2"};
    pf::CheckBox Check1{this, "Check1"};
    // The outer factor.
    pf::Frame FrameOuter{this, "FrameOuter"};
    pf::ControlArray<pf::OptionButton> Option2{this, "Option2"};
    pf::TextBox Text3{this, "Text3"};

protected:
    void InitializeComponent() override;
};

inline pf::Screen<frm4RYNForm> frm4RYN;
