// The conditions screen's support pop-ups: the data-kind questions and the three
// explanations, their texts, placement under their rows, and the selector's start.
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "common/testsupport.h"
#include "conditions/frm4RYN.h"
#include "guidance/frm41Spt.h"
#include "guidance/frm42Spt.h"
#include "guidance/frm43Spt.h"
#include "guidance/frm44Spt.h"
#include "guidance/frm45Spt.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/msgbox.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

namespace {


frm4RYNForm& conditions()
{
    frm4RYNForm& f = *frm4RYN;
    f.Show();
    pf::DialogScript::clear();
    return f;
}

std::vector<pf::OptionButton*> kindOptions(frm4RYNForm& f)
{
    return {&f.optTanRyou, &f.optTanKSuu, &f.optBunRyou, &f.optBunKSuu, &f.optTARyou, &f.optTAKSuu};
}

// The kind selected on the conditions screen (0..5), -1 for none.
int selectedKind(frm4RYNForm& f)
{
    int k = -1;
    const auto options = kindOptions(f);
    for (int i = 0; i < 6; ++i)
        if (options[size_t(i)]->Value()) k = i;
    return k;
}

void answer(frm41SptForm& pop, int first, int second)
{
    for (int i = 0; i < 2; ++i) pop.Option1[i].setValue(i == first);
    for (int i = 0; i < 3; ++i) pop.Option2[i].setValue(i == second);
}

} // namespace

// Without a window: each answer pair forms one pattern; an unanswered question none.
TEST(KindQuestions, AnswerPatternsAndTheirKinds)
{
    struct Case {
        int first, second, pattern;
    };
    const Case cases[] = {{0, 2, 1}, {1, 2, 2}, {0, 0, 3}, {1, 0, 4}, {0, 1, 5}, {1, 1, 6},
                          {-1, 0, 0}, {0, -1, 0}, {-1, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(KindQuestions::AnswerPattern(c.first, c.second), c.pattern) << c.first << "," << c.second;
        EXPECT_EQ(KindQuestions::PatternKind(c.pattern), c.pattern - 1);
    }
    EXPECT_EQ(KindQuestions::PatternNote(0), QString());
}

// On the conditions screen: each answer pair selects its kind as the user's click does
// and shows its note; OK hides; reopened the window shows the answers given.
TEST(SupportOne, EachAnswerPairSelectsItsKind)
{
    struct Case {
        int first, second, kind;
        const char* note;
        const char* status;  // the start of the option's own explanation in the status bar
    };
    const Case cases[] = {
        {0, 2, 0, "単純計量値を選択します", "長さ、重さ"},
        {1, 2, 1, "単純計数値を選択します", "一ヶ、ニケ"},
        {0, 0, 2, "全体を１００％として各分類値を％表示で行います。分類数を入力して下さい", "上、中、下"},
        {1, 0, 3, "全体を　Ｎ個　として各分類値を個数表示で行います。分類数を入力して下さい", "良品か不良品"},
        {0, 1, 4, "全体量は不明です。各分類値毎に重量等で取り扱います。分類数を入力して下さいリンゴの収穫量を調べる」例があります",
         "幾つかのグレードに分けて,グレード毎に量"},
        {1, 1, 5, "全体数は不明です。各分類値毎に個数で取り扱います。分類数を入力して下さいキズの本数を調べる」例があります",
         "幾つかのグレードに分けて、グレード毎に個数"},
    };
    frm4RYNForm& f = conditions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        f.cmdSupport[0].setValue(true);
        frm41SptForm& pop = *frm41Spt;
        ASSERT_TRUE(pop.Visible());
        EXPECT_FALSE(pop.isModal());
        answer(pop, c.first, c.second);
        pf::DialogScript::clear();
        pf::DialogScript::setHook([&](const pf::DialogRecord&) {
            // The kind is selected, and its click has run, before the note is answered.
            EXPECT_EQ(selectedKind(f), c.kind);
            EXPECT_TRUE(f.StatusBar1.Panels(1).Text.startsWith(QString::fromUtf8(c.status))) << f.StatusBar1.Panels(1).Text.toStdString();
        });
        pf::DialogScript::answer(pf::vbOK);
        pop.Command1.Click();
        pf::DialogScript::setHook({});
        ASSERT_EQ(pf::DialogScript::records().size(), 1u);
        EXPECT_EQ(pf::DialogScript::records()[0].prompt, QString::fromUtf8(c.note));
        EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("サンプリングデータの性質"));
        EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKCancel);
        EXPECT_FALSE(pop.Visible());
        EXPECT_EQ(selectedKind(f), c.kind);
        // Reopened after OK: the answers given.
        f.cmdSupport[0].setValue(true);
        EXPECT_TRUE(pop.Option1[c.first].Value());
        EXPECT_TRUE(pop.Option2[c.second].Value());
        pop.Hide();
    }
}

