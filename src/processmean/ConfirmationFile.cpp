#include "processmean/ConfirmationFile.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/runtime.h"
#include "platform/quotedfile.h"

namespace ConfirmationFile {

void Write(const QString& path, const Contents& contents) { pf::writeUserFile(path, Image(contents)); }

QByteArray Image(const Contents& contents)
{
    pf::QuotedWriter w;
    w.write(pf::Variant(contents.caption));
    w.write(pf::Variant(contents.label));
    w.write(pf::Variant(contents.runs));
    for (const QString& v : contents.values) w.write(pf::Variant(v));
    return w.bytes();
}

namespace {

// The outer level n of "R<n>" as the screen writes it (no sign, no leading zero); 0 for
// any other text.
int OuterLevelOf(const QString& text)
{
    if (!text.startsWith(QLatin1Char('R')) || text.size() < 2 || text.size() > 6) return 0;
    bool ok = false;
    const int n = text.mid(1).toInt(&ok);
    if (!ok || n < 1 || QStringLiteral("R") + QString::number(n) != text) return 0;
    return n;
}

} // namespace

bool IsPairOfStudy(const QString& caption, const QString& label, int outerLevels)
{
    if (caption == QStringLiteral("Ｒ選択") && label == QStringLiteral("新水準")) return true;
    const int n = OuterLevelOf(caption);
    return n >= 1 && n <= outerLevels && label == caption;
}

QString NotThisStudyText()
{
    return QStringLiteral("このファイルはこの計画の確認実験のファイルではないため、読み込めません。"
                          "別の画面か別の計画のファイルではありませんか。");
}

Contents Read(const QString& path, int m, int outerLevels)
{
    return Check(Parse(pf::loadFileBytes(path)), m, outerLevels);
}

Record Parse(const QByteArray& bytes)
{
    const pf::QuotedFields all = pf::QuotedReader::scanAll(bytes);
    Record r;
    for (const pf::QuotedField& f : all.fields) r.texts.push_back(f.asText());
    r.cutShort = all.cutShort;
    return r;
}

Contents Check(const Record& record, int m, int outerLevels)
{
    size_t next = 0;
    // Past the values the file holds (or into a text it cuts short) there is nothing.
    auto text = [&]() -> const QString& {
        if (next >= record.texts.size())
            throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
        return record.texts[next++];
    };
    Contents c;
    c.caption = text();
    c.label = text();
    if (!IsPairOfStudy(c.caption, c.label, outerLevels)) throw pf::RuntimeError(NotThisStudyText(), 5);
    c.runs = text();
    for (int i = 0; i < std::max(0, m); ++i) c.values.push_back(text());
    return c;
}

} // namespace ConfirmationFile
