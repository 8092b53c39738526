#include "conditions/frm2SujHyoki.h"

#include "conditions/LevelsFile.h"

#include "array/frm3Ck.h"
#include "conditions/basSuj.h"
#include "conditions/planhost.h"
#include "guidance/basCase16.h"
#include "platform/app.h"
#include "platform/keys.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "array/basAllArray.h"
#include "shell/basApi.h"
#include "array/basBnksDeclare.h"
#include "shell/basF4Load.h"
#include "shell/basHyoudai.h"
#include "shell/basMenue.h"
#include "shell/basPrterDiaLog.h"
#include "shell/basReadWrite.h"
#include "shell/reportmenu.h"
#include "shell/studyreport.h"
#include "shell/bascmdBack.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"
#include "array/bascmdBackArray.h"
#include "conditions/frm2tHozon.h"

frm2SujHyokiForm::frm2SujHyokiForm()
    : ConfirmStepForm("frm2SujHyoki", {"Toolbar2", "FileMenu", "FileMenuIndex", "mnuHelp", "mnuHelpIndex",
                                       basBnksDeclare::StepLevelValues, 0})
{
    PutStepControlsLast();
}

void frm2SujHyokiForm::InitializeComponent()
{
    setCaption("スペックまとめ ");
    Move(0, 0, 10000, 6250);
    DesignToolbar();
    DesignSheet();
    DesignStatusBar();
    // The study's report takes the level values as the sheet shows them.
    studyreport::EnterTables(*this, [this] {
        return reportmenu::GridTables({{&SujFlxGrid, QStringLiteral("水準値"), {}}});
    });
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
}

void frm2SujHyokiForm::DesignToolbar()
{
    Toolbar2.Align = 1;
    Toolbar2.Move(0, 0, 10000, 420);
    Toolbar2.addButton({"OPEN", QStringLiteral("開く"), QStringLiteral("ファイルを開きます")});
    Toolbar2.addButton({"SAVE", QStringLiteral("保存"), QStringLiteral("保存します")});
    Toolbar2.addButton({"PRINT", QStringLiteral("印刷"), QStringLiteral("印刷します")});
    Toolbar2.addButton({"sep1", "", "", 3});
    Toolbar2.addButton({"CUT", QStringLiteral("切取"), QStringLiteral("切り取り")});
    Toolbar2.addButton({"COPY", QStringLiteral("複写"), QStringLiteral("コピー")});
    Toolbar2.addButton({"PASTE", QStringLiteral("貼付"), QStringLiteral("貼り付け")});
    Toolbar2.addButton({"sep2", "", "", 3});
    Toolbar2.addButton({"cmdback", "", "", 4, true, true, 0, 1400});
    Toolbar2.addButton({"cmdKakutei", "", "", 4, true, true, 0, 750});
    Toolbar2.addButton({"command1", "", "", 4, true, true, 0, 1400});
    for (pf::CommandButton* b : {&cmdBack, &cmdKakutei, &Command1}) b->setContainer(&Toolbar2);
    cmdKakutei.setCaption("確定");
    cmdBack.setCaption("戻る");
    Command1.setCaption("次へ");
}

void frm2SujHyokiForm::DesignSheet()
{
    Frame1.Move(50, 350, 9800, 5000);
    LabelJmei.setContainer(&Frame1);
    LabelJmei.Move(1500, 150, 6800, 330);
    LabelJmei.setAlignment(2);
    LabelJmei.setFontSize(12);
    LabelJmei.setFontBold(true);
    SujFlxGrid.setContainer(&Frame1);
    SujFlxGrid.Move(50, 480, 9700, 4300);
    SujFlxGrid.setAllowUserResizing(pf::flexResizeBoth);
    txtForEdit.setContainer(&Frame1);
    txtForEdit.BorderStyle = 0;
    txtForEdit.setVisible(false);
    lblHelp.setVisible(false);
}

void frm2SujHyokiForm::DesignStatusBar()
{
    StatusBar1.Move(0, 6250 - 300, 10000, 300);
    AddStatusPanels(QStringLiteral("記入欄の幅と高さをマウスで調節が出来ます"), 3600,
                    QStringLiteral("グリッドにマウスを近づけると矢印がでます"), 3400, 1400, 1000);
}

