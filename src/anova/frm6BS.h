#pragma once
// The ANOVA screen "分散分析 " with its four stages (table built, errors pooled, F test
// evaluated, contribution ratios shown) and the grid AnovaGrid. (The least screen the
// steps around it need: the stage buttons with their enabled states and snapshots, back
// and next, menus and printing; the analysis itself comes with the ANOVA subsystem.)
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/flexgridview.h"
#include "shell/stepform.h"

class frm6BSForm : public StepForm {
public:
    frm6BSForm();
    pf::Toolbar& Toolbar2 = StepToolbar;
    pf::MenuArray& menuFileIndex = FileItems;
    // Frame1: the sheet with the title and the table; Label2 the legend of the marks.
    pf::Frame Frame1{this, "Frame1"};
    pf::MSFlexGrid flxGrid{this, "flxGrid"};
    pf::Label LabelJmei{this, "LabelJmei"};
    pf::Label Label2{this, "Label2"};
    pf::CommandButton cmdGtougou{this, "cmdGtougou"};  // 誤差統合
    pf::CommandButton cmdFhyouka{this, "cmdFhyouka"};  // 評価
    pf::CommandButton cmdKiyo{this, "cmdKiyo"};        // 寄与率
    pf::OptionButton optSyokyo{this, "optSyokyo"};
    pf::OptionButton optMarutuika{this, "optMarutuika"};
    pf::OptionButton optKometuika{this, "optKometuika"};
    // Option1 (hidden): the option group's default.
    pf::OptionButton Option1{this, "Option1"};
    pf::CommandButton cmdNext{this, "cmdNext"};
    // Toolbar1: the places of the stage buttons.
    pf::Toolbar Toolbar1{this, "Toolbar1"};

    void cmdGtougou_Click();
    void cmdFhyouka_Click();
    void cmdKiyo_Click();
    void cmdNext_Click();
    void cmdBack_Click();

    // The ANOVA table written back from the snapshot taken at the start of the
    // evaluation (LoadFlxGrid), the pooling (_G) and the contribution ratios (_K).
    void LoadFlxGrid();
    void LoadFlxGrid_G();
    void LoadFlxGrid_K();

    void Smartprint() override;

protected:
    void InitializeComponent() override;
    void DesignToolbars();
    void DesignSheet();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    using Snapshot = std::vector<QStringList>;
    Snapshot take() const;
    void put(const Snapshot& s);
    Snapshot snapEvaluate_, snapPool_, snapContribution_;
    bool backRunning_ = false;
};

inline pf::Screen<frm6BSForm> frm6BS;
