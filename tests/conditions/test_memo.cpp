// The memo: its typing history with BAK and FWD, the formatting buttons, cut and paste
// with formatting.
#include "conditions_support.h"

#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/clipboard.h"
#include "platform/keys.h"

using namespace conditionstest;

namespace {

const QString kDesign = QStringLiteral(" 実験概要");

void click(frm4RYNForm& f, const char16_t* key) { f.Toolbar2.clickButton(QString::fromUtf16(key)); }
bool enabled(frm4RYNForm& f, const char* key) { return f.Toolbar2.Buttons(QString::fromLatin1(key)).Enabled; }

} // namespace

TEST(ConditionsMemo, StartsWithTheDesignTextAndEmptyHistory)
{
    frm4RYNForm& f = shownScreen();
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign);
    EXPECT_EQ(f.RichTextBox1.SelFontSize().value_or(0), 9);
    EXPECT_EQ(f.MemoEntry(0), kDesign);
    EXPECT_EQ(f.MemoPosition, 0);
    EXPECT_EQ(f.MemoTop, 0);
    EXPECT_FALSE(enabled(f, "BAK"));
    EXPECT_FALSE(enabled(f, "FWD"));
}

// Type "abc", BAK twice, type "x": entry 2 holds the new text, entry 3 the old one,
// the top stays 3, and FWD brings back entry 3.
TEST(ConditionsMemo, HistoryKeepsTheEntriesAboveThePosition)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.SetFocus();
    f.RichTextBox1.typeText("abc");
    EXPECT_EQ(f.MemoPosition, 3);
    EXPECT_EQ(f.MemoTop, 3);
    EXPECT_EQ(f.MemoEntry(1), "a" + kDesign);
    EXPECT_EQ(f.MemoEntry(3), "abc" + kDesign);
    EXPECT_EQ(f.Text6.Text(), "3");
    EXPECT_EQ(f.Text7.Text(), "3");
    EXPECT_TRUE(enabled(f, "BAK"));
    EXPECT_FALSE(enabled(f, "FWD"));
    click(f, u"BAK");
    EXPECT_EQ(f.RichTextBox1.Text(), "ab" + kDesign);
    EXPECT_TRUE(enabled(f, "FWD"));
    EXPECT_TRUE(enabled(f, "BAK"));
    click(f, u"BAK");
    EXPECT_EQ(f.MemoPosition, 1);
    EXPECT_EQ(f.RichTextBox1.Text(), "a" + kDesign);
    f.RichTextBox1.typeText("x");
    EXPECT_EQ(f.MemoPosition, 2);
    EXPECT_EQ(f.MemoTop, 3);
    EXPECT_EQ(f.MemoEntry(2), f.RichTextBox1.Text());
    EXPECT_EQ(f.MemoEntry(3), "abc" + kDesign);
    EXPECT_TRUE(enabled(f, "FWD"));
    click(f, u"FWD");
    EXPECT_EQ(f.MemoPosition, 3);
    EXPECT_EQ(f.RichTextBox1.Text(), "abc" + kDesign);
    EXPECT_FALSE(enabled(f, "FWD"));
}

// FWD at the newest entry does nothing (it used to step onto an empty entry).
TEST(ConditionsMemo, ForwardStopsAtTheNewestEntry)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.SetFocus();
    f.RichTextBox1.typeText("ab");
    click(f, u"BAK");
    f.RichTextBox1.typeText("y");
    EXPECT_EQ(f.MemoPosition, f.MemoTop);
    const QString text = f.RichTextBox1.Text();
    EXPECT_FALSE(enabled(f, "FWD"));
    // Even when asked, FWD does not step past the newest entry.
    f.Toolbar2.ButtonClick(QStringLiteral("FWD"));
    EXPECT_EQ(f.RichTextBox1.Text(), text);
    EXPECT_EQ(f.MemoPosition, f.MemoTop);
    EXPECT_EQ(f.MemoEntry(f.MemoPosition), text);
}

TEST(ConditionsMemo, BackAtTheStartAndRepeatedPressesStayInTheHistory)
{
    frm4RYNForm& f = shownScreen();
    f.Toolbar2.ButtonClick(QStringLiteral("BAK"));
    EXPECT_EQ(f.MemoPosition, 0);
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign);
    EXPECT_FALSE(enabled(f, "BAK"));
    // Presses in the memo that move nothing, again and again: the history stays in range
    // and keeps its entries.
    for (int i = 0; i < 5; ++i) f.RichTextBox1.MouseDown(pf::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(f.MemoPosition, 0);
    f.Toolbar2.ButtonClick(QStringLiteral("BAK"));
    EXPECT_EQ(f.MemoPosition, 0);
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign);
    for (int i = 0; i < 5; ++i) f.RichTextBox1.MouseDown(pf::vbLeftButton, 0, 10, 10);
    f.RichTextBox1.SetFocus();
    f.RichTextBox1.typeText("z");
    EXPECT_EQ(f.MemoPosition, 1);
    EXPECT_EQ(f.MemoEntry(0), kDesign);
    EXPECT_EQ(f.MemoEntry(1), "z" + kDesign);
}

