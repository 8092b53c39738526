/*
 * Builds and runs the input screens of the six linear graphs from one class, with graphNumber_
 * choosing the control names, captions, menu items and special cases. The constructor ties control
 * events to handlers, InitializeComponent lays the controls out, and Form_Load sets sizes and
 * start values again at load. Handlers hold little logic: they pass view_ to shared routines,
 * which read and change the boxes through it. Some state lives outside the screen, such as the
 * undo depth, the candidate state and basApi::DemoCase, so loading one graph resets what another
 * used. In a demonstration a successful file read starts Timer1, which drives the script from
 * DemoTable.
 */
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/basL16Only.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QRect>
#include <QWidget>
#include <algorithm>

#include "array/frm3Ck.h"
#include "assignment/basStzInputCyui.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/basf2MouseMove.h"
#include "assignment/graphcandidates.h"
#include "guidance/basCase16.h"
#include "guidance/frmTip.h"
#include "assignment/GraphColumnTable.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/graphdrawing.h"
#include "lineargraph/mdlMenu.h"
#include "lineargraph/tipsplace.h"
#include "platform/app.h"
#include "platform/helpviewer.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "lineargraph/basDrag.h"
#include "shell/basF4Load.h"
#include "shell/basHyoudai.h"
#include "shell/bascmdBack.h"
#include "shell/bascmdKakutei.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"
#include "shell/reportmenu.h"

// Any number outside 1 to 5 falls to graph 6, so 0 or 7 gives a valid reference to that screen
// rather than an error. Callers that must tell a wrong number apart have to check the range first.
GraphForm& GraphFormObject(int n)
{
    switch (n) {
    case 1: return frm2Stz2L.object();
    case 2: return frm2Stz2L_2.object();
    case 3: return frm2Stz2L_3.object();
    case 4: return frm2Stz2L_4.object();
    case 5: return frm2Stz2L_5.object();
    default: return frm2Stz2L_6.object();
    }
}

namespace {

// The File menu's control name differs from graph to graph.
const char* fileMenuName(int graph)
{
    switch (graph) {
    case 1: return "FileMenu";
    case 2: return "FileMnu";
    case 3:
    case 4: return "File";
    default: return "file";
    }
}

} // namespace

