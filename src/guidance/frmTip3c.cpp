#include "guidance/frmTip3c.h"

#include <QFileInfo>

#include "platform/app.h"
#include "platform/quotedfile.h"

namespace {
const char* const kTipsFile = "TIPOFDAY_3C.TXT";
}

frmTip3cForm::frmTip3cForm() : Form("frmTip3c")
{
    cmdNextTip.Click = [this] { cmdNextTip_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
}

void frmTip3cForm::InitializeComponent()
{
    setCaption(QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(3000, 3000, 5535, 3705);
    Label1.setCaption(QStringLiteral("便利な使い方..."));
    Label1.Move(240, 200, 3000, 255);
    lblTipText.setBackColor(pf::vbWhite);
    lblTipText.setWordWrap(true);
    lblTipText.Move(240, 520, 3600, 2300);
    chkLoadTipsAtStartup.setCaption(QStringLiteral("起動時にﾜﾝﾎﾟｲﾝﾄを表示する(&S)"));
    chkLoadTipsAtStartup.Move(240, 2900, 3600, 300);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.Move(4000, 520, 1300, 375);
    cmdNextTip.setCaption(QStringLiteral("次を表示(&N)"));
    cmdNextTip.Move(4000, 1000, 1300, 375);
}

QString frmTip3cForm::MissingFileText(const QString& f)
{
    return QStringLiteral("ﾌｧｲﾙ ") + f + QStringLiteral(" が見つかりませんでした。 ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("「メモ帳」を使用して、1 行に 1 つのﾜﾝﾎﾟｲﾝﾄという形式でﾃｷｽﾄ ﾌｧｲﾙを作成し、") + f +
           QStringLiteral(" という名前で保存してください。 ") +
           QStringLiteral("その後、そのﾌｧｲﾙをｱﾌﾟﾘｹｰｼｮﾝと同じﾌｫﾙﾀﾞに保存してください。");
}

bool frmTip3cForm::LoadTips(const QString& sFile)
{
    if (sFile.isEmpty() || !QFileInfo(sFile).isFile())
        return false;
    if (TipLines.isEmpty()) {
        try {
            TipLines = pf::readLinesCp932(sFile);
        } catch (const pf::RuntimeError&) {
            return false;
        }
    }
    DoNextTip();
    return true;
}

void frmTip3cForm::DoNextTip()
{
    ++TipIndex;
    if (TipIndex > TipLines.size())
        TipIndex = 1;
    DisplayCurrentTip();
}

void frmTip3cForm::DisplayCurrentTip()
{
    if (!TipLines.isEmpty() && TipIndex >= 1)
        lblTipText.setCaption(TipLines[TipIndex - 1]);
}

void frmTip3cForm::cmdNextTip_Click()
{
    const QString name = QString::fromLatin1(kTipsFile);
    if (!LoadTips(pf::App::programFile(name)))
        lblTipText.setCaption(MissingFileText(name));
}

void frmTip3cForm::cmdOK_Click() { Unload(); }
