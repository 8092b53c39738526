// The assignment rules on the real graph screens: symbols typed key by key into the
// column boxes (key filter, cautions, rule chain) and the candidates shown when the
// mouse moves over a box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "assignment/basGandS2.h"
#include "assignment/basf2InpAsist.h"
#include "assignment/levelhelpers.h"
#include "candidaterows.h"
#include "common/testsupport.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/msgbox.h"
#include "lineargraph/basL16Only.h"

using namespace assigntest;

namespace {

QString Msg(int code)
{
    return basf2InpAsist::AssistMessageText(code);
}

class RuleScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::DialogScript::clear();
        assignment::ResetRuleModules();
        basL16Only::CurrentGraphForm = nullptr;
    }
    void TearDown() override
    {
        frm2Stz2L.unload();
        frm2Stz2L_2.unload();
        frm2Stz2L_3.unload();
        frm2Stz2L_4.unload();
        frm2Stz2L_5.unload();
        frm2Stz2L_6.unload();
        frm1SseLect.unload();
        frm3Ck.unload();
        if (frm4RYN.loaded()) frm4RYN.object().Hide();
        basL16Only::CurrentGraphForm = nullptr;
        basStz::specViewState().reset();
        basStzLandSave::state().reset();
        pf::DialogScript::clear();
    }
    // Chooses graph n and opens its screen with the input on; the assist as asked.
    GraphForm& open(int n, bool assist)
    {
        frm1SseLect->Show();
        frm1SseLect->Option1[n - 1].setValue(true);
        if (n == 1) frm1SseLect->Option1[0].Click();
        frm1SseLect->cmdKakutei.Click();
        frm1SseLect->Command1.Click();
        GraphForm& g = *basL16Only::CurrentGraphForm;
        pf::DialogScript::answer(pf::vbOK);
        pf::DialogScript::answer(pf::vbYes);
        g.Command4.Click();
        if (assist && !g.NyuRyokuAsist) g.Command3.Click();
        if (!assist && g.NyuRyokuAsist) g.Command3.Click();
        pf::DialogScript::clear();
        return g;
    }
    // Types into a box as the user does (the box has the focus).
    void type(GraphForm& g, int box, const QString& keys)
    {
        g.Text1[box].SetFocus();
        g.Text1[box].typeText(keys);
    }
    // Empties every box and shows it, with no message left over.
    void clear(GraphForm& g)
    {
        const bool assist = g.NyuRyokuAsist;
        g.NyuRyokuAsist = false;
        for (int b = 0; b < 15; ++b) {
            g.Text1[b].setText(QString());
            g.Text1[b].setVisible(true);
        }
        g.NyuRyokuAsist = assist;
        basCyk16::RestoreStandardArray();
        pf::DialogScript::clear();
    }
    bool shown(const QString& prompt)
    {
        for (const QString& p : pf::DialogScript::prompts())
            if (p == prompt) return true;
        return false;
    }
    QString column(int c)
    {
        QStringList l;
        for (int r = 0; r <= 15; ++r) {
            const QString t = frm3Ck->LevelLabel(r, c).Caption();
            l << (t.isEmpty() ? QStringLiteral(".") : t);
        }
        return l.join(QLatin1Char(','));
    }
    // A real mouse move over the box's widget.
    QString hover(GraphForm& g, int box)
    {
        QWidget* w = g.Text1[box].widget();
        if (!w) return QStringLiteral("<no widget>");
        const QPointF p(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        return g.Text1[box].ToolTipText();
    }
};

} // namespace

