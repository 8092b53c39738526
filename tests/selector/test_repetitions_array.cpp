// The repetitions screen "繰り返し数の算出" and the array-selection screen "直交表の選択".
#include <QAccessible>
#include <QTemporaryDir>

#include "platform/keys.h"
#include "platform/quotedfile.h"
#include "selectortest.h"

using namespace selectortest;
using namespace basSelectorRules;

// Walks to the two later screens as a user would and checks their layout, advice, keys, files and
// accessible names. repetitions() picks a kind on the first screen and presses next; arrayScreen()
// goes on from there with R set to 3. Both clear the recorded dialogs, so a test starts with an
// empty list and then compares the prompts its own actions caused. The file tests script the path
// before the action that opens the dialog, then compare the decoded bytes.
TEST_F(SelectorTest, RepetitionsScreenLoadsAsDesigned)
{
    frm1CKSelect_0Form& rep = repetitions(TanRyou);
    EXPECT_EQ(rep.Caption(), QStringLiteral("繰り返し数の算出"));
    EXPECT_TRUE(rep.framNO.Visible());
    // Equal margins left and right: (9645 - 6285) / 2 = 1680.
    EXPECT_DOUBLE_EQ(rep.Frame9.Left(), (9645 - 6285) / 2.0);
    // The upper frame is centred in the upper half: 4485 / 2 = 2242.5, and (2242.5 - 1095) / 2 =
    // 573.75. The frame framNO sits likewise in the lower half, at 468.75 + 2242.5 = 2711.25, and
    // the button between them is centred on the full height.
    EXPECT_DOUBLE_EQ(rep.Frame9.Top(), (4485 / 2.0 - 1095) / 2);
    EXPECT_DOUBLE_EQ(rep.cmdKeisan.Top(), (4485 - 405) / 2.0);
    EXPECT_DOUBLE_EQ(rep.framNO.Top(), (4485 / 2.0 - 1305) / 2 + 4485 / 2.0);
    EXPECT_DOUBLE_EQ(rep.txtInpR.Left(), (6315 - 930) / 2.0 + 930 - 125);
    EXPECT_DOUBLE_EQ(rep.lblGamma.Left(), (6315 - 345) / 2.0 - 345);
    EXPECT_EQ(rep.txtInpC1.BackColor(), pf::RGB(255, 180, 240));
    EXPECT_EQ(rep.Command1.ToolTipText(), QStringLiteral("直交表選択へ"));
    EXPECT_EQ(rep.cmdBack.ToolTipText(), QString());
    // The input method is off for this box, so that digits go in directly instead of through a
    // Japanese conversion.
    EXPECT_FALSE(rep.txtInpC1.widget()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(focused(rep, rep.txtInpC1));
}

TEST_F(SelectorTest, GammaButtonAdvisesAndMovesToR)
{
    struct Case {
        SampleKind kind;
        const char* classes;
        const char* c1;
        const char* c2;
        std::vector<QString> messages;
    };
    // Kind, class count and costs together choose the advice. An empty cost is asked for, while
    // "0" and "abc" are filled in but cannot be calculated with. The last case has two valid
    // numbers whose quotient, 1e-600, is too small for a double, and it ends in the same refusal.
    const Case cases[] = {
        {TanRyou, "", "10", "3", {QStringLiteral("γ＝２　～　５　の範囲から選択インプットして下さい")}},
        {BunKSuu, "2", "100", "2",
         {QStringLiteral("γ＝実験全体の中の総不良数が　２００　～　２０００　になるように繰り返し数をインプットして下さい")}},
        {TARyou, "3", "10", "4", {QStringLiteral("γ＝１　をインプットして下さい")}},
        {TanRyou, "", "1,000", "30", {QStringLiteral("γ＝１　～　２　の範囲から選択インプットして下さい")}},
        {TanRyou, "", "0", "3", {QStringLiteral("計算できません")}},
        {TanRyou, "", "abc", "3", {QStringLiteral("計算できません")}},
        {TanRyou, "", "", "3", {QStringLiteral("Ｃ1及びＣ2にインプットして下さい")}},
        {TanRyou, "", "1e-300", "1e300", {QStringLiteral("計算できません")}},
    };
    for (const Case& c : cases) {
        // Each case needs its own kind and class count, which are chosen on the first screen, so
        // the program is reset and walked through again.
        basMain::ResetProgram();
        frm1CKSelect_0Form& rep = repetitions(c.kind, QString::fromUtf8(c.classes));
        rep.txtInpC1.setText(QString::fromUtf8(c.c1));
        rep.txtInpC2.setText(QString::fromUtf8(c.c2));
        rep.cmdKeisan.setValue(true);
        // An assertion that stops the test, because back() below needs at least one recorded
        // dialog.
        ASSERT_EQ(shown(), c.messages) << c.c1 << " / " << c.c2;
        EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("Vesk"));
        // The focus moves to R after advice and after a refusal alike.
        EXPECT_TRUE(focused(rep, rep.txtInpR));
    }
}

