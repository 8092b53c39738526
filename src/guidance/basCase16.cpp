/*
 * Shows the instruction messages of two guided case studies in message boxes, each with fourteen
 * steps. A GuideStep function passes its number to Show, which stops unless GuideCase is 1 or 2,
 * then picks the text, title and, where the step names table rows, the place of the box. The
 * guided case lives in the shared state, so screens pass no case number. StepText, CaseTitle and
 * RowsNamed give the same data for an explicit case without showing anything.
 */
#include "guidance/basCase16.h"

#include "platform/msgbox.h"
#include "platform/modulestate.h"

namespace basCase16 {

State state;
const pf::RegisteredState registered(state);
// An alias of the field in state, not a second variable. reset() assigns into the same object, so
// the alias stays valid and reads 0 afterwards.
int16_t& GuideCase = state.GuideCase;

namespace {
// The texts of steps 1..14 for case 1 and case 2.
const QString& Text(int step, int guideCase)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString texts[14][2] = {
    {QStringLiteral("線点図１を選択して、(NEXT)ボタンを押してください。"),
     QStringLiteral("線点図１を選択して、(NEXT)ボタンを押してください。")},
    {QStringLiteral("ファイルから　￥KS16-1_2溶接外観-線点図　を開いてください。"),
     QStringLiteral("ファイルから　￥KS16-2_2溶接強度_線点図　を開いてください。")},
    {QStringLiteral("ファイルから　￥KS16-1_3溶接外観-因子と水準値詳細　を開いてください。"),
     QStringLiteral("ファイルから　￥KS16-2_3溶接強度_実験の水準　を開いてください。")},
    {QStringLiteral("表示された直交表を確認、印刷します。:ここでは必要ありません。"),
     QStringLiteral("表示された直交表を確認、印刷します。:ここでは必要ありません。")},
    {QStringLiteral("ファイルより ￥KS16-1_1溶接外観-サンプリング諸元  を開いてください。次のステップからは画面を右クリックしてください。"),
     QStringLiteral("ファイルより ￥KS16-2_1溶接強度-サンプリング諸元  を開いてください。次のステップからは画面を右クリックしてください。")},
    {QStringLiteral("ファイルから　￥KS16-1_4溶接外観-データ　 を開いてください。"),
     QStringLiteral("ファイルから　￥KS16-2_4溶接強度-データ　を開いてください。")},
    {QStringLiteral("因子記号　ＡＣ、ＲＤ　を誤差候補に追加（選択欄に〇印を追加）してから、ボタンを押して下さい。"),
     QStringLiteral("そのまま、最初のボタンを押してください。")},
    {QStringLiteral("誤差候補は実験間誤差（ｅ１），（ｅ２）に統合されています。(評価)ボタンを押して下さい。"),
     QStringLiteral("誤差候補は実験間誤差（ｅ１）に統合されています。(評価)ボタンを押して下さい。")},
    {QStringLiteral("実験間誤差（ｅ１）は誤差（ｅ２）で有意ではないので，それらが統合された（ｅ）で評価されています。(寄与率)ボタンを押して下さい。"),
     QStringLiteral("(寄与率)ボタンを押して下さい。")},
    {QStringLiteral("この時点で有意の判定マーク*印がない場合でも解析者の判断で評価したい因子は＊印を付けます。(NEXT)ボタンを押して下さい。"),
     QStringLiteral("この時点で有意の判定マーク*印がない場合でも解析者の判断で評価したい因子は＊印を付けます。(NEXT)ボタンを押して下さい。")},
    {QStringLiteral("(始めます)ボタンを押して、選択したいデータの所を直接クリックします。下の欄へ転写されます。"),
     QStringLiteral("(始めます)ボタンを押して、選択したいデータの所を直接クリックします。下の欄へ転写されます。")},
    {QStringLiteral("選択データ、Ｒ１Ｃ１、Ｄ１、Ｇ１Ｈ２、次に(新水準選択完了)ボタンを押します。"),
     QStringLiteral("選択データ、Ａ２Ｈ２、Ａ２Ｃ１、Ｂ２、Ｆ１、Ｉ１、次に(新水準選択完了)ボタンを押します。")},
    {QStringLiteral("(工程平均)ボタンを押します。下の欄右側に工程平均と信頼限界が表示されます。"),
     QStringLiteral("(工程平均)ボタンを押します。下の欄右側に工程平均と信頼限界が表示されます。")},
    {QStringLiteral("(NEXT)ボタンを押します。ガイドを終わります。"),
     QStringLiteral("(NEXT)ボタンを押します。ガイドを終わります。")},
    };
    return texts[step - 1][guideCase - 1];
}

void Show(int step, const RowsOnDisplay& rows = nullptr)
{
    if (GuideCase != 1 && GuideCase != 2)
        return;
    // Stays a null rectangle when the step names no row or the caller gave no callback, as for
    // step 7 in case 2.
    QRect beside;
    // An empty list still counts as named and is passed on, since it stands for every row; testing
    // the list for emptiness would lose the placement for step 10.
    if (const std::optional<QStringList> named = RowsNamed(step, GuideCase); named && rows) beside = rows(*named);
    pf::MsgBox(Text(step, GuideCase), pf::vbInformation, CaseTitle(GuideCase), beside);
}
} // namespace

QString StepText(int step, int guideCase)
{
    // Checked before Text indexes its table; step 15 or case 3 gives an empty string.
    if (step < 1 || step > 14 || guideCase < 1 || guideCase > 2)
        return QString();
    return Text(step, guideCase);
}

std::optional<QStringList> RowsNamed(int step, int guideCase)
{
    // Any case other than 1 is answered as case 2, so the caller must have settled the case first,
    // as Show does.
    const bool first = guideCase == 1;
    switch (step) {
    // Case 2's text for this step names no factor symbols, hence no list at all rather than an
    // empty one.
    case 7: return first ? std::optional(QStringList{"AC", "RD"}) : std::nullopt;
    case 8: return first ? QStringList{"(e1)", "(e2)"} : QStringList{"(e1)"};
    // Case 2's message follows the evaluation it asks the user to read: every row, with
    // its variance ratio and its mark.
    case 9: return first ? QStringList{"(e1)", "(e2)", "(e)"} : QStringList();
    case 10: return QStringList();
    default: return std::nullopt;
    }
}

QString CaseTitle(int guideCase)
{
    if (guideCase == 1) return QStringLiteral("Ｌ１６ケーススタディ１");
    if (guideCase == 2) return QStringLiteral("Ｌ１６ケーススタディ２");
    return QString();
}

void GuideStep1() { Show(1); }
void GuideStep2() { Show(2); }
void GuideStep3() { Show(3); }
void GuideStep4() { Show(4); }
void GuideStep5() { Show(5); }
void GuideStep6() { Show(6); }
void GuideStep7() { Show(7); }
void GuideStep8() { Show(8); }
void GuideStep9() { Show(9); }
void GuideStep10() { Show(10); }
// These overloads show the same messages as the plain ones; the callback affects just where the
// box opens.
void GuideStep7(const RowsOnDisplay& rows) { Show(7, rows); }
void GuideStep8(const RowsOnDisplay& rows) { Show(8, rows); }
void GuideStep9(const RowsOnDisplay& rows) { Show(9, rows); }
void GuideStep10(const RowsOnDisplay& rows) { Show(10, rows); }
void GuideStep11() { Show(11); }
void GuideStep12() { Show(12); }
void GuideStep13() { Show(13); }
void GuideStep14() { Show(14); }

} // namespace basCase16