TEST_F(RuleScreens, CautionsAtAPoint)
{
    GraphForm& g = open(1, true);
    ASSERT_TRUE(g.NyuRyokuAsist);
    struct Case {
        const char* keys;
        QString message;
        const char* keeps;
    } cases[] = {
        {"4", QStringLiteral("４水準にするには線分中央に　４Ａ　のように入力してください"), ""},
        {"3a", Msg(21), "3"},
        {"34", Msg(21), "3"},
        // The key filter refuses "R" before the caution sees it, and its Backspace takes the "3".
        {"3R", QStringLiteral("E, R, r　は使えません"), ""},
        {"30", Msg(2), "0"},
        {"A0", Msg(2), "0"},
        {"0A", Msg(2), "0"},
        {"3AB", Msg(2), "3A"},
        {"AB", Msg(27), ""},
    };
    for (const Case& c : cases) {
        clear(g);
        type(g, 0, QString::fromUtf8(c.keys));
        EXPECT_EQ(g.Text1[0].Text(), QString::fromUtf8(c.keeps)) << c.keys;
        EXPECT_TRUE(shown(c.message)) << c.keys;
    }
    // "3" at a point asks for an idle column, "3!" is refused by the key filter first.
    clear(g);
    type(g, 0, QStringLiteral("3!"));
    EXPECT_TRUE(shown(QStringLiteral("原則として英字半角以外不可")));
    EXPECT_EQ(g.Text1[0].Text(), QString());
}

TEST_F(RuleScreens, CautionsOnALine)
{
    GraphForm& g = open(1, true);
    struct Case {
        const char* a;
        const char* b;
        const char* keys;
        QString message;
        const char* keeps;
    } cases[] = {
        {"", "", "b", Msg(1), ""},
        {"", "", "e", QString(), "e"},
        {"", "", "0", Msg(2), ""},
        {"", "", "3", QStringLiteral("３水準にするには頂点で　３Ａ　のように入力して下さい"), ""},
        {"A", "B", "AB", QString(), "AB"},
        {"A", "B", "BA", QString(), "BA"},
        {"A", "B", "AC", Msg(18), ""},
    };
    for (const Case& c : cases) {
        clear(g);
        // Line box 4 joins boxes 0 and 3.
        type(g, 0, QString::fromUtf8(c.a));
        type(g, 3, QString::fromUtf8(c.b));
        pf::DialogScript::clear();
        type(g, 4, QString::fromUtf8(c.keys));
        EXPECT_EQ(g.Text1[4].Text(), QString::fromUtf8(c.keeps)) << c.keys;
        if (c.message.isEmpty())
            EXPECT_TRUE(pf::DialogScript::prompts().empty()) << c.keys;
        else
            EXPECT_TRUE(shown(c.message)) << c.keys;
    }
}

TEST_F(RuleScreens, DuplicatesNestingAndKeys)
{
    GraphForm& g = open(1, true);
    struct Case {
        const char* keys;
        QString message;
        const char* keeps;
    } cases[] = {
        {"A", Msg(9), ""},
        {"aBC", Msg(21), "aB2"},
        {"aB2c", Msg(21), "aB2"},
        {"aB3", Msg(21), "aB2"},
        {"aZ2X0", Msg(21), "aZ2X2"},
        {"E", QStringLiteral("E, R, r　は使えません"), ""},
        {"R", QStringLiteral("E, R, r　は使えません"), ""},
        {"r", QStringLiteral("E, R, r　は使えません"), ""},
        {"!", QStringLiteral("原則として英字半角以外不可"), ""},
    };
    for (const Case& c : cases) {
        clear(g);
        type(g, 0, QStringLiteral("A"));
        pf::DialogScript::clear();
        type(g, 1, QString::fromUtf8(c.keys));
        EXPECT_EQ(g.Text1[1].Text(), QString::fromUtf8(c.keeps)) << c.keys;
        EXPECT_TRUE(shown(c.message)) << c.keys;
    }
    // With A to D in use the next free letter is F.
    clear(g);
    type(g, 0, QStringLiteral("A"));
    type(g, 1, QStringLiteral("B"));
    type(g, 3, QStringLiteral("C"));
    type(g, 7, QStringLiteral("D"));
    EXPECT_EQ(hover(g, 4), QStringLiteral("F or AC"));
}

