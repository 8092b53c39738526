/*
 * Takes the costs a and b, shows the index λ computed from them and then advises on orthogonal
 * arrays in a message box. The λ button drives it all: ComputeLambda gets the raw texts, its
 * result goes into lblAnsRmd, and AdviseArray reads that label again to choose the advice. The
 * label is therefore shared state, and it is saved in the screen's file together with a and b.
 * InitializeComponent builds the nested frames, and Form_Load adjusts positions that depend on
 * their sizes. The only way on from here is back to frm1CKSelect_0, apart from the shared menu and
 * toolbar.
 */
#include "selector/frm1CKSelect_3.h"

#include "platform/msgbox.h"
#include "selector/F0BackG.h"
#include "selector/basEcmdBack.h"
#include "selector/basSelectorRules.h"
#include "selector/frm1CKSelect_0.h"
#include "selector/selectorui.h"

namespace {
constexpr pf::OleColor kRed = pf::RGB(250, 0, 0);
} // namespace

using selectorui::IsMoveKey;

// Four values make up this screen's file, and false leaves the separator out of the Help menu.
frm1CKSelect_3Form::frm1CKSelect_3Form() : SelectorScreen("frm1CKSelect_3", 4, false)
{
    cmdRmd.Click = [this] { cmdRmd_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    txtInpA.KeyDown = [this](int& k, int s) { txtInpA_KeyDown(k, s); };
    txtinpB.KeyDown = [this](int& k, int s) { txtinpB_KeyDown(k, s); };
    Frame1.MouseDown = [this](int b, int, double, double) { WhatsThis(b, 117); };
}

void frm1CKSelect_3Form::InitializeComponent()
{
    setCaption(QStringLiteral("直交表の選択"));
    Move(0, 0, 10000, 6255);
    // With a single key the toolbar gets a place before OPEN and nothing after SAVE, as this
    // screen has no next button.
    DesignCommon({QStringLiteral("cmdback")});
    cmdBack.setCaption(QStringLiteral("◀"));

    const pf::FontSpec bold9{QStringLiteral("ＭＳ Ｐゴシック"), 9, true, false, false};
    const pf::FontSpec big{QStringLiteral("ＭＳ Ｐゴシック"), 14.25, false, false, false};
    const pf::FontSpec boldEq{QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true, false, false};

    Frame1.setCaption(QStringLiteral("指標λ計算→"));
    Frame1.setFont(bold9);
    Frame1.Move(180, 450, 9555, 4575);
    Label1.setContainer(&Frame1);
    Label1.setCaption(QStringLiteral("反復数→直交表"));
    Label1.Move(1320, 0, 1365, 195);
    // Frame2 is used with the indexes 3 and 1 only: 3 holds the formula and 1 the inputs.
    // Form_Load refers to element 1 by number.
    Frame2[3].setContainer(&Frame1);
    Frame2[3].setCaption(QStringLiteral("指標　λ　"));
    Frame2[3].Move(3660, 240, 1695, 1035);
    Picture1.setContainer(&Frame2[3]);
    Picture1.Move(30, 270, 1605, 615);
    Label9.setContainer(&Picture1);
    Label9.setCaption(QStringLiteral("λ＝ａ／ｂ"));
    Label9.setFont(big);
    Label9.setAlignment(2);
    Label9.Move(60, 120, 1395, 345);

    Frame2[1].setContainer(&Frame1);
    Frame2[1].setFont(bold9);
    Frame2[1].Move(150, 1380, 9360, 3105);
    Frame2[1].setAccessibleName(QStringLiteral("λの計算"));
    framRmd.setContainer(&Frame2[1]);
    framRmd.setCaption(QStringLiteral("ａ， ｂ 入力→ボタン λを押す"));
    framRmd.setFont(bold9);
    framRmd.Move(150, 660, 9105, 1065);

    // Labels made through this helper go into framRmd, so their positions count from that frame's
    // corner and not from the form's.
    auto label = [this](pf::Label& l, const QString& text, double left, double top, double width, double height) {
        selectorui::PlaceLabel(l, &framRmd, text, left, top, width, height);
    };
    label(Label14, QStringLiteral("ａ"), 360, 210, 375, 285);
    Label14.setFont(big);
    label(Label10, QStringLiteral("実験一反復あたりのコスト"), 660, 300, 2535, 195);
    label(Label27, QStringLiteral("＝"), 4320, 270, 345, 285);
    Label27.setFont(boldEq);
    txtInpA.setContainer(&framRmd);
    txtInpA.Move(4860, 270, 930, 345);
    label(Label28, QStringLiteral("円"), 5850, 300, 405, 315);
    label(Label15, QStringLiteral("ｂ"), 360, 570, 165, 345);
    Label15.setFont(big);
    label(Label12, QStringLiteral("仮に誤って悪い方の水準を採用した時の損失"), 660, 660, 3645, 195);
    label(Label24, QStringLiteral("＝"), 4320, 630, 255, 195);
    Label24.setFont(boldEq);
    txtinpB.setContainer(&framRmd);
    txtinpB.Move(4860, 600, 930, 345);
    label(Label29, QStringLiteral("円"), 5850, 630, 405, 345);
    txtInpA.setLabel(Label10);
    txtinpB.setLabel(Label12);
    cmdRmd.setContainer(&framRmd);
    cmdRmd.setCaption(QStringLiteral("λ"));
    cmdRmd.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 12, true, false, false});
    cmdRmd.Move(6540, 360, 465, 435);
    label(Label2, QStringLiteral("＝"), 7050, 420, 345, 285);
    Label2.setFont(boldEq);
    // The result label starts empty and is filled by a successful calculation or by a file that is
    // read.
    label(lblAnsRmd, QString(), 7410, 390, 930, 330);
    lblAnsRmd.setAccessibleName(QStringLiteral("λ"));  // the label shows λ's value
    lblAnsRmd.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true, false, false});

    Label3.setContainer(&Frame2[1]);
    Label3.setCaption(QStringLiteral("計算を無視して無条件で Ｌ１６ か Ｌ２７ を選択しても殆ど間違いはありません"));
    Label3.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 9, true, false, true});
    Label3.Move(1700, 2295, 6435, 180);

    txtInpA.TabIndex = 0;
    txtinpB.TabIndex = 1;
    cmdRmd.TabIndex = 2;
}

