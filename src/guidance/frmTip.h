#pragma once
// The one-point tips window of the linear-graph screens "ﾜﾝﾎﾟｲﾝﾄ": one tip at a time
// from "TIPOFDAY_stz.TXT" in the program folder. Its OK button closes it and, when the
// graph screen in use asked for it (Yondahe), asks whether to use the input assist.
// (Least window; the tips windows of the guidance subsystem replace it.)
#include <QStringList>

#include "platform/form.h"

class frmTipForm : public pf::Form {
public:
    frmTipForm();
    pf::Label Label1{this, "Label1"};
    pf::Label lblTipText{this, "lblTipText"};
    pf::CommandButton cmdNextTip{this, "cmdNextTip"};
    pf::CommandButton cmdOK{this, "cmdOK"};

    QStringList TipLines;
    int TipIndex = 0;

    void cmdNextTip_Click();
    void cmdOK_Click();

protected:
    void InitializeComponent() override;
    void Form_Load() override;
};

inline pf::Screen<frmTipForm> frmTip;
