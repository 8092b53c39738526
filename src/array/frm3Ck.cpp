/*
 * Builds the L16 array screen and handles its scrolling, relabelling, split-plot patterns, print
 * preview and array file. The labels on the screen are the master: relabelling reads them into
 * basCyk16::ArrayLevels, changes the table and writes it back. SerchLnumBer takes a snapshot of
 * which runs hold which level, and RelabelLevelGroup needs it to find the runs it renumbers
 * together. Confirming comes before the next step, which opens the level-value screen. Saving and
 * loading pass through symbolStore_ and splitStore_, and a file is parsed completely before the
 * screen changes.
 */
#include "array/frm3Ck.h"
#include "shell/studyreport.h"

#include "array/ArrayFile.h"

#include <algorithm>
#include <QWidget>

#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/bascmdBackArray.h"
#include "array/mdlTxtPrtOK.h"
#include "array/basJKD2Array.h"
#include "guidance/basCase16.h"
#include "guidance/frmTip3c.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/basFrameAll.h"
#include "shell/basHyoudai.h"
#include "shell/basMenue.h"
#include "shell/basPrtPreView.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/mdlDeclare.h"
#include "shell/stepscreens.h"
#include "array/basPrtPreViewArray.h"
#include "array/basFrameAllArray.h"

namespace {

constexpr pf::OleColor kStripe = pf::RGB(224, 224, 224);
// Row window: a run is shown while its run-number label lies between these tops.
constexpr double kWindowTop = 1410;
// As designed, the tops are 1410 + 360 * r, so run index 7 lies exactly on 3930 and is the eighth
// and last one shown. After scrolling the pitch is 350: the eighth lies at 3860 and the ninth at
// 4210, outside the window.
constexpr double kWindowBottom = 3930;

} // namespace