TEST(ConditionsMemo, HistoryIsBoundedAndKeepsTheNewest)
{
    frm4RYNForm& f = shownScreen();
    const int n = frm4RYNForm::MemoHistoryCapacity + 500;
    for (int i = 0; i < n; ++i) f.RichTextBox1.SelChange();
    EXPECT_EQ(f.MemoPosition, frm4RYNForm::MemoHistoryCapacity - 1);
    EXPECT_EQ(f.MemoTop, frm4RYNForm::MemoHistoryCapacity - 1);
    f.RichTextBox1.setText("last");
    f.RichTextBox1.SelChange();
    EXPECT_EQ(f.MemoEntry(f.MemoPosition), "last");
    click(f, u"BAK");
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign);
    EXPECT_TRUE(enabled(f, "FWD"));
}

// A history of big memos is bounded by its size as well: the oldest entries go, the
// newest stay and BAK still steps through them. (The bound is lowered for the test.)
TEST(ConditionsMemo, HistoryIsBoundedByItsTotalSize)
{
    struct Bound {
        qsizetype saved = frm4RYNForm::MemoHistoryChars;
        ~Bound() { frm4RYNForm::MemoHistoryChars = saved; }
    } bound;
    const qsizetype chunk = 1000;
    frm4RYNForm::MemoHistoryChars = 4 * chunk;
    auto memo = [](qsizetype size, char c) {
        QString text(size, QLatin1Char(c));
        for (qsizetype i = 80; i + 1 < size; i += 82) text[i] = QLatin1Char('\r'), text[i + 1] = QLatin1Char('\n');
        return text;
    };
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setText(memo(chunk, 'x'));
    for (int i = 0; i < 8; ++i) f.RichTextBox1.SelChange();
    EXPECT_EQ(f.MemoHistorySize(), 4 * chunk);
    EXPECT_EQ(f.MemoPosition, 3);
    EXPECT_EQ(f.MemoTop, 3);
    f.RichTextBox1.setText(QStringLiteral("last"));
    f.RichTextBox1.SelChange();
    EXPECT_EQ(f.MemoPosition, 3);
    EXPECT_EQ(f.MemoEntry(3), QStringLiteral("last"));
    EXPECT_LE(f.MemoHistorySize(), 4 * chunk);
    click(f, u"BAK");
    EXPECT_EQ(f.RichTextBox1.Text(), memo(chunk, 'x'));
    EXPECT_TRUE(enabled(f, "FWD"));

    // Stepped back to the oldest entry, a big edit makes room by dropping the oldest
    // entry and then the entries above the position, the farthest first; the entry at
    // the position stays.
    while (f.MemoPosition > 0) click(f, u"BAK");
    ASSERT_EQ(f.MemoTop, 3);
    f.RichTextBox1.setText(memo(3 * chunk, 'y'));
    f.RichTextBox1.SelChange();
    EXPECT_LE(f.MemoHistorySize(), 4 * chunk);
    EXPECT_EQ(f.MemoPosition, 0);
    EXPECT_EQ(f.MemoEntry(0), memo(3 * chunk, 'y'));
    EXPECT_EQ(f.MemoTop, 1);
    click(f, u"FWD");
    EXPECT_EQ(f.RichTextBox1.Text(), memo(chunk, 'x'));
    EXPECT_FALSE(enabled(f, "FWD"));
}

TEST(ConditionsMemo, FontSizeStepsStopAtNine)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setSelStart(0);
    f.RichTextBox1.setSelLength(5);
    f.RichTextBox1.setSelFontSize(12);
    const int before = f.MemoPosition;
    const double steps[][2] = {{-2, 10}, {-2, 9}, {-2, 9}, {+2, 11}};
    for (const auto& s : steps) {
        click(f, s[0] < 0 ? u"縮小" : u"拡大");
        EXPECT_EQ(f.RichTextBox1.SelFontSize().value_or(0), s[1]);
    }
    // The formatting buttons add an entry of the same text.
    EXPECT_EQ(f.MemoPosition, before + 4);
    EXPECT_EQ(f.MemoEntry(before + 4), kDesign);
    // Mixed sizes stay as they are.
    f.RichTextBox1.setSelStart(0);
    f.RichTextBox1.setSelLength(2);
    f.RichTextBox1.setSelFontSize(20);
    f.RichTextBox1.setSelStart(0);
    f.RichTextBox1.setSelLength(5);
    click(f, u"拡大");
    EXPECT_FALSE(f.RichTextBox1.SelFontSize().has_value());
}

