#include "guidance/frmTip.h"

#include "guidance/frmTip3c.h"
#include "lineargraph/basStz.h"
#include "platform/app.h"
#include "platform/quotedfile.h"

namespace {
const char* const kTipsFile = "TIPOFDAY_stz.TXT";
}

frmTipForm::frmTipForm() : Form("frmTip")
{
    cmdNextTip.Click = [this] { cmdNextTip_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmTipForm::InitializeComponent()
{
    setCaption(QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(3000, 3000, 5535, 3705);
    Label1.setCaption(QStringLiteral("便利な使い方..."));
    Label1.Move(240, 200, 3000, 255);
    lblTipText.setBackColor(pf::vbWhite);
    lblTipText.setWordWrap(true);
    lblTipText.Move(240, 520, 3600, 2600);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.Move(4000, 520, 1300, 375);
    cmdNextTip.setCaption(QStringLiteral("次を表示(&N)"));
    cmdNextTip.Move(4000, 1000, 1300, 375);
}

void frmTipForm::Form_Load() { cmdNextTip_Click(); }

void frmTipForm::cmdNextTip_Click()
{
    const QString name = QString::fromLatin1(kTipsFile);
    if (TipLines.isEmpty()) {
        try {
            TipLines = pf::readLinesCp932(pf::App::programFile(name));
        } catch (const pf::RuntimeError&) {
        }
    }
    if (TipLines.isEmpty()) {
        lblTipText.setCaption(frmTip3cForm::MissingFileText(name));
        return;
    }
    if (++TipIndex > TipLines.size()) TipIndex = 1;
    lblTipText.setCaption(TipLines[TipIndex - 1]);
}

void frmTipForm::cmdOK_Click()
{
    Unload();
    basStz::TipsClosed();
}
