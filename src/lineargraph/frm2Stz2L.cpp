#include "lineargraph/frm2Stz2L.h"

#include "array/frm3Ck.h"
#include "lineargraph/basStz.h"
#include "lineargraph/frm1SseLect.h"
#include "shell/basApi.h"
#include "shell/basBnksDeclare.h"
#include "shell/basDrag.h"
#include "shell/bascmdBack.h"
#include "shell/bascmdKakutei.h"

namespace basL16Only {
GraphForm* CurrentGraphForm = nullptr;
} // namespace basL16Only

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

GraphForm::GraphForm(const QString& name, int graphNumber)
    : ConfirmStepForm(name, {"Toolbar2", "FileMenu", "FileMnuIndex", "mnuHelp", "mnuHelpIndex",
                             basBnksDeclare::StepGraphInput, 2}),
      graphNumber_(graphNumber)
{
    for (int i = 0; i < 15; ++i) {
        Text1[i];
        Label1[i];
    }
    Text1.Change = [this](int i) { Text1_Change(i); };
    cmdKakutei.Click = [this] { cmdKakutei_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    Toolbar1.ButtonClick = [this](const QString& key) { Toolbar1_ButtonClick(key); };
    Toolbar1.MouseDown = [this](int b, int, double x, double y) {
        basDrag::BeginToolbarDrag(*this, short(b), float(x), float(y));
    };
    Toolbar1.MouseMove = [this](int b, int, double x, double y) {
        basDrag::DragToolbar(*this, short(b), float(x), float(y));
    };
    Toolbar1.MouseUp = [](int, int, double, double) { basDrag::EndToolbarDrag(); };
    PutStepControlsLast();
}

void GraphForm::InitializeComponent()
{
    Move(0, 0, 10000, 6250);
    DesignToolbars();
    DesignSheet();
    AddStatusPanels(QStringLiteral("表の　幅、　高さ　をマウスで調節ができます"));
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    DesignMenus();
}

void GraphForm::DesignToolbars()
{
    AddFileButtons();
    AddSeparator();
    AddPlace("cmdback", 1400);
    AddPlace("cmdKakutei", 750);
    AddPlace("command1", 1400);
    cmdBack.setCaption(QStringLiteral("◀"));
    cmdKakutei.setCaption(QStringLiteral("確定"));
    Command1.setCaption(QStringLiteral("▶"));
    Command1.setToolTipText(QStringLiteral("直交表画面へ"));
    // The floating toolbar, dragged by the user.
    Toolbar1.Align = 0;
    Toolbar1.Move(6400, 2000, 2400, 420);
    Toolbar1.addButton({"BS", "戻", "一つ前へ戻る"});
    Toolbar1.addButton({"AC", "消", "オールクリアー"});
}

void GraphForm::DesignSheet()
{
    Frame1.Move(50, 450, 9800, 4900);
    LabelJmei.setContainer(&Frame1);
    LabelJmei.Move(2000, 150, 5800, 300);
    LabelJmei.setAlignment(2);
    LabelJmei.setBackStyle(0);
    Frame2.setContainer(&Frame1);
    Frame2.Move(100, 500, 9600, 1500);
    for (int i = 0; i < 15; ++i) {
        Text1[i].setContainer(&Frame2);
        Text1[i].Move(150 + 625 * i, 700, 550, 375);
        Text1[i].setAlignment(2);
        Label1[i].setContainer(&Frame2);
        Label1[i].setCaption(QString::number(i + 1));
        Label1[i].setAlignment(2);
        Label1[i].setBackStyle(0);
        Label1[i].Move(150 + 625 * i, 400, 550, 255);
    }
    Fgrid.setContainer(&Frame1);
    Fgrid.Move(100, 2100, 9600, 2700);
    Fgrid.setRows(17);
    Fgrid.setCols(3);
    Fgrid.setFixedRows(1);
    Fgrid.setFixedCols(1);
    Fgrid.setTextMatrix(0, 0, QStringLiteral("列番号"));
    Fgrid.setTextMatrix(0, 1, QStringLiteral("因子記号"));
    Fgrid.setTextMatrix(0, 2, QStringLiteral("因子名"));
    for (int r = 1; r <= 15; ++r)
        Fgrid.setTextMatrix(r, 0, QString::number(r));
    Fgrid.setTextMatrix(16, 0, QStringLiteral("外側因子"));
    Fgrid.setTextMatrix(16, 1, QStringLiteral("R"));
}

void GraphForm::DesignMenus()
{
    // Graphs 4 to 6 spell the overwrite item out.
    BuildFileMenu(graphNumber_ >= 4 ? QStringLiteral("上書き(&S)") : QStringLiteral("上書(&S)"));
    BuildHelpMenu();
    setMenuBar({&FileMenu, &HelpMenu});
}

void GraphForm::Form_Load() { basStz::SetUpGraphForm(*this); }

void GraphForm::Text1_Change(int) { basStz::ApplyCellRules(*this); }

void GraphForm::cmdKakutei_Click() { basStz::ConfirmGraph(*this); }

void GraphForm::Command1_Click()
{
    bascmdKakutei::ShowNextStep(*this, *frm3Ck, 2, QStringLiteral("3ck"));
    // A running demonstration goes on on the array screen.
    if (basApi::DemoCase != 0)
        frm3Ck->Timer1.setEnabled(true);
}

void GraphForm::cmdBack_Click() { bascmdBack::HideAndShow(*this, *frm1SseLect); }

void GraphForm::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("AC"))
        for (int i = 0; i < 15; ++i)
            if (Text1[i].Visible())
                Text1[i].setText(QString());
}
