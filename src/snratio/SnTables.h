#pragma once
// What the window "ＳＮ比と感度" shows, as plain values: the rows of its table of the 16 runs,
// the rows of its response table "要因効果表", and the response graph "要因効果図" drawn on
// any print surface (the window's picture box, the printed page, a report's picture).
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "snratio/SnRatio.h"

namespace pf {
class PrintTarget;
}

namespace snratio {

// The responses of the runs a response table is made of: the mean of the observations, η,
// S (望目特性 and the dynamic characteristics), β (the dynamic ones) and the standard
// deviation of the observations (n − 1).
enum class Response { Mean, Eta, Sensitivity, Beta, Sd };
inline constexpr std::array<Response, 5> kResponses = {Response::Mean, Response::Eta, Response::Sensitivity,
                                                       Response::Beta, Response::Sd};
// "平均", "ＳＮ比 η", "感度 S", "β", "標準偏差".
QString ResponseName(Response r);
// As a graph's panel names it: "平均", "ＳＮ比 η(db)", "感度 S(db)", "β", "標準偏差".
QString ResponseAxisName(Response r);

// What the window computed for the characteristic chosen.
struct WindowValues {
    Characteristic characteristic = Characteristic::Smaller;
    StudyRatios ratios;
    // The response tables: the mean over the runs of each level of each factor of the runs'
    // means, η, S, β and standard deviations.
    std::vector<FactorEffect> mean, eta, sensitivity, beta, sd;
    bool hasSensitivity() const { return HasSensitivity(characteristic); }
    bool hasSlope() const { return HasSlope(characteristic); }
    // Whether the characteristic has the response (every one has the mean, η and sd).
    bool has(Response r) const;
    const std::vector<FactorEffect>& effectsOf(Response r) const;
    // The runs' values of the response.
    std::array<double, 16> runValues(Response r) const;
};
// The values of the runs' observations and the array's factors, or the refusal of the
// first run that cannot give a ratio.
struct WindowValuesOrRefusal {
    std::optional<WindowValues> values;
    QString refusal;
};
WindowValuesOrRefusal ValuesOf(Characteristic c, const Observations& runs, const std::vector<Factor>& factors);
// The same of a dynamic characteristic: the signal values and the runs' observations by level.
WindowValuesOrRefusal DynamicValuesOf(Characteristic c, const std::vector<double>& signal,
                                      const LevelObservations& runs, const std::vector<Factor>& factors);

// The table of the runs: its heading row ("実験ＮＯ", "ｎ", "平均", "標準偏差", "ＳＮ比 η(db)",
// and "感度 S(db)" for 望目特性 and the dynamic ones, "β" for the dynamic ones), then one
// row per run with two decimals (β with four).
std::vector<QStringList> RunRows(const WindowValues& v);
// The heading row of the run table for a characteristic (or none chosen yet: no S).
QStringList RunHeadings(std::optional<Characteristic> c);

// The response tables side by side, of the responses `shown` (those the characteristic has,
// in the order of kResponses): two heading rows, the first with each response's name over
// its block ("", "平均", "", ...), the second "因子" and, for every block, "第1水準" .. up to
// the most levels, "効果の幅", "順位"; then one row per factor.
std::vector<QStringList> EffectRows(const WindowValues& v, const std::vector<Response>& shown);
// The responses of `chosen` the characteristic has, in the order of kResponses.
std::vector<Response> ShownResponses(const WindowValues& v, const std::vector<Response>& chosen);
// A value of a response as the tables show it: two decimals, β with four.
QString ShownValue(Response r, double value);

// The response graph: one panel row per response shown, on shared level axes; in each, for
// every factor its level means joined by lines, the factor's symbol and level numbers under
// them, over the response's scale, and the grand mean of the runs as a line across it
// ("平均"). `area` in twips of the target.
void DrawResponseGraph(pf::PrintTarget& target, const QRectF& area, const WindowValues& v,
                       const std::vector<Response>& shown);
// One band of the response graph: over the scale of `effects`' level means, each factor's
// level means joined by lines, its symbol and level numbers under them, the grand mean as a
// line across named "平均", and the response's `name` at the top left. The SN window's graph
// and the array road's draw their bands by it.
void DrawResponseBand(pf::PrintTarget& target, const QRectF& band, const std::vector<FactorEffect>& effects,
                      const QString& name, double grandMean);
// A scale of round steps (1, 2, 2.5, 5 times a power of ten, about four of them) over
// [lo, hi]: its first mark at or below lo, its last at or above hi, and every mark between,
// at most kMostScaleMarks of them. A range within a few units in the last place of its
// values (means equal but for their rounding) is a flat scale: the one value in its middle.
struct Scale {
    double lo = 0, hi = 1, step = 1;
    std::vector<double> marks;
};
inline constexpr int kMostScaleMarks = 12;
Scale ScaleOver(double lo, double hi);
// Whether [lo, hi] is a flat range: no wider than a few units in the last place of its ends.
bool FlatRange(double lo, double hi);

// The mean of the 16 runs' values of a response, which the graph draws across.
double GrandMean(const WindowValues& v, Response r);

} // namespace snratio
