#pragma once
// The one-point tips window of the array screen "ﾜﾝﾎﾟｲﾝﾄ": one tip at a time from
// "TIPOFDAY_3C.TXT" in the program folder. (Least window; the tips windows of the
// guidance subsystem replace it.)
#include <QStringList>

#include "platform/form.h"

class frmTip3cForm : public pf::Form {
public:
    frmTip3cForm();
    pf::Label Label1{this, "Label1"};
    pf::Label lblTipText{this, "lblTipText"};
    pf::CheckBox chkLoadTipsAtStartup{this, "chkLoadTipsAtStartup"};
    pf::CommandButton cmdNextTip{this, "cmdNextTip"};
    pf::CommandButton cmdOK{this, "cmdOK"};

    // The tips read so far and the tip shown (kept while the window is unloaded).
    QStringList TipLines;
    int TipIndex = 0;

    // Reads the tips file (once) and shows the next tip; false when it is missing.
    bool LoadTips(const QString& sFile);
    void DisplayCurrentTip();
    void cmdNextTip_Click();
    void cmdOK_Click();
    // The text shown when the tips file is missing.
    static QString MissingFileText(const QString& fileName);

protected:
    void InitializeComponent() override;

private:
    void DoNextTip();
};

inline pf::Screen<frmTip3cForm> frmTip3c;
