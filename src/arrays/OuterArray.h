#pragma once
// The robust design's part of a study record: the noise factors outside the inner array
// ("誤差因子（外側）": none, one compound noise factor "1因子" of 2 or 3 levels, or an outer
// array L4, L8, L9, L12 or L18 with noise factors on its columns), the second
// characteristic analysed beside η ("第二特性") with its own pooling, the control × noise
// terms of the crossed analysis, and the adjustment step (調整因子, 目標値). Plain values; a
// default record is a study without any of them, exactly as before.
//
// A run's observations with an outer side: at each signal level (a dynamic study; one level
// otherwise) the outer runs in order, and at each outer run its repeats, that is
// k × outer runs × repeats observations a run, at most kMostObservations.
#include <QString>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "arrays/Catalogue.h"

namespace arrays {

enum class OuterKind {
    None,      // なし
    Compound,  // 1因子: one compound noise factor of 2 or 3 levels, one outer run a level
    Array      // an outer array of noise factors
};

struct NoiseFactor {
    QString symbol;  // one capital letter A..Z, used by no control factor
    QString name;    // 因子名
    int column = 1;  // its column of the outer array (1 for the compound factor)
    int levels = 2;  // the column's levels
    std::vector<QString> levelValues;
    friend bool operator==(const NoiseFactor&, const NoiseFactor&) = default;
};

struct OuterSide {
    OuterKind kind = OuterKind::None;
    ArrayId array = ArrayId::L4;  // the outer array (kind Array)
    int compoundLevels = 2;       // the compound factor's levels (kind Compound)
    std::vector<NoiseFactor> factors;
    friend bool operator==(const OuterSide&, const OuterSide&) = default;
};

// The second characteristic beside η: the mean of the observations (every characteristic),
// the sensitivity S (望目特性 and the dynamic ones), the slope β (the dynamic ones), the log
// standard deviation ln s of a run's observations (the static characteristics with η).
enum class SecondKind { Mean, Sensitivity, Beta, LogSd };

// Each second characteristic's own pooling: the rows of its ANOVA pooled into its error. The
// mean's is the one 総合評価 predicts μ̂ by; choosing another second characteristic neither
// takes nor changes it.
struct SecondPoolings {
    std::set<QString> mean, sensitivity, beta, logSd;
    std::set<QString>& of(SecondKind k)
    {
        switch (k) {
        case SecondKind::Sensitivity: return sensitivity;
        case SecondKind::Beta: return beta;
        case SecondKind::LogSd: return logSd;
        default: return mean;
        }
    }
    const std::set<QString>& of(SecondKind k) const { return const_cast<SecondPoolings*>(this)->of(k); }
    // A row taken off every one of them.
    void erase(const QString& label)
    {
        for (std::set<QString>* p : {&mean, &sensitivity, &beta, &logSd}) p->erase(label);
    }
    friend bool operator==(const SecondPoolings&, const SecondPoolings&) = default;
};
inline constexpr std::array<SecondKind, 4> kSecondKinds = {SecondKind::Mean, SecondKind::Sensitivity, SecondKind::Beta,
                                                          SecondKind::LogSd};

struct Robust {
    OuterSide outer;
    SecondKind second = SecondKind::Mean;
    SecondPoolings secondPooled;      // each second characteristic's pooling
    std::set<QString> crossedTerms;   // the control × noise terms of the crossed ANOVA: "A×N"
    std::set<QString> crossedPooled;  // its rows pooled into their stratum's error
    QString adjustment;               // 調整因子 chosen (a control factor's symbol), or empty
    std::optional<double> target;     // 目標値 of the second characteristic
    friend bool operator==(const Robust&, const Robust&) = default;
};

// The outer arrays offered: L4, L8, L9, L12, L18.
inline constexpr std::array<ArrayId, 5> kOuterArrays = {ArrayId::L4, ArrayId::L8, ArrayId::L9, ArrayId::L12,
                                                        ArrayId::L18};
// At most this many observations a run with an outer side (k × outer runs × repeats).
inline constexpr int kMostObservations = 100;

// The outer runs: 1 without an outer side, the compound factor's levels, the outer array's runs.
inline int OuterRunsOf(const OuterSide& o)
{
    switch (o.kind) {
    case OuterKind::Compound: return o.compoundLevels;
    case OuterKind::Array: return ArrayOf(o.array).runs;
    default: return 1;
    }
}

} // namespace arrays
