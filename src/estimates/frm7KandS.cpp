#include "estimates/frm7KandS.h"

#include "anova/frm6BS.h"
#include "guidance/basCase16.h"
#include "platform/keys.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "array/basBnksDeclare.h"
#include "shell/basBSto7.h"
#include "shell/basHyoudai.h"
#include "shell/basPrtPreView.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"

frm7KandSForm::frm7KandSForm()
    : StepForm("frm7KandS", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                             basBnksDeclare::StepEstimates, 7})
{
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    Check1.Click = [this] { Check1_Click(); };
    cmdRsentaku.Click = [this] { cmdRsentaku_Click(); };
    // The case-study guide: the left button released on a step button names the next one.
    auto guideOnRelease = [](void (*step)()) {
        return [step](int button, int, double, double) {
            if (button == pf::vbLeftButton) step();
        };
    };
    Command5.MouseUp = guideOnRelease(basCase16::GuideStep12);
    Command3.MouseUp = guideOnRelease(basCase16::GuideStep13);
    Command4.MouseUp = guideOnRelease(basCase16::GuideStep13);
    Command2.MouseUp = guideOnRelease(basCase16::GuideStep14);
    PutStepControlsLast();
}

void frm7KandSForm::Form_MouseDown(int button, int, double, double)
{
    if (button == pf::vbRightButton) basCase16::GuideStep11();
}

void frm7KandSForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    setMenuBar({&FileMenu});
    Toolbar2.Move(0, 0, 10000, 420);
    Toolbar2.ButtonWidth = 600;
    Toolbar2.addButton({"PRINT", "印刷", "印刷します"});
    Toolbar2.addButton({"F7UNDO", "元に戻す", "元に戻す"});
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdBack.Move(6000, 30, 900, 360);
    Command1.setCaption(QStringLiteral("▶"));
    Command1.Move(6950, 30, 900, 360);
    LabelJmei.Move(1500, 500, 6800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setCaption(QStringLiteral("　下表のデータをクリック、選択して下さい。　"));
    Label2.Move(300, 850, 5000, 255);
    Check1.setCaption(QStringLiteral("旧水準と比較"));
    Check1.Move(5600, 850, 1800, 300);
    cmdRsentaku.setCaption(QStringLiteral("Ｒ選択"));
    cmdRsentaku.Move(7500, 850, 1000, 330);
    cmdRsentaku.setEnabled(false);
    flxGrid.Move(300, 1250, 6000, 3700);
    flxGrid.setRows(20);
    flxGrid.setCols(5);
    flxGridKomeH.Move(6400, 1250, 900, 3700);
    flxGridKomeH.setRows(20);
    flxGridKomeH.setCols(2);
    for (pf::MSFlexGrid* g : {&flxGridS, &flxGridR}) {
        g->setRows(51);
        g->setCols(51);
        g->setVisible(false);
    }
    for (pf::MSFlexGrid* g : {&flxGridKs, &flxGridKr}) {
        g->setRows(51);
        g->setCols(3);
        g->setVisible(false);
    }
    flxGridKs.setTextMatrix(0, 0, QStringLiteral("工程平均"));
    flxGridKs.setTextMatrix(0, 1, QStringLiteral("信頼限界(±)"));
    flxGridKr.setTextMatrix(0, 0, QStringLiteral("工程平均"));
    flxGridKr.setTextMatrix(0, 1, QStringLiteral("信頼限界(±)"));
    Command5.setCaption(QStringLiteral("始めます"));
    Command5.Move(7500, 1300, 1900, 420);
    Command3.setCaption(QStringLiteral("新水準選択完了"));
    Command3.Move(7500, 1800, 1900, 420);
    Command4.setCaption(QStringLiteral("旧水準選択完了"));
    Command4.Move(7500, 2300, 1900, 420);
    Command4.setEnabled(false);
    Command2.setCaption(QStringLiteral("工程平均"));
    Command2.Move(7500, 2800, 1900, 420);
    AddStatusPanels(QString());
}

void frm7KandSForm::Form_Load()
{
    mdlFrmLocation::CenterStepForm(*this);
    basHyoudai::SetStepCaption(*this, 8, QString());
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    DockStatusBar();
    bascmdBack::HighlightBackButtonEstimate(*this);
    basBSto7::HighlightEstimateNext();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::Form_Unload(int&)
{
    if (!backRunning_)
        cmdBack_Click();
}

void frm7KandSForm::Command1_Click()
{
    // On to the confirmation screen: the ANOVA and evaluation screens make way for it.
    Command1.setEnabled(false);
    Command4.setEnabled(false);
    frm6BS->Hide();
    Hide();
    frm8Kk->Show();
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::cmdBack_Click()
{
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    cmd5N = 0;
    cmd5NSui = 0;
    bascmdBack::UnloadAndShow(*this, *frm6BS);
    bascmdBack::EstimateUndoDepth = 0;
}

void frm7KandSForm::Check1_Click()
{
    if (Check1.Value() == 1)
        mdlDeclare::OldLevelView = 1;
    Command4.setEnabled(Check1.Value() == 1);
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::cmdRsentaku_Click()
{
    int16_t next = int16_t(mdlDeclare::SelectedOuterLevel + 1);
    if (next > mdlDeclare::OuterFactorDf + 1)
        next = 1;
    mdlDeclare::SelectedOuterLevel = next;
    cmdRsentaku.setCaption(QString::number(next) + QStringLiteral("R"));
    mdlColor::HighlightEstimateScreen();
}

void frm7KandSForm::Smartprint()
{
    basPrtPreView::PrintScreenImage(*this, pf::vbPRORLandscape, 16839.9, 12077.1,
                                    {&Toolbar2, &cmdBack, &Command1, &StatusBar1});
}
