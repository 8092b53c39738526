/*
 * Reads a text file of tips, one per line, and shows them in turn in a window whose check box
 * decides whether a tip appears at opening. The functions in tipswindow work on a TipList and the
 * stored setting; the form adds the controls and passes its own Tips list to them. Form_Load,
 * ShowFirstTip and the next button share one path: load the file if this opening has not read it,
 * advance the index, display the line, or show the missing-file text on failure.
 */
#include "guidance/tipswindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/twips.h"

namespace tipswindow {

// Also moves to a tip, so a caller displays straight after it and must not advance again. On
// failure the list and ReadThisOpening keep their values, which lets a later press try the file
// again.
bool LoadTips(TipList& t, const QString& sFile)
{
    if (sFile.isEmpty() || !QFileInfo(sFile).isFile())
        return false;
    try {
        t.TipLines = pf::readLinesCp932(sFile);
    } catch (const pf::RuntimeError&) {
        // An unreadable file is reported like a missing one.
        return false;
    }
    t.ReadThisOpening = true;
    DoNextTip(t);
    return true;
}

void DoNextTip(TipList& t)
{
    // The index counts from 1 and wraps: with three lines it runs 1, 2, 3, 1. For an empty file it
    // settles at 1, which CurrentTip refuses.
    ++t.TipIndex;
    if (t.TipIndex > t.TipLines.size())
        t.TipIndex = 1;
}

bool CurrentTip(const TipList& t, QString& tip)
{
    // Covers an empty file and an index not yet advanced; tip is then left untouched.
    if (t.TipLines.isEmpty() || t.TipIndex < 1 || t.TipIndex > t.TipLines.size())
        return false;
    tip = t.TipLines[t.TipIndex - 1];
    return true;
}

QString MissingFileText(const QString& f)
{
    return QStringLiteral("ﾌｧｲﾙ ") + f + QStringLiteral(" が見つかりませんでした。 ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("「メモ帳」を使用して、1 行に 1 つのﾜﾝﾎﾟｲﾝﾄという形式でﾃｷｽﾄ ﾌｧｲﾙを作成し、") + f +
           QStringLiteral(" という名前で保存してください。 ") +
           QStringLiteral("その後、そのﾌｧｲﾙをｱﾌﾟﾘｹｰｼｮﾝと同じﾌｫﾙﾀﾞに保存してください。");
}

namespace {
const QString kApp = QStringLiteral("dovrane");
const QString kSection = QStringLiteral("Options");
} // namespace

int ReadShowSetting(const QString& key, int def)
{
    // The stored text is read as a number and reduced to 0 or 1, so a stored 2 counts as on. The
    // default applies when nothing is stored.
    const double v = pf::Val(pf::GetSetting(kApp, kSection, key, QString::number(def)));
    return v == 0 ? 0 : 1;
}

void SaveShowSetting(const QString& key, int value)
{
    pf::SaveSetting(kApp, kSection, key, QString::number(value));
}

} // namespace tipswindow

TipsWindowForm::TipsWindowForm(const Kind& kind) : Form(QString::fromLatin1(kind.name)), kind_(kind)
{
    cmdNextTip.Click = [this] { cmdNextTip_Click(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    chkLoadTipsAtStartup.Click = [this] { chkLoadTipsAtStartup_Click(); };
}

QString TipsWindowForm::TipsFileName() const { return QString::fromLatin1(kind_.file); }
QString TipsWindowForm::TipsFilePath() const { return pf::App::programFile(TipsFileName()); }
QString TipsWindowForm::SettingKey() const { return QString::fromLatin1(kind_.key); }

void TipsWindowForm::InitializeComponent()
{
    setCaption(QStringLiteral("ﾜﾝﾎﾟｲﾝﾄ"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    ShowInTaskbar = false;
    // Centres the window on the screen using the same width and height it is given.
    Move((pf::screenWidth() - 5415) / 2, (pf::screenHeight() - 3285) / 2, 5415, 3285);
    Picture1.BorderStyle = 0;
    Picture1.Move(120, 120, 480, 480);
    Label1.setCaption(QStringLiteral("便利な使い方..."));
    Label1.setFontBold(true);
    Label1.Move(720, 180, 3240, 255);
    lblTipText.setBackColor(pf::vbWhite);
    lblTipText.setBorderStyle(1);
    lblTipText.setWordWrap(true);
    lblTipText.Move(720, 540, 3240, 2220);
    chkLoadTipsAtStartup.setCaption(QStringLiteral("起動時にﾜﾝﾎﾟｲﾝﾄを表示する(&S)"));
    chkLoadTipsAtStartup.Move(120, 2880, 3840, 315);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.Style = 0;
    cmdOK.Default = true;
    cmdOK.Cancel = true;
    cmdOK.Move(4080, 120, 1215, 375);
    cmdNextTip.setCaption(QStringLiteral("次を表示(&N)"));
    cmdNextTip.Style = 0;
    cmdNextTip.Move(4080, 600, 1215, 375);
}

void TipsWindowForm::Form_Load()
{
    // The icon of the window.
    QImage& icon = Picture1.picture();
    // Painted in the window's colour first, because the icon drawn over it can have transparent
    // parts.
    icon.fill(pf::toQColor(BackColor()));
    {
        QPainter p(&icon);
        const QPixmap pm = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon.size());
        p.drawPixmap(0, 0, pm);
    }
    Picture1.refresh();

    // Makes each load of the window read the file anew. TipIndex is not reset, so a reread goes on
    // from the tip after the last one.
    Tips.ReadThisOpening = false;
    const int show = tipswindow::ReadShowSetting(SettingKey(), kind_.defaultShow);
    chkLoadTipsAtStartup.setValue(show ? 1 : 0);
    if (show == 0)
        return;  // the window opens with no tip; the first "次を表示" brings one
    if (!LoadTips(TipsFilePath()))
        ShowMissingFile();
}

void TipsWindowForm::Form_Unload(int&)
{
    // The box is also saved at each click; this stores its state once more on closing, even if it
    // was never clicked and nothing was stored before.
    tipswindow::SaveShowSetting(SettingKey(), chkLoadTipsAtStartup.Value());
}

bool TipsWindowForm::LoadTips(const QString& sFile)
{
    if (!tipswindow::LoadTips(Tips, sFile))
        return false;
    DisplayCurrentTip();
    return true;
}

void TipsWindowForm::ShowFirstTip()
{
    // Does nothing once the file has been read, so a window that already opened with a tip does
    // not skip to the next one.
    if (!isLoaded() || Tips.ReadThisOpening) return;
    if (!LoadTips(TipsFilePath()))
        ShowMissingFile();
}

void TipsWindowForm::DoNextTip()
{
    tipswindow::DoNextTip(Tips);
    DisplayCurrentTip();
}

void TipsWindowForm::DisplayCurrentTip()
{
    QString tip;
    // With no tip to show, the label keeps its former text.
    if (tipswindow::CurrentTip(Tips, tip))
        lblTipText.setCaption(tip);
}

void TipsWindowForm::ShowMissingFile() { lblTipText.setCaption(MissingFileText(TipsFileName())); }

void TipsWindowForm::cmdNextTip_Click()
{
    // The file is read once in an opening; each press moves one tip.
    if (Tips.ReadThisOpening) {
        // Calls the form's own method, which advances and then displays; the function of the same
        // name in tipswindow would leave the label unchanged.
        DoNextTip();
        return;
    }
    if (!LoadTips(TipsFilePath()))
        ShowMissingFile();
}

void TipsWindowForm::chkLoadTipsAtStartup_Click()
{
    tipswindow::SaveShowSetting(SettingKey(), chkLoadTipsAtStartup.Value());
}

void TipsWindowForm::cmdOK_Click()
{
    // When the unload does not go through, the window stays and AfterOk is not called.
    if (!Unload())
        return;
    // AfterOk may be unset, and calling an empty std::function would throw.
    if (kind_.asksAssist && AfterOk)
        AfterOk();
}
