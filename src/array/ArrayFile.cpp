#include "array/ArrayFile.h"

#include <cmath>
#include <vector>

#include "array/SplitStages.h"
#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace ArrayFile {

namespace {

const QString& Kind()
{
    static const QString kind = QStringLiteral("直交表");
    return kind;
}

} // namespace

double WholeNumber(const pf::Variant& v)
{
    switch (v.kind()) {
    case pf::Variant::Empty: return 0;
    case pf::Variant::Number: return v.toNumber();
    case pf::Variant::Boolean: return v.toBool() ? -1 : 0;
    case pf::Variant::Text:
        if (!pf::IsNumberText(v.toText())) break;
        try {
            return pf::Val(v.toText());
        } catch (const pf::RuntimeError&) {
            break;  // a number beyond a Double is none of the file's numbers
        }
    }
    throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13);
}

Record Parse(const QByteArray& bytes, const QString& name)
{
    Record r;
    try {
        const std::vector<pf::Variant> values = pf::QuotedReader::parseAll(bytes);
        if (int(values.size()) < kValues)
            throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        // Values left over belong to another kind of file (blank lines may follow).
        for (size_t i = size_t(kValues); i < values.size(); ++i)
            if (!values[i].isEmpty()) throw pf::RuntimeError(pf::TooManyValuesText(name, Kind()), 5);
        for (int c = 0; c <= 14; ++c) r.symbols[size_t(c)] = values[size_t(240 + c)].toText();
        // A pattern number other than 0..5 is damage, however large.
        const double pattern = WholeNumber(values[255]);
        if (!(pattern > -1 && pattern < 6) || pf::CInt(pattern) < 0 || pf::CInt(pattern) > 5)
            throw pf::RuntimeError(QStringLiteral("ファイルが壊れています。分割パターンの番号が0～5ではありません。"), 380);
        r.pattern = pf::CInt(pattern);
        r.caption = values[256].toText();
        // A colour is a 32-bit number: a larger one is a value of another kind.
        const double colour = WholeNumber(values[257]);
        if (!(std::fabs(colour) < 2147483647.5)) throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13);
        r.colour = pf::CLng(colour);
        r.enabled = values[258].toBool();
        r.bandShown = values[259].toBool();
        r.split = values[260].toBool();
        for (int c = 0; c <= 14; ++c)
            for (int run = 0; run <= 15; ++run) r.levels[size_t(run)][size_t(c)] = values[size_t(16 * c + run)];
    } catch (const pf::RuntimeError& e) {
        // Fewer values, or values of another kind, belong to another screen's file.
        throw pf::OwnFileError(e, name, Kind());
    }
    if (const auto spread = SplitFactor(r)) throw pf::RuntimeError(SplitStages::FileText(name, *spread), 5);
    return r;
}

std::optional<SplitStages::Spread> SplitFactor(const Record& r)
{
    std::array<int16_t, 7> sizes{};
    if (!r.split || !SplitStages::PatternSizes(r.pattern, sizes)) return std::nullopt;
    return SplitStages::SpreadFactor([&r](int run, int column) { return r.levels[size_t(run)][size_t(column)].toText(); },
                                     r.symbols, sizes);
}

QByteArray Image(const Record& record)
{
    std::vector<pf::Variant> values;
    values.reserve(size_t(kValues));
    for (int c = 0; c <= 14; ++c)
        for (int run = 0; run <= 15; ++run) values.push_back(record.levels[size_t(run)][size_t(c)]);
    for (const QString& s : record.symbols) values.emplace_back(s);
    values.emplace_back(record.pattern);
    values.emplace_back(record.caption);
    values.emplace_back(record.colour);
    values.emplace_back(record.enabled);
    values.emplace_back(record.bandShown);
    values.emplace_back(record.split);
    return pf::QuotedWriter::imageOf(values);
}

} // namespace ArrayFile
