#pragma once
// The evaluation screen "工程平均 ": the level-mean tables, the picks of new and old
// levels and the process means. (The least screen the steps around it need: its grids,
// buttons, colours, back and next moves, menus and printing; the tables and the
// process means come with the level-mean and process-mean subsystems.)
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/msflexgrid.h"
#include "shell/stepform.h"

class frm7KandSForm : public StepForm {
public:
    frm7KandSForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    pf::MSFlexGrid flxGrid{this, "flxGrid"};          // LevelMeanGrid
    pf::MSFlexGrid flxGridS{this, "flxGridS"};        // new-level picks
    pf::MSFlexGrid flxGridR{this, "flxGridR"};        // old-level picks
    pf::MSFlexGrid flxGridKs{this, "flxGridKs"};      // process means, new levels
    pf::MSFlexGrid flxGridKr{this, "flxGridKr"};      // process means, old levels
    pf::MSFlexGrid flxGridKomeH{this, "flxGridKomeH"};  // PickMarkGrid
    pf::CommandButton Command1{this, "Command1"};  // next
    pf::CommandButton Command2{this, "Command2"};  // "工程平均"
    pf::CommandButton Command3{this, "Command3"};  // "新水準選択完了"
    pf::CommandButton Command4{this, "Command4"};  // "旧水準選択完了"
    pf::CommandButton Command5{this, "Command5"};  // step button "始めます"
    pf::CommandButton cmdRsentaku{this, "cmdRsentaku"};  // "Ｒ選択"
    pf::CheckBox Check1{this, "Check1"};           // "旧水準と比較"
    // Label2: "下表のデータをクリック、選択して下さい。".
    pf::Label Label2{this, "Label2"};
    pf::Label LabelJmei{this, "LabelJmei"};

    int16_t cmd5N = 0, cmd5NSui = 0, cmd5N_Kyu = 0, cmd5NSui_kyu = 0;

    void Command1_Click();
    void cmdBack_Click();
    void Check1_Click();
    void cmdRsentaku_Click();
    void Smartprint() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm7KandSForm> frm7KandS;