// graphNumber_ is declared after the menu members, so it is not yet set while they are
// initialised; their initialisers must use the graphNumber parameter. Graphs 4 to 6 have no help
// item 4, which leaves a gap in the index run: 0, 1, 2, 3, 5.
GraphForm::GraphForm(const QString& name, int graphNumber)
    : ConfirmStepForm(name, {"Toolbar2", fileMenuName(graphNumber), "FileMnuIndex", "mnuHelp", "mnuHelpIndex",
                             basBnksDeclare::StepGraphInput, 2}),
      menuSentenzHelpIndex(this, "menuSentenzHelpIndex",
                           graphNumber >= 4 ? std::initializer_list<int>{0, 1, 2, 3, 5}
                                            : std::initializer_list<int>{0, 1, 2, 3, 4, 5}),
      GiDouble(this, graphNumber == 1 ? "GiDoubleInshi" : "GiDouble"),
      GiThreeandDouble(this, graphNumber == 1 ? "GiThreeSuIandDoubleInshi" : "GiThreeandDouble"),
      graphNumber_(graphNumber)
{
    // The results of these index expressions are thrown away; they count only for what indexing
    // does to the array. They touch the elements before handlers and layout rely on them. The
    // number of lines differs by graph and comes from the column table, while boxes and number
    // labels are fixed at 15.
    for (int i = 0; i < int(GraphColumnTable::Of(graphNumber).lines.size()); ++i) Line1[i];
    for (int i = 0; i < 15; ++i) {
        Text1[i];
        Label1[i];
    }
    for (int i = 0; i <= 5; ++i) Label9[i];
    // One handler serves the whole array and gets the box index, which is the column number less
    // one: index 0 is column 1. Key codes come by reference, so a handler can change or cancel a
    // key.
    Text1.Change = [this](int i) { Text1_Change(i); };
    Text1.KeyDown = [this](int i, int& k, int s) { Text1_KeyDown(i, k, s); };
    Text1.KeyPress = [this](int i, int& k) { Text1_KeyPress(i, k); };
    Text1.KeyUp = [this](int i, int& k, int s) { Text1_KeyUp(i, k, s); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.MouseMove = [this](int i, int, int, double, double) { Text1_MouseMove(i); };
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Frame2.Click = [this] { Frame2_Click(); };
    // Frame1 covers the sheet area, so a press there reaches the frame and not the form.
    // Forwarding it lets the right-click guide of graph 1 work on the sheet too.
    Frame1.MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    Toolbar1.ButtonClick = [this](const QString& key) { Toolbar1_ButtonClick(key); };
    // A drag runs over three events: press begins it, move follows it, release ends it. The
    // release handler passes no screen, so the drag in progress is kept in basDrag and not in this
    // object.
    Toolbar1.MouseDown = [this](int b, int, double x, double y) {
        basDrag::BeginToolbarDrag(*this, short(b), float(x), float(y));
    };
    Toolbar1.MouseMove = [this](int b, int, double x, double y) {
        basDrag::DragToolbar(*this, short(b), float(x), float(y));
    };
    Toolbar1.MouseUp = [](int, int, double, double) { basDrag::EndToolbarDrag(); };
    // The numbers are template identifiers, not menu positions. They must agree with the item
    // table in DesignMenus and with OfferedTemplates; Kougo, for example, is 10 in both the
    // handler and the table.
    AllInshi.Click = [this] { TemplateItem_Click(0); };
    GosaTwo.Click = [this] { TemplateItem_Click(2); };
    Kougo.Click = [this] { TemplateItem_Click(10); };
    ThreeSuijyun.Click = [this] { TemplateItem_Click(3); };
    FourSuijyun.Click = [this] { TemplateItem_Click(4); };
    EightSuijyun.Click = [this] { TemplateItem_Click(8); };
    GiDouble.Click = [this] { TemplateItem_Click(5); };
    GiThreeandDouble.Click = [this] { TemplateItem_Click(6); };
    menuSentenzHelpIndex.Click = [this](int i) { menuSentenzHelpIndex_Click(i); };
    KomentHyouji.Click = [this] { KomentHyouji_Click(); };
    // The grid and the text box over it are two halves of one editor, so the events of both go to
    // CellEditor. Leaving out the scroll or focus handler would keep it from learning that the
    // cell has moved or the user has gone elsewhere.
    Fgrid.KeyPress = [this](int& k) { CellEditor.gridKeyPress(k); };
    Fgrid.KeyDown = [this](int& k, int s) { CellEditor.gridKeyDown(k, s); };
    Fgrid.Scroll = [this] { CellEditor.gridScroll(); };
    txtForEdit.KeyDown = [this](int& k, int s) { CellEditor.boxKeyDown(k, s); };
    txtForEdit.KeyPress = [this](int& k) { CellEditor.boxKeyPress(k); };
    txtForEdit.LostFocus = [this] { CellEditor.boxLostFocus(); };
    PutStepControlsLast();
}

// ---- Design ----

void GraphForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    DesignToolbars();
    DesignSheet();
    AddStatusPanels(QStringLiteral("表の　幅、　高さ　をマウスで調節ができます"));
    // The timer stays off at design time. Fileread starts it once a demonstration's file has been
    // read, so the script does not run ahead of its data.
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
}

void GraphForm::DesignToolbars()
{
    AddFileButtons();
    AddStepPlaces({{"cmdback", 1400}, {"cmdKakutei", 1400}, {"command1", 1400}});
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdKakutei.setCaption(QStringLiteral("確定"));
    Command1.setCaption(QStringLiteral("▶"));
    // The floating toolbar: places for the three command buttons, then BS and AC.
    Toolbar1.Align = 0;
    // On graph 1 the toolbar is a child of the sheet, so its position counts from Frame1 and it
    // would appear in a picture of the sheet unless hidden first.
    if (graphNumber_ == 1) Toolbar1.setContainer(&Frame1);
    Toolbar1.Move(0, 0, 4825, 420);
    Toolbar1.addButton({"cmd5", "", QStringLiteral("検討済みのSpec画面を表示します"), 4, true, true, 0, 1415});
    Toolbar1.addButton({"cmd4", "", QStringLiteral("入力を開始するにはこのボタンを押してください"), 4, true, true, 0, 1215});
    Toolbar1.addButton({"cmd3", "", QStringLiteral("入力エラーを防ぎます"), 4, true, true, 0, 1215});
    Toolbar1.addButton({"BS", QStringLiteral("BS"), QStringLiteral("一つ前へ戻る")});
    Toolbar1.addButton({"AC", QStringLiteral("AC"), QStringLiteral("オールクリアー")});
    // As children of the toolbar the three buttons travel with it when it is dragged. They answer
    // through their own Click handlers; Toolbar1_ButtonClick deals only with the BS and AC keys.
    for (pf::CommandButton* b : {&Command5, &Command4, &Command3}) b->setContainer(&Toolbar1);
    Command5.setCaption(QStringLiteral("Spec画面参照"));
    Command5.Style = 0;
    Command4.setCaption(QStringLiteral("入力開始"));
    Command4.setToolTipText(QStringLiteral("このボタンを押して入力を開始してください"));
    Command3.setCaption(QStringLiteral("入力アシスト"));
    Command3.setToolTipText(QStringLiteral("入力エラーを防ぎます"));
}

