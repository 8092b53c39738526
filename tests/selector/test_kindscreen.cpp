// The kind-of-data screen "特性値の選択" and its data-kind questions.
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include "platform/helpviewer.h"
#include "platform/quotedfile.h"
#include "selector/frm41Spt.h"
#include "selectortest.h"

using namespace selectortest;
using namespace basSelectorRules;

namespace {
// Drives the first screen through its own controls and checks what follows: the control states,
// the dialogs recorded by pf::DialogScript and the flags in basDeclare::state(). A test takes the
// screen from start(), picks a kind and usually a class count, then presses Command1, which either
// refuses with a message or sets one flag and shows the repetitions screen. The helper here lists
// the indexes 1 to 7 of the set flags in rising order, so comparing with {6} proves that 6 is set
// and that no other of the seven is. Recorded prompts pile up until DialogScript::clear(), so a
// step that checks them must clear what came before.
std::vector<int> flagsSet()
{
    std::vector<int> v;
    for (int i = 1; i <= 7; ++i)
        if (basDeclare::state().DataKindFlags[size_t(i)]) v.push_back(i);
    return v;
}
} // namespace

TEST_F(SelectorTest, KindScreenLoadsAsDesigned)
{
    frm0Syogen_3Form& spec = start();
    EXPECT_EQ(spec.Caption(), QStringLiteral("特性値の選択"));
    // Outer size in whole pixels.
    EXPECT_NEAR(spec.Width(), 10000, 15);
    // The 15 units of tolerance leave room for the window's size being rounded to a whole pixel;
    // the positions inside the window are compared exactly.
    EXPECT_NEAR(spec.Height(), 6255, 15);
    EXPECT_DOUBLE_EQ(spec.Frame2.Left(), 2730);
    EXPECT_DOUBLE_EQ(spec.cmdSupport.Left(), 5910);
    EXPECT_EQ(spec.cmdSupport.Caption(), QStringLiteral("サポート １"));
    EXPECT_EQ(spec.Command1.ToolTipText(), QStringLiteral("直交表選択へ"));
    EXPECT_EQ(spec.Check2.ToolTipText(), QStringLiteral("0-100%のデータの場合はチェック"));
    EXPECT_EQ(spec.cmdBack.BackColor(), pf::RGB(230, 230, 255));
    EXPECT_EQ(spec.Command1.BackColor(), pf::RGB(230, 230, 255));
    EXPECT_DOUBLE_EQ(spec.cmdBack.Width(), 1400);
    // Compared with the toolbar's button instead of a number: the two must stay aligned even when
    // the layout moves.
    EXPECT_DOUBLE_EQ(spec.Command1.Left(), spec.Toolbar1.Buttons("command1").Left);
    EXPECT_EQ(spec.ChosenKind(), KindNone);
    for (SampleKind k : {TanRyou, TanKSuu, BunRyou, BunKSuu, TARyou, TAKSuu}) EXPECT_TRUE(spec.OptionOf(k).Enabled());
    // With no kind chosen there is nothing to count, so the class box starts shut and white.
    // Choosing a kind with classes, such as optBunRyou, opens it and colours it.
    EXPECT_FALSE(spec.TxtBurTi.Enabled());
    EXPECT_EQ(spec.TxtBurTi.BackColor(), pf::RGB(255, 255, 255));
    EXPECT_FALSE(spec.Check2.Visible());
    EXPECT_EQ(spec.StatusBar1.Panels(1).Text, QStringLiteral("項目を右クリックでヘルプ"));
    EXPECT_EQ(spec.lblSetuMei.Caption(), QStringLiteral("説明"));
    EXPECT_FALSE(spec.Frame3.Visible());
}

TEST_F(SelectorTest, NextRefusesAMissingKindOrClassCount)
{
    frm0Syogen_3Form& spec = start();
    spec.Command1.setValue(true);
    // The whole list is compared, so a second message after the first would fail here too.
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("特性値ボタンを選択して下さい")});
    EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("Vesk"));
    EXPECT_EQ(pf::DialogScript::records().back().style, pf::vbOKOnly);
    EXPECT_TRUE(spec.Visible());
    EXPECT_TRUE(focused(spec, spec.optTanRyou));

    spec.optBunRyou.setValue(true);
    EXPECT_TRUE(spec.TxtBurTi.Enabled());
    EXPECT_EQ(spec.TxtBurTi.BackColor(), pf::RGB(255, 180, 240));
    // "", "0" (emptied first), and, refused as well, fewer than 2 classes or no number.
    for (const char* text : {"", "0", "1", "abc"}) {
        // The refusal above is still recorded on the first pass, and each pass adds its own;
        // without the clear the one-message comparison below would fail.
        pf::DialogScript::clear();
        spec.TxtBurTi.setText(QString::fromUtf8(text));
        spec.Command1.setValue(true);
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("分類数を入力してください。")}) << text;
        EXPECT_FALSE(spec.InputValid);
        EXPECT_TRUE(spec.Visible());
        EXPECT_TRUE(focused(spec, spec.TxtBurTi));
        // A refused press must leave no flag behind, or later screens could work with a kind that
        // was never accepted.
        EXPECT_TRUE(flagsSet().empty());
        // "1" and "abc" stay in the box for the user to correct; "0" is replaced by an empty text.
        EXPECT_EQ(spec.TxtBurTi.Text(), QString::fromUtf8(text) == "0" ? QString() : QString::fromUtf8(text));
    }
}

