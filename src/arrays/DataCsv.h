#pragma once
// The observations of a CSV file as the data table takes a paste: its lines, each field a
// cell, as tab-separated text. The bytes are UTF-8 (with or without a byte-order mark) or,
// where they are not, CP932; a field in double quotes may hold a comma or a doubled quote.
#include <QByteArray>
#include <QString>

namespace arrays {

// pf::RuntimeError (5) for bytes that are neither UTF-8 nor CP932.
QString CsvText(const QByteArray& bytes);

} // namespace arrays
