#pragma once
// The data-input screen: the step after the level values. (Least form for the
// planning steps; the data sheet itself comes with the data subsystem.)
#include "platform/form.h"

class frm5DBfForm : public pf::Form {
public:
    frm5DBfForm();
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::CommandButton Command1{this, "Command1"};
    pf::Frame Frame2{this, "Frame2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::Toolbar Toolbar2{this, "Toolbar2"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::Timer Timer1{this, "Timer1"};
    pf::MenuItem menuFile{this, "menuFile"};
    // File menu items by index (1 open, 2 overwrite, 3 save as, 4 print, 5 top, 6 -, 7 end).
    std::vector<std::unique_ptr<pf::MenuItem>> menuFileIndex;
    // Print submenu items (0 print, 1 print position).
    std::vector<std::unique_ptr<pf::MenuItem>> menuFileIndex2;
    pf::MenuItem& FileItem(int i) { return *menuFileIndex[size_t(i)]; }
    pf::MenuItem& PrintItem(int i) { return *menuFileIndex2[size_t(i)]; }

    // Paper orientation of the data-sheet print (1 portrait, 2 landscape).
    int16_t YosiMuki = 1;
    // 1 before a save under a new name.
    int16_t S = 0;

    // The plan file (written and read with the planning screens' state).
    void WritePlanFile();
    void ReadPlanFile();
    // The public plan-save command: saves the plan, asking for a name when it has none.
    void cmdKeikakuSave_Click();
    // Runs the save dialog and writes the plan file.
    void menuSave();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frm5DBfForm> frm5DBf;
