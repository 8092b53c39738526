#pragma once
// The window "ＳＮ比と感度": for the characteristic chosen in "特性", every run's SN ratio η
// (and, for 望目特性, its sensitivity S) of the data on the sheet, their response table
// "要因効果表" and graph "要因効果図"; "ＳＮ比を解析" and "感度を解析" make the SN study of η or
// S and put it in place of the study; "コピー" and "印刷" give the tables and the graph to a
// report. The values are read from the sheet at every choice, so they are the sheet's as
// it stands.
#include <optional>

#include "platform/form.h"
#include "platform/msflexgrid.h"
#include "snratio/SnTables.h"

class frmSnRatioForm : public pf::Form {
public:
    frmSnRatioForm();

    // "特性": 0 望小特性, 1 望大特性, 2 望目特性, 3 望目特性（ばらつきのみ）; none chosen at load.
    pf::Frame Frame1{this, "Frame1"};
    pf::ControlArray<pf::OptionButton> Option1{this, "Option1"};
    pf::MSFlexGrid flxRuns{this, "flxRuns"};
    pf::Label lblEffects{this, "lblEffects"};  // "要因効果表"
    pf::MSFlexGrid flxEffects{this, "flxEffects"};
    pf::Label lblGraph{this, "lblGraph"};  // "要因効果図"
    pf::PictureBox picGraph{this, "picGraph"};
    pf::CommandButton cmdSnStudy{this, "cmdSnStudy"};        // "ＳＮ比を解析"
    pf::CommandButton cmdSensStudy{this, "cmdSensStudy"};    // "感度を解析"
    pf::CommandButton cmdCopy{this, "cmdCopy"};              // "コピー"
    pf::CommandButton cmdPrint{this, "cmdPrint"};            // "印刷"
    pf::CommandButton cmdClose{this, "cmdClose"};            // "閉じる"

    // The values shown (none before a choice, or after a refusal).
    const std::optional<snratio::WindowValues>& Values() const { return values_; }
    // The characteristic chosen: the values computed from the sheet, or the refusal shown
    // and the tables emptied.
    void Option1_Click(int index);
    void cmdSnStudy_Click();
    void cmdSensStudy_Click();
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

    std::optional<snratio::WindowValues> values_;
};

inline pf::Screen<frmSnRatioForm> frmSnRatio;
