#pragma once
// The evaluation screen "工程平均 ": the level-mean tables, the picks of new and old
// levels and the process means. Its six grids are laid out for the study at every load
// (frm7KandSLayout.cpp); the ANOVA screen's next button writes the level tables into
// them (basBSto7). The buttons' workflow is the least the steps around it need.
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
    // View menu "フォームビュウ(&V)": 3 "バックデータ(&D)".
    pf::MenuItem formVew{this, "formVew"};
    pf::MenuArray formVewItem{this, "formVewItem", {3}};
    // Label2: "下表のデータをクリック、選択して下さい。".
    pf::Label Label2{this, "Label2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    // The frame above the level grid and its five group labels (class layout).
    pf::Frame FramelblNamae{this, "FramelblNamae"};
    pf::ControlArray<pf::Label> lblNamae{this, "lblNamae"};

    int16_t cmd5N = 0, cmd5NSui = 0, cmd5N_Kyu = 0, cmd5NSui_kyu = 0;

    void Command1_Click();
    void cmdBack_Click();
    void Check1_Click();
    void cmdRsentaku_Click();
    void formVewItem_Click(int index);
    void flxGrid_Scroll();
    void Smartprint() override;

    // ---- Layouts of the grids, made at every load.
    // The level grid of a screen and the five group labels over it: this screen's own, or
    // the back-data viewer's (any screen with a grid `flxGrid` and labels `lblNamae`).
    struct LevelGridParts {
        pf::MSFlexGrid& flxGrid;
        pf::ControlArray<pf::Label>& lblNamae;
    };
    template <class Form>
    static LevelGridParts PartsOf(Form& form)
    {
        return {form.flxGrid, form.lblNamae};
    }
    // Measured and two-class data: 因子名 / データ / ± / 信頼限界, group labels hidden.
    static void KandSFlxSpec_Z(LevelGridParts form);
    // Three or more classes: class, cumulative and half-width columns around "±" at
    // S = 2k + 3 - d, which mdlDeclare::SharedColIndex receives; then the group labels.
    static void KandSFlxSpec(LevelGridParts form);
    // The same for k classes of which d are left out of the cumulative columns.
    static void KandSFlxSpec(LevelGridParts form, int k, int d);
    // The five group labels over the class columns of the grid as it is scrolled.
    static void lblNamaePos(LevelGridParts form);
    static void lblNamaePos(LevelGridParts form, int k, int d);
    // The row where the next block of the level grid begins.
    int NextFreeRow() const;
    void SizeNewPickGrids();
    void SizeOldPickGrids();
    void SideGridSpec();
    void NewMeanGridSpec();
    void OldMeanGridSpec();
    void PickGridSpecClassesOuter();
    void PickGridSpecClasses();
    void PickGridSpecOuter();
    void PickGridSpecPlain();
    void PickMarkGridSpec();
    void PlaceTitleLabels();
    void PlaceGroupFrame();
    void LayoutGrids();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_Resize() override;

private:
    bool backRunning_ = false;
};

inline pf::Screen<frm7KandSForm> frm7KandS;