void frm2SujHyokiForm::DesignMenus()
{
    BuildFileMenu(QStringLiteral("上書き(&S)"));
    MenuKei.setCaption("計画(&K)");
    MenuKeiHozon.setCaption("名前をつけて保存(&S)");
    MenuKei.add(MenuKeiHozon);
    BuildHelpMenu();
    setMenuBar({&FileMenu, &MenuKei, &HelpMenu});
}

void frm2SujHyokiForm::Form_Load()
{
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    MenuKeiHozon.Click = [this] { MenuKeiHozon_Click(); };
    SujFlxGrid.KeyDown = [this](int& k, int s) { SujFlxGrid_KeyDown(k, s); };
    SujFlxGrid.KeyPress = [this](int& k) { SujFlxGrid_KeyPress(k); };
    SujFlxGrid.Scroll = [this] { SujFlxGrid_Scroll(); };
    txtForEdit.KeyDown = [this](int& k, int s) { txtForEdit_KeyDown(k, s); };
    txtForEdit.KeyPress = [this](int& k) { txtForEdit_KeyPress(k); };
    txtForEdit.LostFocus = [this] { txtForEdit_LostFocus(); };

    basHyoudai::SetStepCaption(*this, 5, QString());
    basSuj::LayoutLevelScreen();
    basF4Load::SetupStepButtons(*this);
    Command1.setToolTipText("データ入力画面へ");
    DockStatusBar();
}

// ------------------------------------------------------------------ buttons and menus

void frm2SujHyokiForm::cmdKakutei_Click() { basF4Load::ArmNextButton(*this); }

void frm2SujHyokiForm::Command1_Click()
{
    if (basApi::DemoCase != 0) {
        basSuj::ProceedToNextStep(*this, stepscreens::Screen(stepscreens::Step::DataSheet));
        stepscreens::Screen(stepscreens::Step::DataSheet).Timer1.setEnabled(true);
        return;
    }
    pf::MsgBox("ここまで進めてきた実験計画の内容を保存するかを選択してください");
    frm2tHozon->Show();
    frm2tHozon->ZOrder(0);
}

void frm2SujHyokiForm::cmdBack_Click()
{
    bascmdBack::RestoreArrayLevels();
    basAll::RestoreArrayHeaders();
    bascmdBack::HideAndShow(*this, *frm3Ck);
    frm3Ck->cmdKakutei.SetFocus();
}

void frm2SujHyokiForm::FileItems_Click(int index)
{
    if (index == 1 && basApi::DemoCase != 0) LoadCaseStudyLevels();
    else ConfirmStepForm::FileItems_Click(index);
}

void frm2SujHyokiForm::OtherToolbarButton(const QString& key)
{
    if (key == "CUT") CellEditor.cut();
    else if (key == "COPY") CellEditor.copy();
    else if (key == "PASTE") CellEditor.paste();
    basSuj::TakeTable(SujFlxGrid);
}

void frm2SujHyokiForm::MenuKeiHozon_Click()
{
    planhost::SavePlanAs();
}

void frm2SujHyokiForm::Form_Unload(int&) { basSuj::ForgetTable(); }

void frm2SujHyokiForm::Form_MouseDown(int button, int shift, double x, double y)
{
    if (button == pf::vbRightButton) basCase16::GuideStep3();
}

// ------------------------------------------------------------------ in-place editor

// Every handler that may write a cell hands the table on as the one in force.

void frm2SujHyokiForm::SujFlxGrid_KeyDown(int& keyCode, int shift)
{
    CellEditor.gridKeyDown(keyCode, shift);
    basSuj::TakeTable(SujFlxGrid);
    basF4Load::ArmConfirmButton(*this);
}

void frm2SujHyokiForm::SujFlxGrid_KeyPress(int& keyAscii) { CellEditor.gridKeyPress(keyAscii); }

void frm2SujHyokiForm::SujFlxGrid_Scroll()
{
    CellEditor.gridScroll();
    basSuj::TakeTable(SujFlxGrid);
}

void frm2SujHyokiForm::txtForEdit_KeyDown(int& keyCode, int shift)
{
    CellEditor.boxKeyDown(keyCode, shift);
    basSuj::TakeTable(SujFlxGrid);
}

void frm2SujHyokiForm::txtForEdit_KeyPress(int& keyAscii) { CellEditor.boxKeyPress(keyAscii); }

void frm2SujHyokiForm::txtForEdit_LostFocus()
{
    CellEditor.boxLostFocus();
    basSuj::TakeTable(SujFlxGrid);
}

