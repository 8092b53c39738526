#pragma once
// The file of a study on any array: CP932, the program's quoted-text kind, one record a
// line, so that a refusal names the line.
//   1  "直交表による計画と解析", and for a study on L32(2^1×4^9), L36(2^11×3^12), L50 or
//      L54 the tables' edition 2: "直交表による計画と解析",2 (those arrays are the published
//      tables since edition 2; a file of theirs without it was saved on the columns before and
//      is refused, its columns meaning other levels)
//   2  the array's name, the counts of factors and interactions, n, the characteristic:
//      "L18(2^1×3^7)",3,1,4,"望目特性"
//      and with a signal factor its count of levels k and their values (n a multiple of k):
//      "L8(2^7)",3,0,6,"動特性（ゼロ点比例）",3,"10","20","30"
//      a line a factor: symbol, name, levels (2..6), dummy level (0: none; else the level its
//      column's level levels + 1 runs as), its column or three columns (a 3- or 4-level
//      factor of the 2-level series), its level values, and on a column of two or more
//      levels beyond the factor's the levels they run as: "A","温度",3,0,2,"100","120","140"
//      "B","圧力",2,1,3,"1","2",2,1 (L25: its column's levels 3, 4, 5 run as 1, 2, 1)
//      a line an interaction: "A","B"
//      the observations' headings: n texts
//      a line a run: its n observations ("" for a missing one)
//      the pooled rows: their count, then their labels: 2,"E","C×D"
//      the new levels: their count, then symbol and level pairs: 2,"A",1,"B",2
//      the old levels, the same
//      the confirmation's observations at the new levels: their count, then the values
//      the same at the old levels
//   and only for a study with the robust design's part (a study without it ends here):
//      "誤差因子（外側）", the outer side ("なし", "1因子" or the outer array's name), the
//        compound factor's levels (0 for the others), the count of noise factors, the second
//        characteristic ("平均", "感度 S", "β"): "誤差因子（外側）","L4(2^3)",0,3,"平均"
//      a line a noise factor: symbol, name, column, its level values: "N","湿度",1,"低","高"
//      the second ANOVA's pooled rows, the crossed ANOVA's control × noise terms, and its
//        pooled rows: each their count, then their labels
//      the adjustment factor's symbol and the target ("" for none): "D",52
//   and only for a split-plot study (分割法; a study without stages ends before it):
//      "分割法", the count of stages, the last group of each: "分割法",2,2,3
//   n, the observations a run, is 1..50, or up to 100 with an outer side (a multiple of the
//   signal levels × the outer runs).
// The reader is a function of bytes: the whole file is read and checked (the assignment by
// the study's own actions) before a study is handed back; anything else is refused with the
// line it stops at.
#include <QByteArray>
#include <QString>
#include <optional>

#include "arrays/Study.h"

namespace arrays {

// "直交表による計画と解析"
QString FileHeading();
// "誤差因子（外側）"
QString OuterHeading();
// "特性の一覧": the heading of several characteristics' part.
QString CharacteristicsHeading();
// "分割法"
QString SplitHeading();
// "許容差設計"
QString ToleranceHeading();

QByteArray StudyImage(const Study& s);

struct StudyOrRefusal {
    std::optional<Study> study;
    QString refusal;
    int line = 0;  // the line a refusal names (1..), 0 for the file as a whole
};
// `name`: the file's name as the refusal shows it.
StudyOrRefusal ParseStudy(const QByteArray& bytes, const QString& name);
// "「{name}」の {line} 行目を読み込めません。{reason}"
QString LineRefusal(const QString& name, int line, const QString& reason);

} // namespace arrays
