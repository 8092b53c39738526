// The entry cautions of the column boxes: the point and line chains, the graphs' own
// cautions, the assist catalogue and the key filter, run on plain box texts through the
// change handling of a screen without a window.
#include "assignment/basStzInputCyui.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/graphshapes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include "fakegraph.h"
#include "platform/controls.h"
#include "platform/form.h"

using namespace assigntest;

namespace {

// Cases name a message by its code, so a reworded text has to be changed in the catalogue test
// alone, where some texts are spelled out. A wrong text behind any other code passes unnoticed
// here.
QString Msg(int code)
{
    return basf2InpAsist::AssistMessageText(code);
}

class CautionTest : public RulesTest {};

} // namespace

// The catalogue holds texts for codes 0 to 27 without a gap, and a code outside that range gives
// an empty string instead of failing. Other tests in this suite take their expected texts from it
// through Msg.
TEST_F(CautionTest, CatalogueHasItsTextsTitleAndStyle)
{
    EXPECT_EQ(Msg(1), QStringLiteral("因子記号は英字半角大一文字。但し，入力補助として小文字を使う事あり，テンプレート又はワンポイント参照"));
    EXPECT_EQ(Msg(3), QStringLiteral("３水準にするには線分の遊び列とは反対側の端に入力してください，テンプレート若しくはワンポイント参照"));
    EXPECT_EQ(Msg(4), QStringLiteral("４水準にするには線分の中央に入力してください, テンプレート若しくはワンポイント参照"));
    EXPECT_EQ(Msg(0), QStringLiteral("遊び列を作るには線分のどちらかの端に入力してください"));
    EXPECT_EQ(Msg(27), QStringLiteral("端点では原則英文字半角大1文字"));
    for (int code = 0; code <= 27; ++code) EXPECT_FALSE(Msg(code).isEmpty()) << code;
    EXPECT_TRUE(Msg(-1).isEmpty());
    EXPECT_TRUE(Msg(28).isEmpty());

    FakeGraph g(1);
    // Code 28 lies just past the catalogue, so its call must leave no dialog behind. That is why a
    // single record is expected after two calls, and it must be the one for code 9.
    basf2InpAsist::ShowAssistMessage(g, 0, 9);
    basf2InpAsist::ShowAssistMessage(g, 0, 28);
    ASSERT_EQ(pf::DialogScript::records().size(), 1u);
    const pf::DialogRecord& r = pf::DialogScript::records()[0];
    EXPECT_EQ(r.prompt, QStringLiteral("既に使用されています"));
    EXPECT_EQ(r.title, QStringLiteral("注意"));
    // 54 is 48 for the warning icon plus 6 for the buttons Cancel, Try Again and Continue.
    EXPECT_EQ(r.style, 54);
}

// Texts typed at a point of graph 1 (box 0) with the assist on, arriving whole as a
// paste does: the message shown first and what the box keeps.
TEST_F(CautionTest, PointChainCutsBack)
{
    // An empty message means that the text is accepted in silence. The kept text is the one left
    // after all cut-backs: "A3B" drops its first letter and ends as "3B", while "AB" is emptied
    // altogether.
    struct Case {
        const char* typed;
        QString message;
        const char* keeps;
    } cases[] = {
        {"4", QStringLiteral("４水準にするには線分中央に　４Ａ　のように入力してください"), ""},
        {"3a", Msg(21), "3"},
        {"34", Msg(21), "3"},
        {"3!", Msg(21), "3"},
        {"3R", Msg(8), ""},
        {"30", Msg(2), "0"},
        {"A0", Msg(2), "0"},
        {"0A", Msg(2), "0"},
        {"3AB", Msg(2), "3A"},
        {"A3B", Msg(2), "3B"},
        {"AB", Msg(27), ""},
        {"1", Msg(2), ""},
        {"R", Msg(8), ""},
        {"3A", QString(), "3A"},
        {"ア", QString(), "ア"},
    };
    // The graph is built anew for each case, because a letter left in a box by an earlier case
    // would count as a duplicate in the next one.
    for (const Case& c : cases) {
        FakeGraph g(1);
        g.chain = false;
        g.SetText(0, QString::fromUtf8(c.typed));
        // Shown() hands out the messages that came up since it was last called, so the list is
        // taken once per case and kept. A second call in the same case would find nothing to
        // compare.
        const auto shown = Shown();
        // The first message is the one compared below, since a shortened text passes through the
        // chain again and may bring up another.
        EXPECT_EQ(g.Text(0), QString::fromUtf8(c.keeps)) << c.typed;
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.empty()) << c.typed;
        else
            EXPECT_FALSE(shown.empty() || shown.front() != c.message) << c.typed;
    }
}

