/*
 * Turns the six choices into quoted values and back. Write and Image both take their values from
 * ValuesOf, so the saved file and the in-memory bytes say the same. Read only loads the bytes and
 * leaves every check to Parse, so a caller gets either a complete choice or a pf::RuntimeError.
 */
#include "lineargraph/GraphSelectionFile.h"

#include <algorithm>

#include <vector>

#include "platform/app.h"
#include "platform/quotedfile.h"

namespace GraphSelectionFile {

QString NoGraphText() { return QStringLiteral("このファイルでは線点図が選択されていません。"); }

QString TooManyValuesText(const QString& path) { return pf::TooManyValuesText(path, QStringLiteral("線点図選択")); }

namespace {

// The list follows the option order: graph 3 chosen alone gives 0, 0, -1, 0, 0, 0.
std::vector<pf::Variant> ValuesOf(const Choice& choice)
{
    std::vector<pf::Variant> values;
    for (bool chosen : choice) values.emplace_back(chosen ? -1 : 0);
    return values;
}

} // namespace

void Write(const QString& path, const Choice& choice) { pf::QuotedWriter::writeAll(path, ValuesOf(choice)); }

QByteArray Image(const Choice& choice) { return pf::QuotedWriter::imageOf(ValuesOf(choice)); }

Choice Read(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = pf::loadFileBytes(path);
    } catch (const pf::RuntimeError& e) {
        throw pf::OwnFileError(e, path, QStringLiteral("線点図選択"));
    }
    return Parse(bytes, path);
}

Choice Parse(const QByteArray& bytes, const QString& path)
{
    Choice c{};
    try {
        pf::QuotedReader in = pf::QuotedReader::fromBytes(bytes);
        // A file of four values is refused at i = 4, before a fifth read is tried.
        for (size_t i = 0; i < c.size(); ++i) {
            // Fewer values, or values that are no choice, belong to another screen's file.
            if (in.atEnd()) throw pf::RuntimeError(pf::OtherScreensFileText(path, QStringLiteral("線点図選択")), 62);
            const pf::Variant v = in.next();
            if (!v.isNumber() && !v.isBool())
                throw pf::RuntimeError(pf::OtherScreensFileText(path, QStringLiteral("線点図選択")), 13);
            // Any nonzero number counts as chosen, not only the -1 that ValuesOf writes.
            c[i] = v.toNumber() != 0;
        }
        // Values left over belong to another kind of file (the array file holds only 1s and
        // 2s in its first lines).
        in.requireEnd(TooManyValuesText(path));
    } catch (const pf::RuntimeError& e) {
        throw pf::OwnFileError(e, path, QStringLiteral("線点図選択"));
    }
    // Stands after the try block, so this text reaches the caller without passing through
    // pf::OwnFileError. Several chosen graphs are accepted here.
    if (std::none_of(c.begin(), c.end(), [](bool chosen) { return chosen; }))
        throw pf::RuntimeError(NoGraphText(), 13);
    return c;
}

} // namespace GraphSelectionFile
