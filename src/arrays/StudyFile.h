#pragma once
// The file of a study on any array: CP932, the program's quoted-text kind, one record a
// line, so that a refusal names the line.
//   1  "直交表による計画と解析"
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
