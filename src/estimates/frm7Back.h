#pragma once
// The back-data viewer "Form1": the level tables of picked sources whose ANOVA rows carry
// no mark, written by mdl6to7toBack when the corrections of a level selection need them,
// laid out like the evaluation screen's level grid for the kind of data (values only,
// never half-widths). "閉じる" only hides it: the tables stay for the next opening.
#include "platform/form.h"
#include "platform/msflexgrid.h"

class frm7BackForm : public pf::Form {
public:
    frm7BackForm();

    pf::CommandButton Command1{this, "Command1"};  // "閉じる"
    // The group labels over the class columns, in a frame that lies over the grid so that
    // the labels stand over their columns as the evaluation screen's do.
    pf::Frame FramelblNamae{this, "FramelblNamae"};
    pf::ControlArray<pf::Label> lblNamae{this, "lblNamae"};
    pf::MSFlexGrid flxGrid{this, "flxGrid"};  // BackDataGrid

    void Command1_Click();
    void flxGrid_Scroll();
    // The grid emptied and laid out again for the kind of data in force: a new build of
    // the level tables starts the back data of its study afresh.
    void LayOutForStudy();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frm7BackForm> frm7Back;