TEST_F(SelectorTest, RepetitionsKeysAndNextButton)
{
    frm1CKSelect_0Form& rep = repetitions(TanRyou);
    rep.txtInpC1.SetFocus();
    rep.txtInpC1.typeKey(pf::vbKeyReturn);
    EXPECT_TRUE(focused(rep, rep.txtInpC2));
    rep.txtInpC2.typeKey(pf::vbKeyRight);
    EXPECT_TRUE(focused(rep, rep.cmdKeisan));
    // Enter or → in R moves on to the next button; the screen stays.
    rep.txtInpR.SetFocus();
    rep.txtInpR.typeKey(pf::vbKeyReturn);
    EXPECT_TRUE(rep.Visible());
    EXPECT_TRUE(focused(rep, rep.Command1));
    // The Enter above moved the focus to the next button, so it is put back before → is tried.
    rep.txtInpR.SetFocus();
    rep.txtInpR.typeKey(pf::vbKeyRight);
    EXPECT_TRUE(focused(rep, rep.Command1));

    rep.Command1.setValue(true);
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("繰り返し数を設定してください。")});
    EXPECT_TRUE(rep.Visible());
    // Just an empty R holds the screen back: a single space counts as filled in and the array
    // screen opens.
    rep.txtInpR.setText(" ");
    rep.Command1.setValue(true);
    EXPECT_FALSE(rep.Visible());
    EXPECT_TRUE(frm1CKSelect_3->Visible());
}

TEST_F(SelectorTest, RepetitionsFileHas8LinesAndReadsCompletely)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rep.txt");
    frm1CKSelect_0Form& rep = repetitions(TanRyou);
    rep.txtInpC1.setText("10");
    rep.txtInpC2.setText("3");
    rep.txtInpR.setText("4");
    pf::FileDialogScript::answer(path);
    rep.Toolbar1.clickButton("SAVE");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(pf::decodeCp932(pf::loadFileBytes(path)),
              QStringLiteral("\"10\"\r\n\"3\"\r\n\r\n\r\n\"4\"\r\n\r\n\r\n\r\n"));

    // Elements the screen never sets come back as the last file held them.
    pf::writeLinesCp932(path, {"\"1\"", "\"2\"", "\"x3\"", "44", "\"5\"", "#TRUE#", "", "\"z\""});
    pf::FileDialogScript::answer(path);
    rep.FileMenuItem(1).click();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(rep.txtInpC1.Text(), QStringLiteral("1"));
    EXPECT_EQ(rep.txtInpC2.Text(), QStringLiteral("2"));
    EXPECT_EQ(rep.txtInpR.Text(), QStringLiteral("5"));
    rep.txtInpR.setText("6");
    rep.FileMenuItem(2).click();   // the same file again, no dialog
    // Two dialogs in total, for the first save and for the open; the second save goes straight to
    // the file just read.
    EXPECT_EQ(pf::FileDialogScript::records().size(), 2u);
    // R alone changed, from "5" to "6". The untouched lines keep their form as well as their
    // value: 44 and #TRUE# stay unquoted, "x3" and "z" keep their quotes and the empty line stays
    // empty.
    EXPECT_EQ(pf::decodeCp932(pf::loadFileBytes(path)),
              QStringLiteral("\"1\"\r\n\"2\"\r\n\"x3\"\r\n44\r\n\"6\"\r\n#TRUE#\r\n\r\n\"z\"\r\n"));

    // A 5-line file: the error, and nothing changes (boxes and kept values).
    const QString shortFile = dir.filePath("short.txt");
    // Each line holds 9, a value found nowhere on the screen, so a read that stopped halfway would
    // show up in the boxes.
    pf::writeLinesCp932(shortFile, {"\"9\"", "\"9\"", "\"9\"", "\"9\"", "\"9\""});
    pf::FileDialogScript::answer(shortFile);
    rep.FileMenuItem(1).click();
    EXPECT_EQ(shown(), std::vector<QString>{pf::OtherScreensFileText(shortFile, QStringLiteral("「繰り返し数の算出」の画面"))});
    EXPECT_EQ(rep.txtInpC1.Text(), QStringLiteral("1"));
    EXPECT_EQ(rep.txtInpR.Text(), QStringLiteral("6"));
    // The third line of the file read earlier is kept under index 3. The failed read must not have
    // replaced it with 9, or the next save would write that.
    EXPECT_EQ(rep.ScreenValues[3].toText(), QStringLiteral("x3"));
}