frm3CkForm::frm3CkForm()
    : ConfirmStepForm("frm3Ck", {"Toolbar2", "FileMnu", "FileMnuIndex", "mnuHelp", "mnuHelpIndex",
                                 basBnksDeclare::StepArray, 3})
{
    for (int c = 0; c < 15; ++c)
        lblSjn.push_back(std::make_unique<pf::ControlArray<pf::Label>>(this, QString("lblSjn") + QChar('A' + c)));

    // Handlers.
    for (int c = 0; c < 15; ++c)
        lblSjn[size_t(c)]->Click = [this, c](int run) { RelabelLevelGroup(c, run); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    Toolbar1.ButtonClick = [this](const QString& key) { Toolbar1_ButtonClick(key); };
    CmdMuki.Click = [this] { CmdMuki_Click(); };
    cmdHidari.Click = [this] { cmdHidari_Click(); };
    cmdMigi.Click = [this] { cmdMigi_Click(); };
    cmdUE.Click = [this] { cmdUE_Click(); };
    cmdShita.Click = [this] { cmdShita_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    FileMnuIndex2.Click = [this](int i) { FileMnuIndex2_Click(i); };
    KomentoHyouji.Click = [this] { KomentoHyouji_Click(); };
    // The borderless main frame fills the screen: a right click on it is one on the screen.
    Frame1.MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };

    PutStepControlsLast();
}

void frm3CkForm::InitializeComponent()
{
    setCaption(QStringLiteral("直交表 "));
    Move(0, 0, 10000, 6250);
    DesignArraySheet();
    DesignCornerLegend();
    DesignLevelLabels();
    DesignSplitBand();
    DesignToolbar();
    DesignPreview();
    DesignStatusBar();
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
    // The study's report takes the array with its assignment as the screen shows it.
    studyreport::EnterTables(*this, [this] { return std::vector<pf::tableexport::Table>{ArrayTable()}; });
}

// Takes the captions of all 16 runs, including those scrolled out of the window, since hidden
// labels keep their captions. The two heading rows are the symbols and the column numbers; the
// heading column holds the run numbers.
pf::tableexport::Table frm3CkForm::ArrayTable()
{
    pf::tableexport::Table t;
    t.title = QStringLiteral("直交表と割り付け");
    t.headingRows = 2;
    t.headingCols = 1;
    // A missing label yields an empty text instead of being skipped, so each row keeps its 16
    // cells and the columns stay aligned.
    const auto caption = [](pf::ControlArray<pf::Label>& labels, int i) { return labels.exists(i) ? labels[i].Caption() : QString(); };
    QStringList symbols = {QString()}, columns = {QStringLiteral("実験ＮＯ")};
    for (int c = 0; c < 15; ++c) {
        symbols << (Text1.exists(c) ? Text1[c].Text() : QString());
        columns << caption(Label1, c);
    }
    t.rows = {symbols, columns};
    for (int r = 0; r < 16; ++r) {
        QStringList row = {caption(Label2, r)};
        for (int c = 0; c < 15; ++c) row << caption(*lblSjn[size_t(c)], r);
        t.rows.push_back(row);
    }
    return t;
}

// The main frame with the study name and the title "Ｌ１６".
void frm3CkForm::DesignArraySheet()
{
    Frame1.Move(50, 340, 9900, 4800);
    Frame1.BorderStyle = 0;
    LabelJmei.setContainer(&Frame1);
    LabelJmei.Move(2000, 150, 6000, 270);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    LabelJmei.setFontSize(11);
    LabelJmei.setFontBold(true);
    Label5.setContainer(&Frame1);
    Label5.Move(4400, 420, 1200, 270);
    Label5.setCaption(QStringLiteral("Ｌ１６"));
    Label5.setAlignment(2);
    Label5.setBackStyle(0);
    Label5.setFontSize(12);
    Label5.setFontBold(true);
}

void frm3CkForm::DesignCornerLegend()
{
    // The corner cell with its legend: "実験ＮＯ" points into the lower-left half,
    // "因子記号と列番号" into the upper-right half.
    Label3.setContainer(&Frame1);
    Label3.Move(240, 690, 615, 735);
    Label3.setCaption(QString());
    Label3.setBorderStyle(1);
    Label3.setBackColor(pf::vbWindowBackground);
    Label6[0].setContainer(&Frame1);
    Label6[0].Move(900, 430, 1500, 210);
    Label6[0].setCaption(QStringLiteral("因子記号と列番号"));
    Label6[0].setBackStyle(0);
    Label6[0].setFontSize(8);
    Label6[2].setContainer(&Frame1);
    Label6[2].Move(20, 430, 700, 210);
    Label6[2].setCaption(QStringLiteral("実験ＮＯ"));
    Label6[2].setBackStyle(0);
    Label6[2].setFontSize(8);
    for (pf::LineShape* l : {&Line1, &Line2, &Line3, &Line5, &Line6}) l->setContainer(&Frame1);
    // The diagonal joins two corners of Label3: 240 + 615 = 855 and 690 + 735 = 1425. Line2 and
    // Line3 lead to (760, 950) above it, Line5 and Line6 to (420, 1250) below it. Moving the cell
    // means moving all five lines.
    Line1.setLine(240, 690, 855, 1425);
    Line2.setLine(880, 535, 760, 535);
    Line3.setLine(760, 535, 760, 950);
    Line5.setLine(120, 640, 120, 1250);
    Line6.setLine(120, 1250, 420, 1250);
}

// The column symbols and numbers, the run numbers and the level labels with the scroll bar.
void frm3CkForm::DesignLevelLabels()
{
    for (int c = 0; c < 15; ++c) {
        Text1[c].setContainer(&Frame1);
        // The pitch of 600 is 15 less than the width of 615, so neighbouring boxes overlap by 15
        // and share an edge. The rows below use 360 and 375 in the same way.
        Text1[c].Move(840 + 600 * c, 690, 615, 375);
        Text1[c].setText(QString(QChar('A' + c)));
        Text1[c].setBackColor(kStripe);
        Text1[c].setAlignment(2);
        Label1[c].setContainer(&Frame1);
        Label1[c].Move(840 + 600 * c, 1050, 615, 375);
        Label1[c].setCaption(QString::number(c + 1));
        Label1[c].setAlignment(2);
        Label1[c].setBorderStyle(1);
        Text1[c].setLabel(Label1[c]);  // the symbol box is named by its column number
        Label1[c].setBackColor(pf::vbWindowBackground);
    }
    for (int r = 0; r < 16; ++r) {
        const pf::OleColor back = r % 2 == 0 ? kStripe : pf::vbWindowBackground;
        Label2[r].setContainer(&Frame1);
        Label2[r].Move(240, 1410 + 360 * r, 615, 375);
        Label2[r].setCaption(QString::number(r + 1));
        Label2[r].setAlignment(2);
        Label2[r].setBorderStyle(1);
        Label2[r].setBackColor(back);
        for (int c = 0; c < 15; ++c) {
            pf::Label& l = LevelLabel(r, c);
            l.setContainer(&Frame1);
            l.Move(840 + 600 * c, 1410 + 360 * r, 615, 375);
            l.setCaption(QString::number(basCyk16::StandardLevel(r, c)));
            l.setAlignment(2);
            l.setBorderStyle(1);
            l.setBackColor(back);
        }
    }
    VScroll1.setContainer(&Frame1);
    VScroll1.Move(0, 1410, 240, 2865);
    VScroll1.setMin(0);
    // Sixteen runs less the eight that fit leave 8: at this value run index 8 is at the top and
    // index 15 is the last shown. Change it together with the window limits.
    VScroll1.setMax(8);
    VScroll1.LargeChange = 8;
    VScroll1.SmallChange = 1;
}

void frm3CkForm::DesignSplitBand()
{
    // The split-plot band and its note (hidden until split-plot is switched on).
    Frame2.setContainer(&Frame1);
    // The band lies under the fifteen columns: it starts at their left edge 840 and is 15 * 600 +
    // 15 = 9015 wide. Its top is just below the last run shown, which ends at 3930 + 375 = 4305.
    Frame2.Move(840, 4330, 9015, 325);
    Frame2.setVisible(false);
    Frame2.setBackColor(BackColor());
    LblBnks[0].setContainer(&Frame2);
    LblBnks[0].Move(0, 0, 600, 281);
    LblBnks[0].setVisible(false);
    LblBnks[0].setAlignment(2);
    LblBnks[0].setBorderStyle(1);
    LblBnks[0].setBackColor(pf::RGB(255, 255, 200));
    LblBnks[0].setFontBold(true);
    LblBnks[0].setFontSize(12);
    LblBunkatu.setContainer(&Frame1);
    LblBunkatu.Move(2850, 4844, 3600, 255);
    LblBunkatu.setAlignment(2);
    LblBunkatu.setCaption(QString());
    LblBunkatu.setVisible(false);
}

void frm3CkForm::DesignToolbar()
{
    // The button bar with the step buttons laid over its placeholders.
    Toolbar2.Align = 1;
    Toolbar2.Move(0, 0, 10000, 420);
    Toolbar2.addButton({"OPEN", QStringLiteral("開く"), QStringLiteral("ファイルを開きます"), 0, true, true, 0, 540});
    Toolbar2.addButton({"SAVE", QStringLiteral("保存"), QStringLiteral("保存します"), 0, true, true, 0, 540});
    Toolbar2.addButton({"PRINT", QStringLiteral("印刷"), QStringLiteral("印刷します"), 0, true, true, 0, 540});
    Toolbar2.addButton({"sep1", "", "", 3});
    Toolbar2.addButton({"cmdback", "", "", 4, true, true, 0, 1400});
    Toolbar2.addButton({"command3", "", "", 4, true, true, 0, 1400});
    Toolbar2.addButton({"cmdKakutei", "", "", 4, true, true, 0, 750});
    Toolbar2.addButton({"command1", "", "", 4, true, true, 0, 1400});
    for (pf::CommandButton* b : {&cmdBack, &Command3, &cmdKakutei, &Command1}) b->setContainer(&Toolbar2);
    cmdBack.setCaption(QStringLiteral("戻る"));
    Command3.setCaption(QStringLiteral("分割パターン"));
    Command3.setEnabled(false);
    Command3.setBackColor(BackColor());
    cmdKakutei.setCaption(QStringLiteral("確定"));
    Command1.setCaption(QStringLiteral("次へ"));
}

// The bar's controls are placed edge to edge, each left being the previous left plus width (600 +
// 780 = 1380), so a changed width moves the ones after it.
void frm3CkForm::DesignPreview()
{
    // The preview: its button bar and the page picture (hidden until asked for).
    DesignPreviewBar(Toolbar1, 5220, 5200,
                     {{&CmdMuki, 600, 780, "用紙向"}, {&cmdHidari, 1380, 480, "左"}, {&cmdMigi, 1860, 480, "右"},
                      {&cmdUE, 2340, 480, "上"}, {&cmdShita, 2820, 480, "下"}, {&Text2, 3300, 1020, ""},
                      {&Command2, 4320, 780, "閉じる"}});
    Text2.setAlignment(2);
    Text2.setLocked(true);
    Picture1.Move(0, 420, 3500, 4950);
    Picture1.setVisible(false);
    Picture1.setBackColor(pf::vbWindowBackground);
}

void frm3CkForm::DesignStatusBar()
{
    StatusBar1.Move(0, 6250 - 300, 10000, 300);
    AddStatusPanels(QStringLiteral("画面のヘルプはＦ１キーを押してください"), 3400,
                    QStringLiteral("水準値の変更方法が表示されます"), 3200, 1400, 1000);
}

void frm3CkForm::DesignMenus()
{
    BuildFileMenu(QStringLiteral("上書き(&S)"));
    PrintItem(0).setCaption(QStringLiteral("印刷(&P)"));
    PrintItem(1).setCaption(QStringLiteral("印刷位置調整(&V)"));
    FileItem(4).add(PrintItem(0));
    FileItem(4).add(PrintItem(1));
    BuildHelpMenu();
    Koment.setCaption(QStringLiteral("ワンポイント(&P)"));
    KomentoHyouji.setCaption(QStringLiteral("表示(&H)"));
    Koment.add(KomentoHyouji);
    setMenuBar({&FileMenu, &HelpMenu, &Koment});
}

void frm3CkForm::Form_Load()
{
    // A new load starts afresh: no pattern, no offsets, no relabelling yet.
    BuN = 0;
    Hidari = 0;
    JyouGe = 0;
    levelClickCount_ = 0;
    // With empty lists RelabelLevelGroup finds no group, so a click changes no level until
    // SerchLnumBer has run.
    for (auto& level : runsAtLevel_)
        for (auto& list : level) list.clear();
    previewScale_ = 0;
    previewShown_ = false;
    // RedrawPreview makes a surface when there is none, so the next preview starts with a new one.
    previewSurface_.reset();
    ResetDemo();

    LabelJmei.setCaption(mdlDeclare::StudyTitle);
    basHyoudai::SetStepCaption(*this, 4, QString());
    LayOutScreen();
    basF4Load::SetupStepButtons(*this, &Command3);
    Command1.setToolTipText(QStringLiteral("水準値入力画面へ"));
    YosiMuki = 1;
    Picture1.setWidth(5500);
}

void frm3CkForm::LayOutScreen()
{
    // LayoutArrayForm puts the frame's left edge at 50, so it must run before the lines that
    // follow, which move the frame to 0 and widen it to the whole screen.
    basFrameAll::LayoutArrayForm(*this, 0);
    Frame1.setLeft(0);
    Frame1.setWidth(Width());
    // The frame reaches down to the status bar, so that the note under the group band
    // stays inside it.
    const double bottom = ScaleHeight() - StatusBar1.Height();
    if (Frame1.Top() + Frame1.Height() < bottom) Frame1.setHeight(bottom - Frame1.Top());
    DockStatusBar();
    Toolbar2.setWidth(Width());
    Label5.setLeft((Frame1.Width() - Label5.Width()) / 2);
    LabelJmei.setLeft((Frame1.Width() - LabelJmei.Width()) / 2);
    LabelJmei.setTop(150);
    VScroll1.setLeft(Label3.Left() - VScroll1.Width());
    ShowRowsInWindow();
}

// Decides by the present top of each run label, so it must be called after the tops have been set.
// Visibility alone changes; the captions of hidden runs stay as they are.
void frm3CkForm::ShowRowsInWindow()
{
    for (int r = 0; r <= 15; ++r) {
        const double top = Label2[r].Top();
        const bool shown = top >= kWindowTop && top <= kWindowBottom;
        Label2[r].setVisible(shown);
        for (int c = 0; c <= 14; ++c) LevelLabel(r, c).setVisible(shown);
    }
}

void frm3CkForm::FocusIfEnabled(pf::CommandButton& button)
{
    if (button.Enabled()) button.SetFocus();
}

void frm3CkForm::VScroll1_Change()
{
    const int v = VScroll1.Value();
    for (int r = 0; r <= 15; ++r) {
        // Run index v goes to the top of the window: with v = 3, index 3 is at 1410, index 10 at
        // 3860 and index 11 at 4210, which ShowRowsInWindow then hides.
        const double top = 1410 + 350 * (r - v);
        Label2[r].setTop(top);
        for (int c = 0; c <= 14; ++c) LevelLabel(r, c).setTop(top);
    }
    ShowRowsInWindow();
    basF4Load::ArmConfirmButton(*this);
    // Each call that succeeds takes the focus from the one before, so the last enabled button of
    // the three ends up with it.
    FocusIfEnabled(cmdBack);
    FocusIfEnabled(cmdKakutei);
    FocusIfEnabled(Command1);
}

// ---- Run lists and relabelling.

void frm3CkForm::SerchLnumBer()
{
    // Records for each column the runs that hold the levels 2 to 8; level 1 is left out, so its
    // runs form no group for relabelling. RelabelLevelGroup does not refresh these lists, which
    // keeps a group together even while two groups carry the same number.
    basCyk16::ReadArrayScreen();
    for (int c = 0; c <= 14; ++c) {
        for (auto& level : runsAtLevel_) level[size_t(c)].clear();
        for (int r = 0; r <= 15; ++r) {
            const QString text = basCyk16::ArrayLevels[r][c].toText();
            if (!pf::IsNumberText(text)) continue;
            const double value = pf::Val(text);
            // Level n is stored at index n - 2: a 3 in run 5 of column 0 appends 5 to
            // runsAtLevel_[1][0]. A fraction such as 2.5 equals none of the levels.
            for (int level = 2; level <= 8; ++level)
                if (value == level) runsAtLevel_[size_t(level - 2)][size_t(c)].push_back(r);
        }
    }
}

std::vector<int> frm3CkForm::RunsAtLevel(int level, int column) const
{
    if (level < 2 || level > 8 || column < 0 || column > 14) return {};
    return runsAtLevel_[size_t(level - 2)][size_t(column)];
}

// Each click in a marked column gives the clicked run's whole group the next number. With mark 4
// and the counter at 0, four clicks write 1, 2, 3 and 4, after which the counter is back at 0. A
// run that is in no list, such as one recorded at level 1, moves the counter but changes no label.
void frm3CkForm::RelabelLevelGroup(int column, int run)
{
    basF4Load::ArmConfirmButton(*this);
    // Counted before the mark is tested, so clicks in unmarked columns advance the shared counter
    // as well.
    ++levelClickCount_;
    // The mark is also the highest number written: a counter of 7 becomes (7 - 1) % 4 + 1 = 3 in a
    // 4-level column.
    const int mark = basJKD2::MultiLevelColumnMarks[size_t(column)];
    if (mark != 4 && mark != 8)
        return;
    // The counter is shared by every label: bring it into the levels 1..mark of this
    // column before it is written.
    if (levelClickCount_ > mark) levelClickCount_ = (levelClickCount_ - 1) % mark + 1;
    // The screen is the master: start from what it shows.
    basCyk16::ReadArrayScreen();
    // The search goes by the recorded lists, not by the numbers on show: if runs 4 to 7 were
    // recorded at level 2, a click on run 5 rewrites exactly those four.
    for (int level = 2; level <= mark; ++level) {
        const auto& list = runsAtLevel_[size_t(level - 2)][size_t(column)];
        if (std::find(list.begin(), list.end(), run) == list.end()) continue;
        for (int r : list) basCyk16::ArrayLevels[r][column] = levelClickCount_;
    }
    if (levelClickCount_ > mark - 1) levelClickCount_ = 0;
    basCyk16::WriteArrayScreen();
}

// ---- Buttons.

void frm3CkForm::CloseBox()
{
    // Shown modally, the screen is hidden and not closed, so its labels and symbols are kept.
    if (isModal()) Hide();
    else ConfirmStepForm::CloseBox();
}

void frm3CkForm::cmdBack_Click()
{
    // Shown over the data screen to check the array, it goes back to the data screen: the
    // study is not walked back under it.
    if (isModal()) {
        Hide();
        return;
    }
    basF4Load::ArmConfirmButton(*this);
    // The target is evaluated before HideAndShow runs, so when none was entered the error is
    // raised while this screen is still up.
    bascmdBack::HideAndShow(*this, bascmdBack::ArrayBackTarget());
}

void frm3CkForm::cmdKakutei_Click()
{
    basCyk16::ConfirmSplitPlot(*this);
    // Sent to the pattern button, the focus stays there.
    if (Command1.Enabled()) FocusIfEnabled(Command1);
}

void frm3CkForm::Command1_Click()
{
    basCyk16::ShowNextStepPlain(*this, stepscreens::Screen(stepscreens::Step::LevelValues), 3);
    basF4Load::ArmConfirmButton(*this);
    // During a demonstration the script goes on in the level-value screen, whose timer is started
    // here once that screen is shown.
    if (basApi::DemoCase != 0) stepscreens::Screen(stepscreens::Step::LevelValues).Timer1.setEnabled(true);
}

void frm3CkForm::Command3_Click()
{
    using namespace basBnksDeclare;
    PaintSplitPattern(*this);
    // BuN cycles through 1 to 5 and back to 1, where 5 means split-plot off. From the start value
    // 0 the first click gives pattern 1; the fifth hides the band and clears the flag.
    BuN = int16_t(BuN + 1);
    if (BuN > 5) BuN = 1;
    if (BuN <= 4) {
        SwitchSplitPlotOn();
        SelectSplitPattern(BuN);
        LayOutGroupLabels(*this);
        Command3.setCaption(QStringLiteral("分割パターン") + QString::number(BuN));
    } else {
        Command3.setCaption(QStringLiteral("分割パターン"));
        HideSplitBand(*this);
        SplitPlotFlag = 0;
    }
    basF4Load::ArmConfirmButton(*this);
}

// ---- Menus and button bars.

void frm3CkForm::FileMnuIndex2_Click(int index)
{
    // Index 0 prints directly; index 1 opens the preview, where the offsets can be set before
    // printing from its own bar.
    if (index == 0) PrintCommand();
    else if (index == 1) ShowPreview();
}

void frm3CkForm::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("PRINT")) PrintCommand();
}

