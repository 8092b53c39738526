#pragma once
// The level-value screen "スペックまとめ": for every factor of the plan the setting of
// each of its levels and a note, typed into a table with an in-place editor. The table
// documents the plan: its own file, its printout and the plan file carry it.
#include <memory>
#include <vector>

#include "platform/grideditor.h"
#include "platform/msflexgrid.h"
#include "shell/stepform.h"

class frm2SujHyokiForm : public ConfirmStepForm {
public:
    frm2SujHyokiForm();
    // The button bar of this screen is Toolbar2.
    pf::Toolbar& Toolbar2 = StepToolbar;

    // Frame1: the sheet under the button bar with the study name and the table.
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::MSFlexGrid SujFlxGrid{this, "SujFlxGrid"};
    pf::TextBox txtForEdit{this, "txtForEdit"};
    // lblHelp: a hidden label of the help texts.
    pf::Label lblHelp{this, "lblHelp"};

    // Menus: "ファイル(&F)" with items 1..7, "計画(&K)", "ヘルプ(&H)" with items 2..4.
    pf::MenuItem MenuKei{this, "MenuKei"};
    pf::MenuItem MenuKeiHozon{this, "MenuKeiHozon"};
    pf::MenuItem& FileItem(int i) { return FileItems[i]; }
    pf::MenuItem& HelpItem(int i) { return HelpItems[i]; }

    // The level-value file (Myfile is the path).
    bool FileWrite() override;
    bool Fileread() override;
    // The refusal of the file at `path` with values left over after the table is full.
    static QString TooManyValuesText(const QString& path);
    void Smartprint() override;

    // Event handlers.
    void cmdKakutei_Click();
    void Command1_Click();
    void cmdBack_Click();
    // During a demonstration "開く" reads the case's level file.
    void FileItems_Click(int index) override;
    // "CUT", "COPY", "PASTE" of the button bar.
    void OtherToolbarButton(const QString& key) override;
    void MenuKeiHozon_Click();
    void SujFlxGrid_KeyDown(int& keyCode, int shift);
    void SujFlxGrid_KeyPress(int& keyAscii);
    void SujFlxGrid_Scroll();
    void txtForEdit_KeyDown(int& keyCode, int shift);
    void txtForEdit_KeyPress(int& keyAscii);
    void txtForEdit_LostFocus();

protected:
    void InitializeComponent() override;
    void DesignToolbar();
    void DesignSheet();
    void DesignStatusBar();
    void DesignMenus();
    void Form_Load() override;
    // The table goes with the screen: no level values are in force without it.
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    // The demonstration: open the case's level file, confirm, go on to the data screen.
    std::vector<DemoAction> DemoTable() override;

    // The in-place editor of the table (txtForEdit over SujFlxGrid) and its clipboard.
    pf::GridEditor CellEditor{SujFlxGrid, txtForEdit};

private:
    void LoadCaseStudyLevels();

    // Staging table of the level-value file: as large as the table being written or read.
    std::vector<std::vector<QString>> LevelFileCells;
};

inline pf::Screen<frm2SujHyokiForm> frm2SujHyoki;