TEST_F(SelectorTest, ArrayScreenLoadsAsDesigned)
{
    frm1CKSelect_3Form& arr = arrayScreen();
    EXPECT_EQ(arr.Caption(), QStringLiteral("直交表の選択"));
    EXPECT_EQ(arr.cmdBack.Caption(), QStringLiteral("BACK"));
    EXPECT_TRUE(arr.cmdBack.Font().bold);
    EXPECT_DOUBLE_EQ(arr.cmdBack.Font().size, 10);
    EXPECT_DOUBLE_EQ(arr.cmdBack.Width(), 1400);
    EXPECT_EQ(arr.cmdBack.ToolTipText(), QStringLiteral("戻る"));
    EXPECT_EQ(arr.cmdBack.BackColor(), pf::RGB(230, 230, 255));
    // Centred, then moved right by 50: (9360 - 9105) / 2 + 50 = 177.5. Label3 is centred without a
    // shift, and lies in the middle of the lower half: 686.25 + 1552.5 = 2238.75.
    EXPECT_DOUBLE_EQ(arr.framRmd.Left(), (9360 - 9105) / 2.0 + 50);
    EXPECT_DOUBLE_EQ(arr.Label3.Left(), (9360 - 6435) / 2.0);
    EXPECT_DOUBLE_EQ(arr.Label3.Top(), (3105 / 2.0 - 180) / 2 + 3105 / 2.0);
    EXPECT_EQ(arr.mnuHelp.children().size(), 2u);   // no separator on this screen
    EXPECT_EQ(arr.StatusBar1.Panels(1).Text,
              QStringLiteral("指標λ計算　を右クリックでヘルプ　項目 ａ，ｂ に ヒント（マウスをおく）"));
    EXPECT_TRUE(focused(arr, arr.txtInpA));
}

TEST_F(SelectorTest, LambdaButtonShowsLambdaAndAdvice)
{
    frm1CKSelect_3Form& arr = arrayScreen();
    struct Case {
        const char* a;
        const char* b;
        const char* shown;
        std::vector<QString> messages;
    };
    // λ is a / b, shown without a zero before the point: 3 / 100 gives ".03". The smaller λ is,
    // the larger the arrays advised, down to a limit: 1 / 28000 = 0.0000357 shows as ".00004" and
    // still gets Ｌ３２, while 3 / 100000 = 0.00003 gets no advice. A negative λ is shown without
    // advice too.
    const Case cases[] = {
        {"3", "100", ".03", {QStringLiteral("Ｌ８，Ｌ９、Ｌ１６　から選んで下さい")}},
        {"3", "1000", ".003", {QStringLiteral("Ｌ１６，Ｌ２７，Ｌ３２　から選んで下さい")}},
        {"3", "10000", ".0003", {QStringLiteral("Ｌ３２　を選択して下さい")}},
        {"3", "100000", ".00003", {}},
        {"1", "28000", ".00004", {QStringLiteral("Ｌ３２　を選択して下さい")}},
        {"5", "2", "2.5", {QStringLiteral("実験をしない方が良いか一反復の実験")}},
        {"-3", "100", "-.03", {}},
    };
    for (const Case& c : cases) {
        pf::DialogScript::clear();
        arr.txtInpA.setText(QString::fromUtf8(c.a));
        arr.txtinpB.setText(QString::fromUtf8(c.b));
        arr.cmdRmd.setValue(true);
        EXPECT_EQ(arr.lblAnsRmd.Caption(), QString::fromUtf8(c.shown));
        EXPECT_EQ(shown(), c.messages) << c.a << " / " << c.b;
    }
}

