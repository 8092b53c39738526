/*
 * Converts a graph screen's boxes and comment grid to quoted values and back. Image writes the
 * values in a fixed order and ParseValues takes them apart by position, so the two must change
 * together. Parse decodes the whole file first; an error from the decoding or from the checks
 * leaves through pf::OwnFileError with the file's name.
 */
#include "lineargraph/LinearGraphFile.h"

#include "platform/app.h"
#include "platform/quotedfile.h"

namespace LinearGraphFile {

namespace {

[[noreturn]] void endOfFile()
{
    throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
}

[[noreturn]] void typeMismatch() { throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13); }

constexpr int kMinGridRows = 16;    // the header row and the rows of the 15 columns
constexpr int kMaxGridRows = 1000;  // beyond any grid this program writes

} // namespace

QByteArray Image(const Data& data)
{
    pf::QuotedWriter w;
    for (int b = 0; b <= 14; ++b) {
        w.write(pf::Variant(data.texts[size_t(b)]));
        w.write(pf::Variant(data.visible[size_t(b)]));
    }
    // The rows need equal lengths: the reader cuts the cells into rows by one column count.
    for (const auto& row : data.grid)
        for (const QString& cell : row) w.write(pf::Variant(cell));
    return w.bytes();
}

namespace {

Data ParseValues(const std::vector<pf::Variant>& v, int cols)
{
    if (cols < 1) cols = 1;
    // The 15 boxes take 30 values. The test also keeps the unsigned subtraction below from
    // wrapping.
    if (v.size() < 30) endOfFile();
    const size_t cells = v.size() - 30;
    // With 3 columns, 81 values leave 51 cells, which is 17 whole rows; 80 values leave 50 and are
    // refused.
    if (cells % size_t(cols) != 0 || cells / size_t(cols) < size_t(kMinGridRows)) endOfFile();
    const size_t rows = cells / size_t(cols);
    if (rows > size_t(kMaxGridRows)) typeMismatch();
    Data d;
    for (int b = 0; b <= 14; ++b) {
        const pf::Variant& t = v[size_t(2 * b)];
        const pf::Variant& vis = v[size_t(2 * b + 1)];
        if (!t.isText() || !vis.isBool()) typeMismatch();
        d.texts[size_t(b)] = t.toText();
        d.visible[size_t(b)] = vis.toBool();
    }
    d.grid.assign(rows, std::vector<QString>(size_t(cols)));
    for (size_t k = 0; k < cells; ++k) {
        const pf::Variant& c = v[30 + k];
        if (!c.isText() && !c.isEmpty()) typeMismatch();
        // Row-major position: with 3 columns, k = 7 is row 2, column 1.
        d.grid[k / size_t(cols)][k % size_t(cols)] = c.toText();
    }
    return d;
}

} // namespace

Data Parse(const QByteArray& bytes, const QString& name, int cols)
{
    try {
        return ParseValues(pf::QuotedReader::parseAll(bytes), cols);
    } catch (const pf::RuntimeError& e) {
        throw pf::OwnFileError(e, name, QStringLiteral("線点図"));
    }
}

} // namespace LinearGraphFile