// Cancel clears every kind, whatever was selected, and the window stays; a question left
// unanswered is said, and nothing is selected or cleared.
TEST(SupportOne, CancelClearsTheKindsAndAnUnansweredQuestionIsSaid)
{
    frm4RYNForm& f = conditions();
    f.cmdSupport[0].setValue(true);
    frm41SptForm& pop = *frm41Spt;
    for (int before = 0; before < 6; ++before) {
        kindOptions(f)[size_t(before)]->setValue(true);
        answer(pop, 1, 0);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbCancel);
        pop.Command1.Click();
        EXPECT_EQ(selectedKind(f), -1) << before;
        EXPECT_TRUE(pop.Visible());
    }

    f.optTARyou.setValue(true);
    for (auto [first, second] : {std::pair{0, -1}, std::pair{-1, 2}, std::pair{-1, -1}}) {
        answer(pop, first, second);
        pf::DialogScript::clear();
        pf::DialogScript::answer(pf::vbOK);
        pop.Command1.Click();
        ASSERT_EQ(pf::DialogScript::records().size(), 1u);
        EXPECT_EQ(pf::DialogScript::records()[0].prompt, QStringLiteral("２つの質問にそれぞれ答えてから完了を押してください"));
        EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("サンプリングデータの性質"));
        EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbOKOnly);
        EXPECT_EQ(selectedKind(f), 4);
        EXPECT_TRUE(pop.Visible());
    }
}