TEST_F(SelectorTest, MissingOrZeroBIsMarkedRedAndOverflowIsRefused)
{
    frm1CKSelect_3Form& arr = arrayScreen();
    arr.txtInpA.setText("3");
    arr.txtinpB.setText("100");
    arr.cmdRmd.setValue(true);
    // A known λ has to stand in the label first, so that the refusals below can be seen to leave
    // it alone.
    ASSERT_EQ(arr.lblAnsRmd.Caption(), QStringLiteral(".03"));
    for (const char* b : {"", "0", "abc"}) {
        pf::DialogScript::clear();
        arr.txtinpB.setText(QString::fromUtf8(b));
        // Starts as a value other than the expected red, so the check also fails if the hook never
        // runs.
        pf::OleColor whileShown = 0;
        // The box is red just while the message is up and has its normal colour again when the
        // click returns. The hook runs during the message and is the one place where the red can
        // be read.
        pf::DialogScript::setHook([&](const pf::DialogRecord&) { whileShown = arr.txtinpB.BackColor(); });
        arr.cmdRmd.setValue(true);
        // The hook refers to whileShown, which ends with this pass of the loop, so it must be
        // removed before then.
        pf::DialogScript::setHook({});
        EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("赤色の所が未入力です")}) << b;
        EXPECT_EQ(whileShown, pf::RGB(250, 0, 0));
        EXPECT_EQ(arr.txtinpB.BackColor(), pf::RGB(255, 180, 240));
        EXPECT_TRUE(focused(arr, arr.txtinpB));
        EXPECT_EQ(arr.lblAnsRmd.Caption(), QStringLiteral(".03"));
    }
    pf::DialogScript::clear();
    arr.txtInpA.setText("1e30");
    arr.txtinpB.setText("1e-30");
    // 1e30 / 1e-30 is 1e60. A double could hold it, yet it is refused and the earlier .03 stays.
    arr.cmdRmd.setValue(true);
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("計算できません")});
    EXPECT_EQ(arr.lblAnsRmd.Caption(), QStringLiteral(".03"));
}

TEST_F(SelectorTest, ArrayKeysMoveTheFocusWithoutPressingLambda)
{
    frm1CKSelect_3Form& arr = arrayScreen();
    arr.txtInpA.SetFocus();
    arr.txtInpA.typeKey(pf::vbKeyReturn);
    EXPECT_TRUE(focused(arr, arr.txtinpB));
    arr.txtinpB.typeKey(pf::vbKeyReturn);
    EXPECT_TRUE(focused(arr, arr.cmdRmd));
    // Both boxes are empty here, so a press of the λ button would have brought the message about
    // missing input. No message and a blank label prove that Enter moved the focus and nothing
    // more.
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(arr.lblAnsRmd.Caption(), QString());
}

TEST_F(SelectorTest, ArrayFileHas4LinesAndAShortFileChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("arr.txt");
    frm1CKSelect_3Form& arr = arrayScreen();
    arr.txtInpA.setText("3");
    arr.txtinpB.setText("100");
    pf::FileDialogScript::answer(path);
    arr.FileMenuItem(3).click();
    // The third line is the λ label, blank but already a text, hence the quoted empty string. The
    // fourth was never given a value and is written without quotes.
    EXPECT_EQ(pf::decodeCp932(pf::loadFileBytes(path)), QStringLiteral("\"3\"\r\n\"100\"\r\n\"\"\r\n\r\n"));
    arr.cmdRmd.setValue(true);
    arr.FileMenuItem(2).click();
    EXPECT_EQ(pf::decodeCp932(pf::loadFileBytes(path)), QStringLiteral("\"3\"\r\n\"100\"\r\n\".03\"\r\n\r\n"));

    // A read shows the texts as they are and gives no advice.
    pf::writeLinesCp932(path, {"\"7\"", "\"8\"", "\".9\"", ""});
    // Calculating λ = .03 above left its advice in the record; it has to go before the read can be
    // shown to give none.
    pf::DialogScript::clear();
    pf::FileDialogScript::answer(path);
    arr.Toolbar1.clickButton("OPEN");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(arr.txtInpA.Text(), QStringLiteral("7"));
    EXPECT_EQ(arr.txtinpB.Text(), QStringLiteral("8"));
    // 7 / 8 would be .875, so ".9" shows that the label is taken from the file and not calculated
    // again.
    EXPECT_EQ(arr.lblAnsRmd.Caption(), QStringLiteral(".9"));

    // One line short of four. The values differ from those on the screen, so even a partial read
    // would be noticed.
    pf::writeLinesCp932(path, {"\"1\"", "\"2\"", "\"3\""});
    pf::FileDialogScript::answer(path);
    arr.FileMenuItem(1).click();
    EXPECT_EQ(shown(), std::vector<QString>{pf::OtherScreensFileText(path, QStringLiteral("「直交表の選択」の画面"))});
    EXPECT_EQ(arr.txtInpA.Text(), QStringLiteral("7"));
    EXPECT_EQ(arr.lblAnsRmd.Caption(), QStringLiteral(".9"));

    // BACK and next again: the screen is as it was left.
    arr.cmdBack.setValue(true);
    // The repetitions screen still holds its R of 3, so next is accepted at once. The array screen
    // must come back with its texts and its file name, so that a later save goes to the same file.
    frm1CKSelect_0->Command1.setValue(true);
    EXPECT_EQ(arr.txtInpA.Text(), QStringLiteral("7"));
    EXPECT_EQ(arr.Myfile, path);
}