// A two-letter text on a line is an interaction and must name the letters at both ends of that
// line, in either order. With A and B at the ends, "AB" and "BA" stay and "AC" is emptied; with B
// missing from its end, "AB" is emptied too. A lone "4" is accepted here although a point refuses
// it, and a lone "3" is refused although a point keeps it.
TEST_F(CautionTest, LineChainOnGraphOne)
{
    struct Case {
        const char* a;
        const char* b;
        const char* typed;
        QString message;
        const char* keeps;
    } cases[] = {
        {"", "", "b", Msg(1), ""},
        {"", "", "e", QString(), "e"},
        {"", "", "0", Msg(2), ""},
        {"", "", "3", QStringLiteral("３水準にするには頂点で　３Ａ　のように入力して下さい"), ""},
        {"", "", "4", QString(), "4"},
        {"A", "B", "AB", QString(), "AB"},
        {"A", "B", "BA", QString(), "BA"},
        {"A", "B", "AC", Msg(18), ""},
        {"A", "", "AB", Msg(18), ""},
    };
    // The ends have to be filled before the line is typed, because the caution compares the typed
    // letters with what the end boxes hold at that moment.
    for (const Case& c : cases) {
        FakeGraph g(1);
        g.chain = false;
        // Line box 4 joins boxes 0 and 3.
        g.Fill({{0, QString::fromUtf8(c.a)}, {3, QString::fromUtf8(c.b)}});
        g.SetText(4, QString::fromUtf8(c.typed));
        const auto shown = Shown();
        EXPECT_EQ(g.Text(4), QString::fromUtf8(c.keeps)) << c.typed;
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.empty()) << c.typed;
        else
            EXPECT_FALSE(shown.empty() || shown.front() != c.message) << c.typed;
    }
}

// A nesting entry is a small parent letter followed by two pairs of letter and digit. With the
// assist on, a wrong character in a digit place is replaced by 2, so "aBC" becomes "aB2" and
// "aB2C3" becomes "aB2C2"; a wrong character in the second letter place is cut off, so "aB21" goes
// back to "aB2". With the assist off, "aB2C3" is a valid entry, as the multilevel tests show.
TEST_F(CautionTest, DuplicatesAndNesting)
{
    struct Case {
        const char* typed;
        QString message;
        const char* keeps;
    } cases[] = {
        {"A", Msg(9), ""},
        {"3A", Msg(9), "3"},
        {"aBC", Msg(21), "aB2"},
        {"aB2c", Msg(21), "aB2"},
        {"aB21", Msg(21), "aB2"},
        {"aB3", Msg(21), "aB2"},
        {"aB2C3", Msg(21), "aB2C2"},
        {"aB2CD", Msg(21), "aB2C2"},
        {"aZ2X0", Msg(21), "aZ2X2"},
        {"aB2C2", QString(), "aB2C2"},
    };
    for (const Case& c : cases) {
        FakeGraph g(1);
        g.chain = false;
        // This A plays two parts: it is the letter that "A" and "3A" collide with, and it is the
        // parent that the small a of the nesting entries needs.
        g.Fill({{0, QStringLiteral("A")}});
        g.SetText(1, QString::fromUtf8(c.typed));
        const auto shown = Shown();
        EXPECT_EQ(g.Text(1), QString::fromUtf8(c.keeps)) << c.typed;
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.empty()) << c.typed;
        else
            EXPECT_FALSE(shown.empty() || shown.front() != c.message) << c.typed;
    }
}

// A cut-back is an ordinary change: the chain runs once more on the shorter text and
// stops there.
TEST_F(CautionTest, CutBackRunsTheChainAgainOnce)
{
    FakeGraph g(1);
    g.chain = false;
    g.SetText(0, QStringLiteral("3AB"));
    EXPECT_EQ(g.Text(0), QStringLiteral("3A"));
    // Writing "3AB" is the first change and the cut to "3A" is the second. A higher count would
    // mean that the accepted text was written once more, which could end in an endless loop of
    // changes.
    EXPECT_EQ(g.changes, 2);
    EXPECT_EQ(Shown(), std::vector<QString>{Msg(2)});
}

