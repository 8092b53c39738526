/*
 * Turns a head and a list of sections into the bytes of an HTML, ODF or PDF document. The three
 * writers walk the input in one order: title, author and date, comment lines, then the sections
 * with their tables before their graphs. HTML grows as one string, and ODF as a list of blocks
 * handed to odtdocument. PDF is painted through Pages, whose current height y() is shared by the
 * text, table and graph code: they ask for room, draw at y() and move it down. The outline marks
 * gathered while painting go into the PDF's bytes in a last pass, once the writer has finished.
 */
#include "platform/reportdocument.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextOption>
#include <algorithm>

#include "platform/app.h"
#include "platform/odtdocument.h"
#include "platform/pdfmarks.h"

namespace pf::reportdocument {

namespace {

QString Escaped(const QString& s) { return s.toHtmlEscaped(); }

QString TitleOf(const Head& head) { return head.title.isEmpty() ? head.study : head.title; }

// The longest row sets the column count: rows of 3, 5 and 2 cells give 5, and no rows give 0. The
// writers fill shorter rows up with empty cells.
int WidthOf(const tableexport::Table& t)
{
    int w = 0;
    for (const QStringList& r : t.rows) w = std::max(w, int(r.size()));
    return w;
}

// The head's lines under the title: the author, the date, the comment's paragraphs.
QStringList HeadLines(const Head& head)
{
    QStringList lines;
    if (!head.author.isEmpty()) lines << QStringLiteral("作成者：") + head.author;
    // An invalid date, such as a default QDate, gives no line. M and d write the month and day
    // without a leading zero.
    if (head.date.isValid()) lines << QStringLiteral("日付：") + head.date.toString(QStringLiteral("yyyy年M月d日"));
    return lines;
}

QStringList CommentLines(const Head& head)
{
    // The two-character break stands first in the pattern, so CR LF splits once and not twice.
    // Blank lines stay as empty strings. The empty comment is caught before, since split() would
    // make one empty line of it.
    return head.comment.isEmpty() ? QStringList() : head.comment.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
}

// The SVG element of a picture, without the XML declaration before it.
QString InlineSvg(const QByteArray& svg)
{
    QString s = QString::fromUtf8(svg);
    // Data without an svg element, as for a picture that has just an image, gives an empty string;
    // its figure in the HTML then holds the caption alone.
    const qsizetype at = s.indexOf(QStringLiteral("<svg"));
    return at < 0 ? QString() : s.mid(at);
}

// The picture at 300 dpi for its size on paper: `widthPt` points wide.
QImage Picture300(const picturefile::Picture& p, double widthPt, double* heightPt)
{
    QSvgRenderer r(p.svg);
    // Used for the proportions alone: the SVG's own size, or the image's when the SVG can't be
    // read or has no size.
    const QSizeF size = r.isValid() && !r.defaultSize().isEmpty() ? QSizeF(r.defaultSize()) : QSizeF(p.image.size());
    // A 600 by 400 picture at 450 points becomes 300 points high. A width of 0 gives a square
    // instead of a division by zero.
    const double h = size.width() > 0 ? widthPt * size.height() / size.width() : widthPt;
    *heightPt = h;
    // A point is 1/72 inch, so 450 points make 450 / 72 * 300 = 1875 pixels; adding 0.5 rounds to
    // the nearest whole pixel.
    QImage image(QSize(int(widthPt / 72 * 300 + 0.5), int(h / 72 * 300 + 0.5)), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and this format has no transparency, so whatever the
    // picture leaves unpainted shows this white.
    image.fill(Qt::white);
    // 300 dots an inch in dots per metre: 300 / 0.0254 is about 11811.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (r.isValid())
        r.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    else
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), p.image);
    return image;
}

// ---- The PDF pages.

class Pages {
public:
    // The writer's resolution and page layout must be set before this, because painting starts
    // here and the printable area is read once. The writer and the head are kept by reference and
    // must outlive the object.
    Pages(QPdfWriter& writer, const Head& head) : writer_(writer), head_(head), painter_(&writer)
    {
        // At 72 dots an inch the painter's units are points; the printable area's own size,
        // not the device's whole dots, so that nothing passes its right or lower edge.
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Point);
        width_ = area.width();
        height_ = area.height();
        // y_ counts from the top of the printable area, while a mark's position counts from the
        // top of the paper; this is the difference.
        areaTop_ = area.top();
        StartPage();
    }
    // Ending the painter makes the writer complete the PDF, so Pdf() reads its buffer after this
    // has run.
    ~Pages() { painter_.end(); }

