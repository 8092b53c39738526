#pragma once
// The gain of an SN study and its confirmation, as plain values: the gain the process means
// of η predict (the new levels' minus the old levels'), and the gain a confirmation
// experiment gives (the η of the observations at the new levels minus that of those at the
// old ones, each side one value by the study's characteristic), with its reproducibility
// (the confirmed gain as a percentage of the predicted one, while that is above 0). And the
// window's file: its observations as typed, CP932, one quoted text a line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "conditions/CountLimits.h"
#include "snratio/SnRatio.h"

namespace snratio {

// What the confirmation screen predicts, in decibels.
struct GainPrediction {
    std::optional<double> newMean, oldMean;  // the process means of η (none: not computed)
    std::optional<double> newHalf, oldHalf;  // the ± of a confirmation of one run
    std::optional<double> gain() const
    {
        if (!newMean || !oldMean) return std::nullopt;
        return analysis::GainOf(*newMean, *oldMean);
    }
};

// At most this many observations a side.
inline constexpr int kMostGainObservations = 50;
// A dynamic characteristic's file holds at most as many signal levels as R has levels.
inline constexpr int kMostSignalLevels = countlimits::kMaxOuterLevels;

struct GainConfirmation {
    std::optional<Ratio> newRatio, oldRatio;
    std::optional<double> gain;             // 利得（確認）
    std::optional<double> reproducibility;  // 再現性 (%), while the predicted gain is above 0
    QString refusal;                        // a side whose η cannot be formed, named
};
// The observations typed for each side (empty texts skipped); nothing but the refusal when a
// side has no ratio, or a text is not wholly a number ("新水準 の「12abc」は数値として読めま
// せん。").
GainConfirmation ConfirmGain(Characteristic c, const GainPrediction& p, const QStringList& newTexts,
                             const QStringList& oldTexts);
// A side's observations of a dynamic characteristic by level of the signal factor:
// texts[k] those at the signal value M(k+1).
using LevelTexts = std::vector<QStringList>;
// The same of a dynamic characteristic: each side's η by DynamicRatioOf of the signal values
// and its observations by level (empty texts skipped); nothing but the refusal when the
// signal has no values (its own refusal), a side has no ratio, or a text is not wholly a
// number.
GainConfirmation ConfirmDynamicGain(Characteristic c, const GainPrediction& p, const SignalOrRefusal& signal,
                                    const LevelTexts& newTexts, const LevelTexts& oldTexts);
// How a message names a side: "新水準", "旧水準".
QString SideSubject(bool newSide);
// Whether a side's confirmed η lies within its predicted η ± the half-width (none where
// either is missing).
std::optional<bool> WithinLimits(const std::optional<Ratio>& confirmed, const std::optional<double>& mean,
                                 const std::optional<double>& half);
// How the window says it: "限界内", "限界外", or nothing.
QString LimitsVerdict(const std::optional<bool>& within);

// ---- The file of the window.
//   "利得と確認実験"
//   the characteristic ("望大特性" ...)
//   the count of new-level observations k, then k texts
//   the count of old-level observations m, then m texts
// and of a dynamic characteristic, each side's observations by signal level:
//   "利得と確認実験"
//   the characteristic ("動特性（ゼロ点比例）" ...)
//   the count of signal levels L
//   for the new levels, then the old: for each signal level its count k, then k texts
struct GainFileContents {
    Characteristic characteristic = Characteristic::Smaller;
    QStringList newTexts, oldTexts;    // a static characteristic
    LevelTexts newLevels = {}, oldLevels = {};  // a dynamic one, as many lists a side as signal levels
    friend bool operator==(const GainFileContents&, const GainFileContents&) = default;
};
QByteArray GainFileImage(const GainFileContents& c);
// The bytes of a file of `name` read completely; pf::RuntimeError with GainFileRefusal for
// anything else than such a file of `characteristic` (another characteristic, counts beyond
// 0..50, values missing or left over, bytes that are no text of the program; for a dynamic
// characteristic another count of signal levels than `signalLevels`); a value that is not
// wholly a number with GainFileValueRefusal naming its line.
GainFileContents ParseGainFile(const QByteArray& bytes, const QString& name, Characteristic characteristic,
                               int signalLevels = 0);
// "「{name}」は、この実験の利得と確認実験のファイルではありません。"
QString GainFileRefusal(const QString& name);
// "「{name}」の {line} 行目「{text}」は数値として読めません。"
QString GainFileValueRefusal(const QString& name, int line, const QString& text);

} // namespace snratio