// The chain judges every intermediate text here, not just the final one: "3" passes, then "3a" is
// cut back to "3".
TEST_F(CautionTest, TypingKeyByKey)
{
    FakeGraph g(1);
    g.Type(0, QStringLiteral("3a"));
    EXPECT_EQ(g.Text(0), QStringLiteral("3"));
    // "AB" at a point: the second letter is refused with message 27 and the box emptied.
    FakeGraph h(1);
    h.chain = false;
    h.Type(0, QStringLiteral("AB"));
    EXPECT_EQ(h.Text(0), QString());
    // The messages of the first graph are still in the list, as nothing has read it in between, so
    // the newest one has to be looked at and not the first.
    EXPECT_EQ(Shown().back(), Msg(27));
}

// Both texts are refused at a point when the assist is on. The second constructor argument
// switches it off, and then they must stay as typed.
TEST_F(CautionTest, AssistOffRunsNoCaution)
{
    FakeGraph g(1, false);
    g.chain = false;
    g.SetText(0, QStringLiteral("AB"));
    g.SetText(1, QStringLiteral("4"));
    EXPECT_EQ(g.Text(0), QStringLiteral("AB"));
    EXPECT_EQ(g.Text(1), QStringLiteral("4"));
    EXPECT_TRUE(Shown().empty());
}

// The same text is judged by graph, by box and by where its counterpart stands. On graph 2 a small
// "a" in box 9 passes with A in box 0, gets message 6 with A in box 3 and message 1 with no A at
// all. On graph 5 a "3" in box 6 likewise depends on the "0": box 8 is right, box 0 gives message
// 26, and none gives message 25.
TEST_F(CautionTest, GraphCautions)
{
    struct Case {
        int graph;
        std::vector<std::pair<int, QString>> fill;
        int box;
        const char* typed;
        QString message;  // empty: accepted without a message
    } cases[] = {
        {4, {}, 2, "8", QStringLiteral("８水準化は線点図１か２を使用してください")},
        {4, {}, 2, "7", QStringLiteral("７水準化は線点図１か２を使用してください")},
        {1, {}, 2, "8", QString()},
        {1, {}, 1, "7", QString()},
        {2, {{0, QStringLiteral("A")}}, 9, "a", QString()},
        {2, {{3, QStringLiteral("A")}}, 9, "a", Msg(6)},
        {2, {}, 9, "a", Msg(1)},
        {1, {}, 7, "a", Msg(24)},
        {5, {{8, QStringLiteral("0")}}, 6, "3", QString()},
        {5, {{0, QStringLiteral("0")}}, 6, "3", Msg(26)},
        {5, {}, 6, "3", Msg(25)},
        {6, {{0, QStringLiteral("A")}}, 1, "a", Msg(6)},
        {6, {{1, QStringLiteral("A")}}, 0, "a", QString()},
        {1, {}, 0, "e", QString()},
        {4, {}, 0, "e", Msg(1)},
    };
    for (const Case& c : cases) {
        FakeGraph g(c.graph);
        g.chain = false;
        for (const auto& [b, t] : c.fill) g.Fill({{b, t}});
        g.SetText(c.box, QString::fromUtf8(c.typed));
        const auto shown = Shown();
        const QString what = QStringLiteral("graph %1 box %2 \"%3\"").arg(c.graph).arg(c.box).arg(c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << what.toStdString();
            EXPECT_EQ(g.Text(c.box), QString::fromUtf8(c.typed)) << what.toStdString();
        } else {
            // This has to be an ASSERT, since front() on an empty vector is undefined. It ends the
            // whole test, so later cases do not run after such a failure.
            ASSERT_FALSE(shown.empty()) << what.toStdString();
            EXPECT_EQ(shown.front(), c.message) << what.toStdString();
            EXPECT_EQ(g.Text(c.box), QString()) << what.toStdString();
        }
    }
}

// A box holds the column numbered one higher, and a line's column is the XOR of the columns at its
// ends. Box 9 is column 10 = 2 XOR 8, so it lies between boxes 1 and 7 and takes "AB". Box 8 is
// column 9 = 1 XOR 8, and its end at box 0 is empty, so the same text is refused there.
TEST_F(CautionTest, GraphThreeLineIsTestedAgainstItsOwnEnds)
{
    FakeGraph g(3);
    g.chain = false;
    g.Fill({{1, QStringLiteral("A")}, {7, QStringLiteral("B")}});
    g.SetText(9, QStringLiteral("AB"));
    EXPECT_EQ(g.Text(9), QStringLiteral("AB"));
    g.SetText(8, QStringLiteral("AB"));  // ends 0 and 7
    EXPECT_EQ(g.Text(8), QString());
    EXPECT_EQ(Shown().front(), Msg(18));
}

