#pragma once
// The observations of a CSV file placed on the data table: the files the window's CSVで保存
// writes, and those of a spreadsheet, R's write.csv and pandas' to_csv with their defaults.
// The bytes are UTF-8 (with or without a byte-order mark) or, where they are not, CP932; a
// field in double quotes may hold commas, line feeds and doubled quotes. The first row is a
// heading when any of its cells is neither a number nor empty nor "NA" (or when it is the
// heading of a run column and number-named observations: empty first, and the file one row
// longer than the runs). The first column is the run column when its heading is empty or
// "実験ＮＯ" (without a heading, when the rows hold one cell more than the observations) and it
// holds 1..runs or 0..runs−1. Every other cell is an observation, "" and "NA" none.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace arrays {

struct CsvCells {
    // A run a row (runs of them), each the texts of its n observations; none on refusal.
    std::vector<QStringList> runs;
    // "CSVの行数 {r} が実験数 {runs} と合いません。", "CSVの {i} 行目の値の数 {c} が {n} と
    // 合いません。", "CSVの {i} 行目の「{text}」は大きすぎて数値として扱えません。" (i a line
    // of the file; a number beyond a double refused wherever it stands, before the rest is
    // looked at), or bytes neither UTF-8 nor CP932.
    QString refusal;
};

CsvCells DataCsvCells(const QByteArray& bytes, int runs, int repeats);

} // namespace arrays