void GraphForm::DesignSheet()
{
    Frame1.BorderStyle = 0;
    LabelJmei.setContainer(&Frame1);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    LabelJmei.setAutoSize(true);
    Fgrid.setContainer(&Frame1);
    txtForEdit.setContainer(&Frame1);
    txtForEdit.BorderStyle = 0;
    txtForEdit.setVisible(false);
    Frame2.setContainer(&Frame1);
    // The drawing of the graph, with its boxes.
    graphdrawing::Draw({Frame2, Text1, Label1, Line1, Label2}, graphNumber_);
    for (int i = 0; i < 15; ++i) {
        // Lines under the boxes.
        Text1[i].ZOrder(0);
    }
    // The tags run 210, 220 and so on to 260. menuSentenzHelpIndex_Click works out the same topic
    // from the index without reading the tag, so a change to the numbering has to be made in both
    // places.
    for (int i = 0; i <= 5; ++i) {
        Label9[i].setVisible(false);
        Label9[i].Tag = QString::number(210 + 10 * i);
    }
}

void GraphForm::DesignMenus()
{
    // Graphs 4 to 6 spell the overwrite item out; graphs 5 and 6 have no access key on
    // the File menu.
    BuildFileMenu(graphNumber_ >= 4 ? QStringLiteral("上書き(&S)") : QStringLiteral("上書(&S)"));
    // The picture is passed as a function, so it can be drawn from the boxes as they stand when it
    // is asked for, not from the empty sheet being built here.
    reportmenu::AddPictureItems(*this, FileMenu, &FileItems[5], [this] { return mdlMenu::GraphPicture(*this); });
    if (graphNumber_ >= 5) FileMenu.setCaption(QStringLiteral("ファイル"));
    BuildHelpMenu();

    menuSentenzHelp.setCaption(QStringLiteral("線点図入力方法(&L)"));
    const bool one = graphNumber_ == 1;
    const QString helpItems[] = {QStringLiteral("因子記号(&I)"), QStringLiteral("誤差記号(&E)"),
                                 QStringLiteral("交互作用(&K)"),
                                 one ? QStringLiteral("水準変換（３-４）(&C)") : QStringLiteral("水準変換（３－４）(&C)"),
                                 one ? QStringLiteral("水準変換（5-8）(&D)") : QStringLiteral("水準変換（５－８）(&D)"),
                                 QStringLiteral("擬因子法の割付(&G)")};
    // The loop follows the indexes that exist instead of counting from 0 to 5. On graphs 4 to 6
    // index 4 is skipped and index 5 still gets the sixth caption, so caption and help topic stay
    // paired.
    for (int i : menuSentenzHelpIndex.indexes()) {
        menuSentenzHelpIndex[i].setCaption(helpItems[i]);
        menuSentenzHelp.add(menuSentenzHelpIndex[i]);
    }

    Tenplate.setCaption(QStringLiteral("テンプレート(&T)"));
    struct Item {
        pf::MenuItem* item;
        int number;
        QString graph1, others;
    };
    // The order of this table is the order of the menu, whatever order OfferedTemplates lists.
    // GosaTwo has no caption for the other graphs, so number 2 must be offered on graph 1 alone or
    // a blank item would appear.
    const Item items[] = {
        {&AllInshi, 0, QStringLiteral("空白欄に因子記号を入力(&S)"), QStringLiteral("空白欄に因子記号を入力(&S)")},
        {&GosaTwo, 2, QStringLiteral("１３因子＋２誤差(&R)"), QString()},
        {&Kougo, 10, QStringLiteral("３，９交互作用列(&K)"), QStringLiteral("交互作用(&K)")},
        {&ThreeSuijyun, 3, QStringLiteral("３水準x２(&T)"), QStringLiteral("３水準(&T)")},
        {&FourSuijyun, 4, QStringLiteral("４水準x２(&F)"), QStringLiteral("４水準(&F)")},
        {&EightSuijyun, 8, QStringLiteral("８水準(&E)"), QStringLiteral("８水準(&E)")},
        {&GiDouble, 5, QStringLiteral("擬因子による階層化x２(&G)"), QStringLiteral("擬因子による階層化(&G)")},
        {&GiThreeandDouble, 6, QStringLiteral("擬因子による３水準と階層化(&M)"),
         QStringLiteral("擬因子による３水準と階層化(&M)")},
    };
    const std::vector<int>& offered = GraphColumnTable::OfferedTemplates(graphNumber_);
    // An item that is not offered gets no caption and is not added to the menu, though its Click
    // handler stays connected.
    for (const Item& it : items) {
        if (std::find(offered.begin(), offered.end(), it.number) == offered.end()) continue;
        it.item->setCaption(one ? it.graph1 : it.others);
        Tenplate.add(*it.item);
    }
    Koment.setCaption(QStringLiteral("ワンポイント(&P)"));
    KomentHyouji.setCaption(QStringLiteral("表示(&H)"));
    Koment.add(KomentHyouji);
    setMenuBar({&FileMenu, &menuSentenzHelp, &Tenplate, &HelpMenu, &Koment});
}

