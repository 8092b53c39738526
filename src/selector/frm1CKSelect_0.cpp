/*
 * Asks for two costs, shows the advice worked out from them in a message box, and lets the user go
 * on once a repetition count R is typed. InitializeComponent builds the controls and Form_Load
 * then centres them from their sizes, so a layout change may touch both. Focus runs from C1 to C2,
 * the advice button, R and the next button. The advice rule sits in basSelectorRules, which gets
 * the raw text of both boxes. FillScreenValues and ApplyScreenValues tie the boxes to
 * ScreenValues, which the base class saves and loads as the screen's file.
 */
#include "selector/frm1CKSelect_0.h"

#include "platform/msgbox.h"
#include "selector/F0BackG.h"
#include "selector/basDeclare.h"
#include "selector/basEcmdBack.h"
#include "selector/basSelectorRules.h"
#include "selector/frm0Syogen_3.h"
#include "selector/frm1CKSelect_3.h"
#include "selector/selectorui.h"

using selectorui::IsMoveKey;

// The 8 is the number of values in the screen's file, so changing it changes the file format; true
// puts a separator into the Help menu.
frm1CKSelect_0Form::frm1CKSelect_0Form() : SelectorScreen("frm1CKSelect_0", 8, true)
{
    cmdKeisan.Click = [this] { cmdKeisan_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    txtInpC1.KeyDown = [this](int& k, int s) { txtInpC1_KeyDown(k, s); };
    txtInpC2.KeyDown = [this](int& k, int s) { txtInpC2_KeyDown(k, s); };
    txtInpR.KeyDown = [this](int& k, int s) { txtInpR_KeyDown(k, s); };
    Frame1.MouseDown = [this](int b, int, double, double) { WhatsThis(b, 116); };
}

void frm1CKSelect_0Form::InitializeComponent()
{
    setCaption(QStringLiteral("繰り返し数の算出"));
    Move(0, 0, 10000, 6255);
    // The first key is placed before OPEN and the second after SAVE. Form_Load looks both up again
    // by the same strings, so the keys must match there.
    DesignCommon({QStringLiteral("cmdback"), QStringLiteral("Command1")});
    cmdBack.setCaption(QStringLiteral("◀"));
    Command1.setCaption(QStringLiteral("▶"));

    Frame1.setCaption(QStringLiteral("繰返し数γ"));
    Frame1.Move(150, 450, 9645, 4485);
    Frame9.setContainer(&Frame1);
    Frame9.setCaption(QStringLiteral("計算入力してください（概略ＯＫ）"));
    Frame9.Move(1680, 240, 6285, 1095);
    auto label = [this](pf::Label& l, const QString& text, double left, double top, double width) {
        selectorui::PlaceLabel(l, &Frame9, text, left, top, width, 255);
    };
    label(lblC1, QStringLiteral("実験自体をもう一回行った時のコスト"), 400, 300, 3200);
    label(lblC1Eq, QStringLiteral("＝"), 3650, 270, 300);
    txtInpC1.setContainer(&Frame9);
    txtInpC1.Move(4460, 210, 930, 345);
    label(lblC1Yen, QStringLiteral("円"), 5540, 330, 400);
    label(lblC2, QStringLiteral("繰り返しをもう一回増した時のコスト"), 400, 720, 3200);
    label(lblC2Eq, QStringLiteral("＝"), 3650, 690, 300);
    txtInpC2.setContainer(&Frame9);
    txtInpC2.Move(4460, 630, 930, 345);
    label(lblC2Yen, QStringLiteral("円"), 5540, 720, 400);
    txtInpC1.setLabel(lblC1);
    txtInpC2.setLabel(lblC2);

    cmdKeisan.setContainer(&Frame1);
    cmdKeisan.setCaption(QStringLiteral("γ　出力"));
    cmdKeisan.Move(4005, 2040, 1635, 405);

    framNO.setContainer(&Frame1);
    framNO.setCaption(QStringLiteral("メッセージを参考に入力してください "));
    framNO.Move(1665, 2800, 6315, 1305);
    framNO.setVisible(false);
    lblNote.setContainer(&framNO);
    lblNote.setCaption(QStringLiteral("繰り返し数は実験時，解析時に必要となります"));
    lblNote.setAlignment(2);
    lblNote.Move(1320, 1020, 3525, 180);
    lblGamma.setContainer(&framNO);
    lblGamma.setCaption(QStringLiteral("γ"));
    // The three controls of the γ row stay at 0, 0 here, because Form_Load places them from the
    // width of framNO.
    lblGamma.Move(0, 0, 345, 285);
    lblREq.setContainer(&framNO);
    lblREq.setCaption(QStringLiteral("＝"));
    lblREq.Move(0, 0, 255, 285);
    txtInpR.setContainer(&framNO);
    txtInpR.Move(0, 0, 930, 360);
    txtInpR.setLabel(lblGamma);

    txtInpC1.TabIndex = 0;
    txtInpC2.TabIndex = 1;
    cmdKeisan.TabIndex = 2;
    txtInpR.TabIndex = 3;
    Command1.TabIndex = 4;
    cmdBack.TabIndex = 5;
}

void frm1CKSelect_0Form::Form_Load()
{
    StartLoad();
    for (pf::Control* c : std::initializer_list<pf::Control*>{&txtInpC1, &txtInpC2, &txtInpR, &cmdKeisan})
        c->setBackColor(selectorui::kInputColor);
    cmdKeisan.setToolTipText(QStringLiteral("ここでは　Ｃ１，Ｃ２　により望ましい繰り返し数を表示する"));
    framNO.setVisible(true);
    const double W1 = Frame1.Width(), H1 = Frame1.Height();
    // The input frame is centred in the upper half of Frame1, the button in the whole of it and
    // framNO in the lower half. With H1 = 4485 the tops come to 573.75, 2040 and 2711.25.
    Frame9.Move((W1 - Frame9.Width()) / 2, (H1 / 2 - Frame9.Height()) / 2);
    cmdKeisan.Move((W1 - cmdKeisan.Width()) / 2, (H1 - cmdKeisan.Height()) / 2);
    framNO.Move((W1 - framNO.Width()) / 2, (H1 / 2 - framNO.Height()) / 2 + H1 / 2);
    // The label is moved only while F0BackG is loaded, since this screen can be loaded without it.
    if (F0BackG.loaded()) F0BackG->LblMeishou.setTop(F0BackG->Top() + 300);
    DisableInputIme();
    OverlayButton(cmdBack, QStringLiteral("cmdback"));
    OverlayButton(Command1, QStringLiteral("Command1"));
    Command1.setToolTipText(QStringLiteral("直交表選択へ"));
    const double Wn = framNO.Width(), Hn = framNO.Height();
    // The row reads γ, ＝, box around the middle of framNO. With Wn = 6315 the lefts are 2640 for
    // γ, 3030 for ＝ and 3497.5 for the box; the 125 pulls the box closer to the sign.
    txtInpR.Move((Wn - txtInpR.Width()) / 2 + txtInpR.Width() - 125, (Hn - txtInpR.Height()) / 2);
    lblREq.Move((Wn - lblREq.Width()) / 2, (Hn - lblREq.Height()) / 2);
    lblGamma.Move((Wn - lblGamma.Width()) / 2 - lblGamma.Width(), (Hn - lblGamma.Height()) / 2);
    lblC2.setToolTipText(QStringLiteral("サンプリング数を一回増やすのも歩留りを求める実験を一回増やすのも")
                         + QStringLiteral("繰り返しを一回増やす事に変わりは無いがコストには大きな開きがある。"));
    EndLoad(QStringLiteral("繰り返し数とは？ヘルプで確認下さい。又は繰り返し数を右クリック。"));
}

void frm1CKSelect_0Form::Form_Activate()
{
    // The screen opens with the focus in C1.
    FocusOnFirstActivate(txtInpC1);
}

void frm1CKSelect_0Form::DisableInputIme()
{
    selectorui::DisableInputIme(txtInpC1);
    selectorui::DisableInputIme(txtInpC2);
    selectorui::DisableInputIme(txtInpR);
}

// The focus moves to R after the advice has been shown, so the user can type the count as soon as
// the message is closed.
void frm1CKSelect_0Form::cmdKeisan_Click()
{
    framNO.setVisible(true);
    AdviseRepetitions();
    txtInpR.setVisible(true);
    txtInpR.SetFocus();
}

void frm1CKSelect_0Form::AdviseRepetitions()
{
    const QString message =
        basSelectorRules::AdviseRepetitions(txtInpC1.Text(), txtInpC2.Text(), basDeclare::state().DataKindFlags);
    // An empty text means there is nothing to advise, and no box opens.
    if (!message.isEmpty()) pf::MsgBox(message, pf::vbOKOnly);
}

void frm1CKSelect_0Form::Command1_Click()
{
    // An empty R keeps the user on this screen, before the step caption or any window has changed.
    if (txtInpR.Text().isEmpty()) {
        pf::MsgBox(QStringLiteral("繰り返し数を設定してください。"), pf::vbOKOnly);
        return;
    }
    // The step captions count 1 for frm0Syogen_3, 2 for this screen and 3 for frm1CKSelect_3; each
    // move between screens has to set the number of its target.
    F0lblMei::SetStepCaption(3);
    // The form is hidden and not unloaded, so its boxes and its current file are still there when
    // the user comes back.
    Hide();
    frm1CKSelect_3->Show();
}

void frm1CKSelect_0Form::cmdBack_Click()
{
    basEcmdBack::SwitchScreen(*this, *frm0Syogen_3);
    F0lblMei::SetStepCaption(1);
}

void frm1CKSelect_0Form::txtInpC1_KeyDown(int& keyCode, int)
{
    if (IsMoveKey(keyCode)) txtInpC2.SetFocus();
}

void frm1CKSelect_0Form::txtInpC2_KeyDown(int& keyCode, int)
{
    if (IsMoveKey(keyCode)) cmdKeisan.SetFocus();
}

void frm1CKSelect_0Form::txtInpR_KeyDown(int& keyCode, int)
{
    // Enter or → moves on to the next button (the screen stays).
    if (IsMoveKey(keyCode)) Command1.SetFocus();
}

// Only slots 1, 2 and 5 are set. The other slots keep what they hold, which is empty after a load
// or the values of the last file read, and are written back with the rest.
void frm1CKSelect_0Form::FillScreenValues()
{
    ScreenValues[1] = pf::Variant(txtInpC1.Text());
    ScreenValues[2] = pf::Variant(txtInpC2.Text());
    ScreenValues[5] = pf::Variant(txtInpR.Text());
}

// The slot numbers must mirror FillScreenValues, or a saved file would come back in the wrong
// boxes.
void frm1CKSelect_0Form::ApplyScreenValues()
{
    txtInpC1.setText(ScreenValues[1].toText());
    txtInpC2.setText(ScreenValues[2].toText());
    txtInpR.setText(ScreenValues[5].toText());
}
