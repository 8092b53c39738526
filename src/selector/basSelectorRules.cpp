/*
 * Turns the selector's typed texts into flags, messages and λ without touching a control. The kind
 * and class count become data-kind flags; these pick a group, the cost ratio picks a band, and the
 * two together pick the repetition message. For the arrays, λ is computed and formatted first, and
 * the advice is then judged from a text. Input that cannot be used comes back as a message, a
 * status or an empty text, not as an exception.
 */
#include "selector/basSelectorRules.h"

#include <cmath>
#include <limits>

#include "platform/app.h"
#include "platform/runtime.h"

namespace basSelectorRules {

const char16_t* const MsgEnterCosts = u"Ｃ1及びＣ2にインプットして下さい";
const char16_t* const MsgCannotCompute = u"計算できません";

namespace {
struct KindText {
    const char16_t* caption;
    const char16_t* explanation;
};
// Indexed by SampleKind, so the rows must keep the order of the enum; row 0 stands for no kind and
// holds the explanation shown before a choice.
const KindText kKinds[] = {
    {u"", u"説明"},
    {u"単純計量値", u"長さ、重さ、時間　等普通の計量データ。"},
    {u"単純計数値", u"一ヶ、ニケと数えられるデータ。"},
    {u"計量分類値", u"上、中、下　等に分類し、全体を　100％　として　データを　％　で取り扱う。"},
    {u"計数分類値", u"良品、か　不良品（２分類）　あるいは　上、中、下（３分類）　等に分類して　データを　個数　で取り扱う。"
                    u"２分類値の場合はどちらか片方をカウントします。"},
    {u"多計量値", u"幾つかのグレードに分けて、グレード毎にデータを量（計量値）で取り扱う。このデータの取りうる最大量は不明である。"},
    {u"多計数値", u"幾つかのグレードに分けて、グレード毎にデータを個数で取り扱う。このデータの取りうる最大個数は不明である。"},
};

// The leading number of a text; a number too large for a double counts as none.
bool leadingNumber(const QString& text, double& value)
{
    try {
        value = pf::Val(text);
        return std::isfinite(value);
    } catch (const pf::RuntimeError&) {
        value = 0;
        return false;
    }
}
} // namespace

QString KindCaption(SampleKind kind)
{
    if (kind < KindNone || kind > TAKSuu) return {};
    return QString::fromUtf16(kKinds[kind].caption);
}

SampleKind KindOfCaption(const QString& caption)
{
    // Starts after KindNone, whose empty caption is no kind to find. The match is exact: a caption
    // with an extra space gives KindNone.
    for (int k = TanRyou; k <= TAKSuu; ++k)
        if (caption == QString::fromUtf16(kKinds[k].caption)) return SampleKind(k);
    return KindNone;
}

QString KindExplanation(SampleKind kind)
{
    if (kind < KindNone || kind > TAKSuu) return {};
    return QString::fromUtf16(kKinds[kind].explanation);
}

bool IsClassifiedKind(SampleKind kind) { return kind == BunRyou || kind == BunKSuu || kind == TARyou || kind == TAKSuu; }

double ClassCount(const QString& text)
{
    double n = 0;
    return leadingNumber(text, n) ? n : 0;
}

bool ClassCountAccepted(const QString& text) { return ClassCount(text) >= 2; }

void ClearDataKindFlags(basDeclare::DataKindFlagSet& flags) { flags.fill(false); }

void SetDataKindFlags(basDeclare::DataKindFlagSet& flags, SampleKind kind, const QString& classText)
{
    using namespace basDeclare;
    // The count is not rounded: "2.5" is above 2 and sets the "more" flag. Below 2 a classified
    // kind with classes sets no flag at all, so ClassCountAccepted should have passed the text
    // first.
    const double n = ClassCount(classText);
    switch (kind) {
    case TanRyou:
    case TanKSuu: flags[FlagSimple] = true; break;
    case BunRyou:
        if (n > 2) flags[FlagMeasuredMore] = true;
        if (n == 2) flags[FlagMeasuredTwo] = true;
        break;
    case BunKSuu:
        if (n > 2) flags[FlagCountedMore] = true;
        if (n == 2) flags[FlagCountedTwo] = true;
        break;
    case TARyou: flags[FlagMultiMeasured] = true; break;
    case TAKSuu: flags[FlagMultiCounted] = true; break;
    case KindNone: break;
    }
}

RatioBand BandOf(double r)
{
    // With C1 = 100, a C2 of 30 gives 0.3 and a C2 of 3 gives 0.03, both in the middle band. A
    // negative ratio falls into the low band.
    if (r > 0.3) return BandHigh;
    if (r >= 0.03) return BandMiddle;
    return BandLow;
}

KindGroup GroupOf(const basDeclare::DataKindFlagSet& f)
{
    using namespace basDeclare;
    if (f[FlagSimple]) return GroupSimple;
    if (f[FlagCountedTwo]) return GroupCountedTwo;
    if (f[FlagCountedMore]) return GroupCountedMore;
    if (f[FlagMeasuredTwo] || f[FlagMeasuredMore]) return GroupMeasuredOrMulti;
    if (f[FlagMultiMeasured] || f[FlagMultiCounted]) return GroupMeasuredOrMulti;
    return GroupNone;
}

QString RepetitionMessage(KindGroup group, RatioBand band)
{
    static const char16_t* const table[4][3] = {
        {u"γ＝１　～　２　の範囲から選択インプットして下さい", u"γ＝２　～　５　の範囲から選択インプットして下さい",
         u"γ＝６　～　２０　の範囲から選択インプットして下さい"},
        {u"γ＝実験全体の中の総不良数が　５　～　２０　になるように繰り返し数をインプットして下さい",
         u"γ＝実験全体の中の総不良数が　２０　～　２００　になるように繰り返し数をインプットして下さい",
         u"γ＝実験全体の中の総不良数が　２００　～　２０００　になるように繰り返し数をインプットして下さい"},
        {u"γ＝１　～　５　の範囲から選択インプットして下さい", u"γ＝５　～　２０　の範囲から選択インプットして下さい",
         u"γ＝２０　～　１００　の範囲から選択インプットして下さい"},
        {u"γ＝１　をインプットして下さい", u"γ＝２　～　３　の範囲から選択インプットして下さい",
         u"γ＝４　～　１０　の範囲から選択インプットして下さい"},
    };
    if (group == GroupNone) return {};
    // Group 1 is row 0, because GroupNone has no row; the columns follow RatioBand from high to
    // low. A new group or band needs its row or column here.
    return QString::fromUtf16(table[group - 1][band]);
}

QString AdviseRepetitions(const QString& c1Text, const QString& c2Text, const basDeclare::DataKindFlagSet& flags)
{
    if (c1Text.isEmpty() || c2Text.isEmpty()) return QString::fromUtf16(MsgEnterCosts);
    double c1 = 0, c2 = 0;
    // The zero test must come before the division below. C2 may be 0, which gives the ratio 0 and
    // the low band.
    if (!leadingNumber(c1Text, c1) || c1 == 0) return QString::fromUtf16(MsgCannotCompute);
    if (!leadingNumber(c2Text, c2)) return QString::fromUtf16(MsgCannotCompute);
    const double r = c2 / c1;
    // A ratio beyond the range of a double has no band.
    if (!std::isfinite(r)) return QString::fromUtf16(MsgCannotCompute);
    // For C1 = 1000 and C2 = 50 the ratio is 0.05, the middle band, so simple data gets the advice
    // of 2 to 5. Without a flag set the message is empty.
    return RepetitionMessage(GroupOf(flags), BandOf(r));
}

LambdaResult ComputeLambda(const QString& aText, const QString& bText)
{
    LambdaResult res;
    if (bText.isEmpty()) {
        res.status = LambdaMissingB;
        return res;
    }
    double a = 0, b = 0;
    const bool aOk = leadingNumber(aText, a);
    const bool bOk = leadingNumber(bText, b);
    constexpr double maxSingle = std::numeric_limits<float>::max();
    // Tested while still double, because converting a value beyond the single range to float is
    // undefined.
    if (!aOk || !bOk || std::fabs(a) > maxSingle || std::fabs(b) > maxSingle) {
        res.status = LambdaOverflow;
        return res;
    }
    const float as = float(a);
    const float bs = float(b);
    // A b of 0 (also one too small for a single) is as good as none.
    if (bs == 0.0f) {
        res.status = LambdaMissingB;
        return res;
    }
    const float lambda = as / bs;
    // Two values that fit a single can still have a quotient that does not, such as 1e30 / 1e-30.
    if (!std::isfinite(lambda)) {
        res.status = LambdaOverflow;
        return res;
    }
    res.lambda = lambda;
    res.text = pf::Format(double(lambda), QStringLiteral("#.#####"));
    return res;
}

QString ArrayAdvice(const QString& lambdaText)
{
    double x = 0;
    if (!leadingNumber(lambdaText, x)) return {};
    // Each bound belongs to the step below it. A λ of 0.030004, rounded to five decimals, reads
    // 0.03 and gets the second advice, not the first. At 0.00003 or less there is no advice.
    if (x > 0.03) return QStringLiteral("実験をしない方が良いか一反復の実験");
    if (x > 0.003) return QStringLiteral("Ｌ８，Ｌ９、Ｌ１６　から選んで下さい");
    if (x > 0.0003) return QStringLiteral("Ｌ１６，Ｌ２７，Ｌ３２　から選んで下さい");
    if (x > 0.00003) return QStringLiteral("Ｌ３２　を選択して下さい");
    return {};
}

} // namespace basSelectorRules