// ---- Load ----

void GraphForm::Form_Load()
{
    // The undo state belongs to no single screen. Setting the depth to zero keeps BS on this graph
    // from stepping back into boxes recorded on another.
    basStzLandSave::state().undoDepth = 0;
    // Size and place.
    mdlFrmLocation::CenterStepForm(*this);
    StatusBar1.setToolTipText(QStringLiteral("表のグリッドにマウスを近づけると矢印が出ます"));
    basF4Load::SetupStepButtons(*this);
    Command1.setToolTipText(QStringLiteral("直交表画面へ"));
    Frame1.Move(0, 340, 9850, 4785);
    Fgrid.Move(0, 440, 3645, Frame1.Height() - 440);
    basStz::LayoutCommentGrid(Fgrid, Fgrid.Width(), mdlDeclare::OuterFactorDf);
    // Placed with no size first, because height and width are then taken from the position. With
    // the grid still 3645 wide, the left edge is 0 + 3645 + 50 = 3695 and the width 9850 - 3695 =
    // 6155; the top is 440 - 80 = 360 and the height 4785 - 360 = 4425.
    Frame2.Move(Fgrid.Left() + Fgrid.Width() + 50, Fgrid.Top() - 80, 0, 0);
    Frame2.setHeight(Frame1.Height() - Frame2.Top());
    Frame2.setWidth(Frame1.Width() - Frame2.Left());
    LabelJmei.setFontBold(false);
    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    LabelJmei.setTop(150);
    // The label sizes itself to its text, so the caption and font must be set before its width is
    // used for centring.
    LabelJmei.setLeft((Frame1.Width() - LabelJmei.Width()) / 2);
    for (int i = 0; i < 15; ++i) {
        pf::TextBox& b = Text1[i];
        b.setHeight(270);
        b.setWidth(900);
        b.setAlignment(2);
        b.setFontBold(true);
        b.setFontSize(12);
        b.TabIndex = i;
    }
    NyuRyokuAsist = false;
    basf2InpAsist::SetBoxesEnabled(view_, basApi::DemoCase != 0 ? 1 : 0);
    basHyoudai::SetStepCaption(*this, 3, QString::number(graphNumber_));
    basf2InpAsist::LayoutAssistControls(*this);
    DockStatusBar();
    graphcandidates::state.resetGraph(graphNumber_);
    // A screen object can exist before it is loaded, so the toggles are put back here and not left
    // to their construction values.
    Toggle = GraphScreenUi::Toggles();
}

// ---- Boxes ----

void GraphForm::Text1_Change(int index) { basStz::BoxChanged(view_, index); }

// The key is counted for undo before the box rules run. The group number passed on is 2 on graph 3
// and 1 elsewhere.
void GraphForm::Text1_KeyDown(int index, int& keyCode, int)
{
    basStzLandSave::CountKey(keyCode);
    basStz::BoxKeyDown(view_, index, EightLevelGroup());
}

