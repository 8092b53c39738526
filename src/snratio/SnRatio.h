#pragma once
// SN ratios and sensitivities of a study's runs, their response table, and the names of the
// SN studies made from them. Free functions of plain values: no widget, no module state.
//
// For the n observations y1..yn of a run (all its samples at every level of the outer
// factor), with Sm = (Σy)² / n and Ve = (Σy² − Sm) / (n − 1), in decibels:
//   望小特性                 η = −10·log10((1/n)·Σy²)
//   望大特性                 η = −10·log10((1/n)·Σ1/y²)
//   望目特性                 η = 10·log10(((Sm − Ve)/n) / Ve), 感度 S = 10·log10((Sm − Ve)/n)
//   望目特性（ばらつきのみ） η = −10·log10(Ve)
// A run whose ratio cannot be formed (fewer than two observations, a value of 0 or below
// for 望大特性, nothing but zeros for 望小特性, no scatter, Sm ≤ Ve for 望目特性) is refused
// by name, and nothing is computed.
//
// The dynamic characteristics take the levels of the outer factor R as a signal factor with
// values M1..Mk, the observations at level k being the noise observations at Mk. Over the n
// observations of a run, with r = ΣM², L = ΣM·y, Sβ = L²/r, ST = Σy²,
// Ve = (ST − Sβ)/(n − 1):
//   動特性（ゼロ点比例）     η = 10·log10(((Sβ − Ve)/r) / Ve), S = 10·log10((Sβ − Ve)/r), β = L/r
//   動特性（基準点比例）     the same of M − M1 and y − ȳ1 (ȳ1 the mean at the first level),
//                            with Ve = (ST − Sβ)/(n − 2)
// The noise is pooled into the error (N×β is not split from Ve).
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace snratio {

enum class Characteristic { Smaller, Larger, Nominal, NominalVariation, DynamicZero, DynamicReference };

// The static characteristics (of the observations alone).
inline constexpr std::array<Characteristic, 4> kCharacteristics = {
    Characteristic::Smaller, Characteristic::Larger, Characteristic::Nominal, Characteristic::NominalVariation};
// The dynamic ones (of the observations against a signal factor).
inline constexpr std::array<Characteristic, 2> kDynamicCharacteristics = {Characteristic::DynamicZero,
                                                                          Characteristic::DynamicReference};
// Every characteristic, in the order the window offers them.
inline constexpr std::array<Characteristic, 6> kAllCharacteristics = {
    Characteristic::Smaller,          Characteristic::Larger,      Characteristic::Nominal,
    Characteristic::NominalVariation, Characteristic::DynamicZero, Characteristic::DynamicReference};

// "望小特性", "望大特性", "望目特性", "望目特性（ばらつきのみ）", "動特性（ゼロ点比例）",
// "動特性（基準点比例）".
QString NameOf(Characteristic c);
inline bool IsDynamic(Characteristic c)
{
    return c == Characteristic::DynamicZero || c == Characteristic::DynamicReference;
}
// 望目特性 and the dynamic characteristics have a sensitivity; the dynamic ones a slope β.
inline bool HasSensitivity(Characteristic c) { return c == Characteristic::Nominal || IsDynamic(c); }
inline bool HasSlope(Characteristic c) { return IsDynamic(c); }

// ---- One set of observations.

struct Ratio {
    int n = 0;
    double mean = 0;
    double sd = 0;                      // standard deviation of the observations (n − 1)
    double eta = 0;
    std::optional<double> sensitivity;  // 望目特性 and the dynamic characteristics
    std::optional<double> beta;         // the dynamic characteristics
};

// The ratio of the observations, or the refusal naming `subject` ("実験ＮＯ3", "新水準").
struct RatioOrRefusal {
    std::optional<Ratio> ratio;
    QString refusal;
};
RatioOrRefusal RatioOf(Characteristic c, const std::vector<double>& y, const QString& subject);

// How a message names run `run` (1..16): "実験ＮＯ3".
QString RunSubject(int run);
// A value as a refusal quotes it ("-1.5", "0").
QString QuotedValue(double y);

// ---- The runs of a study.

using Observations = std::array<std::vector<double>, 16>;

struct StudyRatios {
    std::array<Ratio, 16> runs;
};
struct StudyRatiosOrRefusal {
    std::optional<StudyRatios> ratios;
    QString refusal;  // the first run, in run order, whose ratio cannot be formed
};
StudyRatiosOrRefusal RatiosOf(Characteristic c, const Observations& runs);

// ---- The dynamic characteristics.

// The signal values M1..Mk of the levels of R from their texts (the level values of R; each
// must be wholly a number), or the refusal: "動特性には外側因子Ｒ（信号因子）が必要です。"
// without R (fewer than two levels), "信号因子（外側因子Ｒ）の水準値が数値でないため、
// 動特性のＳＮ比を求められません。" for a value that is not a number (or missing).
struct SignalOrRefusal {
    std::optional<std::vector<double>> values;
    QString refusal;
};
SignalOrRefusal SignalOf(int outerLevels, const QStringList& texts);

// A run's observations at each level of the signal factor: y[k] those at signal[k].
using SignalObservations = std::vector<std::vector<double>>;
// The ratio of a dynamic characteristic, or the refusal naming `subject`: fewer than two
// observations (three for 基準点比例), r = 0 ("信号因子の水準値がすべて同じため、…"), Ve = 0
// ("{subject} はデータのばらつきが 0 のため、…"), Sβ ≤ Ve ("{subject} は Sβ が誤差分散以下
// のため、…"), no observation at the first level for 基準点比例.
RatioOrRefusal DynamicRatioOf(Characteristic c, const std::vector<double>& signal, const SignalObservations& y,
                              const QString& subject);

// The observations of the 16 runs by level of the outer factor.
using LevelObservations = std::array<SignalObservations, 16>;
StudyRatiosOrRefusal DynamicRatiosOf(Characteristic c, const std::vector<double>& signal,
                                     const LevelObservations& runs);

// A ratio as the window shows it, the decimal value rounded half away from zero ("-23.45",
// 31.255 "31.26"), and as the SN study's data sheet holds it
// ("-23.4471").
QString Shown(double value);
QString SheetValue(double value);
// The value the SN study analyses: rounded to 4 decimals as its sheet holds it.
double SheetRounded(double value);

// ---- The response table.

// A factor the array carries and each run's level of it (0: the run has no level of it).
struct Factor {
    QString symbol;
    std::array<int, 16> levels{};
};

// The factors of the array's columns (column 0..14: its symbol and each run's level text):
// a column whose symbol is one capital letter (not "R") is a factor of its own, or part of
// the factor when another column carries the same letter (a nested factor's columns); a
// symbol of a letter and "12" or "13" (a 3-level factor) or "14" or "17" (a 7-level factor)
// is a component column of the factor of that letter. Interaction columns ("AB"), error
// columns ("e"), idle columns and empty ones carry none. A run's level is the number its
// level text gives (1..8); any other text is no level. In the order of their first column.
std::vector<Factor> FactorsOfArray(const std::array<QString, 15>& symbols,
                                   const std::array<std::array<QString, 15>, 16>& levels);

struct FactorEffect {
    QString symbol;
    std::vector<std::optional<double>> levelMeans;  // levels 1..L (no value: no run has it)
    double width = 0;                               // 効果の幅: largest minus smallest level mean
    int rank = 0;                                   // 順位: 1 for the widest, ties share
};
// The mean of `values` over the runs of each level of each factor, its width and rank.
std::vector<FactorEffect> ResponseTable(const std::vector<Factor>& factors, const std::array<double, 16>& values);

// ---- SN studies.

// What an SN study analyses: the ratio of a characteristic, or the sensitivity.
struct StudyKind {
    bool sensitivity = false;
    Characteristic characteristic = Characteristic::Smaller;  // for the ratio, and the
                                                              // characteristic a sensitivity is of
    bool operator==(const StudyKind&) const = default;
};
// "（ＳＮ比　望小特性）" ..., "（ＳＮ比　動特性ゼロ点比例）", "（ＳＮ比　動特性基準点比例）" and
// "（感度）".
QString SuffixOf(const StudyKind& kind);
// The title of the SN study made from a study titled `title`.
QString SnTitle(const QString& title, const StudyKind& kind);
// What the study of this title analyses: a study is an SN study exactly when its title ends
// with one of the seven suffixes (a sensitivity study's characteristic is 望目特性).
std::optional<StudyKind> KindOfTitle(const QString& title);

} // namespace snratio