TEST_F(RuleScreens, GraphCautions)
{
    {
        GraphForm& g = open(4, true);
        type(g, 2, QStringLiteral("8"));
        EXPECT_EQ(g.Text1[2].Text(), QString());
        EXPECT_TRUE(shown(QStringLiteral("８水準化は線点図１か２を使用してください")));
        pf::DialogScript::clear();
        type(g, 1, QStringLiteral("7"));
        EXPECT_TRUE(shown(QStringLiteral("７水準化は線点図１か２を使用してください")));
        TearDown();
    }
    {
        GraphForm& g = open(1, true);
        type(g, 2, QStringLiteral("8"));
        EXPECT_EQ(g.Text1[2].Text(), QStringLiteral("8"));
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        clear(g);
        type(g, 7, QStringLiteral("a"));
        EXPECT_TRUE(shown(Msg(24)));
        EXPECT_EQ(g.Text1[7].Text(), QString());
        TearDown();
    }
    {
        GraphForm& g = open(2, true);
        type(g, 0, QStringLiteral("A"));
        pf::DialogScript::clear();
        type(g, 9, QStringLiteral("a"));
        EXPECT_EQ(g.Text1[9].Text(), QStringLiteral("a"));
        EXPECT_TRUE(pf::DialogScript::prompts().empty());
        clear(g);
        type(g, 3, QStringLiteral("A"));
        pf::DialogScript::clear();
        type(g, 9, QStringLiteral("a"));
        EXPECT_TRUE(shown(Msg(6)));
        EXPECT_EQ(g.Text1[9].Text(), QString());
        clear(g);
        type(g, 9, QStringLiteral("a"));
        EXPECT_TRUE(shown(Msg(1)));
        TearDown();
    }
    {
        GraphForm& g = open(5, true);
        type(g, 8, QStringLiteral("0"));
        pf::DialogScript::clear();
        type(g, 6, QStringLiteral("3"));
        EXPECT_EQ(g.Text1[6].Text(), QStringLiteral("3"));
        EXPECT_FALSE(shown(Msg(25)) || shown(Msg(26)));
        clear(g);
        type(g, 0, QStringLiteral("0"));
        pf::DialogScript::clear();
        type(g, 6, QStringLiteral("3"));
        EXPECT_TRUE(shown(Msg(26)));
        EXPECT_EQ(g.Text1[6].Text(), QString());
        clear(g);
        type(g, 6, QStringLiteral("3"));
        EXPECT_TRUE(shown(Msg(25)));
        TearDown();
    }
    {
        // Assist off: no caution runs.
        GraphForm& g = open(5, false);
        type(g, 6, QStringLiteral("3"));
        EXPECT_FALSE(shown(Msg(25)));
        type(g, 0, QStringLiteral("AB"));
        EXPECT_EQ(g.Text1[0].Text(), QStringLiteral("AB"));
    }
}

TEST_F(RuleScreens, ThreeAndSevenLevelFactorsAndTheirComponents)
{
    GraphForm& g = open(1, true);
    type(g, 0, QStringLiteral("0"));
    type(g, 1, QStringLiteral("3A"));
    EXPECT_EQ(g.Text1[0].Text(), QStringLiteral("ア"));
    EXPECT_EQ(column(1), QStringLiteral("1,1,1,1,2,2,2,2,1,1,1,1,3,3,3,3"));
    basCyk16::ReadArrayScreen();
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(column(1), QStringLiteral("1,1,1,1,2,2,2,2,.,.,.,.,.,.,.,."));
    EXPECT_EQ(column(2), QStringLiteral(".,.,.,.,.,.,.,.,1,1,1,1,3,3,3,3"));
    EXPECT_EQ(frm3Ck->Text1[1].Text(), QStringLiteral("A12"));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("A13"));

    clear(g);
    type(g, 0, QStringLiteral("0"));
    type(g, 1, QStringLiteral("7A"));
    EXPECT_EQ(column(1), QStringLiteral("1,1,2,2,3,3,4,4,1,1,5,5,6,6,7,7"));
    for (int b = 2; b <= 6; ++b) EXPECT_FALSE(g.Text1[b].Visible()) << b;
    basCyk16::ReadArrayScreen();
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(column(1), QStringLiteral("1,1,2,2,3,3,4,4,.,.,.,.,.,.,.,."));
    EXPECT_EQ(column(2), QStringLiteral(".,.,.,.,.,.,.,.,1,1,5,5,6,6,7,7"));
    EXPECT_EQ(frm3Ck->Text1[1].Text(), QStringLiteral("A14"));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("A17"));

    clear(g);
    type(g, 0, QStringLiteral("0"));
    type(g, 3, QStringLiteral("7"));
    EXPECT_EQ(g.Text1[3].Text(), QString());
    EXPECT_TRUE(shown(QStringLiteral("２列でのみ７水準化のインプットが可能です。")));
}

