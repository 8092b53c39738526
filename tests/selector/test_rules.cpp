// The selector's advice rules, without a window: data-kind flags, the repetitions
// advice from r = C2 / C1, and λ = a / b in single precision judged as displayed.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "selector/basSelectorRules.h"

using namespace basSelectorRules;
using basDeclare::DataKindFlagSet;

namespace {
// Returns the flags that one SetDataKindFlags call gives on an empty set. The call adds to what
// the set already holds, so the empty start is what lets a test compare the result with an exact
// list.
DataKindFlagSet flagsOf(SampleKind kind, const QString& classes = QString())
{
    DataKindFlagSet f{};
    SetDataKindFlags(f, kind, classes);
    return f;
}
std::vector<int> setFlags(const DataKindFlagSet& f)
{
    std::vector<int> v;
    // Flags are numbered from 1, so slot 0 is not looked at. The ascending walk puts the numbers
    // in the order the expected lists use.
    for (int i = 1; i <= 7; ++i)
        if (f[size_t(i)]) v.push_back(i);
    return v;
}
} // namespace

TEST(SelectorRules, DataKindFlagsByKindAndClassCount)
{
    struct Case {
        SampleKind kind;
        const char* classes;
        std::vector<int> flags;
    };
    // For the two classified kinds the class count picks the flag: exactly 2 gives 3 or 6, more
    // than 2 gives 2 or 5. " 2.5" lands on the second side, so the count is not cut to a whole
    // number first. Below 2, unreadable or too large for a double sets nothing.
    const Case cases[] = {
        {TanRyou, "", {1}},       {TanKSuu, "", {1}},        {BunRyou, "2", {3}},     {BunRyou, "3", {2}},
        {BunRyou, " 2.5", {2}},   {BunRyou, "1", {}},        {BunRyou, "abc", {}},    {BunKSuu, "2", {6}},
        {BunKSuu, "3", {5}},      {TARyou, "", {4}},         {TAKSuu, "5", {7}},      {KindNone, "3", {}},
        {BunKSuu, "1e999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setFlags(flagsOf(c.kind, QString::fromUtf8(c.classes))), c.flags) << c.kind << " " << c.classes;

    // Setting never clears; clearing clears all seven.
    DataKindFlagSet f = flagsOf(BunKSuu, "3");
    // f already holds flag 5 from the "3" above, so this adds 6 beside it. A caller that changes
    // the kind or count must clear first or carry both flags.
    SetDataKindFlags(f, BunKSuu, "2");
    EXPECT_EQ(setFlags(f), (std::vector<int>{5, 6}));
    ClearDataKindFlags(f);
    EXPECT_TRUE(setFlags(f).empty());
}

TEST(SelectorRules, ClassCountAcceptedFromTwoClasses)
{
    // The number at the start of the text counts and what follows it is ignored, so "4分類" reads 4.
    for (const char* t : {"2", "3", " 12", "2.5", "4分類"}) EXPECT_TRUE(ClassCountAccepted(QString::fromUtf8(t))) << t;
    // "1.9" is not rounded up to 2, and "1e999" is refused although it is written as a huge count.
    for (const char* t : {"", "0", "1", "1.9", "-3", "abc", "1e999"}) EXPECT_FALSE(ClassCountAccepted(QString::fromUtf8(t))) << t;
}

TEST(SelectorRules, KindCaptionsAndExplanations)
{
    EXPECT_EQ(KindCaption(BunKSuu), QStringLiteral("計数分類値"));
    EXPECT_EQ(KindOfCaption(QStringLiteral("多計数値")), TAKSuu);
    // The whole caption must match: "計数" only begins "計数分類値" and finds no kind.
    EXPECT_EQ(KindOfCaption(QStringLiteral("計数")), KindNone);
    EXPECT_EQ(KindExplanation(BunKSuu),
              QStringLiteral("良品、か　不良品（２分類）　あるいは　上、中、下（３分類）　等に分類して　データを　個数　で取り扱う。"
                             "２分類値の場合はどちらか片方をカウントします。"));
    EXPECT_EQ(KindExplanation(KindNone), QStringLiteral("説明"));
}

TEST(SelectorRules, RatioBandsIncludeTheirBoundsInTheMiddle)
{
    // Both ends, 0.03 and 0.3, belong to the middle band, so a ratio typed as 3 over 10 or 3 over
    // 100 stays there.
    EXPECT_EQ(BandOf(0.3), BandMiddle);
    EXPECT_EQ(BandOf(3.0 / 10.0), BandMiddle);
    EXPECT_EQ(BandOf(3.0 / 100.0), BandMiddle);
    EXPECT_EQ(BandOf(0.30000001), BandHigh);
    EXPECT_EQ(BandOf(2.0 / 100.0), BandLow);
    // Zero and negative ratios are low, not errors; the advice for a C2 of "-5" or "abc" below
    // rests on this.
    EXPECT_EQ(BandOf(0), BandLow);
    EXPECT_EQ(BandOf(-1), BandLow);
}

TEST(SelectorRules, RepetitionAdviceByKindAndBand)
{
    struct Case {
        const char* c1;
        const char* c2;
        DataKindFlagSet flags;
        const char* message;
    };
    // 3 / 10 = 0.3 is middle, 4 / 10 = 0.4 high and 2 / 100 = 0.02 low; the lower the band, the
    // more repetitions are advised. An empty field asks for input, but text without a number
    // counts as 0: as C2 it gives the low band, as C1 it cannot be divided by.
    const Case cases[] = {
        {"10", "3", flagsOf(TanRyou), "γ＝２　～　５　の範囲から選択インプットして下さい"},
        {"100", "3", flagsOf(TanKSuu), "γ＝２　～　５　の範囲から選択インプットして下さい"},
        {"10", "4", flagsOf(TanRyou), "γ＝１　～　２　の範囲から選択インプットして下さい"},
        {"100", "2", flagsOf(TanRyou), "γ＝６　～　２０　の範囲から選択インプットして下さい"},
        {"100", "2", flagsOf(BunKSuu, "2"),
         "γ＝実験全体の中の総不良数が　２００　～　２０００　になるように繰り返し数をインプットして下さい"},
        {"10", "4", flagsOf(BunKSuu, "2"), "γ＝実験全体の中の総不良数が　５　～　２０　になるように繰り返し数をインプットして下さい"},
        {"10", "3", flagsOf(BunKSuu, "2"), "γ＝実験全体の中の総不良数が　２０　～　２００　になるように繰り返し数をインプットして下さい"},
        {"10", "4", flagsOf(BunKSuu, "3"), "γ＝１　～　５　の範囲から選択インプットして下さい"},
        {"10", "1", flagsOf(BunKSuu, "3"), "γ＝５　～　２０　の範囲から選択インプットして下さい"},
        {"100", "1", flagsOf(BunKSuu, "3"), "γ＝２０　～　１００　の範囲から選択インプットして下さい"},
        {"10", "4", flagsOf(TARyou), "γ＝１　をインプットして下さい"},
        {"10", "1", flagsOf(BunRyou, "2"), "γ＝２　～　３　の範囲から選択インプットして下さい"},
        {"100", "1", flagsOf(TAKSuu), "γ＝４　～　１０　の範囲から選択インプットして下さい"},
        {"100", "-5", flagsOf(TAKSuu), "γ＝４　～　１０　の範囲から選択インプットして下さい"},
        {"10", "abc", flagsOf(TanRyou), "γ＝６　～　２０　の範囲から選択インプットして下さい"},
        // C1 "1,000" reads 1: r = 30, the high band.
        {"1,000", "30", flagsOf(TanRyou), "γ＝１　～　２　の範囲から選択インプットして下さい"},
        {"12円", "3", flagsOf(TanRyou), "γ＝２　～　５　の範囲から選択インプットして下さい"},
        {"", "3", flagsOf(TanRyou), "Ｃ1及びＣ2にインプットして下さい"},
        {"10", "", flagsOf(TanRyou), "Ｃ1及びＣ2にインプットして下さい"},
        {"0", "3", flagsOf(TanRyou), "計算できません"},
        {"0.0", "3", flagsOf(TanRyou), "計算できません"},
        {"abc", "3", flagsOf(TanRyou), "計算できません"},
        // A ratio beyond a double, or a value beyond it, cannot be computed.
        {"1e-300", "1e300", flagsOf(TanRyou), "計算できません"},
        {"10", "1e400", flagsOf(TanRyou), "計算できません"},
        // No flag (a classified kind with fewer than 2 classes): no message.
        {"10", "3", flagsOf(BunRyou, "1"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdviseRepetitions(QString::fromUtf8(c.c1), QString::fromUtf8(c.c2), c.flags), QString::fromUtf8(c.message))
            << c.c1 << " / " << c.c2;
}

TEST(SelectorRules, LambdaInSinglePrecisionAndTheAdviceOfItsDisplay)
{
    struct Case {
        const char* a;
        const char* b;
        const char* shown;
        const char* advice;
    };
    // The text has at most five decimals and no zero before the point, so a zero λ shows as ".".
    // Rounding can decide the advice: 1 / 28000 = 0.0000357 shows ".00004" and gets Ｌ３２, while 349
    // / 10000000 = 0.0000349 shows ".00003" and gets none.
    const Case cases[] = {
        {"3", "100", ".03", "Ｌ８，Ｌ９、Ｌ１６　から選んで下さい"},
        {"31", "1000", ".031", "実験をしない方が良いか一反復の実験"},
        {"3", "1000", ".003", "Ｌ１６，Ｌ２７，Ｌ３２　から選んで下さい"},
        {"3", "10000", ".0003", "Ｌ３２　を選択して下さい"},
        {"3", "100000", ".00003", ""},
        {"1", "28000", ".00004", "Ｌ３２　を選択して下さい"},
        {"349", "10000000", ".00003", ""},
        {"5", "2", "2.5", "実験をしない方が良いか一反復の実験"},
        {"-3", "100", "-.03", ""},
        {"", "100", ".", ""},
        {"1,000", "10000", ".0001", "Ｌ３２　を選択して下さい"},
        {"2", "1", "2.", "実験をしない方が良いか一反復の実験"},
        {"1", "3", ".33333", "実験をしない方が良いか一反復の実験"},
    };
    for (const Case& c : cases) {
        const LambdaResult r = ComputeLambda(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        ASSERT_EQ(r.status, LambdaOk) << c.a << " / " << c.b;
        EXPECT_EQ(r.text, QString::fromUtf8(c.shown)) << c.a << " / " << c.b;
        // The advice takes the shown text, not r.lambda, so a change to the formatting can change
        // the advice.
        EXPECT_EQ(ArrayAdvice(r.text), QString::fromUtf8(c.advice)) << c.a << " / " << c.b;
    }
    // λ is a single: 3/100 is 0.0299999993 and shows as ".03".
    EXPECT_EQ(ComputeLambda("3", "100").lambda, 3.0f / 100.0f);
}

TEST(SelectorRules, LambdaRefusesAMissingOrZeroBAndOverflow)
{
    // "1e-60" is not zero as a double but becomes zero as a single, so it counts as a missing b.
    for (const char* b : {"", "0", "  ", "abc", "0.0", "1e-60"})
        EXPECT_EQ(ComputeLambda("3", QString::fromUtf8(b)).status, LambdaMissingB) << b;
    // An operand too large for a single is enough: 1 / 1e39 overflows although its quotient is
    // tiny. In the first pair both operands fit, but the quotient 1e60 does not.
    for (auto [a, b] : {std::pair{"1e30", "1e-30"}, std::pair{"1e39", "1"}, std::pair{"1", "1e39"}, std::pair{"1e400", "2"}})
        EXPECT_EQ(ComputeLambda(QString::fromUtf8(a), QString::fromUtf8(b)).status, LambdaOverflow) << a << " / " << b;
}