// The filter reports a refusal by overwriting the key with 8, the code of Backspace. Capital E and
// both forms of R are barred while small e passes, because "e" is a valid entry of its own.
TEST_F(CautionTest, KeyFilter)
{
    FakeGraph g(1, false);
    g.chain = false;
    struct Case {
        int key;
        QString message;
        int becomes;
    } cases[] = {
        {'E', QStringLiteral("E, R, r　は使えません"), 8},
        {'R', QStringLiteral("E, R, r　は使えません"), 8},
        {'r', QStringLiteral("E, R, r　は使えません"), 8},
        {'!', QStringLiteral("原則として英字半角以外不可"), 8},
        {'#', QStringLiteral("原則として英字半角以外不可"), 8},
        {0x3042, QStringLiteral("原則として英字半角以外不可"), 8},
        {'e', QString(), 'e'},
        {'[', QString(), '['},
        {'5', QString(), '5'},
        {' ', QString(), ' '},
        {8, QString(), 8},
    };
    for (const Case& c : cases) {
        // The filter changes its argument, so it works on a copy and the case keeps the original
        // key for the failure text.
        int key = c.key;
        basf2MouseMove::FilterSymbolKey(g, 0, key);
        const auto shown = Shown();
        EXPECT_EQ(key, c.becomes) << c.key;
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.empty()) << c.key;
        else
            EXPECT_EQ(shown, std::vector<QString>{c.message}) << c.key;
    }
    // A refused key acts as Backspace: "A" then "E" leaves nothing.
    g.Type(0, QStringLiteral("AE"));
    EXPECT_EQ(g.Text(0), QString());
}

// The lookups have different answers for "nothing found": 100 from ParentBoxOfLowerCase and
// FindIdleBox, 99 from FindOtherIdleBox, and an empty string from NextFreeLetter. Callers must not
// mix them up.
TEST_F(CautionTest, Lookups)
{
    FakeGraph g(1);
    g.Fill({{0, QStringLiteral("aB2C2")}, {3, QStringLiteral("3A")}});
    // The "3A" in box 3 does not serve as parent of the small a in box 0; a plain "A" does, as
    // soon as box 7 holds one.
    EXPECT_EQ(basf2InpAsist::ParentBoxOfLowerCase(g, 0), 100);
    g.Fill({{7, QStringLiteral("A")}});
    EXPECT_EQ(basf2InpAsist::ParentBoxOfLowerCase(g, 0), 7);
    // The question is whether the A of "3A" in box 3 occurs in another box. The plain "A" in box 7
    // counts, and so does "4A" in box 5 further down, but the small a of the nesting entry does
    // not.
    EXPECT_EQ(basf2InpAsist::LetterUsedElsewhere(g, 3, 2), 1);
    g.Fill({{7, QString()}});
    EXPECT_EQ(basf2InpAsist::LetterUsedElsewhere(g, 3, 2), 0);
    g.Fill({{5, QStringLiteral("4A")}});
    EXPECT_EQ(basf2InpAsist::LetterUsedElsewhere(g, 3, 2), 1);
    EXPECT_EQ(basf2InpAsist::FindIdleBox(g), 100);
    g.Fill({{9, QStringLiteral("0")}, {12, QStringLiteral("ア")}});
    EXPECT_EQ(basf2InpAsist::FindIdleBox(g), 12);

    FakeGraph e(1);
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(e), QStringLiteral("A"));
    e.Fill({{0, QStringLiteral("0")}});
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(e), QStringLiteral("A"));
    e.Fill({{1, QStringLiteral("A")}, {3, QStringLiteral("B")}, {5, QStringLiteral("C")}, {7, QStringLiteral("D")}});
    // E is passed over after D, in keeping with the key filter, which does not let it be typed.
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(e), QStringLiteral("F"));
    FakeGraph q(1);
    // Fourteen letters without E fill boxes 0 to 13, and the nesting entry in box 14 uses up P and
    // Q. The next letter would be R, which is skipped like E, so S is the answer.
    const QString letters = QStringLiteral("ABCDFGHIJKLMNO");
    for (int i = 0; i < 14; ++i) q.Fill({{i, letters.mid(i, 1)}});
    q.Fill({{14, QStringLiteral("aP2Q2")}});
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(q), QStringLiteral("S"));
    FakeGraph ab(1);
    ab.Fill({{2, QStringLiteral("AB")}});
    // An interaction such as "AB" does not use up its letters, whereas the A of "3A" is taken.
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(ab), QStringLiteral("A"));
    ab.Fill({{2, QStringLiteral("3A")}});
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(ab), QStringLiteral("B"));
    FakeGraph all(1);
    // Twelve nesting entries use A..X, then Y and Z.
    for (int i = 0; i < 12; ++i)
        all.Fill({{i, QStringLiteral("a%1%2%3%4").arg(QChar('A' + 2 * i)).arg(2).arg(QChar('B' + 2 * i)).arg(2)}});
    all.Fill({{12, QStringLiteral("Y")}, {13, QStringLiteral("Z")}});
    EXPECT_EQ(basf2MouseMove::NextFreeLetter(all), QString());

    // Box 2 holds "3A" at this point, which gives a single space and not an empty string. A small
    // letter comes back for a box that holds a plain letter.
    EXPECT_EQ(basf2MouseMove::LowerCaseOfBoxLetter(ab, 2), QStringLiteral(" "));
    ab.Fill({{4, QStringLiteral("A")}});
    EXPECT_EQ(basf2MouseMove::LowerCaseOfBoxLetter(ab, 4), QStringLiteral("a"));
    FakeGraph idle(1);
    idle.Fill({{0, QStringLiteral("0")}});
    // The box that is asked about is left out of the search, so the sole idle box finds no other.
    EXPECT_EQ(basf2MouseMove::FindOtherIdleBox(idle, 0), 99);
    EXPECT_EQ(basf2MouseMove::FindOtherIdleBox(idle, 1), 0);
    idle.Fill({{3, QStringLiteral("ア")}});
    EXPECT_EQ(basf2MouseMove::FindOtherIdleBox(idle, 1), 0);
    EXPECT_EQ(basf2MouseMove::FindOtherIdleBox(idle, 0), 3);
}