    double width() const { return width_; }
    QPaintDevice* device() { return &writer_; }
    QPainter& painter() { return painter_; }

    // Room for `h` points below the current place, a new page when the page has too little
    // (and something is on it already).
    void Need(double h)
    {
        // Within half a point of the top the page counts as empty. Something taller than a page is
        // then drawn there and runs past the foot, rather than leaving a blank page before it.
        if (y_ + h > bottom() && y_ > top() + 0.5) NewPage();
    }
    double bottom() const { return height_ - footer_; }
    double top() const { return header_; }
    double room() const { return bottom() - top(); }
    // Handed out by reference, because PdfTable, PdfGraph and Pdf move the place on themselves for
    // what they draw or leave blank.
    double& y() { return y_; }
    void NewPage()
    {
        writer_.newPage();
        // Before StartPage(), which prints this number at the foot.
        ++page_;
        StartPage();
    }

    // A line of text in `font`, wrapped to the width: between words, and inside a word
    // longer than the width (a path, a number without a blank), so that nothing typed is
    // lost past the edge.
    void Paragraph(const QString& text, const QFont& font, double gapAfter)
    {
        painter_.setFont(font);
        QTextOption wrap(Qt::AlignLeft);
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The height of 1e6 stands for no limit: the text is wrapped to the width, and the height
        // it takes is read back.
        const QRectF bound = painter_.boundingRect(QRectF(0, 0, width_, 1e6), text, wrap);
        // The paragraph moves to a new page as a whole; it is not split between two pages.
        Need(bound.height());
        painter_.drawText(QRectF(0, y_, width_, bound.height()), text, wrap);
        y_ += bound.height() + gapAfter;
    }
    // A bookmark of the document's outline at the current place.
    void Mark(const QString& title) { marks_.push_back({title, page_ - 1, areaTop_ + y_}); }
    const std::vector<pdfmarks::Mark>& marks() const { return marks_; }

private:
    void StartPage()
    {
        QFont small = painter_.font();
        small.setPointSizeF(8);
        // Need() can turn the page between a caller's setFont() and its drawText(), so the
        // caller's font and pen must come back unchanged after the header and footer are drawn.
        painter_.save();
        painter_.setFont(small);
        painter_.setPen(Qt::darkGray);
        // Measured for the writer, whose 72 dots an inch can differ from the screen's and would
        // give other heights.
        const QFontMetricsF fm(small, &writer_);
        // Text height plus 10: the rule lies 3 points under the study's name, which leaves 7 above
        // the body. At the foot all 10 lie between the body and the page number.
        header_ = fm.height() + 10;
        footer_ = fm.height() + 10;
        painter_.drawText(QRectF(0, 0, width_, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, head_.study);
        painter_.setPen(QPen(Qt::darkGray, 0.5, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(QPointF(0, fm.height() + 3), QPointF(width_, fm.height() + 3));
        painter_.setPen(Qt::darkGray);
        painter_.drawText(QRectF(0, height_ - fm.height(), width_, fm.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                          QStringLiteral("- %1 -").arg(page_));
        painter_.restore();
        y_ = header_;
    }

    QPdfWriter& writer_;
    const Head& head_;
    QPainter painter_;
    // In points. Heights count down from the printable area's top, except areaTop_, which counts
    // from the paper's top.
    double width_ = 0, height_ = 0, header_ = 0, footer_ = 0, y_ = 0, areaTop_ = 0;
    int page_ = 1;
    std::vector<pdfmarks::Mark> marks_;
};

// Chooses one font size and one set of column widths for the whole table, then draws it row by row
// from y() on. Pages break between rows, not inside one.
void PdfTable(Pages& pages, const tableexport::Table& t, const QFont& base)
{
    QPainter& p = pages.painter();
    const int columns = WidthOf(t);
    if (columns == 0) return;
    // The font that lets the table's columns fit the width, 9 points down to 5; a table still
    // too wide is drawn smaller as a whole.
    QFont font = base;
    std::vector<double> widths;
    double total = 0;
    // Tries 9, 8.5 and so on down to 5 and stops at the first size that fits. When none does,
    // font, widths and total keep their values for 5 points, and shrink covers the rest: a total
    // of 600 on a page 480 wide gives 0.8.
    for (double pt = 9; pt >= 5; pt -= 0.5) {
        font.setPointSizeF(pt);
        const QFontMetricsF fm(font, pages.device());
        widths.assign(size_t(columns), 0);
        // The 6 points added to a text's width are the 3 left free on either side of it in
        // drawRow.
        for (const QStringList& r : t.rows)
            for (int c = 0; c < r.size(); ++c) widths[size_t(c)] = std::max(widths[size_t(c)], fm.horizontalAdvance(r[c]) + 6);
        total = 0;
        for (double w : widths) total += w;
        if (total <= pages.width()) break;
    }
    const double shrink = total > pages.width() ? pages.width() / total : 1.0;
    const QFontMetricsF fm(font, pages.device());
    // The height on paper, already shrunk, as y() and Need() count it. Inside drawRow the painter
    // is scaled, so the cells there use the full height.
    const double rowH = (fm.height() + 3) * shrink;
    const auto drawRow = [&](const QStringList& row, bool heading) {
        // Must come before the painter is moved and scaled, or the header and footer of a new page
        // would be drawn shifted and shrunk.
        pages.Need(rowH);
        double x = 0;
        p.save();
        p.translate(0, pages.y());
        p.scale(shrink, shrink);
        QFont f = font;
        f.setBold(heading);
        p.setFont(f);
        for (int c = 0; c < columns; ++c) {
            const double w = widths[size_t(c)];
            const QRectF cell(x, 0, w, fm.height() + 3);
            p.setPen(QPen(Qt::gray, 0.5));
            p.drawRect(cell);
            p.setPen(Qt::black);
            // value() returns an empty string past the row's end, so a short row still gets its
            // full grid.
            const QString text = row.value(c);
            const bool number = !heading && tableexport::NumberOf(text).isNumber;
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft), text);
            x += w;
        }
        p.restore();
        pages.y() += rowH;
    };
    // Held between 0 and the row count, so a negative or too large headingRows can't index past
    // the rows below.
    const int headings = std::min(int(t.rows.size()), std::max(0, t.headingRows));
    for (size_t r = 0; r < t.rows.size(); ++r) {
        // A page break inside the body repeats the heading rows.
        if (int(r) >= headings && pages.y() + rowH > pages.bottom()) {
            pages.NewPage();
            for (int h = 0; h < headings; ++h) drawRow(t.rows[size_t(h)], true);
        }
        drawRow(t.rows[r], int(r) < headings);
    }
}

void PdfGraph(Pages& pages, const Graph& g, const QFont& base)
{
    QSvgRenderer r(g.picture.svg);
    QSizeF size = r.isValid() ? QSizeF(r.defaultSize()) : QSizeF(g.picture.image.size());
    // With neither a readable SVG nor an image there is nothing to draw, and the caption is left
    // out too.
    if (size.isEmpty()) return;
    // Screen pixels as points, no wider than the page and no taller than its room.
    double w = std::min(pages.width(), size.width() * 0.75);
    double h = w * size.height() / size.width();
    // Keeps 30 points of the page free for the caption.
    const double most = pages.room() - 30;
    // Both sides shrink by the same factor. With a page 480 wide and 600 for most, a picture of
    // 800 by 1200 pixels is first 480 by 720 and then 400 by 600.
    if (h > most) {
        w *= most / h;
        h = most;
    }
    QFont caption = base;
    caption.setPointSizeF(9);
    const double captionH = QFontMetricsF(caption, pages.device()).height() + 4;
    // Asked for together, so that a one-line caption stays on its picture's page. A caption that
    // wraps asks for its further room in Paragraph().
    pages.Need(h + captionH);
    const QRectF at(0, pages.y(), w, h);
    if (r.isValid())
        r.render(&pages.painter(), at);
    else
        pages.painter().drawImage(at, g.picture.image);
    pages.y() += h + 2;
    pages.Paragraph(g.title, caption, 8);
}

} // namespace

Kind KindOf(const QString& path)
{
    // The part after the last dot, in lower case, so "report.v2.PDF" is a PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return Kind::Pdf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return Kind::Html;
    return Kind::Odt;
}

// Texts pass through Escaped() before they enter the markup, so a "<" in a title or cell shows as
// typed. The graphs' SVG goes in as it is, being markup itself.
QByteArray Html(const Head& head, const std::vector<Section>& sections, const Progress& progress)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "<style>\nbody{font-family:sans-serif}\ntable{border-collapse:collapse;margin:0.3em 0 1em}\n"
                                 "th,td{border:1px solid #888;padding:2px 6px}\nth{background:#eee}\ntd.n{text-align:right}\n"
                                 "figure{margin:0.5em 0 1em}\n</style>\n</head>\n<body>\n")
                      .arg(Escaped(TitleOf(head)));
    out += QStringLiteral("<h1>%1</h1>\n").arg(Escaped(TitleOf(head)));
    for (const QString& l : HeadLines(head)) out += QStringLiteral("<p>%1</p>\n").arg(Escaped(l));
    for (const QString& l : CommentLines(head)) out += QStringLiteral("<p>%1</p>\n").arg(Escaped(l));
    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        out += QStringLiteral("<h2>%1</h2>\n").arg(Escaped(section.title));
        for (const tableexport::Table& t : section.tables) {
            out += QStringLiteral("<h3>%1</h3>\n<table>\n").arg(Escaped(t.title));
            const int width = WidthOf(t);
            for (size_t r = 0; r < t.rows.size(); ++r) {
                const bool heading = int(r) < t.headingRows;
                out += QStringLiteral("<tr>");
                for (int c = 0; c < width; ++c) {
                    // Cells missing at a row's end are written as empty ones, which keeps the rows
                    // equally wide and the borders closed.
                    const QString text = t.rows[r].value(c);
                    if (heading)
                        out += QStringLiteral("<th>%1</th>").arg(Escaped(text));
                    else if (tableexport::NumberOf(text).isNumber)
                        out += QStringLiteral("<td class=\"n\">%1</td>").arg(Escaped(text));
                    else
                        out += QStringLiteral("<td>%1</td>").arg(Escaped(text));
                }
                out += QStringLiteral("</tr>\n");
            }
            out += QStringLiteral("</table>\n");
        }
        // arg() with two arguments fills both places in one pass. Chained calls would take a "%2"
        // inside the SVG for the caption's place.
        for (const Graph& g : section.graphs)
            out += QStringLiteral("<figure>\n%1\n<figcaption>%2</figcaption>\n</figure>\n").arg(InlineSvg(g.picture.svg), Escaped(g.title));
        // The default Progress is an empty function, and calling one throws, hence the test.
        if (progress) progress(int(s) + 1, int(sections.size()));
    }
    out += QStringLiteral("</body>\n</html>\n");
    // Must stay UTF-8, the charset declared in the head.
    return out.toUtf8();
}

