#include "shell/stepui.h"
#include "shell/frm0Start.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "shell/arrayslink.h"
#include "shell/basApi.h"
#include "shell/basHyoudai.h"
#include "shell/basMenue.h"
#include "shell/bascmdBack.h"
#include "shell/mdlColor.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"

frm0StartForm::frm0StartForm() : Form("frm0Start")
{
    Command1.Click = [this] { Command1_Click(); };
    cmdJikkou.Click = [this] { cmdJikkou_Click(); };
    cmdArrays.Click = [this] { cmdArrays_Click(); };
    SyuRyou.Click = [this] { SyuRyou_Click(); };
    mnuHelpSearchForHelpOn.Click = [this] { mnuHelpSearchForHelpOn_Click(); };
    mnuHelpAbout.Click = [this] { mnuHelpAbout_Click(); };
}

void frm0StartForm::InitializeComponent()
{
    BorderStyle = 2;
    MinButton = MaxButton = false;
    Move(0, 0, 10000, 6255);
    pf::FontSpec big;
    big.size = 14;
    big.bold = true;
    Command1.setCaption(QStringLiteral("計画"));
    Command1.Style = 1;
    Command1.setFont(big);
    Command1.Move(2863, 1670, 1425, 1215);
    Command1.setBackColor(mdlColor::PinkNext);
    cmdJikkou.setCaption(QStringLiteral("解析"));
    cmdJikkou.Style = 1;
    cmdJikkou.setFont(big);
    cmdJikkou.Move(5713, 1670, 1425, 1215);
    cmdJikkou.setBackColor(mdlColor::PaleLavender);
    Label1.setCaption(QStringLiteral("最初に条件の設定を行います"));
    Label1.setAlignment(2);
    Label1.setBackStyle(0);
    Label1.Move(2278, 3452, 2595, 225);
    Label2.setCaption(QStringLiteral("データインプットからスタートします"));
    Label2.setAlignment(2);
    Label2.setBackStyle(0);
    Label2.Move(5083, 3452, 2685, 225);
    cmdArrays.setCaption(QStringLiteral("直交表"));
    cmdArrays.Style = 1;
    cmdArrays.setFont(big);
    cmdArrays.Move(7850, 1670, 1425, 1215);
    lblArrays.setCaption(QStringLiteral("Ｌ４〜Ｌ８１の直交表で計画と解析をします"));
    lblArrays.setAlignment(2);
    lblArrays.setBackStyle(0);
    lblArrays.setWordWrap(true);
    lblArrays.Move(7790, 3452, 2170, 450);
    // The status line tells what the page is and names its three buttons, the ways into a study.
    stepui::AddStatusPanels(StatusBar1, QStringLiteral("この画面はスタート画面です　計画・解析・直交表のボタンから始めます"));
    file.setCaption(QStringLiteral("ファイル(&F)"));
    SyuRyou.setCaption(QStringLiteral("終了(&X)"));
    file.add(SyuRyou);
    Help.setCaption(QStringLiteral("ヘルプ(&H)"));
    mnuHelpSearchForHelpOn.setCaption(QStringLiteral("トピックの検索(&S)"));
    Bar0.setCaption(QStringLiteral("-"));
    mnuHelpAbout.setCaption(QStringLiteral("バージョン情報(&A)"));
    Help.add(mnuHelpSearchForHelpOn);
    Help.add(Bar0);
    Help.add(mnuHelpAbout);
    setMenuBar({&file, &Help});
}