void frm3CkForm::KomentoHyouji_Click() { frmTip3c->Show(); }

void frm3CkForm::Form_MouseDown(int button, int shift, double x, double y)
{
    if (button == 2) basCase16::GuideStep4();
}

// ---- Print preview.

void frm3CkForm::ShowPreview()
{
    Toolbar2.setVisible(false);
    Frame1.setVisible(false);
    Toolbar1.setVisible(true);
    Toolbar1.Move(0, 0);
    Picture1.setWidth(3500);
    // Keeps the proportions of A4 paper, 210 by 297: a width of 3500 gives a height of 4950.
    Picture1.setHeight(3500.0 / 210 * 297);
    Picture1.setVisible(true);
    Picture1.Move(0, Toolbar1.Top() + Toolbar1.Height());
    Command2.setBackColor(mdlColor::PinkNext);
    previewShown_ = true;
    RedrawPreview();
    // Centred after the redraw, because fitting the picture to the paper may change its width.
    Picture1.setLeft((Width() - Picture1.Width()) / 2);
    Toolbar1.setLeft((Width() - Toolbar1.Width()) / 2);
}

void frm3CkForm::RedrawPreview()
{
    // The surface is made once and kept across redraws. The order below is fixed: the scale first,
    // then the page drawn at that scale, then the flush.
    if (!previewSurface_) previewSurface_ = basPrtPreView::PreviewSurface(Picture1);
    previewScale_ = basPrtPreView::SizePreviewToPaper2(Picture1, *previewSurface_, *this);
    basPrtPreView::PrintArrayPage(*this, *previewSurface_, previewScale_);
    previewSurface_->flush();
}

