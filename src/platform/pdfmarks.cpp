#include "platform/pdfmarks.h"

#include <QRegularExpression>
#include <map>
#include <optional>

namespace pf::pdfmarks {

namespace {

// A text as a PDF string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray TextString(const QString& s)
{
    QByteArray out = "<FEFF";
    for (const QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// The body of object `n` ("n 0 obj ... endobj"), the last one written, or none.
std::optional<QByteArray> ObjectBody(const QByteArray& pdf, int n)
{
    const QByteArray head = QByteArray::number(n) + " 0 obj";
    qsizetype at = pdf.lastIndexOf(head);
    // Not the tail of a larger number ("11 0 obj" for "1 0 obj").
    while (at > 0 && (pdf[at - 1] >= '0' && pdf[at - 1] <= '9')) at = pdf.lastIndexOf(head, at - 1);
    if (at < 0) return std::nullopt;
    const qsizetype from = at + head.size();
    const qsizetype end = pdf.indexOf("endobj", from);
    if (end < 0) return std::nullopt;
    return pdf.mid(from, end - from).trimmed();
}

std::optional<int> Reference(const QByteArray& text, const char* key)
{
    const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
}

struct Trailer {
    int size = 0, root = 0, info = 0;
    qsizetype startxref = 0;
};

std::optional<Trailer> TrailerOf(const QByteArray& pdf)
{
    const qsizetype at = pdf.lastIndexOf("trailer");
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (at < 0 || start < at) return std::nullopt;
    const QByteArray text = pdf.mid(at, start - at);
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpressionMatch m = size.match(QString::fromLatin1(text));
    const std::optional<int> root = Reference(text, "/Root"), info = Reference(text, "/Info");
    bool ok = false;
    const qsizetype xref = pdf.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!m.hasMatch() || !root || !info || !ok) return std::nullopt;
    return Trailer{m.captured(1).toInt(), *root, *info, xref};
}

// The page objects in order (Qt writes one /Pages node with every page its kid).
std::vector<int> PagesOf(const QByteArray& pages)
{
    std::vector<int> out;
    const qsizetype open = pages.indexOf('['), close = pages.indexOf(']', open);
    if (open < 0 || close < 0) return out;
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = kid.globalMatch(QString::fromLatin1(pages.mid(open, close - open))); it.hasNext();)
        out.push_back(it.next().captured(1).toInt());
    return out;
}

// A page's height in points, from its MediaBox.
double HeightOf(const QByteArray& page)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(page));
    return m.hasMatch() ? m.captured(4).toDouble() - m.captured(2).toDouble() : 842;
}

} // namespace

QByteArray WithMarks(const QByteArray& pdf, const QString& author, const std::vector<Mark>& marks)
{
    const std::optional<Trailer> trailer = TrailerOf(pdf);
    if (!trailer) return pdf;
    const std::optional<QByteArray> catalog = ObjectBody(pdf, trailer->root), info = ObjectBody(pdf, trailer->info);
    if (!catalog || !info || !info->endsWith(">>") || !catalog->endsWith(">>")) return pdf;
    const std::optional<int> pagesRef = Reference(*catalog, "/Pages");
    const std::optional<QByteArray> pagesNode = pagesRef ? ObjectBody(pdf, *pagesRef) : std::nullopt;
    if (!pagesNode) return pdf;
    const std::vector<int> pages = PagesOf(*pagesNode);
    std::vector<Mark> placed;
    for (const Mark& m : marks)
        if (m.page >= 0 && size_t(m.page) < pages.size()) placed.push_back(m);

    std::map<int, QByteArray> objects;
    objects[trailer->info] = info->left(info->size() - 2).trimmed() + (author.isEmpty() ? QByteArray() : "\n/Author " + TextString(author)) + "\n>>";
    const int outline = trailer->size;
    // The catalogue as it was, naming the outline.
    QByteArray newCatalog = catalog->left(catalog->size() - 2).trimmed();
    if (!placed.empty()) {
        newCatalog += "\n/Outlines " + QByteArray::number(outline) + " 0 R\n/PageMode /UseOutlines";
        const int first = outline + 1, last = outline + int(placed.size());
        objects[outline] = "<<\n/Type /Outlines\n/First " + QByteArray::number(first) + " 0 R\n/Last " + QByteArray::number(last) +
                           " 0 R\n/Count " + QByteArray::number(int(placed.size())) + "\n>>";
        for (size_t i = 0; i < placed.size(); ++i) {
            const int n = first + int(i);
            const int page = pages[size_t(placed[i].page)];
            const double y = HeightOf(ObjectBody(pdf, page).value_or(QByteArray())) - placed[i].top;
            QByteArray item = "<<\n/Title " + TextString(placed[i].title) + "\n/Parent " + QByteArray::number(outline) + " 0 R";
            if (n > first) item += "\n/Prev " + QByteArray::number(n - 1) + " 0 R";
            if (n < last) item += "\n/Next " + QByteArray::number(n + 1) + " 0 R";
            item += "\n/Dest [" + QByteArray::number(page) + " 0 R /XYZ 0 " + QByteArray::number(y, 'f', 2) + " null]\n>>";
            objects[n] = item;
        }
    }
    objects[trailer->root] = newCatalog + "\n>>";

    QByteArray out = pdf;
    if (!out.endsWith('\n')) out += '\n';
    std::map<int, qsizetype> offsets;
    for (const auto& [n, body] : objects) {
        offsets[n] = out.size();
        out += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n";
    for (const auto& [n, at] : offsets)
        out += QByteArray::number(n) + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    const int size = std::max(trailer->size, offsets.rbegin()->first + 1);
    out += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(trailer->root) + " 0 R\n/Info " +
           QByteArray::number(trailer->info) + " 0 R\n/Prev " + QByteArray::number(trailer->startxref) + "\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace pf::pdfmarks
