#pragma once
// The window "ＳＮ比と感度": for the characteristic chosen in "特性", every run's mean,
// standard deviation, SN ratio η (and S, β as the characteristic has them) of the data on the
// sheet, the response tables "要因効果表" side by side of the responses the check boxes
// choose, and their graph "要因効果図" one panel row each; "ＳＮ比を解析" and "感度を解析" make
// the SN study of η or S and put it in place of the study; "コピー", "印刷" and the menu's
// "表をコピー(&C)" (Ctrl+C) and "CSVで保存(&V)" give the tables and the graph to a report.
// The values are read from the sheet at every choice, so they are the sheet's as it stands.
#include <optional>

#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "shell/reportmenu.h"
#include "snratio/SnTables.h"

class frmSnRatioForm : public pf::Form {
public:
    frmSnRatioForm();

    // "ファイル(&F)": "表をコピー(&C)", "CSVで保存(&V)".
    pf::MenuItem FileMenu{this, "menuFile"};
    // "特性": 0 望小特性, 1 望大特性, 2 望目特性, 3 望目特性（ばらつきのみ）, 4 動特性（ゼロ点比例）,
    // 5 動特性（基準点比例）; none chosen at load.
    pf::Frame Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::MSFlexGrid flxRuns{this, "flxRuns"};
    pf::Label lblEffects{this, "lblEffects"};  // "要因効果表"
    // The responses shown, in the order of snratio::kResponses: 平均, ＳＮ比 η, 感度 S, β,
    // 標準偏差 (η alone at load).
    pf::ControlArray<pf::CheckBox> chkResponse{this, "chkResponse"};
    pf::MSFlexGrid flxEffects{this, "flxEffects"};
    pf::Label lblGraph{this, "lblGraph"};  // "要因効果図"
    pf::PictureBox picGraph{this, "picGraph"};
    pf::ScrollBar vsbGraph{this, "vsbGraph", -1, true};  // the panel rows beyond the box
    pf::CommandButton cmdSnStudy{this, "cmdSnStudy"};        // "ＳＮ比を解析"
    pf::CommandButton cmdSensStudy{this, "cmdSensStudy"};    // "感度を解析"
    pf::CommandButton cmdInteraction{this, "cmdInteraction"};  // "交互作用図"
    pf::CommandButton cmdHalfNormal{this, "cmdHalfNormal"};  // "効果の半正規プロット"
    pf::CommandButton cmdCopy{this, "cmdCopy"};              // "コピー"
    pf::CommandButton cmdPrint{this, "cmdPrint"};            // "印刷"
    pf::CommandButton cmdClose{this, "cmdClose"};            // "閉じる"

    // The values shown (none before a choice, or after a refusal).
    const std::optional<snratio::WindowValues>& Values() const { return values_; }
    // The responses the check boxes choose that the characteristic has.
    std::vector<snratio::Response> ShownResponses();
    // The tables as a report takes them: the run table and the response tables.
    std::vector<reportmenu::ScreenTable> ReportTables() const;
    // The characteristic chosen: the values computed from the sheet, or the refusal shown
    // and the tables emptied.
    void Option1_Click(int index);
    void cmdSnStudy_Click();
    void cmdSensStudy_Click();
    // The interaction plots of η and of the means of the interactions the array assigns.
    void cmdInteraction_Click();
    // The half-normal plot of the effects of the array's columns on the runs' η.
    void cmdHalfNormal_Click();
    void cmdCopy_Click();
    void cmdPrint_Click();
    // The tables, the graph and the study's name on a page (the print routine of code 9).
    void PrintPage(pf::PrintTarget& page);

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    // False, and the window closed, when the data screen no longer shows the study's sheet.
    bool DataScreenShown();
    // The values of the characteristic shown computed again from the sheet; false when the
    // sheet refuses them now (said) or is gone.
    bool ValuesAfresh();
    void ShowValues();
    void DrawGraph();
    // The characteristic's values, or its refusal, from the sheet and the level values.
    snratio::WindowValuesOrRefusal ValuesInForce(snratio::Characteristic c);

    std::optional<snratio::WindowValues> values_;
    std::vector<snratio::Factor> factors_;  // the array's factors the values were taken on
};

inline pf::Screen<frmSnRatioForm> frmSnRatio;
