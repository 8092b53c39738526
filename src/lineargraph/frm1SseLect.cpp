/*
 * Lets the user pick one of the six linear graphs and leads on to that graph's screen. Choosing an
 * option sets basL16Only::CurrentGraphForm, empties that graph and arms the confirm button;
 * confirming arms the next button, which hides this screen and shows the chosen one.
 * CurrentGraphForm is the state shared between these steps and may be null, so each step tests it
 * before use. The demonstration goes through the same buttons, one step per timer tick.
 */
#include "lineargraph/frm1SseLect.h"

#include "conditions/frm4RYN.h"
#include "guidance/basCase16.h"
#include "platform/keys.h"
#include "assignment/GraphColumnTable.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/basAllGraphs.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/graphdrawing.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "platform/pointer.h"
#include "platform/quotedfile.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/basHyoudai.h"
#include "lineargraph/basL16Only.h"
#include "shell/bascmdBack.h"
#include "shell/bascmdKakutei.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlProTect.h"
#include "shell/mdlFrmLocation.h"

frm1SseLectForm::frm1SseLectForm()
    : ConfirmStepForm("frm1SseLect", {"Toolbar1", "menuFile", "menuFileIndex", "mnuHelp", "mnuHelpIndex",
                                      basBnksDeclare::StepGraphSelect, -1})
{
    Option1.Click = [this](int i) { Option1_Click(i); };
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    // Forwarded so that a right click on the row of options opens the guide just as one on the
    // screen itself does.
    Frame1.MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    PutStepControlsLast();
}

void frm1SseLectForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    DesignToolbar();
    DesignSheet();
    AddStatusPanels(QStringLiteral("線点図を選択して確定を押して下さい"));
    // Off until a demonstration starts it; the interval gives one script step a second.
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
}

void frm1SseLectForm::DesignToolbar()
{
    AddFileButtons(false);
    AddStepPlaces({{"cmdback", 1400}, {"cmdKakutei", 750}, {"command1", 1400}});
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdKakutei.setCaption(QStringLiteral("確定"));
    Command1.setCaption(QStringLiteral("▶"));
    Command1.setToolTipText(QStringLiteral("線点図入力画面へ"));
}

void frm1SseLectForm::DesignSheet()
{
    Frame2.Move(50, 450, 9800, 4900);
    Frame1.setContainer(&Frame2);
    Frame1.Move(50, 900, 9700, 2775);
    LabelJmei.setContainer(&Frame2);
    LabelJmei.setAutoSize(true);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Label2.setContainer(&Frame2);
    Label2.setCaption(QStringLiteral("線点図を選択して下さい"));
    Label2.setForeColor(pf::RGB(0, 0, 255));
    Label2.setBackStyle(0);
    Label2.setAutoSize(true);
    const char* digits[] = {"１", "２", "３", "４", "５", "６"};
    pf::FontSpec font;
    font.size = 12;
    font.bold = true;
    // Running start indices into Line1 and Label3, which all six drawings share. Each graph moves
    // them on by its own number of lines and points, so the next drawing does not reuse shapes
    // already placed.
    int line = 0, dot = 0;
    for (int i = 0; i < 6; ++i) {
        Option1[i].setContainer(&Frame1);
        Option1[i].setCaption(QString::fromUtf8(digits[i]));
        Option1[i].setFont(font);
        // Options and drawings share the step of 1580, so each drawing stays under its option: for
        // i = 2 the option starts at 3610 and the drawing at 3340.
        Option1[i].Move(450 + 1580 * i, 150, 700, 360);
        // The drawing of graph i + 1 under its option.
        graphdrawing::DrawMiniature(Frame1, Line1, line, Label3, dot, i + 1, 180 + 1580 * i, 800, 1280, 1750);
        line += int(GraphColumnTable::Of(i + 1).lines.size());
        dot += int(GraphColumnTable::Of(i + 1).points.size());
    }
    // Graph 1 is preselected, which is why the demonstration may find nothing to choose at its
    // first tick.
    Option1[0].setDesignValue(true);
}

void frm1SseLectForm::DesignMenus()
{
    BuildFileMenu(QStringLiteral("上書き保存(&S)"), QString());
    BuildHelpMenu();
    setMenuBar({&FileMenu, &HelpMenu});
}

