#pragma once
// The ANOVA screen "分散分析 ": the table AnovaGrid in flxGrid, its title and legend, and
// the three steps 誤差統合 (pooling), 評価 (final error terms, F tests, marks) and 寄与率
// (contribution ratios), one button each, in the states S0 (built) to S3 (ratios shown);
// mark editing of the candidates "○" in S0 and of the marks "*" in S3; the back step
// through the snapshots; Next to the evaluation screen; the table's file and printing.
// The computing steps are modules over the grid model (frm6BSPool, frm6BSEvaluate,
// frm6BSKiyo, AnovaFile, mdlFGridPrt); the screen drives them.
#include <QRect>
#include <QStringList>
#include <QStringList>
#include <vector>

#include "anova/AnovaSteps.h"
#include "platform/flexgridview.h"
#include "shell/stepform.h"

class frm6BSForm : public StepForm {
public:
    frm6BSForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& FileMnuIndex = FileItems;
    pf::MenuArray& mnuHelpIndex = HelpItems;
    pf::MSFlexGrid flxGrid{this, "flxGrid"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::Label Label2{this, "Label2"};
    pf::CommandButton cmdGtougou{this, "cmdGtougou"};  // 誤差統合
    pf::CommandButton cmdFhyouka{this, "cmdFhyouka"};  // 評価
    pf::CommandButton cmdKiyo{this, "cmdKiyo"};        // 寄与率
    pf::CommandButton cmdSpc{this, "cmdSpc"};
    pf::OptionButton optSyokyo{this, "optSyokyo"};        // erase
    pf::OptionButton optMarutuika{this, "optMarutuika"};  // add ○
    pf::OptionButton optKometuika{this, "optKometuika"};  // add *
    pf::OptionButton Option1{this, "Option1"};            // no editing mode
    pf::CommandButton cmdNext{this, "cmdNext"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    // The texts mark editing writes: Text1 "○", Text2 empty, Text3 "*".
    pf::TextBox Text1{this, "Text1"};
    pf::TextBox Text2{this, "Text2"};
    pf::TextBox Text3{this, "Text3"};
    // View menu "フォームビュウ(&V)": items 1..3 off by design, 4 "閉じる(&S)".
    pf::MenuItem formVew{this, "formVew"};
    pf::MenuArray formVewItem{this, "formVewItem", {1, 2, 3, 4}};

    // ---- Form variables.
    double ToolbarAllowance = 435;
    double WidthRatio = 1;
    pf::OleColor NormalBackColor = 0;
    int16_t ErrorTermFailed = 0;
    // The number of split-plot stages the evaluation tested (with R the outer block is the
    // last), kept for the contribution ratios.
    int16_t SplitStageCount = 0;

    // ---- Steps and buttons.
    void cmdGtougou_Click();
    void cmdFhyouka_Click();
    void cmdKiyo_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void flxGrid_Click();
    void formVewItem_Click(int index);
    // The evaluation screen's view menu showed this screen (or the back-data viewer) for
    // reading: its "閉じる" hides it. Cleared when the evaluation screen goes back or to
    // the top, and when the confirmation screen's view menu shows a screen.
    bool ViewedFromEvaluation = false;
    // Shown for reading from the evaluation or the confirmation screen, which its
    // "閉じる" leads back to.
    bool Viewed() const;
    // The close box: "閉じる" while viewed, else the back move.
    void CloseBox() override;
    // The rectangle on the display (pixels) of the table's shown rows of the given
    // symbols, every shown row for none; empty when none shows.
    QRect RowsOnDisplay(const QStringList& symbols) const;

    // The design of the study as the steps read it (from the shared settings).
    anova::StepSettings Settings() const;

    // ---- Snapshots (AnovaSnapshot): written back by the back step.
    void LoadFlxGrid();
    void LoadFlxGrid_G();
    void LoadFlxGrid_K();

    // ---- Layout helpers.
    // The widths the layout gave columns 0..11 (twips): each column keeps its width
    // while its texts fit and is widened just enough for the widest text otherwise,
    // so a value is shown whole (never with its leading digits cut off).
    std::vector<int> LaidOutWidths;
    // The columns fitted to their texts in the grid's own font (steplayout); called
    // wherever the table's texts change. The window follows (FitWidthToColumns).
    void FitColumns();
    // The window and its grid as wide as every column needs (no horizontal scroll bar),
    // never narrower than laid out nor wider than the screen, centred across it.
    void FitWidthToColumns();
    // A table just built and copied in: its columns fitted to their texts, then the screen
    // shortened so that the grid ends five rows below the total row, and centred.
    void FitToNewTable();
    void ColourByEnabled(pf::Control& c);
    void ColourStepButtons();
    // At load: cmdNext lavender when enabled (a disabled one keeps its colour).
    void HighlightAnovaNext();

    // ---- File and printing.
    bool FileWrite() override;
    bool Fileread() override;
    void Smartprint() override;

    // ---- Demonstration.
    // The last row of the table whose symbol (column 1) is `symbol`; 0 when none is.
    int RowOfSymbol(const QString& symbol) const;
    // Scrolls the table so that the row shows whole (3 rows above it at the top) when
    // its lower edge is out of view.
    void ScrollRowIntoView(int row);

protected:
    void InitializeComponent() override;
    void Form_Load() override;
    // The demonstration of the case being played: case 1 marks "AC" and "RD" as error
    // candidates, then pools, evaluates, shows the ratios and goes on (26 ticks); case 2
    // does the four steps without marks (16 ticks).
    std::vector<DemoAction> DemoTable() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseDown(int button, int shift, double x, double y) override;

private:
    void LayoutAnovaGrid();
    void SetToolTips();
    void PlaceStepButtons();
    void growToSt();
    // Each row's cells and its numbers (anova/AnovaRows.h).
    struct SnapshotRow {
        QStringList cells;
        std::any numbers;
    };
    using Snapshot = std::vector<SnapshotRow>;
    Snapshot take() const;
    void put(const Snapshot& s, int firstCol = 0);
    Snapshot GridBeforeEvaluation, GridBeforePooling, GridBeforeContribution;
    bool backRunning_ = false;
};

inline pf::Screen<frm6BSForm> frm6BS;