// ------------------------------------------------------------------ the level-value file

bool frm2SujHyokiForm::FileWrite()
{
    const int rows = SujFlxGrid.Rows(), cols = SujFlxGrid.Cols();
    LevelFileCells.assign(size_t(rows), std::vector<QString>(size_t(std::max(cols, 2))));
    for (int i = 0; i < rows; ++i)
        for (int j = 2; j < cols; ++j) LevelFileCells[i][j] = SujFlxGrid.TextMatrix(i, j);
    try {
        pf::writeUserFile(Myfile, LevelsFile::Image(LevelFileCells));
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    return true;
}

QString frm2SujHyokiForm::TooManyValuesText(const QString& path)
{
    return pf::TooManyValuesText(path, QStringLiteral("水準値表"));
}

bool frm2SujHyokiForm::Fileread()
{
    // In a demonstration the file is the case study's: its errors name it, and without
    // it the demonstration ends here.
    const bool demo = basApi::DemoCase != 0;
    try {
        // What the file says, then the cells it gives this study's table; a file with
        // values left over that are not empty belongs to a table of another shape.
        const LevelsFile::Record record = LevelsFile::Parse(pf::loadFileBytes(Myfile), Myfile);
        LevelFileCells = LevelsFile::Fit(record, SujFlxGrid.Rows(), SujFlxGrid.Cols(), Myfile);
        for (int i = 0; i < SujFlxGrid.Rows(); ++i)
            for (int j = 2; j < SujFlxGrid.Cols(); ++j) SujFlxGrid.setTextMatrix(i, j, LevelFileCells[i][j]);
        basSuj::TakeTable(SujFlxGrid);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(demo ? e.description() + QStringLiteral("\n") + Myfile : e.description());
        if (demo) EndDemonstration();
        return false;
    }
    if (demo) Timer1.setEnabled(true);
    return true;
}

void frm2SujHyokiForm::LoadCaseStudyLevels()
{
    // The program folder with its separator, then the case's file.
    const QString previous = Myfile;
    if (basApi::DemoCase == 1)
        Myfile = pf::App::programFile(QString::fromUtf8(R"(データファイル\KS16-1_3溶接外観-因子と水準値詳細.txt)"));
    else if (basApi::DemoCase == 2)
        Myfile = pf::App::programFile(QString::fromUtf8(R"(データファイル\KS16-2_3溶接強度-因子と水準値詳細.txt)"));
    else
        Myfile = pf::App::programFile(QString());
    // A bundled case-study file is never the target of a later overwrite: once read, the
    // next save asks for a name; a refused one leaves the screen's file as it was.
    if (Fileread()) Myfile.clear();
    else Myfile = previous;
}

// ------------------------------------------------------------------ printing

void frm2SujHyokiForm::Smartprint()
{
    pf::PrinterTarget& p = pf::Printer();
    p.setScaleMode(pf::vbTwips);
    pf::MSFlexGrid& g = SujFlxGrid;
    const double c0 = g.ColWidth(0);
    double total = 0;
    for (int c = 0; c < g.Cols(); ++c) total += g.ColWidth(c);
    if (total > basSuj::kPrintableWidth) {
        p.setOrientation(pf::vbPRORLandscape);
        for (int w = 1; w < g.Cols(); ++w) {
            g.setColWidth(w, pf::CLng((basSuj::kPrintableWidth - c0) * g.ColWidth(w) / (total - c0)));
            const int width = g.ColWidth(w);
            if (width <= 0) continue;
            for (int row = 1; row < g.Rows(); ++row) {
                const double tw = p.TextWidth(g.TextMatrix(row, w));
                if (tw >= width) g.setRowHeight(row, g.RowHeight(0) * (pf::CLng(tw) / width + 1));
            }
        }
    }
    basSuj::PrintLevelTable(g, LabelJmei.Caption(), 0);
}

// ---- Demonstration: one step per tick. The OPEN click reads the case's level file;
// then confirm, and on to the data screen without the question whether to save the plan.

std::vector<StepForm::DemoAction> frm2SujHyokiForm::DemoTable()
{
    std::vector<DemoAction> table = OpenCaseFileSteps();
    AddPointAndClick(table, 5, cmdKakutei);
    AddPointAndClick(table, 8, Command1);
    table.push_back({14, {}});  // idle to the end
    return table;
}
