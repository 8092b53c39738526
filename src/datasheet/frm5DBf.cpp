#include "datasheet/frm5DBf.h"

#include "anova/frm6BS.h"
#include "conditions/frm2SujHyoki.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"

frm5DBfForm::frm5DBfForm()
    : StepForm("frm5DBf", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                           basBnksDeclare::StepDataInput, 5})
{
    cmdBack.Click = [this] { cmdBack_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    menuFileIndex2.Click = [this](int i) { menuFileIndex2_Click(i); };
    PutStepControlsLast();
}

void frm5DBfForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    PrintItem(0).setCaption(QStringLiteral("印刷(&P)"));
    PrintItem(1).setCaption(QStringLiteral("印刷位置調整(&V)"));
    FileItem(4).add(PrintItem(0));
    FileItem(4).add(PrintItem(1));
    BuildHelpMenu();
    setMenuBar({&FileMenu, &HelpMenu});
    // Buttons 1..8: OPEN, SAVE, PRINT, a separator, CUT, COPY, PASTE, then the plan call-up.
    AddFileButtons();
    AddSeparator();
    Toolbar2.addButton({"CUT", "切取", "切り取り"});
    Toolbar2.addButton({"COPY", "複写", "コピー"});
    Toolbar2.addButton({"PASTE", "貼付", "貼り付け"});
    Toolbar2.addButton({"KEIKAKU", "計画呼出", "セーブ済みの計画を呼び出します"});
    Frame2.Move(50, 140, 9800, 5000);
    LabelJmei.setContainer(&Frame2);
    LabelJmei.Move(2000, 150, 5800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdBack.Move(7300, 30, 900, 360);
    Command1.setCaption(QStringLiteral("分散分析表へ"));
    Command1.Move(8250, 30, 1600, 360);
    AddStatusPanels(QStringLiteral("データを入力して下さい"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm5DBfForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 6, QString());
    basFrameAll::LayoutResultForm(*this, Frame2, LabelJmei, Toolbar2, 150, 200.0f);
    bascmdBack::HighlightBackButton(*this);
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    DockStatusBar();
    cmdBack.ZOrder(0);
    Command1.ZOrder(0);
}

void frm5DBfForm::Form_Unload(int& cancel)
{
    // The back move runs on every unload except in analysis-only mode (and except the
    // unload that the back move itself does).
    if (backRunning_ || bascmdBack::AnalysisOnly)
        return;
    if (!cmdBack_Click())
        cancel = 1;
}

bool frm5DBfForm::cmdBack_Click()
{
    if (backRunning_)
        return true;
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    if (DataChanged) {
        const int answer = pf::MsgBox(QStringLiteral("データをセーブしますか？"), pf::vbYesNoCancel,
                                      QStringLiteral("セーブの確認"));
        if (answer == pf::vbCancel)
            return false;
        if (answer == pf::vbYes)
            FileItems_Click(2);
    }
    if (bascmdBack::PlanCalled) {
        const int answer = pf::MsgBox(QStringLiteral("計画を確認しますか？"), pf::vbYesNoCancel,
                                      QStringLiteral("計画の確認"));
        if (answer == pf::vbCancel)
            return false;
        bascmdBack::PlanCalled = 0;
        if (answer == pf::vbYes) {
            bascmdBack::UnloadShowRestoreArray(*this, *frm2SujHyoki);
        } else {
            Unload();
            frm0Start->Show();
        }
        return true;
    }
    if (bascmdBack::AnalysisOnly) {
        Unload();
        frm0Start->Show();
    } else {
        bascmdBack::UnloadShowRestoreArray(*this, *frm2SujHyoki);
    }
    bascmdBack::PlanCalled = 0;
    return true;
}

void frm5DBfForm::Command1_Click() { frm6BS->Show(); }

void frm5DBfForm::cmdYobidashi_Click()
{
    bascmdBack::PlanCalled = -1;
    bascmdBack::AnalysisOnly = -1;
    CommonDialog1.Filter = basReadWrite::TextFilter();
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.Flags = pf::cdlOFNFileMustExist;
    CommonDialog1.CancelError = false;
    if (!CommonDialog1.ShowOpen(window()) || CommonDialog1.FileName.isEmpty()) {
        bascmdBack::PlanCalled = 0;
        return;
    }
    Myfile = CommonDialog1.FileName;
    ReadPlanFile();
    Unload();
    Show();
    frm0Start->KeikakuOpenOnly(-1);
}

void frm5DBfForm::menuFileIndex2_Click(int index)
{
    if (index == 0)
        PrintCommand();
}

void frm5DBfForm::OtherToolbarButton(const QString& key)
{
    if (key == QLatin1String("KEIKAKU"))
        cmdYobidashi_Click();
}

void frm5DBfForm::Smartprint(pf::PrintTarget& objPrint, double Ratio)
{
    // On the printer the page is in twips (the print dialog set the unit); a preview
    // comes with its scale set to the paper's twips.
    if (&objPrint == &pf::Printer()) {
        objPrint.setScaleMode(pf::vbTwips);
        objPrint.setOrientation(YosiMuki);
    }
    const double w = objPrint.ScaleWidth();
    objPrint.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    objPrint.setFontSize(12 * Ratio);
    objPrint.setFontBold(true);
    const QString title = LabelJmei.Caption().isEmpty() ? Caption().trimmed() : LabelJmei.Caption();
    objPrint.setCurrentX((w - objPrint.TextWidth(title)) / 2);
    objPrint.setCurrentY(1134);
    objPrint.Print(title);
    objPrint.setFontBold(false);
    // The frame of the sheet: 2 cm margins.
    objPrint.Line(1134, 1701, w - 1134, objPrint.ScaleHeight() - 1134, pf::LineBox::Box);
}