void frm1CKSelect_3Form::Form_Load()
{
    StartLoad();
    cmdRmd.setToolTipText(QStringLiteral("この数値から直交表を選択表示します"));
    cmdRmd.setBackColor(selectorui::kInputColor);
    txtInpA.setBackColor(selectorui::kInputColor);
    txtinpB.setBackColor(selectorui::kInputColor);
    DisableInputIme();
    Label10.setToolTipText(QStringLiteral("仮にＡ１，Ａ２の２水準の場合を考えるとします。このＡ１、Ａ２での実験が一反復となります。"));
    Label12.setToolTipText(QStringLiteral("製品寿命間（３年位か？）に失うと予想される利益。"));
    // OverlayButton has to come after the styling, because the container, position and colour it
    // sets are the ones meant to stay. It also needs the toolbar place made under the same key in
    // InitializeComponent.
    basEcmdBack::StyleBackButton(cmdBack, Frame1);
    OverlayButton(cmdBack, QStringLiteral("cmdback"));
    cmdBack.setToolTipText(QStringLiteral("戻る"));
    // Centred in its frame and shifted 50 to the right: (9360 - 9105) / 2 + 50 = 177.5.
    framRmd.setLeft((Frame2[1].Width() - framRmd.Width()) / 2 + 50);
    Label3.setLeft((Frame2[1].Width() - Label3.Width()) / 2);
    // The hint is centred in the lower half of the frame: with heights 3105 and 180 its top is
    // (1552.5 - 180) / 2 + 1552.5 = 2238.75.
    Label3.setTop((Frame2[1].Height() / 2 - Label3.Height()) / 2 + Frame2[1].Height() / 2);
    EndLoad(QStringLiteral("指標λ計算　を右クリックでヘルプ　項目 ａ，ｂ に ヒント（マウスをおく）"));
}

void frm1CKSelect_3Form::Form_Activate()
{
    FocusOnFirstActivate(txtInpA);
}

void frm1CKSelect_3Form::DisableInputIme()
{
    selectorui::DisableInputIme(txtInpA);
    selectorui::DisableInputIme(txtinpB);
}

// Both failing results return early, so λ from an earlier calculation stays on display and no
// advice is given for the new input.
void frm1CKSelect_3Form::cmdRmd_Click()
{
    // The colour is read before the box turns red, so that the same colour can be put back once
    // the message is closed.
    const pf::OleColor before = txtinpB.BackColor();
    const basSelectorRules::LambdaResult res = basSelectorRules::ComputeLambda(txtInpA.Text(), txtinpB.Text());
    switch (res.status) {
    case basSelectorRules::LambdaMissingB:
        // An empty b, or one of value 0, is marked red while the message is open.
        txtinpB.setBackColor(kRed);
        pf::MsgBox(QStringLiteral("赤色の所が未入力です"), pf::vbOKOnly);
        txtinpB.setBackColor(before);
        // The focus goes to b, the value the user has to supply before trying again.
        txtinpB.SetFocus();
        return;
    case basSelectorRules::LambdaOverflow:
        pf::MsgBox(QString::fromUtf16(basSelectorRules::MsgCannotCompute), pf::vbOKOnly);
        return;
    case basSelectorRules::LambdaOk: break;
    }
    // The label must be set before AdviseArray runs, since that method takes its input from the
    // caption and would otherwise judge the previous λ.
    lblAnsRmd.setCaption(res.text);
    AdviseArray();
}

// Working from the caption keeps the advice in line with the λ the user sees. An empty advice text
// opens no box.
void frm1CKSelect_3Form::AdviseArray()
{
    const QString message = basSelectorRules::ArrayAdvice(lblAnsRmd.Caption());
    if (!message.isEmpty()) pf::MsgBox(message, pf::vbOKOnly);
}

void frm1CKSelect_3Form::cmdBack_Click()
{
    basEcmdBack::SwitchScreen(*this, *frm1CKSelect_0);
    // Step 2 is the number that belongs to frm1CKSelect_0, the screen being returned to.
    F0lblMei::SetStepCaption(2);
}

void frm1CKSelect_3Form::txtInpA_KeyDown(int& keyCode, int)
{
    if (IsMoveKey(keyCode)) txtinpB.SetFocus();
}

void frm1CKSelect_3Form::txtinpB_KeyDown(int& keyCode, int)
{
    if (IsMoveKey(keyCode)) cmdRmd.SetFocus();
}

// λ is stored as the text shown, so a and b edited after the last calculation are saved beside the
// older λ. Slot 4 is not set here and keeps its value.
void frm1CKSelect_3Form::FillScreenValues()
{
    ScreenValues[1] = pf::Variant(txtInpA.Text());
    ScreenValues[2] = pf::Variant(txtinpB.Text());
    ScreenValues[3] = pf::Variant(lblAnsRmd.Caption());
}

void frm1CKSelect_3Form::ApplyScreenValues()
{
    txtInpA.setText(ScreenValues[1].toText());
    txtinpB.setText(ScreenValues[2].toText());
    // λ comes back as saved text; it is not computed again and no advice appears on opening a
    // file.
    lblAnsRmd.setCaption(ScreenValues[3].toText());
}
