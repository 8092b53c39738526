#include "selector/frm41Spt.h"

#include "platform/msgbox.h"
#include "selector/basSelectorRules.h"
#include "selector/frm0Syogen_3.h"

using namespace basSelectorRules;

namespace {
struct Pattern {
    int first, second;
    SampleKind kind;
    const char16_t* note;
};
const Pattern kPatterns[] = {
    {0, 2, TanRyou, u"単純計量値を選択します"},
    {1, 2, TanKSuu, u"単純計数値を選択します"},
    {0, 0, BunRyou, u"全体を１００％として各分類値を％表示で行います。分類数を入力して下さい"},
    {1, 0, BunKSuu, u"全体を　Ｎ個　として各分類値を個数表示で行います。分類数を入力して下さい"},
    {0, 1, TARyou, u"全体量は不明です。各分類値毎に重量等で取り扱います。分類数を入力して下さいリンゴの収穫量を調べる」例があります"},
    {1, 1, TAKSuu, u"全体数は不明です。各分類値毎に個数で取り扱います。分類数を入力して下さいキズの本数を調べる」例があります"},
};
} // namespace

frm41SptForm::frm41SptForm() : Form("frm41Spt")
{
    Command1.Click = [this] { Command1_Click(); };
}

void frm41SptForm::InitializeComponent()
{
    setCaption(QStringLiteral("サンプリングデータに関するサポート"));
    BorderStyle = 3;
    MinButton = MaxButton = false;
    Move(0, 0, 7365, 3525);
    lblDaimei.setCaption(QStringLiteral("サンプリングデータの性質ついて次の質問に順番に答えてください"));
    lblDaimei.setFont({QStringLiteral("ＭＳ Ｐゴシック"), 9, true, false, false});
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
    frm0Syogen_3Form& spec = *frm0Syogen_3;
    // Under the kind-of-data screen's class frame, as wide as that screen.
    Move(spec.Left(), spec.Top() + spec.framBun.Top() + 1000, spec.Width(), Height());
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
    for (int p = 0; p < 6; ++p)
        if (Option1[kPatterns[p].first].Value() && Option2[kPatterns[p].second].Value()) return p + 1;
    return 0;
}

QString frm41SptForm::PatternNote(int pattern)
{
    if (pattern < 1 || pattern > 6) return {};
    return QString::fromUtf16(kPatterns[pattern - 1].note);
}

void frm41SptForm::Command1_Click()
{
    const int pattern = AnswerPattern();
    frm0Syogen_3Form& spec = *frm0Syogen_3;
    if (pattern) spec.OptionOf(kPatterns[pattern - 1].kind).setValue(true);
    if (pf::MsgBox(PatternNote(pattern), pf::vbOKCancel, QStringLiteral("サンプリングデータの性質")) == pf::vbOK) {
        Hide();
        return;
    }
    for (SampleKind k : {TanRyou, TanKSuu, BunRyou, BunKSuu, TARyou, TAKSuu}) spec.OptionOf(k).setValue(false);
}
