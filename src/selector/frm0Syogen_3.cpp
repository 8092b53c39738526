/*
 * Runs the kind-of-data screen, from the option clicked to the flags the repetitions screen works
 * from. A click on an option refreshes the explanation, the class box and the check box, but only
 * clears the flags. The next button checks first the kind and then the class count, and sets the
 * flags in the shared state just before it switches screens. For the file, ScreenValues carries
 * the kind's caption in element 1 and the class count in element 2.
 */
#include "selector/frm0Syogen_3.h"

#include "selector/SelectorFile.h"

#include "platform/app.h"
#include "platform/msgbox.h"
#include "selector/F0BackG.h"
#include "selector/basMenue.h"
#include "selector/frm1CKSelect_0.h"
#include "selector/frm41Spt.h"
#include "selector/selectorui.h"

using namespace basSelectorRules;

namespace {
constexpr pf::OleColor kWhite = pf::RGB(255, 255, 255);
const SampleKind kAllKinds[] = {TanRyou, TanKSuu, BunRyou, BunKSuu, TARyou, TAKSuu};
} // namespace

frm0Syogen_3Form::frm0Syogen_3Form() : SelectorScreen("frm0Syogen_3", 13, true)
{
    Command1.Click = [this] { Command1_Click(); };
    cmdBack.Click = [this] { cmdBack_Click(); };
    cmdSupport.Click = [this] { cmdSupport_Click(); };
    for (SampleKind k : kAllKinds) {
        // The kind is captured by value, so each handler keeps its own after the loop has ended.
        OptionOf(k).Click = [this, k] { KindOption_Click(k); };
        OptionOf(k).MouseDown = [this, k](int b, int, double, double) { WhatsThis(b, WhatsThisTopic(k)); };
    }
    Frame2.MouseDown = [this](int b, int, double x, double y) {
        // A press an option did not take reaches the frame too: the option has answered it.
        for (SampleKind k : kAllKinds) {
            const pf::OptionButton& o = OptionOf(k);
            // Frame coordinates can be compared directly, as the options lie in Frame2. The right
            // and lower edges are exclusive. Without this return, one press on an option would ask
            // for two help topics.
            if (x >= o.Left() && x < o.Left() + o.Width() && y >= o.Top() && y < o.Top() + o.Height()) return;
        }
        WhatsThis(b, 400);
    };
}

pf::OptionButton& frm0Syogen_3Form::OptionOf(SampleKind kind)
{
    switch (kind) {
    case TanKSuu: return optTanKSuu;
    case BunRyou: return optBunRyou;
    case BunKSuu: return optBunKSuu;
    case TARyou: return optTARyou;
    case TAKSuu: return optTAKSuu;
    // KindNone also ends here and yields the first option, so a caller that means "no kind" must
    // test for it beforehand.
    default: return optTanRyou;
    }
}

SampleKind frm0Syogen_3Form::ChosenKind() const
{
    // Reads the options themselves; no separate field holds the choice, so nothing can drift away
    // from what the screen shows.
    if (optTanRyou.Value()) return TanRyou;
    if (optTanKSuu.Value()) return TanKSuu;
    if (optBunRyou.Value()) return BunRyou;
    if (optBunKSuu.Value()) return BunKSuu;
    if (optTARyou.Value()) return TARyou;
    if (optTAKSuu.Value()) return TAKSuu;
    return KindNone;
}

int frm0Syogen_3Form::WhatsThisTopic(SampleKind kind)
{
    switch (kind) {
    case TanRyou:
    case TanKSuu: return 440;
    case BunRyou: return 415;
    case BunKSuu: return 410;
    case TARyou:
    case TAKSuu: return 425;
    // The same general topic that a press on the bare frame asks for.
    default: return 400;
    }
}

// ------------------------------------------------------------------------ design