TEST_F(SelectorTest, AFailedSaveSaysWhyAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("arr.txt");
    frm1CKSelect_3Form& arr = arrayScreen();
    arr.txtInpA.setText("3");
    arr.txtinpB.setText("100");
    pf::FileDialogScript::answer(path);
    arr.FileMenuItem(3).click();
    // Taken after a good save, to prove below that the failed one left the file as it was byte for
    // byte.
    const QByteArray before = pf::loadFileBytes(path);
    // A text the code page cannot hold: the save fails before the old file is touched.
    arr.txtInpA.setText(QStringLiteral("3\U0001F600"));
    arr.FileMenuItem(2).click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(pf::DialogScript::records().back().title, QStringLiteral("Vesk"));
    EXPECT_EQ(pf::loadFileBytes(path), before);
    // A folder as the file: the error's description, nothing else.
    pf::DialogScript::clear();
    arr.Myfile = dir.path();
    arr.FileMenuItem(2).click();
    EXPECT_EQ(shown().size(), 1u);
    // A failed save is reported and the program goes on.
    EXPECT_FALSE(pf::App::endRequested());
}

// Each input box is named by the label beside it for assistive technology, so that two
// boxes in one frame no longer share the frame's title.
TEST_F(SelectorTest, InputBoxesAreNamedByTheirLabels)
{
    // A box without an accessible interface gives "(none)", which fails the comparison with a
    // readable text instead of crashing on a null pointer.
    auto nameOf = [](pf::TextBox& box) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.widget());
        return a ? a->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    frm1CKSelect_0Form& rep = repetitions(TanRyou);
    EXPECT_EQ(nameOf(rep.txtInpC1), QStringLiteral("実験自体をもう一回行った時のコスト"));
    EXPECT_EQ(nameOf(rep.txtInpC2), QStringLiteral("繰り返しをもう一回増した時のコスト"));
    EXPECT_EQ(nameOf(rep.txtInpR), QStringLiteral("γ"));
    // arrayScreen() starts the program's walk again from the first screen, so the checks on rep
    // are finished before it is called.
    frm1CKSelect_3Form& arr = arrayScreen();
    EXPECT_EQ(nameOf(arr.txtInpA), QStringLiteral("実験一反復あたりのコスト"));
    EXPECT_EQ(nameOf(arr.txtinpB), QStringLiteral("仮に誤って悪い方の水準を採用した時の損失"));
}

// Frames are read by their own captions (a frame inside another is not read by the outer
// one's); the frames without a caption and the answer label λ, blank until computed, have
// names of their own.
TEST_F(SelectorTest, FramesAndTheAnswerLabelHaveNamesOfTheirOwn)
{
    auto nameOf = [](pf::Control& c) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget());
        return a ? a->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    frm1CKSelect_0Form& rep = repetitions(TanRyou);
    EXPECT_EQ(nameOf(rep.Frame1), QStringLiteral("繰返し数γ"));
    EXPECT_EQ(nameOf(rep.Frame9), QStringLiteral("計算入力してください（概略ＯＫ）"));
    EXPECT_EQ(nameOf(rep.framNO), QStringLiteral("メッセージを参考に入力してください"));
    frm1CKSelect_3Form& arr = arrayScreen();
    EXPECT_EQ(nameOf(arr.Frame2[3]), QStringLiteral("指標　λ"));
    EXPECT_EQ(nameOf(arr.Frame2[1]), QStringLiteral("λの計算"));
    EXPECT_EQ(nameOf(arr.framRmd), QStringLiteral("ａ， ｂ 入力→ボタン λを押す"));
    // The label must be blank at this point: with a λ in it, the name could come from its text and
    // the check would not show that it has one of its own.
    ASSERT_EQ(arr.lblAnsRmd.Caption(), QString());
    EXPECT_EQ(nameOf(arr.lblAnsRmd), QStringLiteral("λ"));
    frm0Syogen_3Form& spec = start();
    EXPECT_EQ(nameOf(spec.Frame1), QStringLiteral("特性値の選択"));
    EXPECT_EQ(nameOf(spec.framBun), QStringLiteral("分類数"));
    EXPECT_EQ(nameOf(spec.Frame2), QStringLiteral("特性値（サンプリングデータの性質）"));
}
