#pragma once
// 総合評価 of a study of several characteristics, the quality loss in money at 現行条件 and at
// the levels chosen, and 損失最小の水準: free functions of the record.
//
// Each characteristic is analysed as its own study (CharacteristicStudy): η's ANOVA (or that
// of the mean, or of the percentages, where the kind has no η) with its pooling, and the
// second quantity's (the mean; β of a dynamic one) with the second characteristic's pooling.
// A characteristic with a missing observation is left out, named with its reason.
//
// The loss of a characteristic at a level set: from its prediction there (η̂, μ̂, the
// percentage on the omega scale) by analysis::LossOf (Loss.h), after adjustment where it has
// an adjustment factor (望目) and always for 動特性; the total over those with loss data.
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "analysis/LeastLoss.h"
#include "analysis/Loss.h"
#include "arrays/ArraysTables.h"
#include "arrays/Characteristics.h"
#include "arrays/Robust.h"

namespace arrays {

struct CharacteristicAnalysis {
    int index = 0;
    QString name;
    Study study;  // the characteristic's own
    std::optional<analysis::LossKind> kind;
    bool byEta = false;  // its best levels by η, else by the mean
    Responses main;      // η, or the mean (every observation), or the percentages
    Anova mainAnova;
    std::vector<FactorEffect> table;
    Responses second;    // the mean (β of a dynamic one), with the second pooling
    Anova secondAnova;
    bool secondIsBeta = false;
    QString leftOut;     // why it is not analysed (a missing observation), or empty
    bool ok() const { return leftOut.isEmpty(); }
};
std::vector<CharacteristicAnalysis> AnalyseCharacteristics(const Study& s);

// The best level of a factor in a characteristic: the largest mean η; by the mean the
// smallest percentage; none for the mean of データ（平均）, which has no better side.
std::optional<int> BestLevel(const CharacteristicAnalysis& c, const QString& symbol);
// Every characteristic's best levels of every factor (the others' where it has none).
std::map<QString, int> BestLevels(const Study& s, const CharacteristicAnalysis& c);

// 総合評価: a factor a row; "×" in "競合" where two characteristics' best levels differ and the
// factor's ρ is above the threshold in both, and the level chosen; then for each
// characteristic its best level, ρ (%) of the factor in its main ANOVA (η or the mean) and in
// its second.
struct OverallCell {
    std::optional<int> best;
    std::optional<double> rhoMain, rhoSecond;
};
struct OverallRow {
    QString symbol;
    std::vector<OverallCell> cells;  // a characteristic each (those left out: empty)
    bool conflict = false;
    std::optional<int> chosen;
};
std::vector<OverallRow> OverallRowsOf(const Study& s, const std::vector<CharacteristicAnalysis>& all);
Table OverallTable(const Study& s, const std::vector<CharacteristicAnalysis>& all);
// "総合評価から外した特性: {name}（{reason}）", one line each; empty when none.
QString LeftOutText(const std::vector<CharacteristicAnalysis>& all);

// A characteristic's predictions at a level set (every factor a level).
struct CharacteristicPrediction {
    Estimate main, second;
    std::optional<double> percent, omega;  // ％データ: the estimate in percent, and on the omega scale
};
CharacteristicPrediction PredictionAt(const CharacteristicAnalysis& c, const std::map<QString, int>& levels);
// 予測の比較: a characteristic a row, its η (or mean) and second with their limits.
Table PredictionsTable(const Study& s, const std::vector<CharacteristicAnalysis>& all,
                       const std::map<QString, int>& levels);

// The loss of a characteristic at a level set (none without loss data, said).
analysis::LossOfUnit CharacteristicLoss(const Study& s, const CharacteristicAnalysis& c,
                                        const std::map<QString, int>& levels);
// The same without the adjustment to the target of a 望目 characteristic with an adjustment
// factor (its mean where the levels put it: what it loses at them as they are); the others'
// as CharacteristicLoss.
analysis::LossOfUnit UnadjustedLoss(const Study& s, const CharacteristicAnalysis& c,
                                    const std::map<QString, int>& levels);
// How sums of money are written: plain for a copy, a CSV and a workbook ("8377138.50"), with
// thousands separators on the screen and in print ("8,377,138.50"); two decimals.
enum class Money { Plain, Grouped };
QString MoneyText(double v, Money money);
// Whether a level set has a level of every factor.
bool Complete(const Study& s, const std::map<QString, int>& levels);
// 品質損失: a characteristic a row: "特性", "損失の式" (the kind, "（調整後）" where it is adjusted
// to its target, and the formula), "損失係数 k" (both sides' of a 望目 whose data differ),
// "現行条件 推定" (predicted at 現行条件 as it is today: a 望目 one with an adjustment factor
// unadjusted), "現行条件 調整後" (where some characteristic has an adjustment factor: today's
// levels adjusted to the target), "選んだ水準 推定", "1個あたりの節約" (today's loss less the
// chosen levels'), "年間の節約", "利得(dB)", "損失比" (10^(−利得/10), where the loss is
// k·10^(−η/10)); then "合計". Money in the study's unit. After a confirmation the same from its
// values: "確認 現行条件 実測", "確認 新水準 実測", "確認 1個あたりの節約", "確認 年間の節約". A
// target that the adjustment factor's levels reach at none of its levels is said in a last
// column "注".
Table LossTable(const Study& s, const std::vector<CharacteristicAnalysis>& all, Money money = Money::Plain);

// 特性: a row a characteristic: "特性名", "単位", "種類" (the kind as analysed), "目標値", "Δ0",
// "A0", "Δ0（上側）", "A0（上側）"; 水準: a factor a row, "現行条件", "選んだ水準".
Table CharacteristicsTable(const Study& s);
Table LevelsTable(const Study& s);
// Whether the study has more than one characteristic or loss data: its 総合評価 is reported.
bool HasOverall(const Study& s);
// The tables of 総合評価 as the window shows them and the reports take them: 特性, 総合評価,
// 水準, the predictions at the chosen levels, 品質損失.
std::vector<Table> OverallTables(const Study& s, const std::vector<CharacteristicAnalysis>& all,
                                 Money money = Money::Plain);

// 損失最小の水準: the factors unpooled in any characteristic's ANOVA (its main or second),
// the others at 現行条件. Each characteristic's predictions are read off once as effects of the
// factors' levels and of the interactions' cells (analysis::AdditiveQuantitiesOf), and the
// search (analysis::LeastLossLevels) proves its least, or says how far from it the best found
// may be. The adjustment factor of the first characteristic with one (望目 or 動特性 with
// loss data and a target) is not searched: for each set of the others it is put where that
// characteristic's mean (β) meets its target, interpolated between its levels' values.
struct LeastLoss {
    std::map<QString, int> levels;  // every factor's (the adjustment factor's: the level nearest its target)
    std::vector<QString> searched;  // the factors searched
    QString adjustment;             // the adjustment factor's symbol, or empty
    // Where the adjustment put it between two levels (their values numbers and the target
    // bracketed), or none.
    std::optional<analysis::InterpolatedLevel> interpolated;
    analysis::LevelSearch search;
    QString refusal;
};
LeastLoss LeastLossOf(const Study& s, const std::vector<CharacteristicAnalysis>& all,
                      const std::function<bool(double)>& progress = {}, const std::atomic<bool>* cancel = nullptr);
// "損失最小の水準（全組合せ、4374 通りを評価）: A2 B1 …　合計損失 123.45 円"; beyond every
// combination "（分枝限定法、531441 通りのうち 2187 通りを評価）"; with an adjustment factor
// "　調整因子 H 9.79（第2水準（9）と第3水準（12）の間を補間）". A search cancelled or stopped
// before its least is proved heads its best found so, with how far above the least it may be:
// "探索を取り消しました。見つけた中で最良の水準（1200 通りを評価）: …　合計損失 53.10 円（損失最小との差は 19.52 円以内）".
QString LeastLossText(const Study& s, const LeastLoss& l);

} // namespace arrays
