#include "arrays/DataCsv.h"

#include <QStringConverter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/app.h"
#include "platform/fieldtext.h"
#include "platform/quotedfile.h"

namespace arrays {

namespace {

QString Decoded(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return pf::decodeCp932(bytes);
}

// A record of the file: its fields, and the line it begins on.
struct Record {
    int line = 1;
    QStringList fields;
};

struct Records {
    std::vector<Record> records;
    int unclosedAt = 0;  // the line of a quote never closed
};

// RFC 4180 records: fields split by commas, records by CR LF, LF or CR outside quotes; a
// quoted field keeps its commas, line breaks and doubled quotes.
Records Split(const QString& text)
{
    Records out;
    Record record;
    QString field;
    bool quoted = false;
    int line = 1, quoteLine = 0;
    const auto endRecord = [&] {
        record.fields << field;
        field.clear();
        out.records.push_back(record);
        record = Record{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool crlf = ch == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (crlf) continue;
            if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
                ++line;
                field += QLatin1Char('\n');
                continue;
            }
            field += ch;
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
            quoteLine = line;
        } else if (ch == QLatin1Char(',')) {
            record.fields << field;
            field.clear();
        } else if (crlf) {
            continue;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            ++line;
            endRecord();
        } else {
            field += ch;
        }
    }
    if (quoted) out.unclosedAt = quoteLine;
    if (!field.isEmpty() || !record.fields.isEmpty()) endRecord();
    // Blank lines at the end are no rows.
    while (!out.records.empty() && out.records.back().fields == QStringList{QString()}) out.records.pop_back();
    return out;
}

std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A number too large for a double ("1e309"): a number to the file, none to the study.
bool BeyondADouble(const QString& text)
{
    bool beyond = false;
    pf::FiniteNumberOf(text.trimmed(), &beyond);
    return beyond;
}

bool NoValue(const QString& text) { return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("NA"); }

// The first cells of the rows number the runs 1..runs or 0..runs−1.
bool NumbersTheRuns(const std::vector<Record>& rows, size_t from, int runs)
{
    if (rows.size() - from != size_t(runs)) return false;
    for (double first : {1.0, 0.0}) {
        bool all = true;
        for (size_t i = from; i < rows.size() && all; ++i) {
            const std::optional<double> v = Number(rows[i].fields.value(0));
            all = v && *v == first + double(i - from);
        }
        if (all) return true;
    }
    return false;
}

} // namespace

CsvCells DataCsvCells(const QByteArray& bytes, int runs, int repeats)
{
    QString text;
    try {
        text = Decoded(bytes);
    } catch (const pf::RuntimeError& e) {
        return {{}, e.description()};
    }
    const Records split = Split(text);
    if (split.unclosedAt > 0)
        return {{}, QStringLiteral("CSVの %1 行目の引用符が閉じていません。").arg(split.unclosedAt)};
    const std::vector<Record>& rows = split.records;
    // A number beyond a double, refused by its line as the study's reader refuses it.
    for (const Record& r : rows)
        for (const QString& cell : r.fields)
            if (BeyondADouble(cell))
                return {{}, QStringLiteral("CSVの %1 行目の").arg(r.line) + pf::NotANumberText(cell.trimmed(), true)};
    bool heading = false;
    if (!rows.empty()) {
        for (const QString& cell : rows.front().fields)
            if (!NoValue(cell) && !Number(cell)) heading = true;
        // Observations named by numbers under an empty corner (pandas' default columns).
        if (!heading && rows.front().fields.value(0).trimmed().isEmpty() && NumbersTheRuns(rows, 1, runs)) heading = true;
    }
    const size_t first = heading ? 1 : 0;
    bool runColumn = false;
    if (NumbersTheRuns(rows, first, runs)) {
        if (heading) {
            const QString corner = rows.front().fields.value(0).trimmed();
            runColumn = corner.isEmpty() || corner == QStringLiteral("実験ＮＯ");
        } else {
            runColumn = std::all_of(rows.begin(), rows.end(),
                                    [&](const Record& r) { return r.fields.size() == qsizetype(repeats) + 1; });
        }
    }
    if (rows.size() - first != size_t(runs))
        return {{}, QStringLiteral("CSVの行数 %1 が実験数 %2 と合いません。").arg(rows.size() - first).arg(runs)};
    CsvCells out;
    for (size_t i = first; i < rows.size(); ++i) {
        QStringList cells = rows[i].fields.mid(runColumn ? 1 : 0);
        if (cells.size() != repeats)
            return {{}, QStringLiteral("CSVの %1 行目の値の数 %2 が %3 と合いません。").arg(rows[i].line).arg(cells.size()).arg(repeats)};
        for (QString& c : cells)
            if (NoValue(c)) c.clear();
        out.runs.push_back(cells);
    }
    return out;
}

} // namespace arrays
