#include "family/frm41Spt.h"

#include "platform/msgbox.h"

namespace KindQuestions {

namespace {
struct Pattern {
    int first, second;
    const char16_t* note;
};
// In the order they are tried; pattern p selects kind option p - 1.
const Pattern kPatterns[] = {
    {0, 2, u"単純計量値を選択します"},
    {1, 2, u"単純計数値を選択します"},
    {0, 0, u"全体を１００％として各分類値を％表示で行います。" u"分類数を入力して下さい"},
    {1, 0, u"全体を　Ｎ個　として各分類値を個数表示で行います。" u"分類数を入力して下さい"},
    {0, 1, u"全体量は不明です。各分類値毎に重量等で取り扱います。" u"分類数を入力して下さい" u"リンゴの収穫量を調べる」例があります"},
    {1, 1, u"全体数は不明です。各分類値毎に個数で取り扱います。" u"分類数を入力して下さい" u"キズの本数を調べる」例があります"},
};
} // namespace

int AnswerPattern(int first, int second)
{
    for (int p = 0; p < 6; ++p)
        if (kPatterns[p].first == first && kPatterns[p].second == second) return p + 1;
    return 0;
}

int PatternKind(int pattern) { return pattern >= 1 && pattern <= 6 ? pattern - 1 : -1; }

QString PatternNote(int pattern)
{
    if (pattern < 1 || pattern > 6) return {};
    return QString::fromUtf16(kPatterns[pattern - 1].note);
}

QString UnansweredText() { return QStringLiteral("２つの質問にそれぞれ答えてから完了を押してください"); }

QString Title() { return QStringLiteral("サンプリングデータの性質"); }

} // namespace KindQuestions

frm41SptForm::frm41SptForm(const Design& design) : Form("frm41Spt"), design_(design)
{
    Command1.Click = [this] { Command1_Click(); };
}

void frm41SptForm::InitializeComponent()
{
    setCaption(QStringLiteral("サンプリングデータに関するサポート"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(0, 0, design_.clientWidth, design_.clientHeight);
    lblDaimei.setCaption(QStringLiteral("サンプリングデータの性質ついて次の質問に順番に答えてください"));
    lblDaimei.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 9, design_.boldTitle, false, false});
    lblDaimei.setAlignment(2);
    lblDaimei.Move(0, 200, 6600, 255);
    Frame1[0].Move(0, 0, 6600, 720);
    Frame1[1].Move(0, 0, 6600, 960);
    for (int i = 0; i < 2; ++i) {
        Option1[i].setContainer(&Frame1[0]);
        Option1[i].Move(240, 180 + 240 * i, 6200, 240);
    }
    for (int i = 0; i < 3; ++i) {
        Option2[i].setContainer(&Frame1[1]);
        Option2[i].Move(240, 180 + 240 * i, 6200, 240);
    }
    Command1.setCaption(QStringLiteral("完了"));
    Command1.Move(0, 0, 1200, 375);
}

void frm41SptForm::Form_Load()
{
    pf::Form& host = HostScreen();
    // Under the host's anchor control, as wide as the host; the height as designed.
    Move(host.Left(), host.Top() + AnchorTop() + 1000, host.Width(), Height());
    auto centre = [this](pf::Control& c) { c.setLeft((Width() - c.Width()) / 2); };
    lblDaimei.setTop(200);
    centre(lblDaimei);
    Frame1[0].setEnabled(true);
    Frame1[0].setTop(lblDaimei.Top() + lblDaimei.Height() + 200);
    centre(Frame1[0]);
    Frame1[1].setEnabled(true);
    Frame1[1].setTop(Frame1[0].Top() + Frame1[0].Height() + 300);
    centre(Frame1[1]);
    Command1.setTop(Frame1[1].Top() + Frame1[1].Height() + 400);
    centre(Command1);
    Option1[0].setCaption(QStringLiteral("重量や距離や加工歩留り等のデータですか"));
    Option1[1].setCaption(QStringLiteral("一個、二個・・と数えられますか"));
    Option2[0].setCaption(QStringLiteral("全体の中で上、中、下　等のそれぞれにどの位入ったかを調べますか"));
    Option2[1].setCaption(QStringLiteral("等級別に分類して計る場合で、最大値が予測出来ない場合ですか"));
    Option2[2].setCaption(QStringLiteral("分類なしですか"));
}

int frm41SptForm::AnswerPattern()
{
    int first = -1, second = -1;
    for (int i = 0; i < 2; ++i)
        if (Option1[i].Value()) first = i;
    for (int i = 0; i < 3; ++i)
        if (Option2[i].Value()) second = i;
    return KindQuestions::AnswerPattern(first, second);
}

void frm41SptForm::Command1_Click()
{
    const int pattern = AnswerPattern();
    if (pattern == 0) {
        // A question unanswered: nothing is chosen; the window stays for the answer.
        pf::MsgBox(KindQuestions::UnansweredText(), pf::vbOKOnly, KindQuestions::Title());
        return;
    }
    // Selecting the option runs the host's own click, as the user's choice does.
    KindOption(KindQuestions::PatternKind(pattern)).setValue(true);
    if (pf::MsgBox(PatternNote(pattern), pf::vbOKCancel, KindQuestions::Title()) == pf::vbOK) {
        Hide();
        return;
    }
    for (int kind = 0; kind < 6; ++kind) KindOption(kind).setValue(false);
}