void frm3CkForm::SizePreviewForOffsets()
{
    // For direction 2 both sides are set to 5500 here, and RedrawPreview fits the picture to the
    // paper from that size.
    Picture1.setWidth(5500);
    if (YosiMuki == 1) Picture1.setWidth(5500);
    else if (YosiMuki == 2) Picture1.setHeight(5500);
}

void frm3CkForm::CmdMuki_Click()
{
    if (!TurnPreviewPaper(YosiMuki, Picture1, 3500, 4950)) return;
    Picture1.setVisible(true);
    RedrawPreview();
}

void frm3CkForm::cmdHidari_Click()
{
    // Hidari counts steps to the right, so left takes one off and the value may become negative.
    // The offset lasts until the next Form_Load.
    Hidari = int16_t(Hidari - 1);
    SizePreviewForOffsets();
    RedrawPreview();
}

void frm3CkForm::cmdMigi_Click()
{
    Hidari = int16_t(Hidari + 1);
    SizePreviewForOffsets();
    RedrawPreview();
}

void frm3CkForm::cmdShita_Click()
{
    // JyouGe counts steps downwards: this button adds one and cmdUE takes one off.
    JyouGe = int16_t(JyouGe + 1);
    if (YosiMuki == 1) Picture1.setWidth(5500);
    else if (YosiMuki == 2) Picture1.setHeight(5500);
    RedrawPreview();
}

