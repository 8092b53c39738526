#pragma once
// The data-input screen "データインプット ": the data sheet of a study, a grid whose rows are
// the 16 runs of the L16 array and whose columns follow the plan (kind of data, samples
// per run, constant or varying counts, the outer factor R). The engineer types or pastes
// the data, saves and opens them as a data file, prints the sheet and moves on to the
// analysis of variance. The screen also owns the plan file: the plan call-up, the plan
// save used by the save-plan dialog and the level-value screen, and the back button that
// offers to save the data and to review a called-up plan.
//
// The layout, the data file, the block clipboard and the printed pages are modules of
// their own (DataSheetGrid, DataSheetFile, bas5BfPrt, PlanFile); the screen applies them.
#include <QString>
#include <cstdint>

#include "datasheet/DataSheetGrid.h"
#include "datasheet/PlanFile.h"
#include "datasheet/bas5BfPrt.h"
#include "platform/flexgridview.h"
#include "platform/grideditor.h"
#include "platform/progressbar.h"
#include "shell/recovery.h"
#include "shell/stepform.h"

namespace AnovaConstruction {
struct Inputs;
}

namespace pf {
class PictureTarget;
}

class frm5DBfForm : public StepForm, public bas5BfPrt::TargetPrintable {
public:
    frm5DBfForm();
    ~frm5DBfForm() override;