QByteArray Odt(const Head& head, const std::vector<Section>& sections, const Progress& progress)
{
    using odtdocument::Block;
    std::vector<Block> blocks;
    const auto paragraph = [&blocks](const QString& text) {
        Block b;
        b.text = text;
        blocks.push_back(std::move(b));
    };
    for (const QString& l : HeadLines(head)) paragraph(l);
    for (const QString& l : CommentLines(head)) paragraph(l);
    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        // Sections are level 1 and their tables level 2. The document's title is no block: it goes
        // to odtdocument::Odt with the author and date below.
        blocks.push_back({Block::Kind::Heading, 1, section.title, {}, {}});
        for (const tableexport::Table& t : section.tables) {
            blocks.push_back({Block::Kind::Heading, 2, t.title, {}, {}});
            blocks.push_back({Block::Kind::Table, 0, QString(), t, {}});
        }
        for (const Graph& g : section.graphs) {
            Block b;
            b.kind = Block::Kind::Picture;
            b.picture.widthPt = 450;
            // Pictures get the same width of 450 points whatever their pixel size; Picture300
            // fills in the height that keeps the proportions.
            b.picture.image = Picture300(g.picture, 450, &b.picture.heightPt);
            b.picture.caption = g.title;
            blocks.push_back(std::move(b));
        }
        if (progress) progress(int(s) + 1, int(sections.size()));
    }
    return odtdocument::Odt({head.study, TitleOf(head), head.author, head.date}, blocks);
}

