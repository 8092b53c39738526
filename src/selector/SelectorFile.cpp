#include "selector/SelectorFile.h"

#include "platform/app.h"
#include "platform/quotedfile.h"
#include "platform/runtime.h"
#include "selector/basSelectorRules.h"

namespace SelectorFile {

Values Parse(const QByteArray& bytes, const QString& name, int count, const QString& kind)
{
    try {
        pf::QuotedReader r = pf::QuotedReader::fromBytes(bytes);
        Values values;
        for (int i = 0; i < count; ++i) values.push_back(r.next());
        // Values left over belong to another screen's file (or a data file): read, the
        // next save would cut that file down to this screen's values.
        r.requireEnd(pf::TooManyValuesText(name, kind));
        return values;
    } catch (const pf::RuntimeError& e) {
        // Fewer values, or values of another kind, belong to another screen's file.
        throw pf::OwnFileError(e, name, kind);
    }
}

void CheckKind(const Values& values, const QString& name, const QString& kind)
{
    const pf::Variant& k = values.at(0);
    if (k.isEmpty()) return;  // a file without a kind shows nothing
    const QString text = k.toText();
    if (!text.isEmpty() && basSelectorRules::KindOfCaption(text) == basSelectorRules::KindNone)
        throw pf::OwnFileError(pf::RuntimeError(QStringLiteral("特性値の選択のファイルではありません。"), 13), name, kind);
}

QByteArray Image(const Values& values) { return pf::QuotedWriter::imageOf(values); }

} // namespace SelectorFile