void frm1SseLectForm::Form_Load()
{
    basHyoudai::SetStepCaption(*this, 2, QString());
    mdlFrmLocation::CenterStepForm(*this);
    basF4Load::SetupStepButtons(*this);
    DockStatusBar();
    // The layout runs from the outside in: Frame2 from the form, toolbar and status bar, then
    // Frame1 from Frame2, then Label2 from Frame1. Moving a step up would make it use sizes not
    // yet set.
    Frame2.setHeight(Height() - 805 - Toolbar1.Height() - StatusBar1.Height() + 80);
    Frame2.setWidth(Width() - 200);
    Frame2.setTop(Toolbar1.Top() + Toolbar1.Height() - 80);
    Frame2.setLeft(50);
    Frame1.setHeight(2775);
    Frame1.setWidth(Frame2.Width() - 100);
    // Centred, then raised by 300: a Frame2 height of 4975 gives (4975 - 2775) / 2 - 300 = 800.
    Frame1.setTop((Frame2.Height() - Frame1.Height()) / 2 - 300);
    Frame1.setLeft(50);
    // The caption must come before the centring, because the label sizes itself to its text and
    // Left is worked out from that width.
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    LabelJmei.setTop(200);
    LabelJmei.setLeft((Frame2.Width() - LabelJmei.Width()) / 2);
    Label2.setTop(Frame1.Top() - Label2.Height());
    Label2.setLeft(300);
}

void frm1SseLectForm::Form_MouseDown(int button, int, double, double)
{
    if (button == pf::vbRightButton) basCase16::GuideStep1();
}

void frm1SseLectForm::Option1_Click(int index)
{
    // An option that is being switched off has nothing to select, so only the newly chosen one
    // goes on.
    if (!Option1[index].Value())
        return;
    // Must run before CurrentGraphForm is read below, or the clearing would hit the graph chosen
    // earlier.
    basL16Only::SelectGraphForm();
    // The chosen graph starts empty, on the standard array.
    if (GraphForm* g = basL16Only::CurrentGraphForm) basStzLandSave::ClearGraphBoxes(g->View());
    basF4Load::ArmConfirmButton(*this);
}

// The graph form is selected again here, so the form used from now on matches the options at the
// moment of confirming, even if they were set by other means than a click.
void frm1SseLectForm::cmdKakutei_Click()
{
    bascmdBack::AnalysisOnly = 0;
    basAll::ConfirmGraphChoice(basAll::kGraphCount);
    basL16Only::SelectGraphForm();
    mdlProTect::InputChanged = 0;
    // Without a chosen graph there is nothing to go on to.
    if (basL16Only::CurrentGraphForm) basF4Load::ArmNextButton(*this);
}

// Without a current graph form the method returns before Hide, so the user is not left without a
// screen.
void frm1SseLectForm::Command1_Click()
{
    if (!basL16Only::CurrentGraphForm)
        return;
    Hide();
    bascmdKakutei::ShowNextStep(*this, *basL16Only::CurrentGraphForm, 1, QString());
    // A running demonstration goes on on the graph screen (graph 1 carries the script).
    if (basApi::DemoCase != 0)
        basL16Only::CurrentGraphForm->Timer1.setEnabled(true);
}

void frm1SseLectForm::cmdBack_Click() { bascmdBack::HideAndShow(*this, *frm4RYN); }

bool frm1SseLectForm::FileWrite()
{
    // Entry i is the state of option i, that is of graph i + 1; Fileread relies on the same order.
    GraphSelectionFile::Choice choice{};
    for (int i = 0; i < 6; ++i) choice[size_t(i)] = Option1[i].Value();
    try {
        GraphSelectionFile::Write(Myfile, choice);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    return true;
}

bool frm1SseLectForm::Fileread()
{
    // Read whole first: a short, long or damaged file, or one that chooses no graph,
    // changes nothing.
    GraphSelectionFile::Choice choice{};
    try {
        choice = GraphSelectionFile::Read(Myfile);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    // All six values are set, the unchosen ones too, so the earlier choice does not survive beside
    // the one from the file.
    for (int j = 0; j < 6; ++j) Option1[j].setValue(choice[size_t(j)]);
    return true;
}

// ---- Demonstration: one step per tick. Only graph 1's screen has a script, so the
// script goes on through graph 1 whatever graph was chosen before.

std::vector<StepForm::DemoAction> frm1SseLectForm::DemoTable()
{
    std::vector<DemoAction> table{
        {1, [this] {
             // The flag decides how the first two ticks are used. If graph 1 is not chosen, tick 1
             // clicks it and tick 2 points at the confirm button; if it is, tick 1 points there
             // and tick 2 does nothing. Either way the pointer is in place for the click at tick
             // 3.
             demoChoseGraph1_ = !Option1[0].Value();
             if (demoChoseGraph1_) pf::clickAt(Option1[0]);
             else pf::pointAt(cmdKakutei);
         }},
        {2, [this] {
             if (demoChoseGraph1_) pf::pointAt(cmdKakutei);
             // Lowered again so that a later run of the script starts clean.
             demoChoseGraph1_ = false;
         }},
        {3, [this] { pf::clickAt(cmdKakutei); }},
    };
    // The click on Command1 hands the demonstration over, since Command1_Click starts the timer of
    // the graph screen.
    AddPointAndClick(table, 4, Command1);
    EndScriptAt(table, 9);
    return table;
}