void frm3CkForm::cmdUE_Click()
{
    JyouGe = int16_t(JyouGe - 1);
    if (YosiMuki == 1) Picture1.setWidth(5500);
    else if (YosiMuki == 2) Picture1.setHeight(5500);
    RedrawPreview();
}

void frm3CkForm::Command2_Click()
{
    // Undoes the switch made by ShowPreview. Offsets, paper direction and surface are kept, so a
    // preview opened again starts from them.
    Picture1.setVisible(false);
    Toolbar1.setVisible(false);
    Toolbar2.setVisible(true);
    Frame1.setVisible(true);
    previewShown_ = false;
}

// ---- The array file.

void frm3CkForm::SaveColumnSymbols()
{
    for (int c = 0; c <= 14; ++c) symbolStore_[size_t(c)] = Text1[c].Text();
}

void frm3CkForm::RestoreColumnSymbols()
{
    for (int c = 0; c <= 14; ++c) Text1[c].setText(symbolStore_[size_t(c)]);
}

void frm3CkForm::SaveSplitState()
{
    // The positions 1 to 6 are a fixed layout shared with RestoreSplitState, FileWrite and
    // Fileread; slot 0 is unused. A new entry has to be added in all four places.
    splitStore_[1] = BuN;
    splitStore_[2] = Command3.Caption();
    splitStore_[3] = int32_t(Command3.BackColor());
    splitStore_[4] = Command3.Enabled();
    splitStore_[5] = Frame2.Visible();
    splitStore_[6] = basBnksDeclare::SplitPlotFlag != 0;
}

