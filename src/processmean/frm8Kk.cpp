#include "processmean/frm8Kk.h"

#include "estimates/frm7Back.h"
#include "estimates/frm7KandS.h"
#include "graphs/frmEGlf.h"
#include "platform/printsurface.h"
#include "array/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/basMenue.h"
#include "shell/basPrtPreView.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"

frm8KkForm::frm8KkForm()
    : StepForm("frm8Kk", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                          basBnksDeclare::StepConfirm, 8})
{
    for (int i = 0; i <= 6; ++i)
        Label7[i];
    Command3.Click = [this] { Command3_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdGlf.Click = [this] { cmdGlf_Click(); };
    formVewItem.Click = [this](int i) { formVewItem_Click(i); };
    PutStepControlsLast();
}

void frm8KkForm::OtherToolbarButton(const QString& key)
{
    if (key == QLatin1String("GLF")) cmdGlf_Click();
}

void frm8KkForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    BuildHelpMenu();
    formVew.setCaption(QStringLiteral("フォームビュウ(&V)"));
    formVewItem[3].setCaption(QStringLiteral("バックデータ(&D)"));
    formVew.add(formVewItem[3]);
    setMenuBar({&FileMenu, &formVew, &HelpMenu});
    AddFileButtons();
    Toolbar2.addButton({"GLF", "グラフ", "グラフ表示"});
    AddStepPlaces({{"cmdback", 900}, {"command1", 900}, {"command3", 900}});
    cmdBack.setCaption(QStringLiteral("◀"));
    Command1.setCaption(QStringLiteral("計算"));
    Command1.setToolTipText(QStringLiteral("計算"));
    Command3.setCaption(QStringLiteral("終了"));
    Command3.setToolTipText(QStringLiteral("終了"));
    Frame1.Move(50, 340, 9800, 5000);
    LabelJmei.setContainer(&Frame1);
    LabelJmei.Move(1500, 100, 6800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    const char* labels[] = {"新水準", "旧水準", "工程平均", "Ｎ＝", "確認実験", "信頼限界",
                            "現場工程平均（旧）  実際値　　　　入力"};
    for (int i = 0; i <= 6; ++i) {
        Label7[i].setContainer(&Frame1);
        Label7[i].setCaption(QString::fromUtf8(labels[i]));
        Label7[i].setBackStyle(0);
    }
    Label7[3].Move(300, 600, 600, 255);
    Text1.setContainer(&Frame1);
    Text1.Move(900, 560, 900, 330);
    Text1.setLabel(Label7[3]);
    Label7[0].Move(300, 1100, 1500, 255);
    Label7[1].Move(300, 1450, 1500, 255);
    Label7[2].Move(2000, 1100, 1500, 255);
    Label7[4].Move(300, 2000, 1500, 255);
    Label7[5].Move(2000, 2000, 1500, 255);
    Label7[6].Move(300, 2600, 5000, 255);
    cmdGlf.setContainer(&Frame1);
    cmdGlf.setCaption(QStringLiteral("グラフ"));
    cmdGlf.Move(7800, 600, 1300, 420);
    cmdRsentaku.setContainer(&Frame1);
    cmdRsentaku.setCaption(QStringLiteral("Ｒ選択"));
    cmdRsentaku.Move(7800, 1150, 1300, 420);
    AddStatusPanels(QStringLiteral("２と３の項目にヘルプがあります"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm8KkForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 9, QString());
    basFrameAll::LayoutResultForm(*this, Frame1, LabelJmei, Toolbar2, 100, 200.0f);
    LayButtonsOnPlaces(Toolbar2, {{"cmdback", &cmdBack}, {"command1", &Command1}, {"command3", &Command3}});
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    DockStatusBar();
    mdlColor::HighlightConfirmScreen();
    bascmdBack::HighlightBackButtonConfirm(*this);
}

void frm8KkForm::Form_Unload(int&)
{
    if (!backRunning_)
        cmdBack_Click();
}

void frm8KkForm::Command3_Click() { basMenue::ReturnToTop(); }

void frm8KkForm::cmdBack_Click()
{
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    bascmdBack::UnloadAndShow(*this, *frm7KandS);
    frm7KandS->Command1.setEnabled(true);
}

void frm8KkForm::cmdGlf_Click() { frmEGlf->Show(); }

void frm8KkForm::formVewItem_Click(int index)
{
    if (index == 3) {
        // The back data, this screen staying visible.
        mdlDeclare::ViewedFromConfirm = 1;
        mdlDeclare::ViewedFromEstimates = 0;
        frm7Back->Show(1);
    }
}

void frm8KkForm::Smartprint()
{
    basPrtPreView::PrintScreenImage(*this, pf::vbPRORLandscape, 16839.9, 12077.1,
                                    {&Toolbar2, &cmdBack, &Command1, &Command3, &StatusBar1});
}
