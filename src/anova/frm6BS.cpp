#include "anova/frm6BS.h"

#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "platform/printsurface.h"
#include "array/basBnksDeclare.h"
#include "shell/basApi.h"
#include "shell/basBSto7.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/basPrtPreView.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"

frm6BSForm::frm6BSForm()
    : StepForm("frm6BS", {"Toolbar2", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                          basBnksDeclare::StepAnova, 6})
{
    cmdGtougou.Click = [this] { cmdGtougou_Click(); };
    cmdFhyouka.Click = [this] { cmdFhyouka_Click(); };
    cmdKiyo.Click = [this] { cmdKiyo_Click(); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    PutStepControlsLast();
}

void frm6BSForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    BuildFileMenu();
    BuildHelpMenu();
    setMenuBar({&FileMenu, &HelpMenu});
    DesignToolbars();
    DesignSheet();
    AddStatusPanels(QString());
}

void frm6BSForm::DesignToolbars()
{
    AddFileButtons();
    AddSeparator();
    AddPlace("cmdback", 900);
    AddPlace("cmdnext", 900);
    Toolbar1.Move(4200, 0, 5600, 420);
    const char* places[] = {"cmdgtougou", "cmdfhyouka", "cmdkiyo", "cmdSpc", "optsyokyo", "optmarutuika", "optkometuika"};
    for (const char* p : places)
        Toolbar1.addButton({p, "", "", 4, true, true, 0, 700});
    cmdGtougou.setCaption(QStringLiteral("Σe"));
    cmdGtougou.setToolTipText(QStringLiteral("誤差統合"));
    cmdFhyouka.setCaption(QStringLiteral("Cal"));
    cmdFhyouka.setToolTipText(QStringLiteral("評価"));
    cmdFhyouka.setEnabled(false);
    cmdKiyo.setCaption(QStringLiteral("k%"));
    cmdKiyo.setToolTipText(QStringLiteral("寄与率"));
    cmdKiyo.setEnabled(false);
    optSyokyo.setCaption(QStringLiteral("χ"));
    optSyokyo.setEnabled(false);
    optMarutuika.setCaption(QStringLiteral("○"));
    optMarutuika.setEnabled(false);
    optKometuika.setCaption(QStringLiteral("*"));
    optKometuika.setEnabled(false);
    Option1.setVisible(false);
    Option1.setDesignValue(true);
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdNext.setCaption(QStringLiteral("▶"));
    cmdNext.setEnabled(false);
}

void frm6BSForm::DesignSheet()
{
    Frame1.Move(50, 340, 9800, 5000);
    LabelJmei.setContainer(&Frame1);
    LabelJmei.Move(1500, 150, 6800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setContainer(&Frame1);
    Label2.setCaption(QStringLiteral("＊　 ：　 5 ％ ，　＊＊ ： 1 ％"));
    Label2.Move(6500, 500, 3000, 255);
    flxGrid.setContainer(&Frame1);
    flxGrid.Move(100, 800, 9600, 4000);
    flxGrid.setRows(200);
    flxGrid.setCols(12);
    flxGrid.setFixedRows(1);
    flxGrid.setFixedCols(0);
    flxGrid.setLeftCol(0);
    const char* heads[] = {"因子名", "記号", "自由度", "変動", "分散", "分散比", "評価", "寄与率", "選択", "擬因子"};
    for (int c = 0; c < 10; ++c)
        flxGrid.setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    flxGrid.setColWidth(10, 0);
    flxGrid.setColWidth(11, 0);
}

void frm6BSForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 7, QString());
    basFrameAll::LayoutResultForm(*this, Frame1, LabelJmei, Toolbar2, 150, 200.0f);
    // The step buttons lie over their places on the two toolbars.
    LayButtonsOnPlaces(Toolbar1, {{"cmdgtougou", &cmdGtougou}, {"cmdfhyouka", &cmdFhyouka}, {"cmdkiyo", &cmdKiyo},
                                  {"optsyokyo", &optSyokyo}, {"optmarutuika", &optMarutuika},
                                  {"optkometuika", &optKometuika}});
    LayButtonsOnPlaces(Toolbar2, {{"cmdback", &cmdBack}, {"cmdnext", &cmdNext}});
    LabelJmei.setCaption(mdlDeclare::StudyTitle + QStringLiteral("   分散分析表"));
    LabelJmei.setLeft((Frame1.Width() - LabelJmei.Width()) / 2);
    flxGrid.Move(50, 800, Frame1.Width() - 100, Frame1.Height() - 900);
    DockStatusBar();
    // The table built by the data screen's transfer: stage 1.
    optSyokyo.setEnabled(true);
    optMarutuika.setEnabled(true);
    bascmdBack::HighlightBackButtonAnova(*this);
    basBSto7::HighlightAnovaNext();
}