void frm0Syogen_3Form::InitializeComponent()
{
    setCaption(QStringLiteral("特性値の選択"));
    Move(0, 0, 10000, 6255);
    DesignCommon({QStringLiteral("cmdback"), QStringLiteral("command1")});
    cmdBack.setCaption(QStringLiteral("◀"));
    Command1.setCaption(QStringLiteral("▶"));

    Frame1.Move(90, 510, 9705, 4545);
    Frame1.setAccessibleName(QStringLiteral("特性値の選択"));
    Frame2.setContainer(&Frame1);
    Frame2.setCaption(QStringLiteral("特性値（サンプリングデータの性質）"));
    Frame2.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 9, true, false, false});
    Frame2.Move(390, 180, 4245, 3945);
    cmdSupport.setContainer(&Frame1);
    cmdSupport.setCaption(QStringLiteral("サポート １"));
    cmdSupport.Move(3570, 150, 1035, 255);

    struct Opt {
        SampleKind kind;
        double left, top, width, height;
    };
    const Opt opts[] = {{TanRyou, 350, 300, 1605, 315}, {TanKSuu, 2460, 300, 1605, 315},
                        {BunRyou, 350, 690, 1605, 315}, {BunKSuu, 2460, 690, 1575, 375},
                        {TARyou, 350, 1080, 1515, 405}, {TAKSuu, 2460, 1050, 1245, 495}};
    for (const Opt& o : opts) {
        pf::OptionButton& b = OptionOf(o.kind);
        b.setContainer(&Frame2);
        b.setCaption(KindCaption(o.kind));
        b.Move(o.left, o.top, o.width, o.height);
        // Only "計数分類値" is enabled in the design; the load enables the others.
        b.setEnabled(o.kind == BunKSuu);
    }
    Check2.setContainer(&Frame2);
    Check2.Move(1620, 330, 225, 225);
    framBun.setContainer(&Frame2);
    framBun.setCaption(QString());
    framBun.Move(630, 1500, 2895, 1065);
    framBun.setAccessibleName(QStringLiteral("分類数"));
    lblBurKoment.setContainer(&framBun);
    lblBurKoment.setCaption(QStringLiteral("分類数を入力してください"));
    lblBurKoment.Move(480, 240, 1965, 255);
    TxtBurTi.setContainer(&framBun);
    TxtBurTi.Move(1020, 540, 735, 345);
    TxtBurTi.setLabel(lblBurKoment);
    // Stays disabled until UpdateClassBox finds a classified kind chosen.
    TxtBurTi.setEnabled(false);
    lblSetuMei.setContainer(&Frame2);
    lblSetuMei.setCaption(QStringLiteral("説明"));
    lblSetuMei.setWordWrap(true);
    lblSetuMei.Move(120, 2670, 4005, 1215);

    Frame3.setContainer(&Frame1);
    Frame3.setCaption(QStringLiteral("直交表の外に因子を置きますか"));
    Frame3.Move(4800, 180, 4600, 900);
    Frame3.setVisible(false);
    optYes.setContainer(&Frame3);
    optYes.setCaption(QStringLiteral("ＹＥＳ"));
    optYes.Move(300, 360, 900, 255);
    optNo.setContainer(&Frame3);
    optNo.setCaption(QStringLiteral("ＮＯ"));
    optNo.Move(1400, 360, 900, 255);
    txtOuterLevels.setContainer(&Frame3);
    txtOuterLevels.Move(2600, 330, 700, 315);

    TxtBurTi.TabIndex = 0;
}

// ------------------------------------------------------------------------ load

void frm0Syogen_3Form::Form_Load()
{
    StartLoad();
    KindChosen = InputValid = false;
    Check2.setToolTipText(QStringLiteral("0-100%のデータの場合はチェック"));
    if (F0BackG.loaded()) F0BackG->LblMeishou.setTop(F0BackG->Top() + 300);
    SetStatusPanels(QStringLiteral("項目を右クリックでヘルプ"));
    UpdateKindControls();
    for (SampleKind k : kAllKinds) OptionOf(k).setEnabled(true);
    OverlayButton(cmdBack, QStringLiteral("cmdback"));
    OverlayButton(Command1, QStringLiteral("command1"));
    Command1.setToolTipText(QStringLiteral("直交表選択へ"));
    CenterKindFrame();
    // Read into the shared state now, because ClearStartSignal deletes the stored signal; the flag
    // keeps the answer after that.
    basDeclare::state().StartedByMainProgram = basMenue::ReadStartedByMainProgram();
    SetEndItemCaptions();
    DockStatusBar();
}

void frm0Syogen_3Form::CenterKindFrame()
{
    // Both old positions are taken before the frame moves, since the support button is shifted by
    // the same distance as the frame.
    const int oldFrameLeft = int(Frame2.Left());
    const int oldSupportLeft = int(cmdSupport.Left());
    Frame2.setLeft((Frame1.Width() - Frame2.Width()) / 2);
    // With the design sizes the frame goes to (9705 - 4245) / 2 = 2730, a shift of 2340, and the
    // button from 3570 to 5910.
    cmdSupport.setLeft(Frame2.Left() - oldFrameLeft + oldSupportLeft);
    cmdSupport.ZOrder(0);
}

// ------------------------------------------------------------------------ kinds

void frm0Syogen_3Form::KindOption_Click(SampleKind kind)
{
    // Flags of the former kind must not outlive the change; the new ones are set only by the next
    // button, when the class count is known.
    ClearDataKindFlags();
    // The simple kinds have no classes. Between classified kinds the typed count is kept.
    if (kind == TanRyou || kind == TanKSuu) TxtBurTi.setText(QString());
    lblSetuMei.setCaption(KindExplanation(kind));
    UpdateKindControls();
    // Follows UpdateKindControls, which has enabled the box by then.
    if (IsClassifiedKind(kind)) TxtBurTi.SetFocus();
}

void frm0Syogen_3Form::UpdateKindControls()
{
    UpdateClassBox();
    UpdateCheckHint();
}