// The windows lie under their rows of the conditions screen, as wide as it; the title
// label at 200 twips, centred; "完了" 400 below the frame above it.
TEST(SupportPopups, PlacementUnderTheirRows)
{
    frm4RYNForm& f = conditions();
    f.Move(2000, 1500, 10000, f.Height());
    ASSERT_EQ(f.Frame2.Top(), 1445);
    ASSERT_EQ(f.Frame4.Top(), 2060);
    ASSERT_EQ(f.Frame3.Top(), 2675);
    ASSERT_EQ(f.RichTextBox1.Top(), 4190);
    struct Popup {
        pf::Form& window;
        double top, height;
        pf::Label& title;
        pf::Control& frameAbove;
        pf::CommandButton& done;
    };
    frm41SptForm& p1 = *frm41Spt;
    frm42SptForm& p2 = *frm42Spt;
    frm43SptForm& p3 = *frm43Spt;
    frm45SptForm& p5 = *frm45Spt;
    const Popup popups[] = {
        {p1, 3945, 3630, p1.lblDaimei, p1.Frame1[1], p1.Command1},
        {p2, 4560, 3090, p2.lblDaimei, p2.Frame1, p2.Command1},
        {p3, 5175, 3090, p3.lblDaimei, p3.Frame1, p3.Command1},
        {p5, 6690, 3090, p5.lblDaimei, p5.Frame1, p5.Command1},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.window.Name().toStdString());
        EXPECT_EQ(p.window.Top(), p.top);
        EXPECT_EQ(p.window.Left(), 2000);
        EXPECT_EQ(p.window.Width(), 10000);
        EXPECT_EQ(p.window.Height(), p.height);
        EXPECT_EQ(p.title.Top(), 200);
        EXPECT_EQ(p.title.Left(), (10000 - p.title.Width()) / 2);
        EXPECT_EQ(p.done.Top(), p.frameAbove.Top() + p.frameAbove.Height() + 400);
        EXPECT_EQ(p.done.Left(), (10000 - p.done.Width()) / 2);
        EXPECT_EQ(p.done.Caption(), QStringLiteral("完了"));
        EXPECT_LE(p.done.Top() + p.done.Height(), p.height);  // inside the window
        // The labels' face is the Gothic of the face map.
        EXPECT_EQ(p.title.Font().name, QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(QFontInfo(p.title.widget()->font()).family(), pf::installedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    }
    EXPECT_TRUE(p1.Frame1[0].Enabled());
    EXPECT_EQ(p1.Frame1[0].Top(), 200 + p1.lblDaimei.Height() + 200);
    EXPECT_EQ(p1.Frame1[1].Top(), p1.Frame1[0].Top() + p1.Frame1[0].Height() + 300);
    EXPECT_FALSE(p1.lblDaimei.Font().bold);
    for (SupportPopupForm* p : std::initializer_list<SupportPopupForm*>{&p2, &p3, &p5}) {
        EXPECT_FALSE(p->Frame1.Visible());
        EXPECT_EQ(p->Frame1.Top(), 200 + p->lblDaimei.Height() + 200);
    }
    // A window keeps its place: moving the conditions screen later does not move it.
    f.Move(0, 0);
    EXPECT_EQ(p2.Top(), 4560);
}

TEST(SupportPopups, CaptionsAndTextsByteForByte)
{
    frm4RYNForm& f = conditions();
    for (int i : {0, 1, 2, 4}) f.cmdSupport[i].setValue(true);
    EXPECT_EQ(frm41Spt->Caption(), QStringLiteral("サンプリングデータに関するサポート"));
    EXPECT_EQ(frm41Spt->lblDaimei.Caption(), QStringLiteral("サンプリングデータの性質ついて次の質問に順番に答えてください"));
    const QString answers[] = {frm41Spt->Option1[0].Caption(), frm41Spt->Option1[1].Caption(), frm41Spt->Option2[0].Caption(),
                               frm41Spt->Option2[1].Caption(), frm41Spt->Option2[2].Caption()};
    EXPECT_EQ(answers[0], QStringLiteral("重量や距離や加工歩留り等のデータですか"));
    EXPECT_EQ(answers[1], QStringLiteral("一個、二個・・と数えられますか"));
    EXPECT_EQ(answers[2], QStringLiteral("全体の中で上、中、下　等のそれぞれにどの位入ったかを調べますか"));
    EXPECT_EQ(answers[3], QStringLiteral("等級別に分類して計る場合で、最大値が予測出来ない場合ですか"));
    EXPECT_EQ(answers[4], QStringLiteral("分類なしですか"));

    EXPECT_EQ(frm42Spt->Caption(), QStringLiteral("外側因子設定に関するサポート"));
    EXPECT_EQ(frm42Spt->lblDaimei.Caption(),
              QStringLiteral("普通の実験ブロックの外側に因子を配置する場合これが外側因子となります。このプログラムでは外側"
                             "因子記号をＲとしています。自動ケーススタディ（Ｃ１）を参照下さい"));
    EXPECT_EQ(frm43Spt->Caption(), QStringLiteral("分割法の設定について"));
    EXPECT_EQ(frm43Spt->lblDaimei.Caption(),
              QStringLiteral("分割法とは　実験の精度を下げずに実験に掛かる費用や時間を削減する方法です。"
                             "実験計画法では実験の順序をランダムに実施します。 一例として、"
                             "温度に依存する因子が有る場合、実験毎に温度を上下させる必要があり、多くの時間と"
                             "労力が必要です。これらの不都合をカバーする為にこの実験法があります。"
                             "具体的には実験誤差の取り扱い方をそれに合わせることで実験順序のランダム化を"
                             "不要としています。　分割法の選択で直行表に分割が表示されます。"));
    EXPECT_EQ(frm45Spt->Caption(), QStringLiteral("旧水準との比較設定について"));
    EXPECT_EQ(frm45Spt->lblDaimei.Caption(),
              QStringLiteral("ベンチテストの結果で実際の生産現場のシミュレートができます。"
                             "その手段として、比較の為に現行の水準値を試験時の水準値の一つに設定するのです。"
                             "自動ケーススタケィ（Ｃ１）を参照下さい。"));
    for (pf::Form* p : std::initializer_list<pf::Form*>{&*frm41Spt, &*frm42Spt, &*frm43Spt, &*frm45Spt}) {
        EXPECT_TRUE(p->Visible()) << p->Name().toStdString();
        EXPECT_FALSE(p->isModal());
    }
    // "完了" hides; the window shown again is the same, in its place.
    const double top = frm43Spt->Top();
    frm43Spt->Command1.Click();
    EXPECT_FALSE(frm43Spt->Visible());
    EXPECT_TRUE(frm43Spt.loaded());
    f.cmdSupport[2].setValue(true);
    EXPECT_TRUE(frm43Spt->Visible());
    EXPECT_EQ(frm43Spt->Top(), top);
}

// "サポート ４" starts the selector at each press, with its signal; the window of the
// fourth pop-up lays itself out (under the comparison row) and is never shown.
TEST(SupportPopups, SupportFourStartsTheSelectorAtEachPress)
{
    QTemporaryDir dir;
    pf::App::setExecutableFolder(dir.path());
    const QString marker = dir.filePath("starts");
    QFile script(frm44SptForm::SelectorPath());
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    frm4RYNForm& f = conditions();
    f.Move(2000, 1500, 10000, f.Height());
    f.cmdSupport[3].setValue(true);
    f.cmdSupport[3].setValue(true);
    EXPECT_TRUE(pf::DialogScript::records().empty());
    auto starts = [&] {
        QFile m(marker);
        return m.open(QIODevice::ReadOnly) ? m.readAll().count("started") : 0;
    };
    testsupport::waitUntil([&] { return starts() >= 2; });
    EXPECT_EQ(starts(), 2);
    ASSERT_TRUE(frm44Spt.loaded());
    EXPECT_FALSE(frm44Spt->Visible());
    EXPECT_EQ(frm44Spt->Caption(), QStringLiteral("繰り返し数の設定について"));
    EXPECT_EQ(frm44Spt->lblDaimei.Caption(), QStringLiteral("トップページから直交表選定ボタンをクリックして下さい。"));
    EXPECT_EQ(frm44Spt->Top(), 1500 + f.Frame8.Top() + 1000);
}