TEST_F(RuleScreens, NestingEntries)
{
    GraphForm& g = open(1, true);
    type(g, 0, QStringLiteral("A"));
    type(g, 1, QStringLiteral("aB2C2"));
    EXPECT_EQ(g.Text1[1].Text(), QStringLiteral("aB2C2"));
    EXPECT_FALSE(g.Text1[2].Visible());
    EXPECT_EQ(column(1), QStringLiteral("B1,B1,B1,B1,B2,B2,B2,B2,C1,C1,C1,C1,C2,C2,C2,C2"));
    basCyk16::ReadArrayScreen();
    basGandS2::ApplyMultiLevelEntries(g);
    EXPECT_EQ(frm3Ck->Text1[1].Text(), QStringLiteral("B"));
    EXPECT_EQ(frm3Ck->Text1[2].Text(), QStringLiteral("C"));
    EXPECT_EQ(column(1), QStringLiteral("1,1,1,1,2,2,2,2,.,.,.,.,.,.,.,."));
    EXPECT_EQ(column(2), QStringLiteral(".,.,.,.,.,.,.,.,1,1,1,1,2,2,2,2"));

    // 3/3 is typed with the assist off (the assist rewrites the digits to 2).
    g.Command3.Click();
    ASSERT_FALSE(g.NyuRyokuAsist);
    clear(g);
    type(g, 0, QStringLiteral("A"));
    type(g, 14, QStringLiteral("0"));
    type(g, 1, QStringLiteral("aB3C3"));
    EXPECT_EQ(g.Text1[1].Text(), QString());
    EXPECT_TRUE(shown(QStringLiteral("同一列で２次因子の３水準化は１ケのみ可能です")));
}

TEST_F(RuleScreens, InteractionsNextToAFourLevelFactor)
{
    GraphForm& g = open(1, false);
    type(g, 2, QStringLiteral("4A"));
    type(g, 3, QStringLiteral("B"));
    type(g, 4, QStringLiteral("AB"));
    EXPECT_EQ(g.Text1[4].Text(), QStringLiteral("AB"));
    EXPECT_FALSE(g.Text1[5].Visible());
    EXPECT_FALSE(g.Text1[6].Visible());

    clear(g);
    type(g, 2, QStringLiteral("4A"));
    type(g, 3, QStringLiteral("B"));
    type(g, 8, QStringLiteral("AB"));
    EXPECT_EQ(g.Text1[8].Text(), QString());
    EXPECT_TRUE(shown(QStringLiteral("交互作用の位置が適切ではありません。")));

    clear(g);
    type(g, 2, QStringLiteral("4A"));
    type(g, 4, QStringLiteral("AB"));
    EXPECT_EQ(g.Text1[4].Text(), QString());
    EXPECT_TRUE(shown(QStringLiteral("交互作用の因子記号が見つかりません")));
}

// Every candidate row, hovering the real box of the real screen (assist off; the boxes
// are filled through the screen, so its rule chain runs as for a user's entry).
TEST_F(RuleScreens, CandidatesShownOnHover)
{
    for (int graph = 1; graph <= 6; ++graph) {
        GraphForm& g = open(graph, false);
        std::vector<CandidateRow> rows = CandidateRows(graph);
        for (const CandidateRow& r : EmptyGraphRows())
            if (r.graph == graph) rows.push_back(r);
        for (const CandidateRow& r : rows) {
            clear(g);
            for (const auto& [b, t] : r.boxes) g.Text1[b].setText(QString::fromUtf8(t));
            for (int b : r.hidden) g.Text1[b].setVisible(false);
            g.Text1[r.hovered].setToolTipText(QString::fromUtf8(kKept));
            QString state;
            for (const auto& [b, t] : r.boxes) state += QStringLiteral("%1=%2 ").arg(b).arg(QString::fromUtf8(t));
            EXPECT_EQ(hover(g, r.hovered), QString::fromUtf8(r.tip))
                << "graph " << graph << " [" << state.toStdString() << "] box " << r.hovered;
        }
        TearDown();
        SetUp();
    }
}
