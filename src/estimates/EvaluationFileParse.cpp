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
        for (const QString& text : block) w.write(pf::Variant(text));
    return w.bytes();
}

Record Parse(const QByteArray& bytes) { return pf::QuotedReader::scanAll(bytes); }

Contents Fit(const Record& record, const std::array<size_t, 3>& cells, const QString& name)
{
    Contents c;
    size_t next = 0;
    for (size_t b = 0; b < cells.size(); ++b) {
        // Past the values the file holds (or into a text it cuts short) there is nothing.
        if (record.fields.size() - next < cells[b])
            throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        std::vector<QString>& block = c.blocks[b];
        block.reserve(cells[b]);
        for (size_t i = 0; i < cells[b]; ++i) block.push_back(record.fields[next++].asText());
    }
    // Values left over belong to grids of another shape; only blank lines may follow.
    for (; next < record.fields.size(); ++next)
        if (!record.fields[next].isEmpty()) throw pf::RuntimeError(TooManyValuesText(name), 5);
    if (record.cutShort) throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
    return c;
}

} // namespace EvaluationFile