    // ---- Controls.
    pf::Toolbar& Toolbar2 = StepToolbar;
    // Frame2: the sheet's frame under the toolbar; Frame1 in it holds the grid and its
    // heading boxes, sized to the grid and centred.
    pf::Frame Frame2{this, "Frame2"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::Frame Frame1{this, "Frame1"};
    pf::MSFlexGrid Fgrid{this, "Fgrid", 0};
    pf::TextBox txtForEdit{this, "txtForEdit"};
    // The in-cell editor: F2 and the space edit the cell's text from its start, Tab moves
    // between cells, every change of the text counts as an edit.
    // The name the report's copy of the sheet carries, so that the sheet's paste leaves
    // its headings out.
    static inline const QString kSheetSource = QStringLiteral("dovrane-data-sheet");
    pf::GridEditor CellEditor{Fgrid, txtForEdit,
                              {.f2CaretAtEnd = false, .wideKeyOpens = false, .tabMovesCells = true,
                               .edited = [this] { CountEdit(); }, .tableSource = kSheetSource}};
    // Heading boxes: one per outer level (txtHyoji), one per sample group of the class
    // grid (txtKuRi); txtMask covers the grid's top-left corner.
    pf::ControlArray<pf::TextBox> txtHyoji{this, "txtHyoji"};
    pf::ControlArray<pf::TextBox> txtKuRi{this, "txtKuRi"};
    pf::TextBox txtMask{this, "txtMask"};
    // The plan group over the toolbar's place "KEIKAKU": the call-up button and "計画".
    pf::Frame KEIKAKU{this, "KEIKAKU"};
    pf::CommandButton cmdYobidashi{this, "cmdYobidashi"};
    pf::Label lblKEIHyoji{this, "lblKEIHyoji"};
    // "（個々の画面の保存はメニュより行って下さい）"
    pf::Label lblKeiKaku{this, "lblKeiKaku"};
    // "分散分析表へ" and "直交表変換確認".
    pf::CommandButton Command1{this, "Command1"};
    pf::CommandButton Command2{this, "Command2"};
    // The progress of the ANOVA construction (hidden until "分散分析表へ").
    pf::ProgressBar ProgressBar1{this, "ProgressBar1"};
    // The print preview: its toolbar with "次ページ", the offsets, "閉じる" and "用紙向",
    // the page picture and the page timer.
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::CommandButton Command4{this, "Command4"};
    pf::ComboBox Combo1{this, "Combo1"};
    pf::CommandButton Command3{this, "Command3"};
    pf::ComboBox Combo2{this, "Combo2"};
    pf::CommandButton Command5{this, "Command5"};
    pf::PictureBox Picture1{this, "Picture1"};
    pf::Timer Timer2{this, "Timer2"};
    // The plan file's own dialog.
    pf::CommonDialog CommonDialog2;
    // The print submenu of File item 4: 0 "印刷(&P)", 1 "印刷位置調整(&V)".
    pf::MenuArray menuFileIndex2{this, "menuFileIndex2", {0, 1}};
    pf::MenuArray& menuFileIndex = FileItems;
    pf::MenuItem& FileItem(int i) { return FileItems[i]; }
    pf::MenuItem& PrintItem(int i) { return menuFileIndex2[i]; }
    // "解析(&A)" between ファイル and ヘルプ: "ＳＮ比と感度(&N)", on while a study's data are on
    // the sheet (off, as the file commands, until a plan is called up for an analysis).
    pf::MenuItem menuAnalysis{this, "menuAnalysis"};
    pf::MenuItem menuSnRatio{this, "menuSnRatio"};

    // ---- Public members (they outlive the window).
    int16_t PrgN = 0;
    // Paper orientation of the printed sheet: 1 portrait, 2 landscape; 1 at every load.
    int16_t YosiMuki = 1;
    // Vertical print offset: the first row starts JyouGe + 1 cm below the paper's top.
    int16_t JyouGe = 0;
    // 1 before a plan save under a new name (the message says "保存"), 0 an overwrite.
    int16_t S = 0;

    // ---- The data file.
    bool FileWrite() override;
    bool Fileread() override;
    // The case study's data file, read without a dialog during a demonstration.
    void LoadCaseStudyData();
    // Edits since the data were last saved (or the analysis started).
    int64_t DataChangeCount() const { return dataChangeCount_; }
    void setDataChangeCount(int64_t n) { dataChangeCount_ = n; }
    // True once a data save completed.
    bool DataSaved() const { return dataSaved_; }

    // ---- The plan file.
    // The plan's own file: set only by the plan dialogs and the call-up.
    QString PlanFileName() const { return planFileName_; }
    void setPlanFileName(const QString& p) { planFileName_ = p; }
    // Save the plan: under a new name when it has none, else over its file. True only
    // when the plan was written (the save-plan dialog goes on only then).
    bool cmdKeikakuSave_Click();
    // The plan's save dialog, then the write.
    void menuSave();
    // Writes the plan to PlanFileName; true when written.
    bool WritePlanFile();
    // Reads PlanFileName and applies it to the planning screens; a file that cannot be
    // read whole changes nothing (false).
    bool ReadPlanFile();
    // Applies a plan read whole to the planning screens.
    void ApplyPlan(const PlanFile::PlanValues& plan);
    // The plan call-up button.
    void cmdYobidashi_Click();

    // ---- Buttons and menus.
    // The back move; false when the screen stays (Cancel, or a save that failed).
    bool cmdBack_Click();
    // "分散分析表へ": the data into the data cube, then the analysis of variance.
    void Command1_Click();
    // What the ANOVA build takes from the planning screens: the plan as the array, linear
    // graph and conditions screens hold it, the samples of a run the conditions confirmed,
    // and the array's levels.
    // The level tables read the table over the same.
    static AnovaConstruction::Inputs AnovaInputs();
    // "直交表変換確認": the array screen, modally.
    void Command2_Click();
    void FileItems_Click(int index) override;
    // Unsaved work: data typed since the sheet was last read or saved. The end of the
    // program and "トップへ" ask through AskSaveData.
    bool HasUnsavedWork() override;
    // The recovery copy of the sheet's study (recovery.h): the plan and the sheet's cells, each
    // as its file holds them, and the names of the two files.
    recovery::Copy RecoveryCopy();
    // Why a copy's plan or cells cannot be read (empty: they can).
    static QString CopyRefusal(const recovery::Copy& copy);
    // A copy put back as the start page's "解析" and the plan's call-up put it: the plan
    // applied, the sheet shown with the copy's cells, marked typed (a save or the end asks);
    // throws pf::RuntimeError with the refusal.
    static void RestoreCopy(const recovery::Copy& copy);
    bool AskSaveWork() override;
    void PrintCommand() override;
    void OtherToolbarButton(const QString& key) override;
    void menuFileIndex2_Click(int index);
    void CutBlock();
    void CopyBlock();
    void PasteBlock();

    // ---- Printing and the preview.
    // Prints the data sheet on the printer (the print dialog, Ratio 1) or on the preview.
    void Smartprint(pf::PrintTarget& objPrint, double Ratio) override;
    using pf::Form::Smartprint;
    // Closes the preview of the screen.
    void Cm3(frm5DBfForm& frm);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Timer2_Timer();
    // The preview's drawing surface and state.
    pf::PictureTarget& PreviewTarget();
    int16_t PreviewPage() const { return previewPage_; }
    bool PreviewShown() const;

    // Back to the start of a run: the window unloaded without its back move, and what the
    // screen object keeps beyond its window (file names, counters, offsets) cleared.
    void ResetRunState();
    // A new study: the plan file, the data file and the save target of the study before
    // are forgotten (the next saves ask for a name).
    void ForgetFiles();

    // ---- The sheet as the modules see it.
    const DataSheetGrid::SheetLayout& Layout() const { return layout_; }
    // The sheet's values as its data file holds them: every cell, row-major.
    std::vector<QString> SheetValues() const;
    bas5BfPrt::Sheet PrintSheet();

    // ---- Grid and editor events.
    void Fgrid_KeyDown(int& keyCode, int shift);
    void Fgrid_KeyPress(int& keyAscii);
    void Fgrid_Scroll();
    void Fgrid_GotFocus();
    void txtForEdit_KeyDown(int& keyCode, int shift);
    void txtForEdit_KeyPress(int& keyAscii);
    void txtForEdit_LostFocus();
    void txtForEdit_Change();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    // The demonstration: open the case's data file, then build the ANOVA table.
    std::vector<DemoAction> DemoTable() override;

private:
    void DesignToolbar();
    void DesignSheet();
    void DesignPreview();
    void LayoutSheet();
    // The sheet moved up, then its grid shortened, until it stands clear of the hint and
    // the button under it.
    void FitSheetAboveHint();
    void PlaceHeadingBoxes();
    void PlaceCornerMask();
    void LayPlanGroup();
    void CountEdit(int64_t n = 1);
    // Draws the preview: fits the box to the paper and draws the sheet (one page, or
    // arms the page timer).
    void DrawPreview();
    void ShowPreview();
    void FitPreviewInScreen();
    // The save question of the back button and the analysis command; false: stop.
    bool AskSaveData();

    DataSheetGrid::SheetLayout layout_;
    int64_t dataChangeCount_ = 0;
    bool dataSaved_ = false;
    int16_t GridFocusCount = 0;
    QString planFileName_;
    double PreviewRatio = 1;
    bool KeepPreviewPage = false;
    int16_t previewPage_ = 0;
    bas5BfPrt::PagePlan previewPlan_;
    std::unique_ptr<pf::PictureTarget> previewSurface_;
    // The data file last read or written (a refused name falls back to it).
    QString dataFile_;
    bool lastSaveOk_ = false;
    bool planWritten_ = false;
    bool backRunning_ = false;
    // True once "分散分析表へ" converted the array during this load of the screen (the
    // array's captions before the conversions are kept by bascmdBack).
    bool arrayConverted_ = false;
    // True while the screen unloads itself to lay out a called-up plan.
    bool quietUnload_ = false;
};

inline pf::Screen<frm5DBfForm> frm5DBf;
