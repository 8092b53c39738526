#pragma once
// The half-normal plot of effects (Daniel's plot) that shows which rows of an array of
// two-level columns stand out from the noise, to guide the pooling: free functions of plain
// values, and the plot drawn on any print surface.
//
// For the m columns of the array (factors, interactions and empty columns; the outer factor
// is not a column of it) and the runs' responses y, the effect of a column is
// c = |mean of y at level 2 − mean of y at level 1|. The effects sorted, the i-th smallest
// (i = 1..m) stands at the half-normal quantile Φ⁻¹(0.5 + 0.5·(i − 0.5)/m). Lenth's margin of
// error: s0 = 1.5·median|c|, PSE = 1.5·median{|c| : |c| < 2.5·s0}, ME = t(0.975; m/3)·PSE; an
// effect beyond ME is drawn filled.
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace pf {
class PrintTarget;
}

namespace halfnormal {

// A column of the array: the name of its row, and each run's level (1 or 2).
struct Column {
    QString label;
    std::array<int, 16> levels{};
};

struct Point {
    QString label;
    double effect = 0;    // |c|
    double quantile = 0;  // the half-normal quantile of its place
    bool beyond = false;  // beyond Lenth's margin of error
};

struct Lenth {
    double s0 = 0;
    double pse = 0;
    double me = 0;
};

struct Plot {
    std::vector<Point> points;  // by effect, the smallest first
    std::optional<Lenth> lenth; // none when no effect lies below 2.5·s0 (most are 0)
};
struct PlotOrRefusal {
    std::optional<Plot> plot;
    QString refusal;
};

// "効果の半正規プロットは、２水準の列だけの計画で描けます。"
QString NotTwoLevelText();

// Φ⁻¹(0.5 + 0.5·(i − 0.5)/m), i = 1..m.
double Quantile(int i, int m);
// The median of the values (the mean of the two middle ones of an even count).
double Median(std::vector<double> values);
// Lenth's s0, PSE and ME of the effects (their absolute values are taken); none when PSE
// has no effect to rest on.
std::optional<Lenth> LenthOf(const std::vector<double>& effects);

// The plot of effects already taken (each point's label and effect; the sign dropped): sorted,
// placed at their quantiles, Lenth's margin of error and the points beyond it.
Plot PlotOfEffects(std::vector<Point> points);

// The plot of the columns' effects on the responses, or the refusal of a column with a
// level other than 1 and 2 (a row of three or more levels).
PlotOrRefusal PlotOf(const std::vector<Column>& columns, const std::array<double, 16>& responses);

// The columns of an L16 array as its screen holds them: each column's symbol (an empty
// column named "e") and each run's level text (a level is the number the text gives; any
// other text is none, 0); a column without a level in any run (an empty column the screen
// leaves blank) has the standard array's levels `standard` of that column.
std::vector<Column> ColumnsOfArray(const std::array<QString, 15>& symbols,
                                   const std::array<std::array<QString, 15>, 16>& levels,
                                   const std::array<std::array<int, 15>, 16>& standard);

// A cell of the data sheet as a number: none when it is empty or not wholly a number.
using Cell = std::optional<double>;
Cell CellOf(const QString& text);

// The response of run `run` from its cells on the data sheet, block by block of the outer
// levels (each block the data columns 1..m): the mean of the observations of measured data
// (the first n of a block, or as many as its last column counts when the counts vary), the
// fraction of the first class of two-class counts, the mean class number of k classes. Or
// the refusal: "実験ＮＯ{run} の {k} 番目のデータが空欄か数値でないため、効果の半正規プロット
// を描けません。" for the k-th cell read (over the blocks) that is no number,
// "サンプリング数の入力が必要です（１以上）" for a sampling number below 1, "実験ＮＯ{run} に
// データがないため、効果の半正規プロットを描けません。" for a run without an observation.
struct ResponseOrRefusal {
    std::optional<double> value;
    QString refusal;
};
ResponseOrRefusal RunResponse(int dataKind, int repetitions, bool varying, const std::vector<std::vector<Cell>>& blocks,
                              int run);

// The plot in `area` (twips of the target): |c| across, the quantile up, each point
// labelled, ME as a vertical line; `response` names the responses under the title.
void Draw(pf::PrintTarget& target, const QRectF& area, const Plot& plot, const QString& response);

} // namespace halfnormal