TEST_F(CautionTest, AssistQuestionAndBoxes)
{
    FakeGraph g(1, false);
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    pf::DialogScript::answer(pf::vbYes);
    basf2InpAsist::AskUseAssist(g);
    EXPECT_TRUE(g.assist);
    auto recs = pf::DialogScript::records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].title, QStringLiteral("入力アシスト"));
    // 36 is 32 for the question icon plus 4 for the Yes and No buttons.
    EXPECT_EQ(recs[0].style, 36);
    EXPECT_EQ(recs[1].prompt, QStringLiteral("入力の時，入力枠の所でマウスを動かしてください候補の因子が現れます"));
    // The records pile up across calls, so without this the count after the second question would
    // include the first two dialogs.
    pf::DialogScript::clear();
    FakeGraph h(1, false);
    pf::DialogScript::answer(pf::vbNo);
    basf2InpAsist::AskUseAssist(h);
    EXPECT_FALSE(h.assist);
    EXPECT_EQ(pf::DialogScript::records().size(), 2u);

    basf2InpAsist::SetBoxesEnabled(g, 0);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(g.Enabled(i));
    basf2InpAsist::SetBoxesEnabled(g, 2);
    EXPECT_FALSE(g.Enabled(7));
    basf2InpAsist::SetBoxesEnabled(g, 1);
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(g.Enabled(i));

    // The arguments are the frame's left edge, width and height, then the toolbar's height. For
    // these numbers the toolbar starts at (9000 - 4825) / 2 = 2087.5 and its top is 1200 - 400 +
    // 200 = 1000.
    const auto l = basf2InpAsist::ComputeAssistLayout(0, 9000, 1200, 400);
    EXPECT_DOUBLE_EQ(l.toolbarLeft, (9000 - 4825) / 2.0);
    EXPECT_DOUBLE_EQ(l.toolbarTop, 1200 - 400 + 200);
    // Centred under a frame that begins right of the comment grid.
    EXPECT_DOUBLE_EQ(basf2InpAsist::ComputeAssistLayout(3695, 6155, 4425, 420).toolbarLeft, 3695 + (6155 - 4825) / 2.0);
}

