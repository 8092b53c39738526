/*
 * Builds an OpenDocument text file in memory from a title, some metadata and a list of blocks. Odt
 * has Content write the body, which also encodes the pictures, then adds the styles, the metadata
 * and a manifest, and StoredZip packs these parts uncompressed. The parts are tied together by
 * names: the body refers to styles that Styles and AutomaticStyles declare, and pictures are found
 * by their path in the package. Tables are numbered twice, once for their styles and once for the
 * body, so both passes must skip the same tables.
 */
#include "platform/odtdocument.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>

namespace pf::odtdocument {

namespace {

// Readers know elements by these identifiers and not by prefix, so they must match the
// OpenDocument standard to the letter.
const char* const kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
const char* const kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const char* const kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* const kDraw = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
const char* const kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
const char* const kXlink = "http://www.w3.org/1999/xlink";
const char* const kSvg = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
const char* const kMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
const char* const kDc = "http://purl.org/dc/elements/1.1/";
const char* const kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// The page: A4 portrait, 2 cm margins; the text's width in points.
constexpr double kPageWidthPt = 595.28, kMarginPt = 56.69, kTextWidthPt = kPageWidthPt - 2 * kMarginPt;
// These names serve as font-face names and as family names, and ColumnWidths measures with the
// Asian one, so a change here also shifts the column widths.
const QString kWestern = QStringLiteral("Liberation Sans"), kAsian = QStringLiteral("IPAPGothic");

// The CRC-32 that zip readers check against the data, taken a byte at a time through a table.
// Starting from all ones and inverting at the end are part of the format; empty data gives 0.
quint32 Crc32(const QByteArray& data)
{
    // Built once, on the first call. An entry is its index after eight single-bit steps: 128 is
    // halved seven times to 1, and the eighth step shifts that out and leaves 0xEDB88320.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data) c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends the low `bytes` bytes of v, lowest first, as zip wants its numbers: 0x04034b50 in 4
// bytes becomes 50 4B 03 04. Higher bytes are dropped without notice, so v must fit.
void Le(QByteArray& out, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// QString::number ignores the user's locale, so the decimal sign stays a dot as XML readers
// expect: 10 gives "10.00pt".
QString Pt(double v) { return QString::number(v, 'f', 2) + QStringLiteral("pt"); }

// The font properties of a style, the Western and the Asian alike.
void FontProperties(QXmlStreamWriter& x, double pt, bool bold)
{
    x.writeStartElement(kStyle, "text-properties");
    x.writeAttribute(kStyle, "font-name", kWestern);
    x.writeAttribute(kFo, "font-size", Pt(pt));
    // OpenDocument holds separate fonts for Western, Asian and complex scripts. Without the Asian
    // set, Japanese text would not take this font or size; the weight below is repeated for the
    // same reason.
    x.writeAttribute(kStyle, "font-name-asian", kAsian);
    x.writeAttribute(kStyle, "font-size-asian", Pt(pt));
    x.writeAttribute(kStyle, "font-name-complex", kWestern);
    x.writeAttribute(kStyle, "font-size-complex", Pt(pt));
    if (bold) {
        x.writeAttribute(kFo, "font-weight", QStringLiteral("bold"));
        x.writeAttribute(kStyle, "font-weight-asian", QStringLiteral("bold"));
        x.writeAttribute(kStyle, "font-weight-complex", QStringLiteral("bold"));
    }
    x.writeEndElement();
}

// Writes one named paragraph style. An outline above 0 marks it as a heading of that level; sizes
// and margins are in points.
void ParagraphStyle(QXmlStreamWriter& x, const QString& name, const QString& display, double pt, bool bold, double above,
                    double below, int outline = 0)
{
    x.writeStartElement(kStyle, "style");
    // A style's name can't hold a space, so it is written as _20_, its hexadecimal code, and the
    // display name carries the readable form. The body must refer to the encoded name.
    x.writeAttribute(kStyle, "name", name);
    x.writeAttribute(kStyle, "display-name", display);
    x.writeAttribute(kStyle, "family", QStringLiteral("paragraph"));
    x.writeAttribute(kStyle, "parent-style-name", QStringLiteral("Standard"));
    if (outline > 0) {
        x.writeAttribute(kStyle, "default-outline-level", QString::number(outline));
        x.writeAttribute(kStyle, "class", QStringLiteral("text"));
    }
    // The schema wants paragraph-properties ahead of text-properties, so FontProperties comes
    // after this element.
    x.writeStartElement(kStyle, "paragraph-properties");
    x.writeAttribute(kFo, "margin-top", Pt(above));
    x.writeAttribute(kFo, "margin-bottom", Pt(below));
    // Keeps a heading or the title on the same page as the paragraph that follows it.
    if (outline > 0 || name == QLatin1String("Title")) x.writeAttribute(kFo, "keep-with-next", QStringLiteral("always"));
    x.writeEndElement();
    FontProperties(x, pt, bold);
    x.writeEndElement();
}

// To be called straight after the root's start, while its tag is still open: the declarations then
// land on the root and hold for the whole part.
void Namespaces(QXmlStreamWriter& x)
{
    x.writeNamespace(kOffice, "office");
    x.writeNamespace(kStyle, "style");
    x.writeNamespace(kText, "text");
    x.writeNamespace(kTable, "table");
    x.writeNamespace(kDraw, "draw");
    x.writeNamespace(kFo, "fo");
    x.writeNamespace(kXlink, "xlink");
    x.writeNamespace(kSvg, "svg");
    x.writeNamespace(kMeta, "meta");
    x.writeNamespace(kDc, "dc");
}

// Called for styles.xml and content.xml alike, since a font-name is looked up among the faces
// declared in its own part.
void FontFaces(QXmlStreamWriter& x)
{
    x.writeStartElement(kOffice, "font-face-decls");
    for (const QString& f : {kWestern, kAsian}) {
        x.writeStartElement(kStyle, "font-face");
        x.writeAttribute(kStyle, "name", f);
        // Quoted because a family name may contain spaces, as "Liberation Sans" does.
        x.writeAttribute(kSvg, "font-family", u'\'' + f + u'\'');
        x.writeAttribute(kStyle, "font-family-generic", QStringLiteral("swiss"));
        x.writeEndElement();
    }
    x.writeEndElement();
}

// Writes styles.xml in the order the schema sets: named styles, then automatic ones, then the
// master page that uses them. The names given here are the ones Content, WriteTable and
// WritePicture refer to; a renamed style must be changed there as well.
QByteArray Styles(const Meta& meta)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(kOffice, "document-styles");
    Namespaces(x);
    x.writeAttribute(kOffice, "version", QStringLiteral("1.2"));
    FontFaces(x);
    x.writeStartElement(kOffice, "styles");
    x.writeStartElement(kStyle, "default-style");
    x.writeAttribute(kStyle, "family", QStringLiteral("paragraph"));
    FontProperties(x, 10, false);
    x.writeEndElement();
    ParagraphStyle(x, QStringLiteral("Standard"), QStringLiteral("Default Paragraph Style"), 10, false, 0, 0);
    ParagraphStyle(x, QStringLiteral("Title"), QStringLiteral("Title"), 18, true, 0, 8);
    // The numbers are size, space above and space below in points, then the outline level: 14
    // point bold with 14 above and 6 below, at level 1.
    ParagraphStyle(x, QStringLiteral("Heading_20_1"), QStringLiteral("Heading 1"), 14, true, 14, 6, 1);
    ParagraphStyle(x, QStringLiteral("Heading_20_2"), QStringLiteral("Heading 2"), 11, true, 10, 4, 2);
    ParagraphStyle(x, QStringLiteral("Text_20_body"), QStringLiteral("Text Body"), 10, false, 0, 3);
    // ColumnWidths measures its texts at 9 points too; change the size in both places or the
    // columns no longer fit their text.
    ParagraphStyle(x, QStringLiteral("Table_20_Contents"), QStringLiteral("Table Contents"), 9, false, 0, 0);
    ParagraphStyle(x, QStringLiteral("Table_20_Heading"), QStringLiteral("Table Heading"), 9, true, 0, 0);
    ParagraphStyle(x, QStringLiteral("Caption"), QStringLiteral("Caption"), 9, false, 2, 8);
    ParagraphStyle(x, QStringLiteral("Header"), QStringLiteral("Header"), 8, false, 0, 0);
    ParagraphStyle(x, QStringLiteral("Footer"), QStringLiteral("Footer"), 8, false, 0, 0);
    // The outline's levels, unnumbered.
    x.writeStartElement(kText, "outline-style");
    x.writeAttribute(kStyle, "name", QStringLiteral("Outline"));
    for (int level = 1; level <= 10; ++level) {
        x.writeStartElement(kText, "outline-level-style");
        x.writeAttribute(kText, "level", QString::number(level));
        x.writeAttribute(kStyle, "num-format", QString());
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();  // styles
    x.writeStartElement(kOffice, "automatic-styles");
    // Footer text centred; it is an automatic style since the master page below is its sole user.
    x.writeStartElement(kStyle, "style");
    x.writeAttribute(kStyle, "name", QStringLiteral("PFoot"));
    x.writeAttribute(kStyle, "family", QStringLiteral("paragraph"));
    x.writeAttribute(kStyle, "parent-style-name", QStringLiteral("Footer"));
    // The writer keeps an empty element's tag open until the next element, so the attribute below
    // still belongs to it. The end call after that closes the surrounding style, as an empty
    // element needs none of its own.
    x.writeEmptyElement(kStyle, "paragraph-properties");
    x.writeAttribute(kFo, "text-align", QStringLiteral("center"));
    x.writeEndElement();
    x.writeStartElement(kStyle, "page-layout");
    x.writeAttribute(kStyle, "name", QStringLiteral("pm1"));
    x.writeEmptyElement(kStyle, "page-layout-properties");
    // The same page as the point constants at the top: 210 mm / 25.4 * 72 = 595.28 and 20 mm =
    // 56.69. Tables are fitted to those constants, so change both together.
    x.writeAttribute(kFo, "page-width", QStringLiteral("210mm"));
    x.writeAttribute(kFo, "page-height", QStringLiteral("297mm"));
    x.writeAttribute(kStyle, "print-orientation", QStringLiteral("portrait"));
    for (const char* side : {"margin-top", "margin-bottom", "margin-left", "margin-right"}) x.writeAttribute(kFo, side, QStringLiteral("20mm"));
    for (const char* part : {"header-style", "footer-style"}) {
        x.writeStartElement(kStyle, part);
        x.writeEmptyElement(kStyle, "header-footer-properties");
        x.writeAttribute(kFo, "min-height", QStringLiteral("0mm"));
        // The gap goes on the side facing the body: below the header, above the footer.
        x.writeAttribute(kFo, part[0] == 'h' ? "margin-bottom" : "margin-top", QStringLiteral("4mm"));
        x.writeEndElement();
    }
    x.writeEndElement();  // page-layout
    x.writeEndElement();  // automatic-styles
    x.writeStartElement(kOffice, "master-styles");
    x.writeStartElement(kStyle, "master-page");
    x.writeAttribute(kStyle, "name", QStringLiteral("Standard"));
    // Must equal the page layout's name above, or the page size and margins are not applied.
    x.writeAttribute(kStyle, "page-layout-name", QStringLiteral("pm1"));
    x.writeStartElement(kStyle, "header");
    x.writeStartElement(kText, "p");
    x.writeAttribute(kText, "style-name", QStringLiteral("Header"));
    // The study's name heads the pages; writeCharacters escapes markup characters in it.
    x.writeCharacters(meta.study);
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(kStyle, "footer");
    x.writeStartElement(kText, "p");
    x.writeAttribute(kText, "style-name", QStringLiteral("PFoot"));
    x.writeCharacters(QStringLiteral("- "));
    // A field that the reader fills in for the page at hand; the "1" inside is just its stored
    // text. The footer reads "- 1 -" on the first page.
    x.writeStartElement(kText, "page-number");
    x.writeAttribute(kText, "select-page", QStringLiteral("current"));
    x.writeCharacters(QStringLiteral("1"));
    x.writeEndElement();
    x.writeCharacters(QStringLiteral(" -"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();  // master-page
    x.writeEndElement();  // master-styles
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Each column's width in points: its widest text in the table's font with the cell's
// padding, the columns narrowed together where they pass the page's width.
std::vector<double> ColumnWidths(const tableexport::Table& t, int columns)
{
    // Measures with the Asian font for Western text too. Qt needs a running QGuiApplication for
    // font metrics, so the document can't be built without one.
    QFont font(kAsian);
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font), heading(bold);
    // The starting value is also the least width: an empty text asks for 10 points and the column
    // stays at 18, unless the narrowing below shrinks it.
    std::vector<double> widths(size_t(columns), 18);
    for (size_t r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < columns && c < t.rows[r].size(); ++c) {
            // The font's metrics in pixels of 96 to the inch: points are three quarters.
            const double w = (int(r) < t.headingRows ? heading : plain).horizontalAdvance(t.rows[r][c]) * 72.0 / 96.0 * 1.1 + 10;
            // A text 100 pixels wide asks for 100 * 0.75 * 1.1 + 10 = 92.5 points; the widest text
            // of a column wins.
            widths[size_t(c)] = std::max(widths[size_t(c)], w);
        }
    double total = 0;
    for (double w : widths) total += w;
    // The text width is 595.28 - 2 * 56.69 = 481.90. Columns of 600 and 363.80 add up to 963.80,
    // so both are halved, to 300 and 181.90, and keep their proportions.
    if (total > kTextWidthPt)
        for (double& w : widths) w *= kTextWidthPt / total;
    return widths;
}

// The longest row sets the number of columns; the result is 0 with no rows or with empty ones.
// AutomaticStyles and WriteTable both use it, so column styles and columns agree in number.
int WidthOf(const tableexport::Table& t)
{
    int w = 0;
    for (const QStringList& r : t.rows) w = std::max(w, int(r.size()));
    return w;
}

// What the body's writers share: the XML stream, the running numbers and the pictures encoded so
// far. The stream is held by reference and must outlive this.
struct Writing {
    QXmlStreamWriter& x;
    // Raised before use, so the first table and the first picture get number 1.
    int table = 0, picture = 0;
    std::vector<std::pair<QString, QByteArray>> pictures;
};

void WriteTable(Writing& w, const tableexport::Table& t)
{
    QXmlStreamWriter& x = w.x;
    const int columns = WidthOf(t);
    // The same test as in AutomaticStyles, and made before the number is raised: if one side
    // counted a table the other skips, the later tables would take their neighbour's styles.
    if (columns == 0 || t.rows.empty()) return;
    // Its styles (the table's width, each column's) are the body's automatic styles.
    const int n = ++w.table;
    x.writeStartElement(kTable, "table");
    x.writeAttribute(kTable, "name", QStringLiteral("表%1").arg(n));
    x.writeAttribute(kTable, "style-name", QStringLiteral("T%1").arg(n));
    for (int c = 0; c < columns; ++c) {
        // OpenDocument wants the columns declared ahead of the rows; the style name, such as
        // T1.C2, is where the width comes from.
        x.writeEmptyElement(kTable, "table-column");
        x.writeAttribute(kTable, "style-name", QStringLiteral("T%1.C%2").arg(n).arg(c + 1));
    }
    // Kept within the rows there are, since the header group opened at row 0 is closed at row
    // headings - 1. With more headings than rows it would stay open and the end calls that follow
    // would close the wrong elements.
    const int headings = std::clamp(t.headingRows, 0, int(t.rows.size()));
    for (int r = 0; r < int(t.rows.size()); ++r) {
        // With two heading rows the group opens before row 0 and closes after row 1; with none,
        // neither test holds. Readers repeat the group on further pages.
        if (r == 0 && headings > 0) x.writeStartElement(kTable, "table-header-rows");
        x.writeStartElement(kTable, "table-row");
        for (int c = 0; c < columns; ++c) {
            // value() gives an empty text past a short row's end, so rows are filled up to the
            // full number of columns.
            const QString text = t.rows[size_t(r)].value(c);
            x.writeStartElement(kTable, "table-cell");
            x.writeAttribute(kTable, "style-name", QStringLiteral("Cell"));
            x.writeAttribute(kOffice, "value-type", QStringLiteral("string"));
            x.writeStartElement(kText, "p");
            // Numbers are stored as text like the rest and differ just in the right-aligned style;
            // heading rows keep the heading style even when they hold a number.
            const bool number = r >= headings && tableexport::NumberOf(text).isNumber;
            x.writeAttribute(kText, "style-name", r < headings ? QStringLiteral("Table_20_Heading") : number ? QStringLiteral("PNum")
                                                                                                          : QStringLiteral("Table_20_Contents"));
            x.writeCharacters(text);
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
        if (r == headings - 1) x.writeEndElement();
    }
    x.writeEndElement();
}

// Encodes the image as PNG and writes its frame and caption. The bytes are set aside in
// w.pictures, because they go into the package as files of their own.
void WritePicture(Writing& w, const Picture& p)
{
    QXmlStreamWriter& x = w.x;
    // This path is the link in the body, the name in the zip and the entry in the manifest, so the
    // three must stay equal.
    const QString name = QStringLiteral("Pictures/graph%1.png").arg(++w.picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    p.image.save(&buffer, "PNG");
    w.pictures.push_back({name, png});
    x.writeStartElement(kText, "p");
    x.writeAttribute(kText, "style-name", QStringLiteral("Standard"));
    x.writeStartElement(kDraw, "frame");
    x.writeAttribute(kDraw, "name", QStringLiteral("graph%1").arg(w.picture));
    x.writeAttribute(kDraw, "style-name", QStringLiteral("Graph"));
    // Anchored like a character, the picture flows with its paragraph and keeps its place between
    // the neighbouring blocks.
    x.writeAttribute(kText, "anchor-type", QStringLiteral("as-char"));
    // The size on the page comes from the block and not from the image's pixels, so a finer image
    // prints sharper at the same size.
    x.writeAttribute(kSvg, "width", Pt(p.widthPt));
    x.writeAttribute(kSvg, "height", Pt(p.heightPt));
    x.writeEmptyElement(kDraw, "image");
    x.writeAttribute(kXlink, "href", name);
    x.writeAttribute(kXlink, "type", QStringLiteral("simple"));
    x.writeAttribute(kXlink, "show", QStringLiteral("embed"));
    x.writeAttribute(kXlink, "actuate", QStringLiteral("onLoad"));
    x.writeEndElement();
    x.writeEndElement();
    // Written even when the caption is empty, which then leaves an empty paragraph under the
    // picture.
    x.writeStartElement(kText, "p");
    x.writeAttribute(kText, "style-name", QStringLiteral("Caption"));
    x.writeCharacters(p.caption);
    x.writeEndElement();
}

// Goes through the blocks ahead of the body, since a part's automatic styles stand before its
// text. It numbers the tables just as WriteTable will.
void AutomaticStyles(QXmlStreamWriter& x, const std::vector<Block>& blocks)
{
    x.writeStartElement(kOffice, "automatic-styles");
    int n = 0;
    for (const Block& b : blocks) {
        if (b.kind != Block::Kind::Table) continue;
        const int columns = WidthOf(b.table);
        if (columns == 0 || b.table.rows.empty()) continue;
        ++n;
        // The widths have been fitted to the page already, so their sum below, the table's own
        // width, does not pass the text width.
        const std::vector<double> widths = ColumnWidths(b.table, columns);
        double total = 0;
        for (double w : widths) total += w;
        x.writeStartElement(kStyle, "style");
        x.writeAttribute(kStyle, "name", QStringLiteral("T%1").arg(n));
        x.writeAttribute(kStyle, "family", QStringLiteral("table"));
        x.writeEmptyElement(kStyle, "table-properties");
        x.writeAttribute(kStyle, "width", Pt(total));
        x.writeAttribute(kTable, "align", QStringLiteral("left"));
        x.writeAttribute(kFo, "margin-bottom", Pt(6));
        x.writeEndElement();
        for (int c = 0; c < columns; ++c) {
            x.writeStartElement(kStyle, "style");
            // Must be built just as in WriteTable: table number, then column number from 1.
            x.writeAttribute(kStyle, "name", QStringLiteral("T%1.C%2").arg(n).arg(c + 1));
            x.writeAttribute(kStyle, "family", QStringLiteral("table-column"));
            x.writeEmptyElement(kStyle, "table-column-properties");
            x.writeAttribute(kStyle, "column-width", Pt(widths[size_t(c)]));
            x.writeEndElement();
        }
    }
    x.writeStartElement(kStyle, "style");
    x.writeAttribute(kStyle, "name", QStringLiteral("Cell"));
    x.writeAttribute(kStyle, "family", QStringLiteral("table-cell"));
    x.writeEmptyElement(kStyle, "table-cell-properties");
    x.writeAttribute(kFo, "border", QStringLiteral("0.5pt solid #808080"));
    x.writeAttribute(kFo, "padding", QStringLiteral("1.5pt"));
    x.writeEndElement();
    x.writeStartElement(kStyle, "style");
    // Extends the table text style with alignment alone, so number cells keep its font and size.
    x.writeAttribute(kStyle, "name", QStringLiteral("PNum"));
    x.writeAttribute(kStyle, "family", QStringLiteral("paragraph"));
    x.writeAttribute(kStyle, "parent-style-name", QStringLiteral("Table_20_Contents"));
    x.writeEmptyElement(kStyle, "paragraph-properties");
    x.writeAttribute(kFo, "text-align", QStringLiteral("end"));
    x.writeEndElement();
    x.writeStartElement(kStyle, "style");
    x.writeAttribute(kStyle, "name", QStringLiteral("Graph"));
    x.writeAttribute(kStyle, "family", QStringLiteral("graphic"));
    x.writeEmptyElement(kStyle, "graphic-properties");
    x.writeAttribute(kStyle, "vertical-pos", QStringLiteral("top"));
    x.writeAttribute(kStyle, "vertical-rel", QStringLiteral("baseline"));
    x.writeEndElement();
    x.writeEndElement();
}

// Writes content.xml and hands the encoded pictures back through `pictures`, replacing what that
// held. The title comes first, then the blocks in their given order.
QByteArray Content(const Meta& meta, const std::vector<Block>& blocks, std::vector<std::pair<QString, QByteArray>>* pictures)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(kOffice, "document-content");
    Namespaces(x);
    x.writeAttribute(kOffice, "version", QStringLiteral("1.2"));
    FontFaces(x);
    AutomaticStyles(x, blocks);
    x.writeStartElement(kOffice, "body");
    x.writeStartElement(kOffice, "text");
    x.writeStartElement(kText, "p");
    x.writeAttribute(kText, "style-name", QStringLiteral("Title"));
    x.writeCharacters(meta.title);
    x.writeEndElement();
    Writing w{x, 0, 0, {}};
    for (const Block& b : blocks) {
        switch (b.kind) {
        case Block::Kind::Heading:
            x.writeStartElement(kText, "h");
            // There are two heading styles, while the outline keeps the real depth: level 3 looks
            // like Heading 2 but is listed as 3. Level 0 or below is written as 1, the lowest the
            // format allows.
            x.writeAttribute(kText, "style-name", b.level <= 1 ? QStringLiteral("Heading_20_1") : QStringLiteral("Heading_20_2"));
            x.writeAttribute(kText, "outline-level", QString::number(std::max(1, b.level)));
            x.writeCharacters(b.text);
            x.writeEndElement();
            break;
        case Block::Kind::Paragraph:
            x.writeStartElement(kText, "p");
            x.writeAttribute(kText, "style-name", QStringLiteral("Text_20_body"));
            x.writeCharacters(b.text);
            x.writeEndElement();
            break;
        case Block::Kind::Table: WriteTable(w, b.table); break;
        case Block::Kind::Picture: WritePicture(w, b.picture); break;
        }
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    *pictures = std::move(w.pictures);
    return out;
}

QByteArray MetaXml(const Meta& meta)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    x.writeStartElement(kOffice, "document-meta");
    Namespaces(x);
    x.writeAttribute(kOffice, "version", QStringLiteral("1.2"));
    x.writeStartElement(kOffice, "meta");
    x.writeTextElement(kMeta, "generator", QStringLiteral("dovrane"));
    x.writeTextElement(kDc, "title", meta.title);
    // An empty author or an invalid date leaves its elements out instead of writing empty ones.
    if (!meta.author.isEmpty()) {
        x.writeTextElement(kMeta, "initial-creator", meta.author);
        x.writeTextElement(kDc, "creator", meta.author);
    }
    if (meta.date.isValid()) {
        // The block's date has no time of day, so midnight is added to give the date-time form.
        x.writeTextElement(kMeta, "creation-date", meta.date.toString(Qt::ISODate) + QStringLiteral("T00:00:00"));
        x.writeTextElement(kDc, "date", meta.date.toString(Qt::ISODate) + QStringLiteral("T00:00:00"));
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray Manifest(const std::vector<std::pair<QString, QByteArray>>& pictures)
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument();
    // Declared ahead of the element, so the writer attaches it to the root that follows and uses
    // this prefix there.
    x.writeNamespace(kManifest, "manifest");
    x.writeStartElement(kManifest, "manifest");
    x.writeAttribute(kManifest, "version", QStringLiteral("1.2"));
    const auto entry = [&x](const QString& path, const QString& type) {
        x.writeEmptyElement(kManifest, "file-entry");
        x.writeAttribute(kManifest, "full-path", path);
        x.writeAttribute(kManifest, "media-type", type);
    };
    // The entry "/" stands for the package itself, and its type must equal the content of the
    // mimetype file that Odt adds.
    entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    // One type fits the lot, as WritePicture encodes its images as PNG.
    for (const auto& p : pictures) entry(p.first, QStringLiteral("image/png"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

} // namespace

// Writes the files one after another, uncompressed, then a directory of them, then the end record
// by which readers find the directory. Sizes and offsets are held in 32 bits and the file count in
// 16, so the package must stay under 4 GB and 65536 files.
QByteArray StoredZip(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QByteArray out, directory;
    for (const auto& [name, data] : files) {
        const QByteArray path = name.toUtf8();
        // The offset is taken before this file's header is added, since the directory must point
        // at the header's first byte.
        const quint32 crc = Crc32(data), offset = quint32(out.size());
        // The 26 bytes that a file's own header and its directory entry have in common, built once
        // so the two can't disagree.
        QByteArray common;
        Le(common, 20, 2);                  // version needed
        Le(common, 0x0800, 2);              // names in UTF-8
        Le(common, 0, 2);                   // stored
        Le(common, 0, 2);                   // time
        // The day is in the low five bits and the month above it: 1 << 5 | 1 = 0x21. With a fixed
        // date and time, equal input gives equal bytes.
        Le(common, 0x21, 2);                // date: 1980-01-01
        Le(common, crc, 4);
        // Written twice, as compressed and as real size, which are equal for stored data.
        Le(common, quint32(data.size()), 4);
        Le(common, quint32(data.size()), 4);
        Le(common, quint32(path.size()), 2);
        Le(common, 0, 2);                   // extra
        Le(out, 0x04034b50, 4);
        out += common + path + data;
        Le(directory, 0x02014b50, 4);
        // The directory entry has this extra field between its signature and the common bytes.
        Le(directory, 20, 2);               // made by
        directory += common;
        Le(directory, 0, 2);                // comment
        Le(directory, 0, 2);                // disk
        Le(directory, 0, 2);                // internal attributes
        Le(directory, 0, 4);                // external attributes
        Le(directory, offset, 4);
        directory += path;
    }
    // Where the directory starts; it must be read before the directory is appended, as the end
    // record names this offset.
    const quint32 at = quint32(out.size());
    out += directory;
    Le(out, 0x06054b50, 4);
    // This disk's number and the disk the directory starts on, both 0 for an archive in one piece.
    Le(out, 0, 2);
    Le(out, 0, 2);
    // The count stands twice, for this disk and for the whole archive.
    Le(out, quint32(files.size()), 2);
    Le(out, quint32(files.size()), 2);
    Le(out, quint32(directory.size()), 4);
    Le(out, at, 4);
    Le(out, 0, 2);
    return out;
}

// Puts the parts together in the order the format needs: mimetype comes first and uncompressed, so
// that the file's type can be read at a fixed place near its start.
QByteArray Odt(const Meta& meta, const std::vector<Block>& blocks)
{
    std::vector<std::pair<QString, QByteArray>> pictures;
    // Must run before the list is made, because the pictures exist once the body has been written.
    const QByteArray content = Content(meta, blocks, &pictures);
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")},
        {QStringLiteral("content.xml"), content},
        {QStringLiteral("styles.xml"), Styles(meta)},
        {QStringLiteral("meta.xml"), MetaXml(meta)},
    };
    for (auto& p : pictures) files.push_back(std::move(p));
    // The pictures start at index 4, behind the four fixed files; a file added to that list must
    // move this number too. The manifest gets a copy of them, complete before push_back changes
    // the list, and names neither itself nor mimetype.
    files.push_back({QStringLiteral("META-INF/manifest.xml"), Manifest(std::vector<std::pair<QString, QByteArray>>(files.begin() + 4, files.end()))});
    return StoredZip(files);
}

} // namespace pf::odtdocument