TEST_F(SelectorTest, NextSetsTheFlagsOfTheKindAndGoesOn)
{
    struct Case {
        SampleKind kind;
        const char* classes;
        std::vector<int> flags;
    };
    // The flag depends on the class count as well as on the kind: BunRyou gives flag 3 with 2
    // classes but flag 2 with 3 classes. TanKSuu needs no count and gives flag 1 with the box
    // empty.
    const Case cases[] = {{BunRyou, "2", {3}}, {BunRyou, "3", {2}}, {BunKSuu, "2", {6}},
                          {TanKSuu, "", {1}},  {TAKSuu, "4", {7}},  {TARyou, "2", {4}}};
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case resets the program itself and takes the
        // screen anew from start(); otherwise flags and texts of the case before could decide the
        // result.
        basMain::ResetProgram();
        frm0Syogen_3Form& spec = start();
        spec.OptionOf(c.kind).setValue(true);
        spec.TxtBurTi.setText(QString::fromUtf8(c.classes));
        spec.Command1.setValue(true);
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(flagsSet(), c.flags) << KindCaption(c.kind).toStdString() << " " << c.classes;
        EXPECT_FALSE(spec.Visible());
        EXPECT_TRUE(frm1CKSelect_0->Visible());
    }
}

// Back from the repetitions screen and only the class count changed: no old flag stays.
TEST_F(SelectorTest, ChangingOnlyTheClassCountLeavesNoOldFlag)
{
    frm0Syogen_3Form& spec = start();
    spec.optBunKSuu.setValue(true);
    spec.TxtBurTi.setText("2");
    spec.Command1.setValue(true);
    EXPECT_EQ(flagsSet(), std::vector<int>{6});
    // BACK returns to the kind screen without a click on an option. That click is what clears the
    // flags elsewhere, so here the next button itself has to drop the old one: 2 classes gave {6},
    // and 3 classes must give {5}, not {5, 6}.
    frm1CKSelect_0->cmdBack.setValue(true);
    spec.TxtBurTi.setText("3");
    spec.Command1.setValue(true);
    EXPECT_EQ(flagsSet(), std::vector<int>{5});
    // And the advice follows the new count.
    frm1CKSelect_0Form& rep = *frm1CKSelect_0;
    rep.txtInpC1.setText("100");
    rep.txtInpC2.setText("2");
    pf::DialogScript::clear();
    rep.cmdKeisan.setValue(true);
    // For the same kind and the same costs 100 and 2, a count of 2 gives the advice about 200 to
    // 2000 defectives in total. The range 20 to 100 therefore shows that the new count of 3
    // reached the calculation.
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("γ＝２０　～　１００　の範囲から選択インプットして下さい")});
}

TEST_F(SelectorTest, KindOptionsUpdateTheClassBoxHintAndExplanation)
{
    frm0Syogen_3Form& spec = start();
    spec.optBunRyou.setValue(true);
    spec.TxtBurTi.setText("3");
    EXPECT_EQ(spec.lblSetuMei.Caption(), QStringLiteral("上、中、下　等に分類し、全体を　100％　として　データを　％　で取り扱う。"));
    EXPECT_TRUE(focused(spec, spec.TxtBurTi));
    spec.Command1.setValue(true);
    frm1CKSelect_0->cmdBack.setValue(true);
    // Guards the next step: were no flag set here, finding none after the option click would prove
    // nothing.
    ASSERT_FALSE(flagsSet().empty());

    spec.optTanRyou.setValue(true);
    EXPECT_TRUE(flagsSet().empty());   // an option click clears the flags
    // The count 3 belonged to the former kind and must not survive under a kind without classes.
    EXPECT_EQ(spec.TxtBurTi.Text(), QString());
    EXPECT_FALSE(spec.TxtBurTi.Enabled());
    EXPECT_EQ(spec.TxtBurTi.BackColor(), pf::RGB(255, 255, 255));
    EXPECT_TRUE(spec.Check2.Visible());
    EXPECT_EQ(spec.StatusBar1.SimpleText, QStringLiteral("チェックボックスにヒントがあります"));
    // The hint about the check box takes over the status bar as simple text with one panel.
    // Choosing a kind that hides the check box has to bring the three panels and their text back.
    EXPECT_EQ(spec.StatusBar1.panelCount(), 1);
    EXPECT_EQ(spec.lblSetuMei.Caption(), QStringLiteral("長さ、重さ、時間　等普通の計量データ。"));

    spec.optTAKSuu.setValue(true);
    EXPECT_FALSE(spec.Check2.Visible());
    EXPECT_EQ(spec.StatusBar1.panelCount(), 3);
    EXPECT_EQ(spec.StatusBar1.Panels(1).Text, QStringLiteral("項目を右クリックでヘルプ"));
}

