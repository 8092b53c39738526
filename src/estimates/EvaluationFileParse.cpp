// The evaluation file between bytes and its blocks, with no screen and no file (the
// check against a study is EvaluationFile.cpp's).
#include "estimates/EvaluationFile.h"

#include "platform/app.h"
#include "platform/quotedfile.h"

namespace EvaluationFile {

QString TooManyValuesText(const QString& path) { return pf::TooManyValuesText(path, QStringLiteral("工程平均")); }

QByteArray Image(const Contents& contents)
{
    pf::QuotedWriter w;
    for (const std::vector<QString>& block : contents.blocks)
        for (const QString& text : block) w.writeText(text);
    return w.bytes();
}

Record Parse(const QByteArray& bytes) { return pf::QuotedReader::scanAll(bytes); }

Contents Fit(const Record& record, const std::array<size_t, 3>& cells, const QString& name)
{
    // A file of another shape is refused before anything is copied. Past the values the
    // file holds (or into a text it cuts short) there is nothing; values left over belong
    // to grids of another shape, and only blank lines may follow.
    const size_t total = cells[0] + cells[1] + cells[2];
    if (record.fields.size() < total)
        throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    for (size_t i = total; i < record.fields.size(); ++i)
        if (!record.fields[i].isEmpty()) throw pf::RuntimeError(TooManyValuesText(name), 5);
    if (record.cutShort) throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    Contents c;
    size_t next = 0;
    for (size_t b = 0; b < cells.size(); ++b) {
        // Most cells are empty: only the others are copied.
        std::vector<QString>& block = c.blocks[b];
        block.resize(cells[b]);
        for (QString& cell : block) {
            const pf::QuotedField& field = record.fields[next++];
            if (!field.text.isNull()) cell = field.asText();
        }
    }
    return c;
}

} // namespace EvaluationFile
