#include "conditions/ConditionsFile.h"

#include <vector>

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"

namespace ConditionsFile {

namespace {

const QString& Kind()
{
    static const QString kind = QStringLiteral("サンプリング諸元");
    return kind;
}

// The 16-bit value of the check box: a number (or empty); anything else does not convert.
int16_t CheckValue(const pf::Variant& v)
{
    if (v.isText() && !pf::IsNumberText(v.toText())) throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13);
    // A check box holds 0 (clear), 1 (ticked) or 2 (grayed); a value beyond (40000, or more
    // than a number holds) is out of that range as 7 is, not an overflow.
    const pf::RuntimeError outOfRange(QStringLiteral("プロパティの値が不正です。"), 380);
    double x = 0;
    try {
        x = v.toNumber();
    } catch (const pf::RuntimeError&) {
        throw outOfRange;
    }
    if (!(x > -1 && x < 3)) throw outOfRange;
    const int16_t value = pf::CInt(x);
    if (value < 0 || value > 2) throw outOfRange;
    return value;
}

} // namespace

Record Parse(const QByteArray& bytes, const QString& name)
{
    try {
        const std::vector<pf::Variant> all = pf::QuotedReader::parseAll(bytes);
        if (all.size() < size_t(kValues))
            throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        // Values left over belong to another kind of file (blank lines may follow).
        for (size_t i = size_t(kValues); i < all.size(); ++i)
            if (!all[i].isEmpty()) throw pf::RuntimeError(pf::TooManyValuesText(name, Kind()), 5);
        Record r;
        r.memo = all[0].toText();
        for (int i : kOptionIndexes) r.options[size_t(i)] = all[size_t(i)].toBool();
        r.check = CheckValue(all[11]);
        for (int i = 0; i < 5; ++i) r.texts[size_t(i)] = all[size_t(12 + i)].toText();
        return r;
    } catch (const pf::RuntimeError& e) {
        // Fewer values, or values of another kind, belong to another screen's file.
        throw pf::OwnFileError(e, name, Kind());
    }
}

QByteArray Image(const Record& record)
{
    std::vector<pf::Variant> values(static_cast<size_t>(kValues));
    values[0] = pf::Variant(record.memo);
    for (int i : kOptionIndexes) values[size_t(i)] = pf::Variant(record.options[size_t(i)]);
    values[11] = pf::Variant(record.check);
    for (int i = 0; i < 5; ++i) values[size_t(12 + i)] = pf::Variant(record.texts[size_t(i)]);
    return pf::QuotedWriter::imageOf(values);
}

} // namespace ConditionsFile
