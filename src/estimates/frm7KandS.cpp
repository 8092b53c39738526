#include "estimates/frm7KandS.h"

#include "anova/frm6BS.h"
#include "guidance/basCase16.h"
#include "platform/keys.h"
#include "platform/printsurface.h"
#include "processmean/frm8Kk.h"
#include "array/basBnksDeclare.h"
#include "classified/basKRBnRui.h"
#include "estimates/basBSto7.h"
#include "estimates/frm7Back.h"
#include "shell/basApi.h"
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
    formVewItem.Click = [this](int i) { formVewItem_Click(i); };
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
    flxGrid.Scroll = [this] { flxGrid_Scroll(); };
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
    formVew.setCaption(QStringLiteral("フォームビュウ(&V)"));
    formVewItem[3].setCaption(QStringLiteral("バックデータ(&D)"));
    formVew.add(formVewItem[3]);
    setMenuBar({&FileMenu, &formVew});
    Toolbar2.Move(0, 0, 10000, 420);
    Toolbar2.ButtonWidth = 600;
    Toolbar2.addButton({"PRINT", "印刷", "印刷します"});
    Toolbar2.addButton({"F7UNDO", "元に戻す", "元に戻す"});
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdBack.Move(6000, 30, 900, 360);
    Command1.setCaption(QStringLiteral("▶"));
    Command1.Move(6950, 30, 900, 360);
    // The action row under the toolbar.
    Command5.setCaption(QStringLiteral("始めます"));
    Command5.Move(90, 480, 1630, 435);
    Command3.setCaption(QStringLiteral("新水準選択完了"));
    Command3.Move(1710, 480, 1630, 435);
    Check1.setCaption(QStringLiteral("旧水準と比較"));
    Check1.Move(3330, 480, 1630, 435);
    cmdRsentaku.setCaption(QStringLiteral("Ｒ選択"));
    cmdRsentaku.Move(4950, 480, 1630, 435);
    cmdRsentaku.setEnabled(false);
    Command4.setCaption(QStringLiteral("旧水準選択完了"));
    Command4.Move(6570, 480, 1630, 435);
    Command4.setEnabled(false);
    Command2.setCaption(QStringLiteral("工程平均"));
    Command2.Move(8190, 480, 1630, 435);
    LabelJmei.Move(1500, 950, 6800, 180);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setCaption(QStringLiteral("　下表のデータをクリック、選択して下さい。　"));
    Label2.Move(300, 980, 5000, 255);
    // The level grid and, above it, the frame of its group labels.
    flxGrid.Move(300, 1470, 9255, 3000);
    FramelblNamae.BorderStyle = 0;
    FramelblNamae.Move(300, 1185, 9255, 285);
    for (int i = 0; i <= 4; ++i) {
        pf::Label& l = lblNamae[i];
        l.setContainer(&FramelblNamae);
        l.Move(0, 0, 1000, 285);
        l.setAlignment(2);
        l.setBorderStyle(1);
    }
    // The mark grid lies beside the level grid, beyond the screen's right edge.
    flxGridKomeH.Move(10689, 1470, 4000, 3000);
    flxGridKomeH.setFixedCols(0);
    flxGridKomeH.setCols(5);
    // Pick grids and process-mean grids below the level grid; the old-level pair hidden.
    flxGridS.Move(300, 4500, 6945, 1125);
    flxGridR.Move(300, 5625, 6945, 915);
    flxGridR.setVisible(false);
    flxGridKs.Move(7230, 4500, 2325, 1125);
    flxGridKr.Move(7230, 5625, 2325, 885);
    flxGridKr.setVisible(false);
    for (pf::MSFlexGrid* g : {&flxGridKs, &flxGridKr}) {
        g->setCols(3);
        g->setFixedCols(0);
    }
    AddStatusPanels(QString());
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
}

void frm7KandSForm::Form_Load()
{
    mdlFrmLocation::CenterStepForm(*this);
    basHyoudai::SetStepCaption(*this, 8, QString());
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    DockStatusBar();
    // The grids for this study.
    if (basKRBnRui::ClassifiedMode != -1) {
        if (mdlDeclare::DataKind < 3) KandSFlxSpec_Z(PartsOf(*this));
        else KandSFlxSpec(PartsOf(*this));
        SizeNewPickGrids();
        SizeOldPickGrids();
        SideGridSpec();
    } else {
        basKRBnRui::SetUpEstimateScreen(*this);
    }
    PickMarkGridSpec();
    PlaceTitleLabels();
    PlaceGroupFrame();
    LayoutGrids();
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
    if (basApi::DemoCase != 0) frm8Kk->Timer1.setEnabled(true);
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

void frm7KandSForm::formVewItem_Click(int index)
{
    if (index == 3) {
        mdlDeclare::ViewedFromEstimates = 1;
        frm7Back->Show(1);
    }
}

void frm7KandSForm::Smartprint()
{
    basPrtPreView::PrintScreenImage(*this, pf::vbPRORLandscape, 16839.9, 12077.1,
                                    {&Toolbar2, &cmdBack, &Command1, &StatusBar1});
}
