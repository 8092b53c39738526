#pragma once
// What the tabs show of a classified characteristic: each run's cumulative percentages, the
// cumulative classes' shares and weights, each factor's cumulative percentages by level, the
// band graph (帯グラフ: each level's bar divided into its classes) and the prediction of
// each side with its confirmation. Texts of the records (ClassifiedData.h); percentages with
// two decimals, the weights four.
#include <QRectF>
#include <QWidget>
#include <map>
#include <vector>

#include "arrays/ClassifiedData.h"
#include "platform/picturefile.h"
#include "platform/tableexport.h"

namespace pf {
class PrintTarget;
}

namespace arrays {

using pf::tableexport::Table;

// "各実験の累積％": a run a row, its items and its cumulative percentages.
Table ClassRunTable(const Study& s);
// "累積分類の重み": each cumulative class's share of all items (%) and its weight ("除外" of a
// class left out, with a line under the table saying why).
Table ClassWeightTable(const Study& s, const analysis::AccumulationAnova& a);
// "累積％の要因効果表": each factor's levels a row, the cumulative percentages of the level
// and each class's own percentage.
Table ClassLevelTable(const Study& s, const std::vector<analysis::ClassLevels>& byLevel);
// "推定と確認（分類値）": each cumulative class's estimate at the new and old levels with its
// limits ("lower〜upper", within 0〜100); with a confirmation, under each its own row
// "確認の限界 I" of the confirmation's limits, its cumulative share and whether it lies within
// them; then each class's own share (none where the estimates cross); two lines saying so
// and how the classes after a crossing are taken where they do.
Table ClassPredictionTable(const Study& s, const ClassifiedPrediction& p);
// "推定した累積％が逆転しているため、負になる分類の割合は示しません。"
QString CrossedText();
// "逆転の後の分類の割合は、その累積％からそれより前の最大の累積％を引いた値です（最後の分類は 100％ から引きます）。"
QString CrossedRuleText();
// A line said under a table, as its last rows hold it: a sentence (ending in "。") in the
// first cell, the others empty. NoteRows: how many of the table's last rows are such lines.
QStringList NoteRow(const QString& note, qsizetype columns);
size_t NoteRows(const Table& t);
// A cumulative class j left out of the analysis, the same as j − 1: "分類「{name}」はどの実験に
// もないため、累積分類 {j} は {j − 1} と同じとして解析から除きました。" (the classes in Roman).
QString LeftOutClassText(const Study& s, int j);

// The analysis of the study once for the tabs: the accumulation ANOVA and the levels' shares.
struct ClassifiedView {
    analysis::AccumulationAnova anova;
    std::vector<analysis::ClassLevels> byLevel;
};
ClassifiedView ClassifiedViewOf(const Study& s);
// The 解析 tab's tables in order: the runs', the ANOVA, the levels', the weights (none while
// the analysis is refused).
std::vector<Table> ClassifiedAnalysisTables(const Study& s, const ClassifiedView& v);
// The levels the 推定と確認 tab predicts at, and its table (none while the analysis is refused).
std::map<QString, int> ClassifiedLevelsOf(const Study& s, const ClassifiedView& v);
std::vector<Table> ClassifiedPredictionTables(const Study& s, const ClassifiedView& v);

// The band graph: a bar for each level of each factor (and one for all the runs, "全体"),
// divided into the classes' shares, the classes' names in a legend.
struct BandGraphBar {
    QString label;              // "A1", ..., "全体"
    std::vector<double> shares;  // each class's own share, 0..1, in the classes' order
    bool operator==(const BandGraphBar&) const = default;
};
struct BandGraphData {
    std::vector<QString> classes;
    std::vector<BandGraphBar> bars;
    bool operator==(const BandGraphData&) const = default;
};
BandGraphData BandGraphOf(const Study& s, const analysis::AccumulationAnova& a,
                          const std::vector<analysis::ClassLevels>& byLevel);
// The graph drawn in `area` (twips of the surface).
void DrawBandGraph(pf::PrintTarget& t, const QRectF& area, const BandGraphData& g);

class BandGraph : public QWidget {
public:
    explicit BandGraph(QWidget* parent = nullptr);
    void setData(BandGraphData data);
    const BandGraphData& data() const { return data_; }
    // "画像をコピー(&C)" and "画像として保存(&I)" on the right click, through the report services.
    void CopyPicture() const;
    bool SavePicture();
    pf::picturefile::Picture Picture() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QSizeF SizeTwips() const;
    BandGraphData data_;
};

} // namespace arrays
