/*
 * Runs the main window from program start to the closing question. Main guards the kept files and
 * shows the window, whose load fills the screen, lays out the titles and points the shared
 * worksheet variables at the worksheet. Three seconds later the timer shrinks the title into the
 * top left corner and opens the start page modally. The close box does not unload the window
 * itself but goes through basMenue::EndAfterAsking.
 */
#include "shell/frm0Bgr.h"

#include <QTimer>

#include "shell/recovery.h"

#include "family/keptfiles.h"
#include "platform/app.h"
#include "platform/worksheet.h"
#include "shell/basMenue.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shell/stepscreens.h"

namespace {
constexpr pf::OleColor kBackground = pf::RGB(83, 165, 165);
constexpr pf::OleColor kTitle = pf::RGB(250, 250, 250);
} // namespace

namespace basMain {

const char* const NoticeText = "Ｌ１６直交表による実験の計画と解析";

void Main()
{
    // No dialog or file write of the program touches the files it keeps as shipped.
    keptfiles::GuardProgramFiles();
    try {
        ShowMainWindow();
    } catch (const pf::ProgramEnded&) {
        // Passed on ahead of the catch-all below, which would otherwise swallow the request to end
        // the program.
        throw;
    } catch (...) {
        // Start-up errors are ignored: the program runs on events.
    }
}

void ShowMainWindow()
{
    frm0Bgr->Show();
    frm0Bgr->Label3.setVisible(true);
    frm0Bgr->Timer1.setEnabled(true);
    frm0Bgr->Label3.setCaption("-L16");
}

} // namespace basMain

void frm0BgrForm::InitializeComponent()
{
    setCaption("OrvuSp");
    BorderStyle = 5;
    MinButton = MaxButton = false;
    ShowInTaskbar = false;
    Label1.setFontName("Times New Roman");
    Label1.setCaption("OrvuSp");
    Label1.setBackStyle(0);
    Label3.setCaption("-L16");
    Label3.setBackStyle(0);
    Label2.setCaption(QString::fromUtf8(basMain::NoticeText));
    Timer1.setInterval(3000);
    Timer1.setEnabled(true);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frm0BgrForm::Form_Load()
{
    Move(0, 0, pf::screenWidth(), pf::screenHeight());
    setBackColor(kBackground);
    stepscreens::Start();
    Label1.setCaption("OrvuSp");
    LayoutTitles();
    Label3.setCaption("-L16");
    Label1.setForeColor(kTitle);
    Label3.setBackColor(kBackground);
    Label3.setForeColor(kTitle);
    Label2.setBackColor(kBackground);
    Label2.setForeColor(kTitle);
    LayoutNoticeLabel();
    Show();
    Timer1.setInterval(3000);
    // The worksheet of the F critical values is always available here.
    mdlDeclare::ExcelBook = &pf::theWorksheet();
    mdlDeclare::ExcelSheet = &pf::theWorksheet();
}

void frm0BgrForm::Form_Resize()
{
    LayoutTitles();
    LayoutNoticeLabel();
}

void frm0BgrForm::LayoutTitles()
{
    const double w = Width(), h = Height();
    Label1.setFont({"Times New Roman", 50, false, true, false});
    // AutoSize has to be on before the width is read below, because the centring and the place of
    // Label3 both depend on the width of the drawn text.
    Label1.setAutoSize(true);
    Label1.setHeight(LabelHeight(50));
    Label1.setTop((h - Label1.Height()) / 2 - 850.5);
    Label1.setLeft((w - Label1.Width()) / 2);
    Label1.setAlignment(2);
    Label3.setFont({"Times New Roman", 30, false, true, false});
    Label3.setHeight(LabelHeight(30));
    // Two thirds of the label's height is allowed for each character: at 30 points the height is
    // about 713 twips, so the four characters of "-L16" get about 1903.
    Label3.setWidth(Label3.Height() * Label3.Caption().size() * 2 / 3);
    // Label3 shares the bottom edge of Label1 and starts at its right edge, so Label1 must be
    // placed first.
    Label3.setTop(Label1.Top() + Label1.Height() - Label3.Height());
    Label3.setLeft(Label1.Left() + Label1.Width());
    Label3.setAlignment(0);
}

void frm0BgrForm::LayoutNoticeLabel()
{
    Label2.setFont({"Times New Roman", 12, true, true, false});
    Label2.setCaption(QString::fromUtf8(basMain::NoticeText));
    Label2.setHeight(LabelHeight(12));
    Label2.setTop(Height() - Label2.Height() - 850.5);
    Label2.setWidth(5700);
    Label2.setLeft(0);
    Label2.setAlignment(2);
    // This black replaces the title colour that Form_Load gives Label2 just before it calls this
    // method.
    Label2.setForeColor(pf::RGB(0, 0, 0));
}

void frm0BgrForm::RetitleAfterStart()
{
    // AutoSize is off while caption, font and height change, and goes on again afterwards so that
    // the label fits the new text.
    Label1.setAutoSize(false);
    Label1.setCaption("L16");
    Label1.setFont({"Times New Roman", 36, false, true, false});
    Label1.setHeight(LabelHeight(36));
    Label1.setAutoSize(true);
    Label1.Move(0, 0);
    Label1.setAlignment(0);
    Label1.setBackColor(kBackground);
    Label1.setBackStyle(1);
    Label3.setVisible(false);
}

void frm0BgrForm::Timer1_Timer()
{
    RetitleAfterStart();
    Label2.setVisible(false);
    // Once the start page shows, what the last run left unsaved is offered over it.
    QTimer::singleShot(0, [] { pf::App::dispatch([] { recovery::Offer(); }, QStringLiteral("復元")); });
    // Modal over the main window only: the help viewer stays usable beside it.
    frm0Start->Show(1, this);
    Timer1.setEnabled(false);
}

// Sends the window to the back, so that a click on the full-screen background does not leave it
// covering the step screens.
void frm0BgrForm::Form_MouseDown(int, int, double, double) { ZOrder(1); }

void frm0BgrForm::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only the close box is held back; an unload for another reason goes ahead without questions.
    // The cancel is set before asking, so the window stays if EndAfterAsking returns.
    if (unloadMode != pf::vbFormControlMenu) return;
    cancel = 1;
    basMenue::EndAfterAsking();
}

void frm0BgrForm::Form_Unload(int&)
{
    // The worksheet's provider is asked to quit; the sheet reference stays.
    mdlDeclare::ExcelBook = nullptr;
}
