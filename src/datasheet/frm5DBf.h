#pragma once
// The data-input screen "データインプット ": the step after the level values, also reached
// straight from the start page's "解析" to call up a saved plan. (The least screen the
// steps around it need: menus, button bar, plan call-up, back and next moves and the
// print entry; the data sheet itself comes with the data subsystem.)
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/stepform.h"
#include "shell/basBSto7.h"

class frm5DBfForm : public StepForm, public basBSto7::TargetPrintable {
public:
    frm5DBfForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::CommandButton Command1{this, "Command1"};  // "分散分析表へ"
    // Frame2: the sheet under the toolbar.
    pf::Frame Frame2{this, "Frame2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // File menu items by index (1 open, 2 overwrite, 3 save as, 4 print, 5 top, 6 -, 7 end).
    pf::MenuArray& menuFileIndex = FileItems;
    // Print submenu items (0 print, 1 print position).
    pf::MenuArray menuFileIndex2{this, "menuFileIndex2", {0, 1}};
    pf::MenuItem& FileItem(int i) { return FileItems[i]; }
    pf::MenuItem& PrintItem(int i) { return menuFileIndex2[i]; }

    // Paper orientation of the data-sheet print (1 portrait, 2 landscape).
    int16_t YosiMuki = 1;
    // 1 before a save under a new name.
    int16_t S = 0;
    // -1 while the data were changed and not saved: going back asks to save them.
    int16_t DataChanged = 0;

    // The plan file (written and read with the planning screens' state); Myfile is
    // the plan file of the study.
    void WritePlanFile();
    void ReadPlanFile();
    // The public plan-save command: saves the plan, asking for a name when it has none.
    void cmdKeikakuSave_Click();
    // Runs the save dialog and writes the plan file.
    void menuSave();

    // The back move; true when the screen was left (false: the user chose to stay).
    bool cmdBack_Click();
    // "分散分析表へ".
    void Command1_Click();
    // The plan call-up (button "KEIKAKU").
    void cmdYobidashi_Click();
    void menuFileIndex2_Click(int index);
    // "KEIKAKU" of the toolbar.
    void OtherToolbarButton(const QString& key) override;

    // Prints the data sheet on the printer (Ratio 1.0) or on a preview picture.
    void Smartprint(pf::PrintTarget& objPrint, double Ratio) override;
    using pf::Form::Smartprint;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm5DBfForm> frm5DBf;
