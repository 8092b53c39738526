#pragma once
// The window "利得と確認実験" of an SN study whose old levels were compared, opened from the
// confirmation screen's "フォームビュウ": the gain the process means of η predict, the
// observations of a confirmation experiment typed for the new and the old levels (2 to 50
// a side; of a dynamic characteristic, up to 50 at each level of the signal factor R, a
// column each, headed by its signal value), each side's η by the study's characteristic against its predicted η with the
// limits of one run and whether it lies within them, the confirmed gain and its
// reproducibility. 保存 and 開く keep the observations in a file of the window's own;
// コピー and 印刷 give its tables through the report services (print code 93).
#include "platform/form.h"
#include "platform/grideditor.h"
#include "platform/msflexgrid.h"
#include "platform/tableexport.h"
#include "snratio/SnGain.h"

namespace pf {
class PrintTarget;
}

class frmSnGainForm : public pf::Form {
public:
    frmSnGainForm();

    pf::Label lblPredicted{this, "lblPredicted"};  // "利得（予測）"
    pf::TextBox txtPredicted{this, "txtPredicted"};
    pf::Label lblData{this, "lblData"};  // "確認実験のデータ"
    pf::MSFlexGrid flxData{this, "flxData"};
    pf::TextBox txtForEdit{this, "txtForEdit"};
    pf::GridEditor CellEditor{flxData, txtForEdit, {.edited = [this] { Typed(); }}};
    pf::MSFlexGrid flxResult{this, "flxResult"};
    pf::Label lblNote{this, "lblNote"};           // the side whose η cannot be formed
    pf::Label lblConfirmed{this, "lblConfirmed"};  // "利得（確認）"
    pf::TextBox txtConfirmed{this, "txtConfirmed"};
    pf::Label lblRepro{this, "lblRepro"};  // "再現性"
    pf::TextBox txtRepro{this, "txtRepro"};
    pf::CommandButton cmdCopy{this, "cmdCopy"};    // "コピー"
    pf::CommandButton cmdPrint{this, "cmdPrint"};  // "印刷"
    pf::CommandButton cmdSave{this, "cmdSave"};    // "保存"
    pf::CommandButton cmdOpen{this, "cmdOpen"};    // "開く"
    pf::CommandButton cmdClose{this, "cmdClose"};  // "閉じる"

    // The observations typed: each side's texts in order, empty cells left out.
    QStringList Typed(bool newSide) const;
    // Of a dynamic characteristic: each side's texts by signal level.
    snratio::LevelTexts TypedByLevel(bool newSide) const;
    // The column of a side's observations at signal level k (0-based; 0 of a static ratio).
    int DataColumn(bool newSide, int k = 0) const;
    // Everything computed again from the prediction and the cells as they stand.
    void Recompute();
    // The window's file at Myfile.
    bool FileWrite() override;
    bool Fileread() override;
    // The window's tables as a report takes them: the observations, each side's η against
    // its prediction, the gains.
    std::vector<pf::tableexport::Table> ReportTables() const;
    // The printed page: the title, then the tables (the observations' empty rows left out).
    void PrintPage(pf::PrintTarget& page) const;

protected:
    void InitializeComponent() override;
    void Form_Load() override;

private:
    void Typed();
    void LayOutData();
    bool dynamic() const { return snratio::IsDynamic(characteristic_); }
    snratio::Characteristic characteristic_ = snratio::Characteristic::Smaller;
    int levels_ = 1;                  // the signal levels of a dynamic characteristic
    QStringList signalTexts_;          // their level values as the level table keeps them
    snratio::SignalOrRefusal signal_;  // and as numbers
    snratio::GainPrediction prediction_;
};

inline pf::Screen<frmSnGainForm> frmSnGain;