void frm0Syogen_3Form::UpdateClassBox()
{
    // Goes by the option that is on, not by the one clicked, so the load and the file can use it
    // too. With no kind chosen the box is disabled.
    if (IsClassifiedKind(ChosenKind())) {
        lblBurKoment.setEnabled(true);
        TxtBurTi.setEnabled(true);
        TxtBurTi.setBackColor(selectorui::kInputColor);
        TxtBurTi.SetFocus();
    } else {
        lblBurKoment.setEnabled(false);
        TxtBurTi.setEnabled(false);
        TxtBurTi.setBackColor(kWhite);
    }
}

void frm0Syogen_3Form::UpdateCheckHint()
{
    // The check box and its hint belong to "単純計量値" alone; with another kind, or none, both go.
    if (optTanRyou.Value()) {
        Check2.setVisible(true);
        SetStatusSimple(true, QStringLiteral("チェックボックスにヒントがあります"));
    } else {
        Check2.setVisible(false);
        SetStatusSimple(false);
    }
}

void frm0Syogen_3Form::ClearDataKindFlags() { basSelectorRules::ClearDataKindFlags(basDeclare::state().DataKindFlags); }

void frm0Syogen_3Form::SetDataKindFlags()
{
    basSelectorRules::SetDataKindFlags(basDeclare::state().DataKindFlags, ChosenKind(), TxtBurTi.Text());
}

// ------------------------------------------------------------------------ next and back

void frm0Syogen_3Form::HasDataKind()
{
    // Leaves its answer in KindChosen, which Command1_Click reads right after the call.
    KindChosen = ChosenKind() != KindNone;
    if (!KindChosen) {
        pf::MsgBox(QStringLiteral("特性値ボタンを選択して下さい"), pf::vbOKOnly);
        optTanRyou.SetFocus();
    }
}

void frm0Syogen_3Form::ValidateSpecInput()
{
    // A lone "0" is emptied before the check, so after the refusal the user comes back to an empty
    // box.
    if (TxtBurTi.Text() == QLatin1String("0")) TxtBurTi.setText(QString());
    // A class count must be a number of at least 2 classes.
    if (TxtBurTi.Enabled() && !ClassCountAccepted(TxtBurTi.Text())) {
        pf::MsgBox(QStringLiteral("分類数を入力してください。"), pf::vbOKOnly);
        TxtBurTi.SetFocus();
        InputValid = false;
        return;
    }
    // A disabled box also gets here: the simple kinds pass without a class count.
    InputValid = true;
}

void frm0Syogen_3Form::Command1_Click()
{
    // The kind comes first because it decides whether the class box is enabled, and so whether
    // ValidateSpecInput asks for a count. Either refusal leaves the flags and the step caption as
    // they were.
    HasDataKind();
    if (!KindChosen) return;
    ValidateSpecInput();
    if (!InputValid) return;
    // The flags start afresh, so that a changed class count leaves no old flag behind.
    ClearDataKindFlags();
    // For "計数分類値" a count of "2" sets FlagCountedTwo and "3" sets FlagCountedMore. This must be
    // done before the repetitions screen shows, as its advice depends on these flags.
    SetDataKindFlags();
    F0lblMei::SetStepCaption(2);
    Hide();
    frm1CKSelect_0->Show();
}

// Leaves the selector altogether: the signal for the top is written and the program ends, so
// nothing after this call would run.
void frm0Syogen_3Form::cmdBack_Click() { basMenue::ReturnToTop(); }

void frm0Syogen_3Form::cmdSupport_Click() { frm41Spt->Show(); }

// ------------------------------------------------------------------------ file

void frm0Syogen_3Form::FillScreenValues()
{
    // Element 1 the kind's caption ("" for none), element 2 the class count as typed;
    // the other elements keep what the last file read gave them.
    ScreenValues[1] = pf::Variant(KindCaption(ChosenKind()));
    // Kept as text, so what the user typed is stored unchanged, even when it is no valid count.
    ScreenValues[2] = pf::Variant(TxtBurTi.Text());
}

// Here the record counts from 0, with the kind in its first element, while ScreenValues counts
// from 1. An unknown kind throws, and the exception is left to the caller.
void frm0Syogen_3Form::CheckScreenValues(const std::vector<pf::Variant>& values)
{
    SelectorFile::CheckKind(values, Myfile, FileKind());
}

void frm0Syogen_3Form::ApplyScreenValues()
{
    const pf::Variant& kind = ScreenValues[1];
    // An empty variant, unlike an empty text, means that there is no kind to apply: the screen
    // stays as it is, class count included.
    if (kind.isEmpty()) return;
    const SampleKind k = KindOfCaption(kind.toText());
    if (k == KindNone) {
        // All six options go off first, so that ChosenKind gives KindNone and UpdateKindControls
        // below disables the class box.
        for (SampleKind o : kAllKinds) OptionOf(o).setValue(false);
        ClearDataKindFlags();
        lblSetuMei.setCaption(KindExplanation(KindNone));
        UpdateKindControls();
    } else {
        OptionOf(k).setValue(true);
    }
    // Set last, so that the count from the file stands even where KindOption_Click has emptied the
    // box.
    TxtBurTi.setText(ScreenValues[2].toText());
}