namespace {
// A screen with the assist toolbar's controls, as the graph screens have them.
class AssistForm : public pf::Form {
public:
    AssistForm() : pf::Form(QStringLiteral("AssistForm")) {}
    // LayoutAssistControls receives nothing but the form and has to reach the controls through it,
    // so members and name strings should stay as they are.
    pf::Frame Frame2{this, "Frame2"};
    pf::Toolbar Toolbar1{this, "Toolbar1"};
    pf::CommandButton Command3{this, "Command3"};
    pf::CommandButton Command4{this, "Command4"};
    pf::CommandButton Command5{this, "Command5"};

protected:
    void InitializeComponent() override {}
};
} // namespace

TEST_F(CautionTest, AssistButtonsLieOverTheirPlaceholders)
{
    AssistForm f;
    f.Frame2.setWidth(9000);
    f.Frame2.setHeight(1500);
    f.Toolbar1.setHeight(420);
    // The buttons are added from left to right, which is why Command5 must end up leftmost and
    // Command3 rightmost.
    for (const char* key : {"cmd5", "cmd4", "cmd3"}) {
        pf::ToolbarButton b;
        b.Key = QString::fromLatin1(key);
        // Style 4 makes the button a placeholder: it just reserves room on the toolbar, and the
        // command button is laid over it.
        b.Style = 4;
        f.Toolbar1.addButton(b);
    }
    basf2InpAsist::LayoutAssistControls(f);
    EXPECT_DOUBLE_EQ(f.Toolbar1.Width(), 4825);
    EXPECT_DOUBLE_EQ(f.Toolbar1.Left(), (9000 - 4825) / 2.0);
    EXPECT_DOUBLE_EQ(f.Toolbar1.Top(), 1500 - 420 + 200);
    EXPECT_DOUBLE_EQ(f.Command5.Width(), 1415);
    EXPECT_DOUBLE_EQ(f.Command4.Width(), 1215);
    EXPECT_DOUBLE_EQ(f.Command3.Width(), 1215);
    EXPECT_DOUBLE_EQ(f.Command4.Left(), f.Toolbar1.Buttons(QStringLiteral("cmd4")).Left);
    EXPECT_LT(f.Command5.Left(), f.Command4.Left());
    EXPECT_LT(f.Command4.Left(), f.Command3.Left());
}

// The partners a point accepts are its neighbours on the graph, all of them, except box 0
// for box 1 of graph 6.
TEST_F(CautionTest, AcceptedPartnersAreTheNeighbours)
{
    for (int graph = 1; graph <= 6; ++graph)
        for (int p = 0; p < 15; ++p)
            for (int q = 0; q < 15; ++q) {
                // A pair matters only if both boxes are points of this graph and differ from each
                // other.
                if (!graphshapes::IsPoint(graph, p) || !graphshapes::IsPoint(graph, q) || p == q) continue;
                const bool joined = graphshapes::LineBetween(graph, p, q) >= 0;
                // The exception works in one direction. Box 1 refuses box 0 as partner, while box
                // 0 still accepts box 1.
                const bool exception = graph == 6 && p == 1 && q == 0;
                EXPECT_EQ(graphshapes::IsAcceptedPartner(graph, p, q), joined && !exception)
                    << "graph " << graph << " point " << p << " partner " << q;
            }
    EXPECT_FALSE(graphshapes::IsPoint(7, 0));
    // 100 is what the box lookups return for "none", so it can arrive here as a partner and has to
    // be refused without reading past the boxes.
    EXPECT_FALSE(graphshapes::IsAcceptedPartner(1, 0, 100));
}

// A caution is a real warning box with Cancel, Try Again and Continue; every button just
// closes it.
TEST_F(CautionTest, AssistMessageBoxHasItsThreeButtons)
{
    FakeGraph g(1);
    // With the script switched off a real message box opens, which the test must then close by
    // itself.
    pf::DialogScript::activate(false);
    QStringList buttons;
    QString title;
    // The call below blocks until the box is closed, so the closing step is queued first and runs
    // from the box's own event loop. Without the click the test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                title = box->windowTitle();
                for (QAbstractButton* b : box->buttons()) buttons << b->text();
                EXPECT_EQ(box->icon(), QMessageBox::Warning);
                box->buttons().last()->click();
            }
    });
    basf2InpAsist::ShowAssistMessage(g, 0, 9);
    // The script is shared by the tests of the program, so it is switched on again before any
    // check; otherwise a later dialog would wait for a user.
    pf::DialogScript::activate(true);
    // The title stays empty if the timer never met a message box, so this check also proves that
    // one was open.
    EXPECT_EQ(title, QStringLiteral("注意"));
    EXPECT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル")));
}
