#pragma once
// What the window "ＳＮ比と感度" shows, as plain values: the rows of its table of the 16 runs,
// the rows of its response table "要因効果表", and the response graph "要因効果図" drawn on
// any print surface (the window's picture box, the printed page, a report's picture).
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "snratio/SnRatio.h"

namespace pf {
class PrintTarget;
}

namespace snratio {

// What the window computed for the characteristic chosen.
struct WindowValues {
    Characteristic characteristic = Characteristic::Smaller;
    StudyRatios ratios;
    std::vector<FactorEffect> eta;
    std::vector<FactorEffect> sensitivity;  // 望目特性 only
    bool hasSensitivity() const { return HasSensitivity(characteristic); }
};
// The values of the runs' observations and the array's factors, or the refusal of the
// first run that cannot give a ratio.
struct WindowValuesOrRefusal {
    std::optional<WindowValues> values;
    QString refusal;
};
WindowValuesOrRefusal ValuesOf(Characteristic c, const Observations& runs, const std::vector<Factor>& factors);

// The table of the runs: its heading row ("実験ＮＯ", "ｎ", "平均", "ＳＮ比 η(db)" and, for
// 望目特性, "感度 S(db)"), then one row per run with two decimals.
std::vector<QStringList> RunRows(const WindowValues& v);
// The heading row of the run table for a characteristic (or none chosen yet: no S).
QStringList RunHeadings(std::optional<Characteristic> c);

// The response table: the heading row ("", "因子", "第1水準" .. up to the most levels,
// "効果の幅", "順位"), then the factors' rows of η, headed "ＳＮ比 η" in the first column,
// and for 望目特性 those of S, headed "感度 S".
std::vector<QStringList> EffectRows(const WindowValues& v);

// The response graph: for every factor its level means joined by lines, the factor's symbol
// and level numbers under them, over a scale of decibels, and the grand mean of the runs as
// a line across it ("平均"); η in the upper band and, for 望目特性, S in the lower one.
// `area` in twips of the target.
void DrawResponseGraph(pf::PrintTarget& target, const QRectF& area, const WindowValues& v);
// The mean of the 16 runs' η (or S) the graph draws across.
double GrandMean(const WindowValues& v, bool sensitivity);

} // namespace snratio