void frm6BSForm::Form_Unload(int&)
{
    if (!backRunning_)
        cmdBack_Click();
}

frm6BSForm::Snapshot frm6BSForm::take() const
{
    Snapshot s;
    for (int r = 1; r < flxGrid.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < flxGrid.Cols(); ++c)
            row << flxGrid.TextMatrix(r, c);
        s.push_back(row);
    }
    return s;
}

void frm6BSForm::put(const Snapshot& s)
{
    for (int r = 1; r < flxGrid.Rows(); ++r)
        for (int c = 0; c < flxGrid.Cols(); ++c) {
            const size_t i = size_t(r - 1);
            flxGrid.setTextMatrix(r, c, i < s.size() && c < s[i].size() ? s[i][c] : QString());
        }
}

void frm6BSForm::LoadFlxGrid() { put(snapEvaluate_); }
void frm6BSForm::LoadFlxGrid_G() { put(snapPool_); }
void frm6BSForm::LoadFlxGrid_K() { put(snapContribution_); }

void frm6BSForm::cmdGtougou_Click()
{
    snapPool_ = take();
    cmdGtougou.setEnabled(false);
    cmdFhyouka.setEnabled(true);
    cmdKiyo.setEnabled(false);
    optSyokyo.setEnabled(false);
    optMarutuika.setEnabled(false);
    optKometuika.setEnabled(false);
}

void frm6BSForm::cmdFhyouka_Click()
{
    snapEvaluate_ = take();
    cmdGtougou.setEnabled(false);
    cmdFhyouka.setEnabled(false);
    cmdKiyo.setEnabled(true);
    optSyokyo.setEnabled(false);
    optMarutuika.setEnabled(false);
    optKometuika.setEnabled(false);
    cmdNext.setEnabled(false);
}

void frm6BSForm::cmdKiyo_Click()
{
    snapContribution_ = take();
    cmdNext.setEnabled(true);
    optSyokyo.setEnabled(true);
    optKometuika.setEnabled(true);
    cmdKiyo.setEnabled(false);
    mdlColor::HighlightAnovaScreen();
}

void frm6BSForm::cmdNext_Click() { frm7KandS->Show(); }

void frm6BSForm::cmdBack_Click()
{
    backRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{backRunning_};
    if (cmdGtougou.Enabled()) {
        bascmdBack::UnloadAndShow(*this, *frm5DBf);
    } else if (cmdFhyouka.Enabled()) {
        bascmdBack::ResetAnovaScreenG();
    } else if (cmdKiyo.Enabled()) {
        bascmdBack::ResetAnovaScreen();
    } else if (optKometuika.Enabled()) {
        bascmdBack::ResetAnovaScreenK();
        mdlColor::HighlightAnovaScreen();
    }
}

void frm6BSForm::Smartprint()
{
    basPrtPreView::PrintScreenImage(*this, pf::vbPRORPortrait, pf::kA4WidthTwips, pf::kA4HeightTwips,
                                    {&Toolbar1, &Toolbar2, &cmdGtougou, &cmdFhyouka, &cmdKiyo, &optSyokyo,
                                     &optMarutuika, &optKometuika, &cmdBack, &cmdNext, &StatusBar1});
}