TEST_F(SelectorTest, SupportQuestionsChooseTheKind)
{
    frm0Syogen_3Form& spec = start();
    spec.cmdSupport.setValue(true);
    frm41SptForm& pop = *frm41Spt;
    EXPECT_TRUE(pop.Visible());
    EXPECT_EQ(pop.Caption(), QStringLiteral("サンプリングデータに関するサポート"));
    // The window is placed relative to the screen and its class frame, so it follows when either
    // moves.
    EXPECT_DOUBLE_EQ(pop.Top(), spec.Top() + spec.framBun.Top() + 1000);
    EXPECT_DOUBLE_EQ(pop.Width(), spec.Width());
    EXPECT_TRUE(pop.lblDaimei.Font().bold);

    struct Case {
        int first, second;
        SampleKind kind;
        const char* note;
    };
    // Two answers to the first question times three to the second make these six cases. The first
    // separates measured amounts (0) from counts (1); the second tells shares of a known whole
    // (0), an unknown total (1) and plain values (2). So {1, 0} is counts within a known whole,
    // BunKSuu.
    const Case cases[] = {
        {0, 2, TanRyou, "単純計量値を選択します"},
        {1, 2, TanKSuu, "単純計数値を選択します"},
        {0, 0, BunRyou, "全体を１００％として各分類値を％表示で行います。分類数を入力して下さい"},
        {1, 0, BunKSuu, "全体を　Ｎ個　として各分類値を個数表示で行います。分類数を入力して下さい"},
        {0, 1, TARyou, "全体量は不明です。各分類値毎に重量等で取り扱います。分類数を入力して下さいリンゴの収穫量を調べる」例があります"},
        {1, 1, TAKSuu, "全体数は不明です。各分類値毎に個数で取り扱います。分類数を入力して下さいキズの本数を調べる」例があります"},
    };
    for (const Case& c : cases) {
        pf::DialogScript::clear();
        // Finishing with OK hides the window, so each case has to show it again.
        pop.Show();
        pop.Option1[c.first].setValue(true);
        pop.Option2[c.second].setValue(true);
        // The answer is queued before the press because the question comes up while Command1 is
        // being handled. It also has to follow the clear above, which empties the script.
        pf::DialogScript::answer(pf::vbOK);
        pop.Command1.setValue(true);
        EXPECT_EQ(shown(), std::vector<QString>{QString::fromUtf8(c.note)});
        EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("サンプリングデータの性質"));
        EXPECT_EQ(pf::DialogScript::records().back().style, pf::vbOKCancel);
        EXPECT_EQ(spec.ChosenKind(), c.kind);
        EXPECT_EQ(spec.lblSetuMei.Caption(), KindExplanation(c.kind));   // the option's own click ran
        EXPECT_FALSE(pop.Visible());
    }
    // Reopened, the window shows the earlier answers; Cancel clears the six options.
    pop.Show();
    // These are the answers {1, 1} of the last case in the table.
    EXPECT_TRUE(pop.Option1[1].Value());
    EXPECT_TRUE(pop.Option2[1].Value());
    pf::DialogScript::answer(pf::vbCancel);
    pop.Command1.setValue(true);
    EXPECT_EQ(spec.ChosenKind(), KindNone);
    EXPECT_TRUE(pop.Visible());

    // A question unanswered: said, and nothing selected or cleared.
    spec.optBunKSuu.setValue(true);
    // BunKSuu was selected again just before because Cancel had left no kind chosen; with nothing
    // selected, a wrong clearing could not be noticed.
    pop.Option2[1].setValue(false);
    pf::DialogScript::clear();
    pop.Command1.setValue(true);
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("２つの質問にそれぞれ答えてから完了を押してください")});
    EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("サンプリングデータの性質"));
    EXPECT_EQ(spec.ChosenKind(), BunKSuu);
    EXPECT_TRUE(pop.Visible());
}