TEST(ConditionsMemo, AttributesToggleAndShowPressed)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setSelStart(1);
    f.RichTextBox1.setSelLength(2);
    for (const char16_t* key : {u"太字", u"斜体", u"下線"}) {
        SCOPED_TRACE(QString::fromUtf16(key).toStdString());
        click(f, key);
        EXPECT_EQ(f.Toolbar2.Buttons(QString::fromUtf16(key)).Value, 1);
        click(f, key);
        EXPECT_EQ(f.Toolbar2.Buttons(QString::fromUtf16(key)).Value, 0);
    }
    click(f, u"太字");
    EXPECT_EQ(f.RichTextBox1.SelBold(), std::optional<bool>(true));
    EXPECT_EQ(f.RichTextBox1.SelItalic(), std::optional<bool>(false));
    for (auto [key, code] : {std::pair{u"中央揃え", 2}, std::pair{u"右揃え", 1}, std::pair{u"左揃え", 0}}) {
        click(f, key);
        EXPECT_EQ(f.RichTextBox1.SelAlignment(), std::optional<int>(code));
    }
    EXPECT_TRUE(f.cmdKakutei.Enabled());  // every change re-arms the confirm
}

TEST(ConditionsMemo, CutAndPasteMoveTheSelectionWithItsFormatting)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.setText("one two three");
    f.RichTextBox1.setSelStart(4);
    f.RichTextBox1.setSelLength(3);
    click(f, u"太字");
    click(f, u"CUT");
    EXPECT_EQ(f.RichTextBox1.Text(), "one  three");
    EXPECT_EQ(pf::Clipboard::GetText(), "two");
    f.RichTextBox1.setSelStart(10);
    click(f, u"PASTE");
    EXPECT_EQ(f.RichTextBox1.Text(), "one  threetwo");
    f.RichTextBox1.setSelStart(10);
    f.RichTextBox1.setSelLength(3);
    EXPECT_EQ(f.RichTextBox1.SelBold(), std::optional<bool>(true));

    // Text of another program comes in as plain text.
    pf::Clipboard::SetText("plain");
    f.RichTextBox1.setSelStart(0);
    click(f, u"PASTE");
    EXPECT_EQ(f.RichTextBox1.Text(), "plainone  threetwo");
    f.RichTextBox1.setSelStart(0);
    f.RichTextBox1.setSelLength(5);
    EXPECT_EQ(f.RichTextBox1.SelBold(), std::optional<bool>(false));
    // COPY keeps the memo as it is.
    click(f, u"COPY");
    EXPECT_EQ(pf::Clipboard::GetText(), "plain");
    EXPECT_EQ(f.RichTextBox1.Text(), "plainone  threetwo");
}

// A click that moves the caret overwrites the current entry instead of adding one; a
// key that moves it adds one. Text and Change follow the classic rules.
TEST(ConditionsMemo, ClickOverwritesAndKeysAdd)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.SetFocus();
    f.RichTextBox1.typeText("ab");
    ASSERT_EQ(f.MemoPosition, 2);
    auto* edit = qobject_cast<QTextEdit*>(f.RichTextBox1.widget());
    ASSERT_NE(edit, nullptr);
    const QRect start = edit->cursorRect(QTextCursor(f.RichTextBox1.document()));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, start.center() + QPoint(1, 0));
    EXPECT_EQ(f.RichTextBox1.SelStart(), 0);
    EXPECT_EQ(f.MemoPosition, 2);
    EXPECT_EQ(f.MemoTop, 2);
    f.RichTextBox1.typeKey(Qt::Key_End);
    EXPECT_EQ(f.MemoPosition, 3);

    int changes = 0;
    const auto keep = f.RichTextBox1.Change;
    f.RichTextBox1.Change = [&] { ++changes; keep(); };
    f.RichTextBox1.setText("line 1\r\nline 2");
    f.RichTextBox1.setText("line 1\nline 2");  // the same text
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.RichTextBox1.Text(), "line 1\r\nline 2");
    f.RichTextBox1.Change = keep;
}

// A click that does not move the caret (below the last line, where the caret already
// is) keeps the newest entry: "abc", the click, "d", BAK gives back "abc".
TEST(ConditionsMemo, ClickThatMovesNothingKeepsTheNewestEntry)
{
    frm4RYNForm& f = shownScreen();
    f.RichTextBox1.SetFocus();
    f.RichTextBox1.typeKey(Qt::Key_End);
    f.RichTextBox1.typeText("abc");
    const int position = f.MemoPosition;
    auto* edit = qobject_cast<QTextEdit*>(f.RichTextBox1.widget());
    ASSERT_NE(edit, nullptr);
    const QPoint below(edit->viewport()->width() / 2, edit->viewport()->height() - 4);
    ASSERT_GT(below.y(), edit->cursorRect().bottom());
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(f.RichTextBox1.SelStart(), int(f.RichTextBox1.Text().size()));
    EXPECT_EQ(f.MemoPosition, position);
    f.RichTextBox1.typeText("d");
    EXPECT_EQ(f.MemoPosition, position + 1);
    click(f, u"BAK");
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign + "abc");
    click(f, u"FWD");
    EXPECT_EQ(f.RichTextBox1.Text(), kDesign + "abcd");
}
