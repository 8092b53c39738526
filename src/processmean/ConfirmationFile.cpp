#include "processmean/ConfirmationFile.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/quotedfile.h"

namespace ConfirmationFile {

void Write(const QString& path, const Contents& contents)
{
    pf::QuotedWriter w(path);
    w.write(pf::Variant(contents.caption));
    w.write(pf::Variant(contents.label));
    w.write(pf::Variant(contents.runs));
    for (const QString& v : contents.values) w.write(pf::Variant(v));
    w.commit();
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
    pf::QuotedReader r(path);
    Contents c;
    c.caption = r.nextText();
    c.label = r.nextText();
    if (!IsPairOfStudy(c.caption, c.label, outerLevels)) throw pf::RuntimeError(NotThisStudyText(), 5);
    c.runs = r.nextText();
    for (int i = 0; i < std::max(0, m); ++i) c.values.push_back(r.nextText());
    return c;
}

} // namespace ConfirmationFile
