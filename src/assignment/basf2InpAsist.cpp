/*
 * Supplies the assist of the linear-graph screens with its fixed texts and with small computations
 * over box texts. The text and layout functions work from their arguments alone, while the others
 * read or change the screen only through the GraphBoxView passed in, so nothing is remembered
 * between calls. ShowAssistMessage filters the code and then takes its wording from
 * AssistMessageText. The lookups scan boxes 0 to 14 and report a box index, with 100 for no match,
 * or a 0/1 flag.
 */
#include "assignment/basf2InpAsist.h"

#include "assignment/graphboxview.h"
#include "platform/msgbox.h"

namespace basf2InpAsist {

QString AssistTitle()
{
    return QStringLiteral("注意");
}

QString AssistMessageText(int code)
{
    // Codes 1, 3 and 4 are two texts joined with nothing in between.
    switch (code) {
        case 0: return QStringLiteral("遊び列を作るには線分のどちらかの端に入力してください");
        case 1: return QStringLiteral("因子記号は英字半角大一文字。但し，入力補助として小文字を使う事あり，")
                     + QStringLiteral("テンプレート又はワンポイント参照");
        case 2: return QStringLiteral("入力された文字は因子記号として不可");
        case 3: return QStringLiteral("３水準にするには線分の遊び列とは反対側の端に入力してください，")
                     + QStringLiteral("テンプレート若しくはワンポイント参照");
        case 4: return QStringLiteral("４水準にするには線分の中央に入力してください, ")
                     + QStringLiteral("テンプレート若しくはワンポイント参照");
        case 5: return QStringLiteral("入れ子の入力は線分の親因子とは反対側の端となります");
        case 6: return QStringLiteral("入れ子にするには親因子の位置が不適切です");
        case 7: return QStringLiteral("入れ子にするには親因子の位置と入れ子の入力位置が共に不適切です");
        case 8: return QStringLiteral("Ｒは外側因子用なので使用を控えます");
        case 9: return QStringLiteral("既に使用されています");
        case 10: return QStringLiteral("既に使用されています。交互作用のセットは両端を入力してから");
        case 11: return QStringLiteral("遊び列を作る数字は ０（ゼロ）です");
        case 12: return QStringLiteral("３プラス因子記号としてください");
        case 13: return QStringLiteral("４プラス因子記号としてください");
        case 14: return QStringLiteral("因子記号が重複しています");
        case 15: return QStringLiteral("２水準の ２ のみＯＫ");
        case 16: return QStringLiteral("因子記号を入力してください");
        case 17: return QStringLiteral("入力できません");
        case 18: return QStringLiteral("交互作用の場合は二文字表現ですが両端の因子のみで形成されます");
        case 19: return QStringLiteral("因子は一文字ですが交互作用の場合は二文字表現で両端の因子のみで形成されます");
        case 20: return QStringLiteral("８水準にするには３列に８+因子記号を入力します。　例：８Ａ");
        case 21: return QStringLiteral("この文字は補助記号として使うもこれは不可");
        case 22: return QStringLiteral("↓の入力開始ボタンを押してから入力を進めてください");
        case 23: return QStringLiteral("遊び列は一個に限定しています");
        case 24: return QStringLiteral("親因子が見当たりません");
        case 25: return QStringLiteral("遊び列が見当たりません");
        case 26: return QStringLiteral("３水準にするには遊び列と同一線分の対極に ３+因子記号 を入力して下さい");
        case 27: return QStringLiteral("端点では原則英文字半角大1文字");
        default: return QString();
    }
}

void ShowAssistMessage(GraphBoxView& form, int /*box*/, int code)
{
    // Without this check an unknown code would still open a message box, with the empty text that
    // AssistMessageText returns for it.
    if (code < 0 || code > 27) return;
    form.Message(AssistMessageText(code), kAssistStyle, AssistTitle());
}

void SetBoxesEnabled(GraphBoxView& form, int mode)
{
    if (mode != 0 && mode != 1) return;
    for (int i = 0; i <= 14; ++i) form.SetEnabled(i, mode == 1);
}

AssistLayout ComputeAssistLayout(double frameLeft, double frameWidth, double frameHeight, double toolbarHeight)
{
    AssistLayout l;
    // With frameLeft 1000 and frameWidth 8825 the spare width is 4000, so the left edge becomes
    // 1000 + 2000 = 3000. A frame narrower than the toolbar gives an edge to the left of the
    // frame.
    l.toolbarLeft = frameLeft + (frameWidth - l.toolbarWidth) / 2;
    l.toolbarTop = frameHeight - toolbarHeight + 200;
    return l;
}

void AskUseAssist(GraphBoxView& form)
{
    const int answer = form.Message(QStringLiteral("入力アシストを使いますか？入力エラーを防ぎます"),
                                    pf::vbQuestion + pf::vbYesNo, QStringLiteral("入力アシスト"));
    // The button is a toggle, so it is pressed only while the assist is still off.
    if (answer == pf::vbYes && !form.AssistOn()) form.PressAssistButton();
    form.Message(QStringLiteral("入力の時，入力枠の所でマウスを動かしてください候補の因子が現れます"));
}

namespace {
QString charAt(const QString& s, int position)
{
    // Positions count from 1; position 0 or one past the end yields the empty text instead of an
    // invalid index.
    return position >= 1 && position <= s.size() ? s.mid(position - 1, 1) : QString();
}
} // namespace

int16_t ParentBoxOfLowerCase(const GraphBoxView& form, int box)
{
    const QString first = form.Text(box).left(1);
    // 100 lies outside the box indexes 0 to 14, so it cannot be mistaken for a box.
    int16_t found = 100;
    if (first.size() == 1 && first[0] >= QLatin1Char('a') && first[0] <= QLatin1Char('z')) {
        const QString upper = first.toUpper();
        // The whole text must match: for "a" a box holding "A" is found, one holding "3A" is not.
        // The scan does not stop at a match, so the highest index wins.
        for (int i = 0; i <= 14; ++i)
            if (form.Text(i) == upper) found = int16_t(i);
    }
    return found;
}

int16_t LetterUsedElsewhere(const GraphBoxView& form, int box, int position)
{
    const QString c = charAt(form.Text(box), position);
    int count = 0;
    for (int i = 0; i <= 14; ++i) {
        const QString t = form.Text(i);
        // A box adds at most one to the count, even if it repeats the character.
        if (charAt(t, 1) == c || charAt(t, 2) == c || charAt(t, 4) == c) ++count;
    }
    // The box asked about normally counts itself, hence the threshold above 1: "A" in box 0 and
    // "4A" in box 2 give a count of 2 and the result 1.
    return count > 1 ? 1 : 0;
}

int16_t FindIdleBox(const GraphBoxView& form)
{
    int16_t found = 100;
    for (int i = 0; i <= 14; ++i) {
        const QString t = form.Text(i);
        if (t == QLatin1String("0") || t == QStringLiteral("ア")) found = int16_t(i);
    }
    return found;
}

} // namespace basf2InpAsist
