#include "conditions/LevelsFile.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace LevelsFile {

namespace {

const QString& Kind()
{
    static const QString kind = QStringLiteral("水準値表");
    return kind;
}

[[noreturn]] void CutShort(const QString& name)
{
    throw pf::OwnFileError(pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62), name,
                           Kind());
}

} // namespace

Record Parse(const QByteArray& bytes, const QString& name)
{
    pf::QuotedFields all;
    try {
        all = pf::QuotedReader::scanAll(bytes);
    } catch (const pf::RuntimeError& e) {
        throw pf::OwnFileError(e, name, Kind());
    }
    Record r;
    for (const pf::QuotedField& f : all.fields) r.values.push_back(f.asText());
    r.cutShort = all.cutShort;
    return r;
}

Cells Fit(const Record& record, int rows, int cols, const QString& name)
{
    Cells cells(size_t(std::max(rows, 0)), std::vector<QString>(size_t(std::max(cols, 2))));
    size_t k = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 2; j < cols; ++j) {
            if (k >= record.values.size()) CutShort(name);
            cells[size_t(i)][size_t(j)] = record.values[k++];
        }
    // Values left over belong to a table of another shape (or another kind of file):
    // read, the next save would cut that file down to this table.
    for (; k < record.values.size(); ++k)
        if (!record.values[k].isEmpty()) throw pf::RuntimeError(pf::TooManyValuesText(name, Kind()), 5);
    if (record.cutShort) CutShort(name);
    return cells;
}

Record RecordOf(const Cells& cells)
{
    Record r;
    for (const auto& row : cells)
        for (size_t j = 2; j < row.size(); ++j) r.values.push_back(row[j]);
    return r;
}

QByteArray Image(const Cells& cells)
{
    pf::QuotedWriter w;
    for (const QString& v : RecordOf(cells).values) w.write(pf::Variant(v));
    return w.bytes();
}

} // namespace LevelsFile
