#include "common/sourcetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace sourcetree {

QStringList Folders(const QString& root)
{
    return QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString CodeOf(const QString& raw)
{
    QString text = raw;
    text.replace(QStringLiteral("\\\r\n"), QString());
    text.replace(QStringLiteral("\\\n"), QString());
    QString out;
    out.reserve(text.size());
    enum { Code, LineComment, BlockComment, String, Char } state = Code;
    const auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                state = LineComment;
                ++i;
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                state = BlockComment;
                out += QLatin1Char(' ');
                ++i;
            } else if (c == QLatin1Char('"') && i > 0 && text[i - 1] == QLatin1Char('R') &&
                       (i < 2 || !identChar(text[i - 2]) || QStringLiteral("8LuU").contains(text[i - 2]))) {
                // R"delim( ... )delim": copied whole up to its end.
                const qsizetype open = text.indexOf(QLatin1Char('('), i);
                const QString close = QLatin1Char(')') + text.mid(i + 1, open - i - 1) + QLatin1Char('"');
                const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
                const qsizetype stop = end < 0 ? text.size() : end + close.size();
                out += text.mid(i, stop - i);
                i = stop - 1;
            } else {
                if (c == QLatin1Char('"')) state = String;
                if (c == QLatin1Char('\'') && (i == 0 || !text[i - 1].isDigit())) state = Char;
                out += c;
            }
            break;
        case LineComment:
            if (c == QLatin1Char('\n')) {
                state = Code;
                out += c;
            }
            break;
        case BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                state = Code;
                ++i;
            } else if (c == QLatin1Char('\n')) {
                out += c;
            }
            break;
        case String:
        case Char:
            out += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                out += next;
                ++i;
            } else if ((state == String && c == QLatin1Char('"')) || (state == Char && c == QLatin1Char('\'')) ||
                       c == QLatin1Char('\n')) {
                state = Code;
            }
            break;
        }
    }
    return out;
}

std::vector<SourceFile> ReadSources(const QString& root)
{
    std::vector<SourceFile> files;
    const QDir src(root);
    for (const QString& folder : Folders(root)) {
        const QDir dir(src.filePath(folder));
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList names;
        while (it.hasNext()) {
            const QString name = dir.relativeFilePath(it.next());
            if (name != QLatin1String("README.md")) names << name;
        }
        names.sort();
        for (const QString& name : names) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            files.push_back({folder, name, CodeOf(QString::fromUtf8(f.readAll()))});
        }
    }
    return files;
}

bool WriteFile(const QString& root, const QString& path, const QByteArray& text)
{
    if (!QDir(root).mkpath(QFileInfo(path).path())) return false;
    QFile f(QDir(root).filePath(path));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace sourcetree
