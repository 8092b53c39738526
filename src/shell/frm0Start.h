#pragma once
// The start page: plan or analysis.
#include "platform/form.h"

class frm0StartForm : public pf::Form {
public:
    frm0StartForm() : Form("frm0Start") {}
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton cmdJikkou{this, "cmdJikkou"};
    pf::MenuItem file{this, "file"};
    pf::MenuItem SyuRyou{this, "SyuRyou"};

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};

inline pf::Screen<frm0StartForm> frm0Start;