void frm3CkForm::RestoreSplitState()
{
    BuN = pf::CInt(ArrayFile::WholeNumber(splitStore_[1]));
    Command3.setCaption(splitStore_[2].toText());
    Command3.setBackColor(pf::OleColor(pf::CLng(ArrayFile::WholeNumber(splitStore_[3]))));
    Command3.setEnabled(splitStore_[4].toBool());
    if (splitStore_[5].toBool()) Frame2.setVisible(true);
    else basBnksDeclare::HideSplitBand(*this);
    // The flag is stored as a plain yes or no and expanded to -1 here, the value that Fileread
    // tests for before it redraws the pattern.
    basBnksDeclare::SplitPlotFlag = splitStore_[6].toBool() ? int16_t(-1) : int16_t(0);
}

bool frm3CkForm::FileWrite()
{
    try {
        // The three reads refresh symbolStore_, ArrayLevels and splitStore_ from the screen and
        // must come before the record is filled, or the file would receive stale values.
        SaveColumnSymbols();
        basCyk16::ReadArrayScreen();
        SaveSplitState();
        ArrayFile::Record r;
        for (int c = 0; c <= 14; ++c)
            for (int run = 0; run <= 15; ++run) r.levels[size_t(run)][size_t(c)] = basCyk16::ArrayLevels[run][c];
        r.symbols = symbolStore_;
        r.pattern = pf::CInt(ArrayFile::WholeNumber(splitStore_[1]));
        r.caption = splitStore_[2].toText();
        r.colour = pf::CLng(ArrayFile::WholeNumber(splitStore_[3]));
        r.enabled = splitStore_[4].toBool();
        r.bandShown = splitStore_[5].toBool();
        r.split = splitStore_[6].toBool();
        // Written to a new file that then replaces the old one: a failed save keeps it.
        pf::writeUserFile(Myfile, ArrayFile::Image(r));
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    return true;
}

bool frm3CkForm::Fileread()
{
    ArrayFile::Record r;
    try {
        // Brings the working table in line with the screen, so the two still agree if the file is
        // then rejected.
        basCyk16::ReadArrayScreen();
        // The whole file is read and checked before anything changes.
        r = ArrayFile::Parse(pf::loadFileBytes(Myfile), Myfile);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    for (int c = 0; c <= 14; ++c)
        for (int run = 0; run <= 15; ++run) basCyk16::ArrayLevels[run][c] = r.levels[size_t(run)][size_t(c)];
    symbolStore_ = r.symbols;
    // The leading empty entry fills the unused slot 0, so that the pattern lands in slot 1 where
    // RestoreSplitState expects it.
    splitStore_ = {pf::Variant(), pf::Variant(r.pattern), pf::Variant(r.caption), pf::Variant(r.colour),
                   pf::Variant(r.enabled), pf::Variant(r.bandShown), pf::Variant(r.split)};
    RestoreColumnSymbols();
    basCyk16::WriteArrayScreen();
    RestoreSplitState();
    // Needs RestoreSplitState to have set the flag and BuN, and comes after the symbols and levels
    // are back on the screen. With split-plot off the pattern is not drawn.
    if (basBnksDeclare::SplitPlotFlag == -1) {
        basBnksDeclare::RepaintSplitPattern(*this);
        basBnksDeclare::SelectSplitPattern(BuN);
        basBnksDeclare::LayOutGroupLabels(*this);
    }
    return true;
}

// ---- Demonstration: confirm, then the next button, one step per tick; 9 ticks.

std::vector<StepForm::DemoAction> frm3CkForm::DemoTable()
{
    // The confirmation is scheduled before the next button because it builds the level-value table
    // for the screen that the next button opens.
    std::vector<DemoAction> table;
    AddPointAndClick(table, 1, cmdKakutei);
    AddPointAndClick(table, 4, Command1);
    EndScriptAt(table, 9);
    return table;
}
