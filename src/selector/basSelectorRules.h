#pragma once
// The selector's advice rules, free of any screen: the kind of data and its flags, the
// number of repetitions from the cost ratio r = C2 / C1, and the orthogonal arrays
// from the index λ = a / b (single precision, judged as displayed).
#include <QString>

#include "selector/basDeclare.h"

namespace basSelectorRules {

// ---- Kind of data.
enum SampleKind : int { KindNone = 0, TanRyou, TanKSuu, BunRyou, BunKSuu, TARyou, TAKSuu };
// The option caption of a kind ("単純計量値" ...), empty for none.
QString KindCaption(SampleKind kind);
// The kind of a caption; KindNone when the text is none of the six.
SampleKind KindOfCaption(const QString& caption);
// The explanation shown under the options.
QString KindExplanation(SampleKind kind);
// The four kinds that need a class count.
bool IsClassifiedKind(SampleKind kind);

// The class count as the flags read it: the leading number of the text (0 when there
// is none or it is out of range).
double ClassCount(const QString& text);
// A class count the screen accepts: at least 2 classes.
bool ClassCountAccepted(const QString& text);

void ClearDataKindFlags(basDeclare::DataKindFlagSet& flags);
// Sets the flags of the kind and class count; never clears one.
void SetDataKindFlags(basDeclare::DataKindFlagSet& flags, SampleKind kind, const QString& classText);

// ---- Repetitions.
enum RatioBand : int { BandHigh, BandMiddle, BandLow };
// High above 0.3, low below 0.03, the middle band includes both bounds.
RatioBand BandOf(double r);
enum KindGroup : int { GroupNone, GroupSimple, GroupCountedTwo, GroupCountedMore, GroupMeasuredOrMulti };
// The first flag set decides: simple, counted 2, counted more, measured classes, multi-grade.
KindGroup GroupOf(const basDeclare::DataKindFlagSet& flags);
// The advice of a group in a band (empty for no group).
QString RepetitionMessage(KindGroup group, RatioBand band);
// The one message the button "γ　出力" shows for the two cost texts, or empty for none.
QString AdviseRepetitions(const QString& c1Text, const QString& c2Text, const basDeclare::DataKindFlagSet& flags);

extern const char16_t* const MsgEnterCosts;     // "Ｃ1及びＣ2にインプットして下さい"
extern const char16_t* const MsgCannotCompute;  // "計算できません"

// ---- Array selection.
enum LambdaStatus : int { LambdaOk, LambdaMissingB, LambdaOverflow };
struct LambdaResult {
    LambdaStatus status = LambdaOk;
    float lambda = 0;
    QString text;  // λ as displayed ("#.#####")
};
// λ = a / b in single precision. An empty b or one whose value is 0 is missing; a value
// or quotient beyond the single range cannot be computed.
LambdaResult ComputeLambda(const QString& aText, const QString& bText);
// The advice for λ as displayed (empty: no message).
QString ArrayAdvice(const QString& lambdaText);

} // namespace basSelectorRules