TEST_F(SelectorTest, KindScreenFileKeepsKindAndClassCountIn13Lines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("spec.txt");
    frm0Syogen_3Form& spec = start();
    spec.optBunKSuu.setValue(true);
    spec.TxtBurTi.setText("3");
    pf::FileDialogScript::answer(path);
    spec.FileMenuItem(2).click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(spec.Myfile, path);
    const QByteArray bytes = pf::loadFileBytes(path);
    // Thirteen lines in code page 932: the quoted kind, the quoted class count and eleven empty
    // lines, each ended by CR LF.
    EXPECT_EQ(pf::decodeCp932(bytes), QStringLiteral("\"計数分類値\"\r\n\"3\"\r\n") + QString("\r\n").repeated(11));
    EXPECT_EQ(pf::FileDialogScript::records().back().filter, QStringLiteral("テキスト(*.txt)|*.txt|すべて(*.*)|*.*"));
    EXPECT_EQ(pf::FileDialogScript::records().back().flags, pf::cdlOFNOverwritePrompt);

    // Choosing another kind empties and shuts the class box, so the kind, the count and the open
    // box found after the read can only come from the file.
    spec.optTanRyou.setValue(true);
    pf::FileDialogScript::answer(path);
    spec.FileMenuItem(1).click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(spec.ChosenKind(), BunKSuu);
    EXPECT_EQ(spec.TxtBurTi.Text(), QStringLiteral("3"));
    EXPECT_TRUE(spec.TxtBurTi.Enabled());

    // A file without a kind (13 empty lines) shows nothing; a file with a wrong kind or
    // too short is refused and changes nothing.
    pf::writeLinesCp932(path, QStringList(13, QString()));
    // The path is set and the read called directly, which leaves the file dialog out.
    spec.Myfile = path;
    spec.ReadScreenFile();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(spec.ChosenKind(), BunKSuu);
    // The first list has the right 13 lines but a kind the screen does not know; the second has 12
    // lines, one too few. Each must give exactly one message and keep BunKSuu and 3.
    for (const QStringList& lines : {QStringList{"\"計量\"", "\"2\""} + QStringList(11, QString()), QStringList(12, QString())}) {
        pf::DialogScript::clear();
        pf::writeLinesCp932(path, lines);
        spec.ReadScreenFile();
        EXPECT_EQ(shown().size(), 1u);
        EXPECT_EQ(spec.ChosenKind(), BunKSuu);
        EXPECT_EQ(spec.TxtBurTi.Text(), QStringLiteral("3"));
    }
}

TEST_F(SelectorTest, RightClickShowsTheHelpTopicOfTheControl)
{
    frm0Syogen_3Form& spec = start();
    // Button 1 is the left one and must not open the help; button 2, the right one, does.
    spec.optBunRyou.MouseDown(1, 0, 10, 10);
    EXPECT_FALSE(pf::HelpViewerState::visible());
    spec.optBunRyou.MouseDown(2, 0, 10, 10);
    EXPECT_TRUE(pf::HelpViewerState::visible());
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("bunryou.html"));
    // The viewer is still open from the option's topic, so this also checks that a further right
    // click changes the page.
    spec.Frame2.MouseDown(2, 0, 10, 10);
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("kind.html"));
    pf::HelpViewerState::close();

    // The version box, and the search's message when the program has no help.
    spec.mnuHelpAbout.click();
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.0.0")});
    pf::DialogScript::clear();
    // With an empty help file name the search cannot open a viewer and has to answer with a
    // message, titled with the screen's caption and not with "Vesk" as the input errors are.
    pf::App::setHelpFile(QString());
    spec.mnuHelpSearchForHelpOn.click();
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records()[0].prompt,
              QStringLiteral("ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。"));
    EXPECT_EQ(pf::DialogScript::records()[0].style, pf::vbInformation);
    EXPECT_EQ(pf::DialogScript::records()[0].title, QStringLiteral("特性値の選択"));
}

TEST_F(SelectorTest, RightPressOnAnOptionShowsTheOptionsTopicNotTheFrames)
{
    frm0Syogen_3Form& spec = start();
    QWidget* w = spec.optBunKSuu.widget();
    ASSERT_TRUE(w);
    // A real mouse event is sent through Qt here, while the test above calls MouseDown directly.
    // Qt passes a mouse press the child ignores on to its parent, so the frame could answer as
    // well and put its own topic in place of the option's.
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(pf::HelpViewerState::currentPage(), QStringLiteral("bunksuu.html"));
    pf::HelpViewerState::close();
}