QByteArray Pdf(const Head& head, const std::vector<Section>& sections, const QPageLayout& layout, const Progress& progress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::vector<pdfmarks::Mark> marks;
    {
        // This block ends before the buffer is read: pages goes first and ends the painting, then
        // the writer goes. The buffer is declared outside because it must outlive both.
        QPdfWriter writer(&buffer);
        // At 72 dots an inch one painter unit is one point, which the sizes in Pages, PdfTable and
        // PdfGraph rely on.
        writer.setResolution(72);
        writer.setPageLayout(layout);
        writer.setTitle(TitleOf(head));
        writer.setCreator(App::title());
        Pages pages(writer, head);
        QFont base = pages.painter().font();
        QFont title = base, h2 = base, h3 = base, text = base;
        title.setPointSizeF(18);
        title.setBold(true);
        h2.setPointSizeF(14);
        h2.setBold(true);
        h3.setPointSizeF(10.5);
        h3.setBold(true);
        text.setPointSizeF(10);
        pages.Paragraph(TitleOf(head), title, 8);
        for (const QString& l : HeadLines(head)) pages.Paragraph(l, text, 2);
        for (const QString& l : CommentLines(head)) pages.Paragraph(l, text, 2);
        for (size_t s = 0; s < sections.size(); ++s) {
            const Section& section = sections[s];
            pages.y() += 10;
            // A heading is not left alone at a page's foot.
            pages.Need(80);
            // After Need(), which may turn the page, and before Paragraph(), which moves y() below
            // the heading. The mark's page number counts from 0.
            pages.Mark(section.title);
            pages.Paragraph(section.title, h2, 6);
            for (const tableexport::Table& t : section.tables) {
                // Keeps a table's title together with the start of its rows.
                pages.Need(60);
                pages.Paragraph(t.title, h3, 3);
                PdfTable(pages, t, text);
                pages.y() += 8;
            }
            for (const Graph& g : section.graphs) PdfGraph(pages, g, text);
            if (progress) progress(int(s) + 1, int(sections.size()));
        }
        // Copied out because pages ends with this block, while the outline can be added just to
        // the finished file.
        marks = pages.marks();
    }
    // Qt's writer says neither the author nor an outline: both added to its file.
    return pdfmarks::WithMarks(buffer.data(), head.author, marks);
}

QByteArray Bytes(Kind kind, const Head& head, const std::vector<Section>& sections, const QPageLayout& layout,
                 const Progress& progress)
{
    // Without a default branch, the compiler can warn when a new Kind is not handled here. The
    // layout matters to the PDF alone.
    switch (kind) {
    case Kind::Pdf: return Pdf(head, sections, layout, progress);
    case Kind::Html: return Html(head, sections, progress);
    case Kind::Odt: break;
    }
    return Odt(head, sections, progress);
}

} // namespace pf::reportdocument
