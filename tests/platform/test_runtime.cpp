// The classic runtime's conversions and masks, and pf::Variant.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

#include "platform/app.h"
#include "platform/runtime.h"
#include "platform/variant.h"

#include <cmath>

using namespace pf;

namespace {

// Runs f and passes only if it throws a RuntimeError with exactly this number and description. An
// exception of another type is not caught here, so it leaves through the calling test and fails
// it.
template <typename F>
void expectError(F&& f, int number, const QString& description)
{
    try {
        f();
        // Reached only when f returns normally. The failure is not fatal, so the calling test goes
        // on to its next check.
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), description);
    }
}

} // namespace

TEST(Runtime, ValTakesTheLeadingNumber)
{
    // Blanks, tabs and line ends are skipped even inside a number, so "1 2.5" reads as 12.5.
    // Hexadecimal takes its sign from the narrowest width that fits: &HFFFF is a 16-bit -1,
    // &H10000 no longer fits and is 65536, and &HFFFFFFFF is a 32-bit -1. An exponent without
    // digits is dropped ("1e+" is 1), and a value too small for a double becomes 0 without an
    // error.
    const struct { const char* text; double value; } cases[] = {
        {"1 2.5", 12.5},   {"&H10", 16},       {"&O17", 15},      {"&17", 15},
        {" 3x", 3},        {"ア", 0},          {"", 0},           {"1e3", 1000},
        {"1D3", 1000},     {"-2.5", -2.5},     {".5", 0.5},       {"- 2", -2},
        {"+7", 7},         {"\t4\n2", 42},     {"1,000", 1},      {"1.2.3", 1.2},
        {"1e", 1},         {"1e+", 1},        {"2.5E-1", 0.25},  {"abc", 0},
        {"&HFFFF", -1},    {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
        {"&", 0},          {"&H", 0},          {"-", 0},          {".", 0},
        {"1e-400", 0},     {"3\r4", 3},        {"0.1", 0.1},      {"12abc34", 12},
        // plain decimals, as grids hold them
        {"5.", 5},         {"-.5", -0.5},      {"007", 7},        {"-12.345", -12.345},
        {"2248.73312", 2248.73312}, {"-1-2", -1}, {"1-2", 1},     {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // Full-width digits and signs are not digits.
    EXPECT_EQ(Val(QStringLiteral("１２")), 0);
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before it.
    EXPECT_EQ(Val(QStringLiteral("3４")), 3);
    // Minus zero compares equal to zero, so EXPECT_EQ could not tell them apart; the sign bit must
    // be checked by itself.
    EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(Val(QStringLiteral("-0.000"))));
    // Too large is an error, unlike too small. The hexadecimal text below needs 33 bits, one more
    // than the widest accepted form.
    expectError([] { Val(QStringLiteral("1e400")); }, 6, QStringLiteral("オーバーフローしました。"));
    expectError([] { Val(QStringLiteral("&H1FFFFFFFF")); }, 6, QStringLiteral("オーバーフローしました。"));
}

// Stricter than Val, which reads "1 2" as 12 and "&H10" as 16. Here blanks may stand around the
// number but not within it, and the whole text must belong to it.
TEST(Runtime, IsNumberTextAcceptsOnlyOnePlainNumber)
{
    for (const char* yes : {"1", "-2.5", ".5", "3.", "1E+15", " 7 ", "1d3"})
        EXPECT_TRUE(IsNumberText(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"", "1 2", "abc", "1,5", "&H10", "１", "-", ".", "#TRUE#"})
        EXPECT_FALSE(IsNumberText(QString::fromUtf8(no))) << no;
}

// The reader's test of a number, written out by hand for speed, takes exactly the texts
// the pattern of a plain number takes (a line feed that ends the text included), on
// every text of up to five characters of the ones that matter drawn by a seeded generator.
TEST(Runtime, IsNumberTextTakesWhatThePatternOfANumberTakes)
{
    // Without the multiline option, $ also matches just before a final line feed: "1\n" is taken,
    // but "1\n " and "1\r" are not.
    const QRegularExpression pattern(
        QStringLiteral("^[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eEdD][+-]?[0-9]+)?[ \\t]*$"));
    // The full-width digit and the x fit nowhere in the pattern, so a text holding either must be
    // refused.
    const QString alphabet = QStringLiteral(" \t+-.09eEdD\n\rx１");
    // The fixed seed repeats the same draws on each run with one standard library, so a failing
    // text can be found again.
    std::mt19937 g(7);
    int taken = 0;
    for (int i = 0; i < 200000; ++i) {
        QString t;
        // The length is drawn once, when the loop starts; a length of 0 tests the empty text.
        for (int k = std::uniform_int_distribution<int>(0, 5)(g); k > 0; --k)
            t += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(g)];
        const bool expected = pattern.match(t).hasMatch();
        // Stops at the first disagreement rather than reporting possibly thousands of them.
        ASSERT_EQ(IsNumberText(t), expected) << t.toStdString();
        taken += expected;
    }
    EXPECT_GT(taken, 1000);  // the draws reach numbers, not only refusals
}

TEST(Runtime, WholeNumbersRoundHalfToEvenAndOverflow)
{
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2. The range is tested after
    // rounding, so 32767.4 still fits.
    const struct { double in; int out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    // The half rounds to the even -2147483648, the lowest int. It is written as a subtraction
    // because 2147483648 itself does not fit an int.
    EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
    // 32767.5 rounds to 32768 and -32768.51 to -32769, each one past the 16-bit range. NaN raises
    // the same overflow error.
    for (double bad : {32767.5, -32768.51, 1e9, double(NAN)})
        expectError([bad] { CInt(bad); }, 6, QStringLiteral("オーバーフローしました。"));
    for (double bad : {2147483647.5, -2147483649.0, 1e300, double(NAN)})
        expectError([bad] { CLng(bad); }, 6, QStringLiteral("オーバーフローしました。"));
    EXPECT_EQ(CSng(0.1), 0.1f);
    expectError([] { CSng(1e39); }, 6, QStringLiteral("オーバーフローしました。"));
}

TEST(Runtime, CStrGivesTheShortestGeneralText)
{
    // A double shows at most 15 significant digits, which hides the binary error in 0.1 + 0.2.
    // Plain digits are used up to 1e14 and down to 0.0001; beyond these the text takes an exponent
    // of at least two digits. Minus zero loses its sign.
    const struct { double in; const char* out; } cases[] = {
        {1, "1"}, {2.5, "2.5"}, {1.0 / 3, "0.333333333333333"}, {-2.5, "-2.5"}, {0, "0"},
        {-0.0, "0"}, {1e15, "1E+15"}, {1e14, "100000000000000"}, {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {123456789012345678.0, "1.23456789012346E+17"}, {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"}, {1.5e-300, "1.5E-300"}, {-1234.5, "-1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(CStr(0.1f), QStringLiteral("0.1"));
    // A float shows at most seven significant digits, so its type must survive up to the
    // conversion.
    EXPECT_EQ(CStr(1.0f / 3), QStringLiteral("0.3333333"));
    EXPECT_EQ(CStr(3), QStringLiteral("3"));
    EXPECT_EQ(CStr(true), QStringLiteral("True"));
    // Str keeps a place for the sign: a blank for zero and above, a minus below.
    EXPECT_EQ(Str(2.5), QStringLiteral(" 2.5"));
    EXPECT_EQ(Str(0.0), QStringLiteral(" 0"));
    EXPECT_EQ(Str(-3.0), QStringLiteral("-3"));
    EXPECT_EQ(Str(7), QStringLiteral(" 7"));
}

// Halves round away from zero here, unlike in CLng: 2.5 gives 3 and -2.5 gives -3. The rounding
// follows the decimal text, so 2.675 gives 2.68 although the nearest double lies slightly below
// it.
TEST(Runtime, FormatMasks)
{
    // A 0 forces a digit and a # leaves out a needless zero, yet the point stays: 2 in "#.#####"
    // is "2.". A comma at the end divides by a thousand, so 1234567 becomes 1,235. Semicolons part
    // the masks for positive, negative and zero values. A negative value that rounds to zero loses
    // its minus.
    const struct { double in; const char* mask; const char* out; } cases[] = {
        {10.0 / 3, "###0.00", "3.33"},     {0, "###0.000", "0.000"},   {0.5, "#0.000", "0.500"},
        {0.5, "#.#####", ".5"},            {-1.234, "#0.00", "-1.23"}, {0.8, "#0.0cm", "0.8cm"},
        {12345.678, "###0.00", "12345.68"}, {2.675, "0.00", "2.68"},   {1.005, "0.00", "1.01"},
        {2.5, "###0", "3"},                {-2.5, "###0", "-3"},      {0.5, "0", "1"},
        {0, "#", ""},                      {0, "0", "0"},             {7.26, "#00.0", "07.3"},
        {0.04, "#00.0", "00.0"},           {0.02, "#.#####", ".02"},  {1.0 / 3, "#.#####", ".33333"},
        {2, "#.#####", "2."},              {2.5, "#.#####", "2.5"},   {12.345678, "#.#####", "12.34568"},
        {0.000004, "#.#####", "."},        {-0.000004, "#.#####", "."}, {-0.001, "0.00", "0.00"},
        {9.995, "0.00", "10.00"},          {99.96, "#0.0", "100.0"},  {1234567.891, "#,##0.00", "1,234,567.89"},
        {999, "#,##0", "999"},             {1234567, "#,##0,", "1,235"}, {0.256, "0.0%", "25.6%"},
        {5, "0.00;(0.00)", "5.00"},        {-5, "0.00;(0.00)", "(5.00)"}, {0, "0.00;(0.00);\"zero\"", "zero"},
        {3.14159, "\\#0.00", "#3.14"},     {12.5, ".0", "12.5"},      {1e20, "0", "100000000000000000000"},
        {0.5, "0.0#", "0.5"},              {0.55, "0.0#", "0.55"},    {3.33333, "###0.00000", "3.33333"},
        {-0.5, "###0.0000", "-0.5000"},    {1.23456789, "##0.00", "1.23"}, {4.5, "", "4.5"},
        // No digits for what is no number: an empty text, whatever the mask.
        {HUGE_VAL, "###0.00", ""},         {-HUGE_VAL, "#,##0", ""},  {NAN, "0.00;(0.00)", ""},
        {1e308, "0.0%", ""},               {-1e308, "#0.0%", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.in, QString::fromUtf8(c.mask)), QString::fromUtf8(c.out)) << c.in << " " << c.mask;
}

TEST(Runtime, TextHelpers)
{
    // The full-width space is trimmed like the ASCII one.
    EXPECT_EQ(Trim(QStringLiteral(" \u3000ab c\u3000 ")), QStringLiteral("ab c"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));   // tabs stay
    // Half-width voice marks are characters of their own, so each adds one to the length.
    EXPECT_EQ(Len(QStringLiteral("ﾊﾞｰｼﾞｮﾝ")), 7);
    EXPECT_EQ(Left(QStringLiteral("RAB"), 2), QStringLiteral("RA"));
    EXPECT_EQ(Left(QStringLiteral("RAB"), 9), QStringLiteral("RAB"));
    EXPECT_EQ(Right(QStringLiteral("RAB"), 1), QStringLiteral("B"));
    // Positions count from 1. A start past the end gives an empty text, while a start of 0 is an
    // error.
    EXPECT_EQ(Mid(QStringLiteral("R1A2"), 3, 1), QStringLiteral("A"));
    EXPECT_EQ(Mid(QStringLiteral("R1A2"), 2), QStringLiteral("1A2"));
    EXPECT_EQ(Mid(QStringLiteral("R1A2"), 9), QString());
    const QString arg = QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    expectError([] { Mid(QStringLiteral("abc"), 0); }, 5, arg);
    expectError([] { Left(QStringLiteral("abc"), -1); }, 5, arg);
}

TEST(Variant, KindsConversionsAndEquality)
{
    const Variant empty, number(2.5), text(QStringLiteral("12abc")), yes(true), no(false);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(number.isNumber());
    EXPECT_TRUE(text.isText());
    EXPECT_TRUE(yes.isBool());
    EXPECT_TRUE(Variant(3).isNumber());
    // C++ prefers the built-in conversion from pointer to bool over one to a QString, so a plain
    // literal needs its own handling to become text.
    EXPECT_TRUE(Variant("あ").isText());   // not a Boolean

    EXPECT_EQ(empty.toText(), QString());
    EXPECT_EQ(number.toText(), QStringLiteral("2.5"));
    EXPECT_EQ(Variant(1.0 / 3).toText(), QStringLiteral("0.333333333333333"));
    // A Variant made from a float keeps single precision for its text, though it equals a double
    // of the same value below.
    EXPECT_EQ(Variant(1.0f / 3).toText(), QStringLiteral("0.3333333"));
    EXPECT_EQ(yes.toText(), QStringLiteral("True"));
    EXPECT_EQ(no.toText(), QStringLiteral("False"));

    EXPECT_EQ(empty.toNumber(), 0);
    EXPECT_EQ(text.toNumber(), 12);
    EXPECT_EQ(yes.toNumber(), -1);
    EXPECT_EQ(no.toNumber(), 0);

    EXPECT_TRUE(Variant(QStringLiteral("true")).toBool());
    EXPECT_FALSE(Variant(QStringLiteral("0")).toBool());
    EXPECT_TRUE(number.toBool());
    // A text must be a Boolean word or a whole number text to become a Boolean; the leading 12
    // that toNumber accepts is not enough.
    expectError([&] { text.toBool(); }, 13, QStringLiteral("型が一致しません。"));

    EXPECT_EQ(Variant(), Variant());
    EXPECT_EQ(Variant(2), Variant(2.0));
    EXPECT_EQ(Variant(0.5f), Variant(0.5));
    // Kinds must match before values count: an empty Variant differs from 0 and from an empty
    // text, although it converts to both. Likewise True differs from -1.
    EXPECT_NE(Variant(), Variant(0));
    EXPECT_NE(Variant(), Variant(QString()));
    EXPECT_NE(Variant(QStringLiteral("1")), Variant(1));
    EXPECT_NE(Variant(true), Variant(-1));
}
