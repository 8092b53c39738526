#pragma once
// The evaluation screen "工程平均 ": the level-mean tables, the picks of new and old
// levels and the process means. (The least screen the steps around it need: its grids,
// buttons, colours, back and next moves, menus and printing; the tables and the
// process means come with the level-mean and process-mean subsystems.)
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/flexgridview.h"
#include "platform/form.h"

class frm7KandSForm : public pf::Form {
public:
    frm7KandSForm();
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
    pf::Label Label2{this, "Label2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::CommandButton cmdBack{this, "cmdBack"};
    pf::Toolbar Toolbar2{this, "Toolbar2"};
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::MenuItem menuFile{this, "menuFile"};
    std::vector<std::unique_ptr<pf::MenuItem>> menuFileIndex;  // 1..7

    int16_t cmd5N = 0, cmd5NSui = 0, cmd5N_Kyu = 0, cmd5NSui_kyu = 0;

    void Command1_Click();
    void cmdBack_Click();
    void Check1_Click();
    void cmdRsentaku_Click();
    void menuFileIndex_Click(int index);
    void Smartprint() override;

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm7KandSForm> frm7KandS;
