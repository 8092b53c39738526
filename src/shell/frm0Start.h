#pragma once
// The start page "計画 or 解析 ": plan (the conditions screen) or analysis (the data
// screen with its file commands reduced to calling up a plan), a study on any standard
// array ("直交表"), the end of the program, help search and version. Closing it ends the
// program.
#include <cstdint>

#include "platform/form.h"

class frm5DBfForm;

class frm0StartForm : public pf::Form {
public:
    frm0StartForm();
    pf::CommandButton Command1{this, "Command1"};    // "計画"
    pf::CommandButton cmdJikkou{this, "cmdJikkou"};  // "解析"
    pf::CommandButton cmdArrays{this, "cmdArrays"};  // "直交表"
    pf::Label Label1{this, "Label1"};
    pf::Label Label2{this, "Label2"};
    pf::Label lblArrays{this, "lblArrays"};  // under "直交表"
    pf::StatusBar StatusBar1{this, "StatusBar1"};
    pf::MenuItem file{this, "file"};
    pf::MenuItem SyuRyou{this, "SyuRyou"};
    pf::MenuItem Help{this, "Help"};
    pf::MenuItem mnuHelpSearchForHelpOn{this, "mnuHelpSearchForHelpOn"};
    pf::MenuItem Bar0{this, "Bar0"};
    pf::MenuItem mnuHelpAbout{this, "mnuHelpAbout"};

    void Command1_Click();
    void cmdJikkou_Click();
    // The window of studies on any array in place of the page (src/shell/arrayslink.h).
    void cmdArrays_Click();
    void SyuRyou_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();
    // Enables (-1) or disables (0) the file commands of the data screen `dataScreen`
    // other than the plan call-up: "開く", "上書き保存", "名前を付けて保存", both print
    // items and the buttons OPEN, SAVE, PRINT, CUT, COPY and PASTE. It is defined with
    // the data screen (src/datasheet/shellentries.cpp).
    static void KeikakuOpenOnly(frm5DBfForm& dataScreen, int16_t ForT);

    // The three buttons and their explanations side by side, as the load places them:
    // columns of a button over its explanation with equal space between them and at both
    // edges, each explanation on one line where the page holds the three so.
    void PlaceColumns();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
};

inline pf::Screen<frm0StartForm> frm0Start;