void GraphForm::Text1_KeyPress(int index, int& keyAscii) { basf2MouseMove::FilterSymbolKey(view_, index, keyAscii); }

// Key-up comes after the change event, so the snapshot holds the text the key produced. It is
// taken before boxes are hidden again, and the 8-level group is handled only on graphs 1 to 3.
void GraphForm::Text1_KeyUp(int index, int&, int)
{
    basStzLandSave::SnapshotBoxes(view_);
    basStz::HideFourLevelEnds(view_, index);
    if (graphNumber_ <= 3) basStz::RehideEightLevelGroup(view_, index, EightLevelGroup());
}

void GraphForm::Text1_LostFocus(int index)
{
    // Only a line box holding exactly one character is checked for a duplicate. An empty box, a
    // longer entry or a point box passes through here unchecked.
    if (GraphColumnTable::IsLine(graphNumber_, index) && Text1[index].Text().size() == 1)
        basStzInputCyui::CheckDuplicateSymbol(view_, index);
}

void GraphForm::Text1_MouseMove(int index) { graphcandidates::SetCandidateTip(view_, index); }

// ---- Buttons ----

void GraphForm::cmdKakutei_Click()
{
    const bool confirmed = basStz::ConfirmGraph(view_, EightLevelGroup());
    // Graph 1 hands on with the assist off, and its button says so; a confirm that
    // stops at an empty column leaves the assist as the user set it.
    if (confirmed && graphNumber_ == 1) basStz::ShowAssistOff(view_);
}

void GraphForm::Command1_Click()
{
    // The array screen is shown before its timer is started, so the demonstration carries on there
    // with the screen in place. Only graph 1 has a script, hence the check on the graph number.
    bascmdKakutei::ShowNextStep(*this, *frm3Ck, 2, QStringLiteral("3ck"));
    if (graphNumber_ == 1 && basApi::DemoCase != 0) frm3Ck->Timer1.setEnabled(true);
}

void GraphForm::cmdBack_Click() { bascmdBack::HideAndShow(*this, *frm1SseLect); }

void GraphForm::Command3_Click() { basStz::AssistToggle(view_); }
void GraphForm::Command4_Click() { basStz::InputToggle(view_); }
void GraphForm::Command5_Click() { basStz::ToggleSpecView(Command5); }
void GraphForm::Frame2_Click() { basStz::StartInputOnFirstClick(view_); }

void GraphForm::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("BS")) basStzLandSave::StepBack(view_);
    else if (key == QLatin1String("AC")) basStzLandSave::ClearAll(view_);
}

void GraphForm::TemplateItem_Click(int number) { basStz::RunTemplateItem(view_, number); }

void GraphForm::menuSentenzHelpIndex_Click(int index)
{
    // What's This help of Label9(index): topic 210 + 10 x index.
    const QString help = pf::DefaultHelpFile();
    if (help.isEmpty()) {
        pf::MsgBox(basApi::NoHelpMessage());
        return;
    }
    // A failure to open the help is shown as a message here, so the exception does not leave the
    // event handler. Index 2, for example, asks for topic 210 + 20 = 230.
    try {
        pf::WinHelp(window(), help, pf::HELP_CONTEXT, QString(), 210 + 10 * index);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
    }
}

void GraphForm::KomentHyouji_Click()
{
    // TipsClosed asks about the input assist only when this flag is set. Clearing it first means
    // that tips opened from the menu close without that question.
    Toggle.yondahe = false;
    OpenTips();
}

