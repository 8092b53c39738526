#pragma once
// The orthogonal-array screen "直交表": the L16 array as the linear graph has shaped it,
// with the factor symbol over each column and the run numbers at the left. Its level
// labels are the master copy of the working array (basCyk16). The user scrolls the 16
// runs through a window of 8 rows, relabels the level groups of 4- and 8-level columns
// by clicking them, cycles the split-plot pattern, confirms, goes on to the level
// values, saves and loads the array file, and prints the array.
#include <array>
#include <memory>
#include <vector>

#include "platform/menuarray.h"
#include "shell/stepform.h"
#include "platform/printsurface.h"
#include "platform/tableexport.h"
#include "platform/variant.h"

class frm3CkForm : public ConfirmStepForm {
public:
    frm3CkForm();
    // The button bar of this screen is Toolbar2.
    pf::Toolbar& Toolbar2 = StepToolbar;

    // ---- Controls. The main frame holds the array; the buttons lie over the toolbar.
    pf::Frame Frame1{this, "Frame1"};
    pf::Label LabelJmei{this, "LabelJmei"};   // study name
    pf::Label Label5{this, "Label5"};         // "Ｌ１６"
    pf::ControlArray<pf::Label> Label6{this, "Label6"};  // corner legend texts (0, 2)
    pf::Label Label3{this, "Label3"};                     // the blank corner cell
    // Line1: the corner cell's diagonal; Line2, Line3, Line5, Line6: the legend's arrows.
    pf::LineShape Line1{this, "Line1"};
    pf::LineShape Line2{this, "Line2"};
    pf::LineShape Line3{this, "Line3"};
    pf::LineShape Line5{this, "Line5"};
    pf::LineShape Line6{this, "Line6"};
    pf::ControlArray<pf::TextBox> Text1{this, "Text1"};   // factor symbols, column 0..14
    pf::ControlArray<pf::Label> Label1{this, "Label1"};   // column numbers
    pf::ControlArray<pf::Label> Label2{this, "Label2"};   // run numbers
    // lblSjnA .. lblSjnO: one label array per L16 column, element r = run r.
    std::vector<std::unique_ptr<pf::ControlArray<pf::Label>>> lblSjn;
    pf::ScrollBar VScroll1{this, "VScroll1"};
    pf::Frame Frame2{this, "Frame2"};                     // the split-plot group band
    pf::ControlArray<pf::Label> LblBnks{this, "LblBnks"}; // group labels; 0 = template
    pf::Label LblBunkatu{this, "LblBunkatu"};             // note under the band
    pf::PictureBox Picture1{this, "Picture1"};            // print preview
    pf::CommandButton Command3{this, "Command3"};         // split-plot pattern
    // The preview's button bar.
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::CommandButton CmdMuki{this, "CmdMuki"};
    pf::CommandButton cmdHidari{this, "cmdHidari"};
    pf::CommandButton cmdMigi{this, "cmdMigi"};
    pf::CommandButton cmdUE{this, "cmdUE"};
    pf::CommandButton cmdShita{this, "cmdShita"};
    pf::CommandButton Command2{this, "Command2"};
    pf::TextBox Text2{this, "Text2"};                     // the preview's offsets

    // ---- Menus: "ファイル(&F)" items 1..7 (4 = the print submenu with items 0, 1),
    // "ヘルプ(&H)" items 2..4, "ワンポイント(&P)".
    pf::MenuArray FileMnuIndex2{this, "FileMnuIndex2", {0, 1}};
    pf::MenuItem Koment{this, "Koment"};
    pf::MenuItem KomentoHyouji{this, "KomentoHyouji"};
    pf::MenuItem& FileItem(int i) { return FileItems[i]; }
    pf::MenuItem& PrintItem(int i) { return FileMnuIndex2[i]; }
    pf::MenuItem& HelpItem(int i) { return HelpItems[i]; }

    // The level label of run r (0..15) in column c (0..14).
    pf::Label& LevelLabel(int r, int c) { return (*lblSjn[size_t(c)])[r]; }
    // "直交表と割り付け" as the screen shows it: the factors' symbols over the column numbers
    // (the two heading rows), then a row a run: its number and its level in each column.
    pf::tableexport::Table ArrayTable();

    // ---- Public members.
    // Split-pattern counter of Command3: 0 before the first press, 1..4 the pattern in
    // force, 5 switched off by the button.
    int16_t BuN = 0;
    // Paper orientation of the array print: 1 portrait, 2 landscape.
    int16_t YosiMuki = 1;
    // Print offsets in whole centimetres: to the right, down.
    int16_t Hidari = 0;
    int16_t JyouGe = 0;

    // The array file (Myfile is its path).
    bool FileWrite() override;
    bool Fileread() override;
    // Builds the run lists of the level relabelling from the screen's levels.
    void SerchLnumBer();

    // ---- Event handlers.
    void cmdBack_Click();
    // The close box: shown for checking over the data screen it goes as it came (hidden,
    // the data screen under it); else the back move.
    void CloseBox() override;
    void cmdKakutei_Click();
    void Command1_Click();
    void Command3_Click();
    void VScroll1_Change();
    void FileMnuIndex2_Click(int index);
    void Toolbar1_ButtonClick(const QString& key);
    void CmdMuki_Click();
    void cmdHidari_Click();
    void cmdMigi_Click();
    void cmdUE_Click();
    void cmdShita_Click();
    void Command2_Click();
    void KomentoHyouji_Click();

    // A click on the level label of run `run` in column `column`.
    void RelabelLevelGroup(int column, int run);

    // ---- Read by tests and by the neighbours of this screen.
    int LevelClickCount() const { return levelClickCount_; }
    // The runs listed under `level` (2..8) for column c (0..14) by the last SerchLnumBer.
    std::vector<int> RunsAtLevel(int level, int column) const;
    double PreviewScale() const { return previewScale_; }
    // True while the print preview is shown.
    bool PreviewShown() const { return previewShown_; }

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    // The demonstration: point at confirm, press it, point at next, press it.
    std::vector<DemoAction> DemoTable() override;

private:
    void DesignArraySheet();
    void DesignCornerLegend();
    void DesignLevelLabels();
    void DesignSplitBand();
    void DesignToolbar();
    void DesignPreview();
    void DesignStatusBar();
    void DesignMenus();
    void LayOutScreen();
    void ShowRowsInWindow();
    void FocusIfEnabled(pf::CommandButton& button);
    void SaveColumnSymbols();
    void RestoreColumnSymbols();
    void SaveSplitState();
    void RestoreSplitState();
    void ShowPreview();
    void RedrawPreview();
    void SizePreviewForOffsets();

    // The relabelling counter: one for all level labels.
    int levelClickCount_ = 0;
    // Run lists: level 2..8 (index level - 2) x column 0..14, runs in order.
    std::array<std::array<std::vector<int>, 15>, 7> runsAtLevel_;
    // Staging stores of the array file.
    std::array<QString, 15> symbolStore_;
    std::array<pf::Variant, 7> splitStore_;  // 1..6 used
    double previewScale_ = 0;
    std::unique_ptr<pf::PictureTarget> previewSurface_;
    bool previewShown_ = false;
};

inline pf::Screen<frm3CkForm> frm3Ck;