void frm0StartForm::Form_Load()
{
    basApi::InitHelpFile();
    // 1. Caption.
    basHyoudai::SetStepCaption(*this, 0, QString());
    // 2, 3. Size and place.
    setHeight(6255);
    setWidth(10000);
    setTop((pf::screenHeight() - Height()) / 2);
    setLeft((pf::screenWidth() - Width()) / 2);
    // 4, 5. The three buttons at one height, each over its explanation (the 直交表's the
    // same size and font as the others').
    for (pf::CommandButton* b : {&Command1, &cmdJikkou, &cmdArrays}) b->setTop((Height() - b->Height()) / 2 - 850.5);
    Command1.setBackColor(mdlColor::PinkNext);
    cmdJikkou.setBackColor(mdlColor::PaleLavender);
    // 6. Hints.
    Command1.setToolTipText(QStringLiteral("諸条件入力画面へ"));
    cmdJikkou.setToolTipText(QStringLiteral("既にセーブ済みの計画をロードします"));
    // 7, 8. The explanations one centimetre under their buttons, each on one line where the
    // page's width holds the three so.
    PlaceColumns();
    // The status bar along the bottom edge.
    stepui::DockStatusBar(*this, StatusBar1);
}

namespace {

// A label's text on one line, in twips, with a pixel to spare on either side.
double OneLineWidth(const pf::Label& l)
{
    const QWidget* w = l.widget();
    const QFontMetrics fm(pf::fontForText(w ? w->font() : QFont(), l.Caption()));
    return pf::toTwipsX(fm.horizontalAdvance(l.Caption()) + 4);
}

} // namespace

void frm0StartForm::PlaceColumns()
{
    // Each button over its explanation is a column as wide as the wider of them; the
    // columns stand with equal space between them and at both edges. An explanation
    // keeps its designed width where its text fits that; the 直交表's, the longest, wraps
    // onto two lines only where the page is too narrow for it on one.
    constexpr double kLeast = 150;  // the least space beside a column
    Label1.setWidth(std::max(2595.0, OneLineWidth(Label1)));
    Label2.setWidth(std::max(2685.0, OneLineWidth(Label2)));
    const double room = ScaleWidth() - 4 * kLeast;
    const double others = std::max(Command1.Width(), Label1.Width()) + std::max(cmdJikkou.Width(), Label2.Width());
    lblArrays.setWidth(std::max(cmdArrays.Width(), std::min(OneLineWidth(lblArrays), room - others)));
    const std::pair<pf::CommandButton*, pf::Label*> columns[] = {{&Command1, &Label1}, {&cmdJikkou, &Label2}, {&cmdArrays, &lblArrays}};
    double used = 0;
    for (const auto& [button, label] : columns) used += std::max(button->Width(), label->Width());
    const double gap = std::max(0.0, (ScaleWidth() - used) / 4);
    double left = gap;
    for (const auto& [button, label] : columns) {
        const double width = std::max(button->Width(), label->Width());
        button->setLeft(left + (width - button->Width()) / 2);
        label->setLeft(left + (width - label->Width()) / 2);
        label->setTop(button->Top() + button->Height() + 567);
        left += width + gap;
    }
}

void frm0StartForm::Command1_Click()
{
    // The conditions screen loaded afresh begins a new study; one still loaded (its back
    // button came here) goes on with the same study.
    if (!stepscreens::Loaded(stepscreens::Step::Conditions)) stepscreens::BeginStudy();
    bascmdBack::PlanMode = -1;
    bascmdBack::AnalysisOnly = 0;
    Hide();
    stepscreens::Screen(stepscreens::Step::Conditions).Show();
}

void frm0StartForm::cmdJikkou_Click()
{
    // An analysis begins a new study: it works on a plan called up afresh.
    stepscreens::BeginStudy();
    bascmdBack::AnalysisOnly = -1;
    StepForm& data = stepscreens::Screen(stepscreens::Step::DataSheet);
    stepscreens::PlanCallUpOnly(0);
    bascmdBack::HideAndShow(*this, data);
}

void frm0StartForm::cmdArrays_Click()
{
    Hide();
    arrayslink::Open();
}

void frm0StartForm::SyuRyou_Click() { basMenue::EndAfterAsking(); }

void frm0StartForm::Form_Unload(int& cancel)
{
    // The close box ends the program as "終了" does, and stays when a question is cancelled.
    basMenue::EndAfterAsking();
    cancel = 1;
}

void frm0StartForm::mnuHelpSearchForHelpOn_Click() { basApi::SearchHelp(*this); }

void frm0StartForm::mnuHelpAbout_Click() { basApi::ShowVersion(); }
