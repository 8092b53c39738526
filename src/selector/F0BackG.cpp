#include "selector/F0BackG.h"

#include <QDir>
#include <QRect>
#include <algorithm>

#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "selector/basDeclare.h"
#include "selector/basMenue.h"
#include "selector/frm0Syogen_3.h"
#include "selector/selectorscreen.h"

namespace {
constexpr pf::OleColor kBlue = pf::RGB(0, 0, 255);
constexpr pf::OleColor kGold = pf::RGB(235, 175, 25);
} // namespace

namespace basMain {

void Main()
{
    F0BackG->Show();
}

void InitProgram()
{
    // No dialog or file write of the selector touches the files the family keeps as shipped.
    keptfiles::GuardProgramFiles();
    pf::App::setTitle(QStringLiteral("Vesk"));
    pf::App::setVersion(1, 0, 0);
    const QString help = pf::App::programFile(QStringLiteral("pikarro-help/index.html"));
    pf::App::setHelpFile(pf::HelpFileExists(help) ? help : QString());
}

void ResetProgram()
{
    for (pf::Form* f : pf::allForms())
        if (f->isLoaded()) f->Unload();
    basDeclare::state().reset();
    pf::App::resetEndRequested();
}

QString NoticeText() { return QStringLiteral("繰り返し数と直交表の選定支援　pikarro"); }

} // namespace basMain

namespace F0lblMei {

QString StepCaption(int step)
{
    switch (step) {
    case 1: return QStringLiteral("繰り返し数と直交表を算出していきます");
    case 2: return QStringLiteral("繰り返し数を算出します");
    case 3: return QStringLiteral("直交表を算出します");
    default: return {};
    }
}

void SetStepCaption(int step)
{
    const QString c = StepCaption(step);
    if (!c.isEmpty()) F0BackG->LblSentaku.setCaption(c);
}

} // namespace F0lblMei

void F0BackGForm::InitializeComponent()
{
    // The program's title, by which a desktop's window list and the frame name the window.
    setCaption(pf::App::title());
    MinButton = MaxButton = false;
    ShowInTaskbar = true;
    LblMeishou.setFont({QStringLiteral("ＭＳ Ｐ明朝"), 24, true, false, false});
    LblMeishou.setAlignment(2);
    LblMeishou.setTop(300);
    LblSentaku.setAlignment(2);
    LblSentaku.setVisible(false);
    LblSentaku.setWordWrap(true);
    LblNotice.setAlignment(1);
    LblNotice.setWidth(4500);
    Timer1.setInterval(1500);
    Timer1.setEnabled(true);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void F0BackGForm::Form_Load()
{
    // The display's area for windows, whole: the desktop's panels stay in sight, and no
    // strip of the display is left under the backdrop.
    const QRect area = pf::availableArea();
    Move(pf::toTwipsX(area.left()), pf::toTwipsY(area.top()), Width(), Height());
    HeightRatio = float(pf::screenHeight() / 11520.0);
    const double r = HeightRatio;
    setHeight(pf::toTwipsY(area.height()));
    setWidth(pf::toTwipsX(area.width()));
    setBackColor(kBlue);

    LblMeishou.setCaption(QStringLiteral(" 直交表の選定 "));
    LblMeishou.setHeight(float(1500 * r));
    LblMeishou.setWidth(float(9345 * r * 1.3));
    LblMeishou.setLeft((Width() - LblMeishou.Width()) / 2);
    LblMeishou.setForeColor(kGold);
    LblMeishou.setBackColor(BackColor());
    LblMeishou.setFontSize(float(24 * r));
    LblMeishou.setFontItalic(false);

    LblNotice.setCaption(basMain::NoticeText());
    LblNotice.setHeight(255);
    LblNotice.setLeft(Width() - (LblNotice.Width() + 567));
    LblNotice.setTop(Height() - 3 * LblNotice.Height());
    LblNotice.setForeColor(kGold);
    LblNotice.setBackColor(BackColor());
    LblNotice.setFontSize(10);
    LblNotice.setFontItalic(true);

    LblSentaku.setCaption(F0lblMei::StepCaption(1));
    // Wide enough for the step captions at 15 points (a 3600-twip label clips them).
    LblSentaku.setWidth(7200);
    LblSentaku.setHeight(500);
    LblSentaku.setLeft((Width() - LblSentaku.Width()) / 2);
    LblSentaku.setTop(LblMeishou.Top() + LblMeishou.Height() + 567);
    // Above the step screens, which open centred on the screen: on a low screen the caption
    // moves up towards the title, as far as needed to stand whole.
    const double stepTop = SelectorScreen::CentredTop() - (Top() + Height() - ScaleHeight());
    LblSentaku.setTop(std::max(LblMeishou.Top() + LblMeishou.Height(),
                               std::min(LblSentaku.Top(), stepTop - LblSentaku.Height() - 60)));
    LblSentaku.setForeColor(pf::RGB(255, 255, 255));
    LblSentaku.setBackColor(BackColor());
    LblSentaku.setFontSize(15);
    LblSentaku.setVisible(true);
}

void F0BackGForm::Form_Resize()
{
    LblNotice.setLeft(Width() - (LblNotice.Width() + 567));
    LblNotice.setTop(Height() - 3 * LblNotice.Height());
}

void F0BackGForm::Timer1_Timer()
{
    frm0Syogen_3->Show();
    Timer1.setEnabled(false);
}

void F0BackGForm::Form_MouseDown(int, int, double, double) { ZOrder(1); }

void F0BackGForm::Form_QueryUnload(int&, int unloadMode)
{
    // Closing the background ends the selector (the screens are only hidden, never closed).
    if (unloadMode == pf::vbFormControlMenu) basMenue::CloseByWindow();
}
