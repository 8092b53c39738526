#include "conditions/frm2tHozon.h"

#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/planhost.h"
#include "shell/basMenue.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"

frm2tHozonForm::frm2tHozonForm() : Form("frm2tHozon")
{
    Option1.Click = [this](int i) { Option1_Click(i); };
    Option2.Click = [this](int i) { Option2_Click(i); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void frm2tHozonForm::InitializeComponent()
{
    setCaption("計画の保存");
    BorderStyle = 2;
    Move(0, 0, 6000, 2970);
    // The system's default position: cascaded from the top left of the screen.
    Move(pf::screenWidth() / 8, pf::screenHeight() / 8);

    pf::FontSpec bold;
    bold.name = QStringLiteral("ＭＳ Ｐゴシック");
    bold.size = 9;
    bold.bold = true;

    Frame1.setCaption("ここまでの計画を");
    Frame1.Move(120, 120, 2775, 2000);
    Frame1.setFont(bold);
    Option1[0].setContainer(&Frame1);
    Option1[0].setCaption("保存する");
    Option1[0].Move(600, 480, 1935, 375);
    Option1[1].setContainer(&Frame1);
    Option1[1].setCaption("保存しない");
    Option1[1].Move(600, 1220, 1935, 375);

    Frame2.setCaption("次のステップは？");
    Frame2.Move(3000, 120, 2895, 2000);
    Frame2.setFont(bold);
    Option2[0].setContainer(&Frame2);
    Option2[0].setCaption("プログラムを終了する");
    Option2[0].Move(240, 480, 2535, 375);
    Option2[1].setContainer(&Frame2);
    Option2[1].setCaption("次のデータ入力画面へ進む");
    Option2[1].Move(240, 1220, 2535, 375);

    Label1.setCaption("宜しければ 下 のボタンを押してください");
    Label1.Move(240, 2280, 3975, 240);
    Label1.setFont(bold);
    Label1.setVisible(false);

    Command1.setCaption(QString());
    Command1.Move(120, 2520, 4215, 375);
    Command2.setCaption("キャンセル");
    Command2.Move(4680, 2520, 1215, 375);
}

void frm2tHozonForm::Form_Load() {}

void frm2tHozonForm::Option1_Click(int index)
{
    if (Option2[0].Value() || Option2[1].Value()) {
        SetOkCaption();
        Label1.setVisible(true);
    }
}

void frm2tHozonForm::Option2_Click(int index)
{
    if (Option1[0].Value() || Option1[1].Value()) {
        SetOkCaption();
        Label1.setVisible(true);
    }
}

void frm2tHozonForm::SetOkCaption()
{
    const bool save = Option1[0].Value();
    const bool end = Option2[0].Value();
    if (save && end) Command1.setCaption("計画を保存して終了します");
    else if (save) Command1.setCaption("計画を保存してデータインプット画面へ進みます");
    else if (end) Command1.setCaption("計画を保存せず終了します");
    else Command1.setCaption("計画を保存せずデータインプット画面へ進みます");
}

void frm2tHozonForm::Command1_Click() { DoChosenAction(); }

void frm2tHozonForm::Command2_Click() { Unload(); }

void frm2tHozonForm::DoChosenAction()
{
    // A group is read through its first option: an unanswered group counts as its second.
    if (Option1[0].Value()) {
        // Only a plan that was really written lets the dialog go on: a cancelled save-as or
        // a failed write leaves it open with nothing lost.
        PP = planhost::SavePlan() ? 1 : 0;
        if (Option2[0].Value()) {
            if (PP == 1) basMenue::EndAfterAsking();
            return;
        }
        if (PP != 1) return;
        Unload();
        basSuj::ProceedToNextStep(*frm2SujHyoki, stepscreens::Screen(stepscreens::Step::DataSheet));
    } else {
        if (Option2[0].Value()) {
            // A cancelled question keeps the dialog open.
            basMenue::EndAfterAsking();
            return;
        }
        basSuj::ProceedToNextStep(*frm2SujHyoki, stepscreens::Screen(stepscreens::Step::DataSheet));
    }
    if (isLoaded()) Unload();
}