void GraphForm::OpenTips()
{
    frmTip->AfterOk = basStz::TipsClosed;
    frmTip->Show();
    frmTipForm& tips = frmTip.object();
    // Without both windows there is nothing to measure, so the tips stay where Show put them.
    if (!tips.isLoaded() || !tips.window() || !window()) return;
    tips.ShowFirstTip();
    const auto onDisplay = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    std::vector<QRect> boxes, controls;
    for (int b = 0; b <= 14; ++b)
        if (QWidget* w = Text1[b].widget(); w && w->isVisible()) boxes.push_back(onDisplay(w));
    // The screen's other controls (buttons, bars, labels, the factor table, the menu) come
    // next; the parts that hold the boxes (the graph's frame) do not count themselves.
    for (const pf::Control* c : this->controls()) {
        const QWidget* w = c->widget();
        if (!w || !w->isVisible()) continue;
        bool holdsBox = false;
        // A control is left out if it is a box or an ancestor of one. Otherwise the boxes would
        // count twice, and the frame around them would block the whole drawing. Hidden boxes count
        // in this test too.
        for (int b = 0; b <= 14 && !holdsBox; ++b)
            holdsBox = Text1[b].widget() && (Text1[b].widget() == w || w->isAncestorOf(Text1[b].widget()));
        if (!holdsBox) controls.push_back(onDisplay(w));
    }
    if (const QWidget* menu = window()->findChild<QMenuBar*>(); menu && menu->isVisible()) controls.push_back(onDisplay(menu));
    const QPoint at = tipsplace::ClearOf(window()->frameGeometry(), boxes, tips.window()->frameGeometry().size(),
                                          pf::availableArea(), controls);
    // The rectangles are measured in screen pixels, while Move takes twips, so the chosen point is
    // converted only at the end.
    tips.Move(pf::toTwipsX(at.x()), pf::toTwipsY(at.y()));
}

void GraphForm::Form_MouseDown(int button, int, double, double)
{
    if (button == pf::vbRightButton && graphNumber_ == 1) basCase16::GuideStep2();
}

// ---- File ----

void GraphForm::FileItems_Click(int index)
{
    // During a demonstration graph 1 opens its case study's file.
    if (index == 1 && basApi::DemoCase != 0 && graphNumber_ == 1) {
        // The case file is chosen without asking the user, and the return keeps the base class
        // from handling the same item a second time.
        Case1Path();
        return;
    }
    ConfirmStepForm::FileItems_Click(index);
}

void GraphForm::PrintCommand() { ConfirmStepForm::PrintCommand(); }

void GraphForm::Case1Path()
{
    // Myfile is both the path Fileread reads and the screen's current file. The old value is kept
    // so that a failed read can put it back.
    const QString previous = Myfile;
    if (basApi::DemoCase == 1)
        Myfile = pf::App::programFile(QString::fromUtf8(R"(データファイル\KS16-1_2溶接外観-線点図.txt)"));
    else if (basApi::DemoCase == 2)
        Myfile = pf::App::programFile(QString::fromUtf8(R"(データファイル\KS16-2_2溶接強度-線点図.txt)"));
    // A case file is never a save target: once read, the next "上書き保存" asks for a
    // name; one that could not be read leaves the screen's file as it was.
    if (Fileread()) Myfile.clear();
    else Myfile = previous;
}

// Outside a demonstration this only loads the file and reports the result. In one, success starts
// the timer and failure ends the run, so the script never goes on to confirm boxes that were not
// filled.
bool GraphForm::Fileread()
{
    // In a demonstration the file is the case study's: its errors name it, and without
    // it the demonstration ends here.
    const bool demo = basApi::DemoCase != 0;
    const bool read = basStzLandSave::LoadGraphFile(view_, Myfile, demo);
    if (demo) {
        if (read) Timer1.setEnabled(true);
        else EndDemonstration();
    }
    return read;
}

bool GraphForm::FileWrite() { return basStzLandSave::SaveGraphFile(view_, Myfile); }

// ---- Demonstration: one step per tick (graph 1).

std::vector<StepForm::DemoAction> GraphForm::DemoTable()
{
    // An empty table means no script. For graph 1 the steps that open the file come first, then
    // confirm from tick 5, next from tick 8 and the end at tick 14; confirm has to stay ahead of
    // next because the array screen takes over the assignment.
    if (graphNumber_ != 1) return {};
    std::vector<DemoAction> table = OpenCaseFileSteps();
    AddPointAndClick(table, 5, cmdKakutei);
    AddPointAndClick(table, 8, Command1);
    EndScriptAt(table, 14);
    return table;
}

// ---- Shared routines that reach the graph screen in use ----

namespace basStz {

// Runs when the tips are closed and finds its screen through CurrentGraphForm, since the callback
// carries no screen. The tests go from pointer to loaded state to flag, so a null or unloaded
// screen is not used.
void TipsClosed()
{
    GraphForm* g = basL16Only::CurrentGraphForm;
    if (g && g->isLoaded() && g->Toggle.yondahe) basf2InpAsist::AskUseAssist(g->View());
}

} // namespace basStz
