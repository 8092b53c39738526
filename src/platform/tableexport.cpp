#include "platform/tableexport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/flexgrid.h"

namespace pf::tableexport {

namespace {

std::vector<int> ShownRows(const FlexGridModel& g, int from, int to)
{
    std::vector<int> out;
    for (int r = std::max(0, from); r <= std::min(to, g.Rows() - 1); ++r)
        if (g.RowHeight(r) > 0) out.push_back(r);
    return out;
}

std::vector<int> ShownCols(const FlexGridModel& g, int from, int to)
{
    std::vector<int> out;
    for (int c = std::max(0, from); c <= std::min(to, g.Cols() - 1); ++c)
        if (g.ColWidth(c) > 0) out.push_back(c);
    return out;
}

QStringList RowOf(const FlexGridModel& g, int r, const std::vector<int>& cols)
{
    QStringList row;
    for (int c : cols) row << g.cellText(r, c);
    return row;
}

QStringList AboveRow(const QStringList& above, const std::vector<int>& cols)
{
    QStringList row;
    for (int c : cols) row << above.value(c);
    return row;
}

bool Blank(const QStringList& row)
{
    return std::all_of(row.begin(), row.end(), [](const QString& s) { return s.isEmpty(); });
}

// Drops the rows below the headings that end the table empty, and the columns that end
// every row empty.
void TrimEnd(Table& t)
{
    while (int(t.rows.size()) > t.headingRows && Blank(t.rows.back())) t.rows.pop_back();
    int width = 0;
    for (const QStringList& row : t.rows)
        for (int c = int(row.size()); c > width; --c)
            if (!row[c - 1].isEmpty()) {
                width = c;
                break;
            }
    for (QStringList& row : t.rows)
        while (row.size() > width) row.removeLast();
}

QString Escaped(QString s)
{
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    s.replace(u'\n', QStringLiteral("<br>"));
    return s;
}

QString Quoted(const QString& s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString TextCell(const QString& s)
{
    const bool quote = s.contains(u'\t') || s.contains(u'\n') || s.contains(u'\r') || s.startsWith(u'"');
    return quote ? Quoted(s) : s;
}

QString CsvField(const QString& s)
{
    const bool quote = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r');
    return quote ? Quoted(s) : s;
}

// The marks of a table copied from a grid, for that grid's paste.
QString SourceMarks(const Table& t)
{
    if (t.source.isEmpty()) return {};
    return QStringLiteral(" data-source=\"%1\" data-heading-rows=\"%2\" data-heading-cols=\"%3\"")
        .arg(Escaped(t.source))
        .arg(t.headingRows)
        .arg(t.headingCols);
}

// The rows of tab-separated text as Text writes it (a cell in double quotes holds tabs,
// line breaks and doubled quotes); rows end with LF, CR LF or CR.
std::vector<QStringList> TextRows(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false, atStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') cell += text[++i];
            else if (c == u'"') quoted = false;
            else cell += c;
            continue;
        }
        if (c == u'"' && atStart) {
            quoted = true;
            atStart = false;
        } else if (c == u'\t') {
            row << cell;
            cell.clear();
            atStart = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
            atStart = true;
        } else {
            cell += c;
            atStart = false;
        }
    }
    if (!atStart || !cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

// The format in CSS's string form for Excel's style: every character that is not a
// letter or digit escaped (a '"' as its code, ended by a blank).
QString MsoFormat(const QString& format)
{
    QString out;
    for (const QChar ch : format) {
        if (ch == u'"') out += QStringLiteral("\\0022 ");
        else if (ch.isLetterOrNumber() || ch.unicode() > 0x7F) out += ch;
        else out += QString(u'\\') + ch;
    }
    return out;
}

// The formats of the tables' body cells that show numbers, each once, in the order met: a
// cell's class is "n" and its format's place.
QStringList NumberFormats(const std::vector<Table>& tables)
{
    QStringList formats;
    for (const Table& t : tables)
        for (size_t r = size_t(std::max(0, t.headingRows)); r < t.rows.size(); ++r)
            for (const QString& s : t.rows[r])
                if (const ShownNumber n = CellNumber(s); n.isNumber && !formats.contains(n.format)) formats << n.format;
    return formats;
}

// The style sheet of the formats: a class a format.
QString FormatClasses(const QStringList& formats)
{
    QString out;
    for (qsizetype i = 0; i < formats.size(); ++i)
        out += QStringLiteral(".n%1 { mso-number-format:\"%2\"; }\n").arg(i).arg(MsoFormat(formats[i]));
    return out.isEmpty() ? out : QStringLiteral("<style>\n") + out + QStringLiteral("</style>");
}

// A body cell's number and format as attributes: the format's class and Excel's style,
// Excel's value and Calc's value and format.
QString NumberAttributes(const QString& cell, const QStringList& formats)
{
    const ShownNumber n = CellNumber(cell);
    if (!n.isNumber) return QString();
    const QString value = QString::number(n.value, 'g', QLocale::FloatingPointShortest);
    return QStringLiteral(" class=\"n%1\" style=\"mso-number-format:%2\" x:num=\"%3\" sdval=\"%3\" sdnum=\"1033;0;%4\"")
        .arg(formats.indexOf(n.format))
        .arg(Escaped(u'\'' + MsoFormat(n.format) + u'\''), value, Escaped(n.format));
}

int WidthOf(const Table& t)
{
    int width = 0;
    for (const QStringList& row : t.rows) width = std::max(width, int(row.size()));
    return width;
}

// The heading rows as one row: each column's headings from the top down, a repeated or
// empty one left out. A heading over the columns' own (a group's name, written in the
// first column of its group) stands over every column up to the next name of its row.
QStringList HeaderRow(const Table& t, int width)
{
    const int rows = std::min(t.headingRows, int(t.rows.size()));
    QStringList header;
    for (int c = 0; c < width; ++c) {
        QStringList parts;
        for (int r = 0; r < rows; ++r) {
            const QStringList& row = t.rows[size_t(r)];
            QString s = row.value(c);
            for (int left = c - 1; s.isEmpty() && r >= t.aboveRows && r < rows - 1 && left >= 0; --left)
                s = row.value(left);
            if (!s.isEmpty() && (parts.isEmpty() || parts.back() != s)) parts << s;
        }
        header << parts.join(u' ');
    }
    return header;
}

// One line of a CSV file, `width` fields; a line that would be empty holds "" so that a
// reader does not skip it.
QString CsvLine(const QStringList& row, int width)
{
    QStringList fields;
    for (int c = 0; c < width; ++c) fields << CsvField(row.value(c));
    QString line = fields.join(u',');
    if (line.isEmpty()) line = QStringLiteral("\"\"");
    return line + QStringLiteral("\r\n");
}

} // namespace

Table GridTable(const FlexGridModel& grid, const QString& title, const std::vector<QStringList>& above)
{
    Table t;
    t.title = title;
    const std::vector<int> cols = ShownCols(grid, 0, grid.Cols() - 1);
    for (const QStringList& a : above) t.rows.push_back(AboveRow(a, cols));
    t.headingCols = int(std::count_if(cols.begin(), cols.end(), [&grid](int c) { return c < grid.FixedCols(); }));
    const std::vector<int> rows = ShownRows(grid, 0, grid.Rows() - 1);
    t.headingRows = t.aboveRows = int(above.size());
    for (int r : rows) {
        QStringList row = RowOf(grid, r, cols);
        if (r < grid.FixedRows()) {
            if (Blank(row)) continue;
            ++t.headingRows;
        }
        t.rows.push_back(std::move(row));
    }
    TrimEnd(t);
    return t;
}

Table SelectedTable(const FlexGridModel& grid, const QString& title, const std::vector<QStringList>& above)
{
    Table t;
    t.title = title;
    const std::vector<int> cols = ShownCols(grid, grid.selLeft(), grid.selRight());
    t.headingCols = int(std::count_if(cols.begin(), cols.end(), [&grid](int c) { return c < grid.FixedCols(); }));
    for (const QStringList& a : above) t.rows.push_back(AboveRow(a, cols));
    t.headingRows = t.aboveRows = int(above.size());
    // The headings of the columns, unless the block begins among them.
    const int top = grid.selTop();
    for (int r : ShownRows(grid, 0, std::min(top, grid.FixedRows()) - 1)) {
        QStringList row = RowOf(grid, r, cols);
        if (Blank(row)) continue;
        t.rows.push_back(std::move(row));
        ++t.headingRows;
    }
    for (int r : ShownRows(grid, top, grid.selBottom())) {
        QStringList row = RowOf(grid, r, cols);
        if (r < grid.FixedRows()) {
            if (Blank(row)) continue;
            ++t.headingRows;
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

bool HasBlock(const FlexGridModel& grid)
{
    // A selection the grid does not show is none: one its routines left in hidden columns
    // (a sort leaves it on its key column) or in a grid that never highlights.
    if (grid.HighLight() == 0) return false;
    const size_t rows = ShownRows(grid, grid.selTop(), grid.selBottom()).size();
    const size_t cols = ShownCols(grid, grid.selLeft(), grid.selRight()).size();
    return rows * cols > 1;
}

QStringList HeadingOver(const FlexGridModel& grid, const std::vector<Span>& spans)
{
    QStringList row;
    for (int c = 0; c < grid.Cols(); ++c) row << QString();
    for (const Span& s : spans) {
        if (s.caption.isEmpty()) continue;
        int best = -1;
        double bestDistance = 0;
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.ColWidth(c) <= 0) continue;
            const double d = std::abs(grid.ColPos(c) - s.left);
            if (best < 0 || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        if (best >= 0) row[best] = s.caption;
    }
    return row;
}

QString Text(const std::vector<Table>& tables)
{
    QString out;
    const bool titled = tables.size() > 1;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i > 0) out += u'\n';
        if (titled) out += TextCell(tables[i].title) + u'\n';
        for (const QStringList& row : tables[i].rows) {
            QStringList cells;
            for (const QString& s : row) cells << TextCell(s);
            out += cells.join(u'\t') + u'\n';
        }
    }
    return out;
}

ShownNumber NumberOf(const QString& cell)
{
    // An optional minus (or a leading ±, kept by the format), digits without a needless
    // leading zero, decimals, an exponent.
    static const QRegularExpression number(
        QStringLiteral("^(±|-)?(0|[1-9][0-9]*)(?:\\.([0-9]+))?(?:[eE]([-+][0-9]+))?$"));
    const QRegularExpressionMatch m = number.match(cell);
    if (!m.hasMatch()) return {};
    const bool plusMinus = m.captured(1) == QStringLiteral("±");
    bool ok = false;
    const double value = (plusMinus ? cell.mid(1) : cell).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return {};
    QString format = QStringLiteral("0");
    const qsizetype decimals = m.captured(3).size();
    if (decimals > 0) format += u'.' + QString(decimals, u'0');
    if (m.capturedLength(4) > 0) format += QStringLiteral("E+") + QString(m.capturedLength(4) - 1, u'0');
    if (plusMinus) format = QStringLiteral("\"±\"") + format;
    return {true, value, format};
}

ShownNumber CellNumber(const QString& cell)
{
    const ShownNumber n = NumberOf(cell);
    if (n.isNumber) return n;
    static const QRegularExpression marked(QStringLiteral("^(.*?)( ?\\*{1,2})$"));
    const QRegularExpressionMatch m = marked.match(cell);
    if (!m.hasMatch()) return {};
    ShownNumber bare = NumberOf(m.captured(1));
    if (!bare.isNumber) return {};
    bare.format += u'"' + m.captured(2) + u'"';
    return bare;
}

QString Html(const std::vector<Table>& tables)
{
    const QStringList formats = NumberFormats(tables);
    QString out = QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">%1</head><body>\n")
                      .arg(FormatClasses(formats));
    // Several tables are the parts of one table element, each under its title with an
    // empty row between them: a spreadsheet lays out the columns of separate tables on
    // one grid of their edges, and would put empty columns inside each of them.
    const bool titled = tables.size() > 1;
    const QString open = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"");
    if (titled) out += open + QStringLiteral(">\n");
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table& t = tables[i];
        if (!titled) out += open + SourceMarks(t) + QStringLiteral(">\n");
        if (titled && i > 0) out += QStringLiteral("<tr><td></td></tr>\n");
        if (titled)
            out += QStringLiteral("<tr><td colspan=\"%1\"><b>%2</b></td></tr>\n")
                       .arg(std::max(1, WidthOf(t)))
                       .arg(Escaped(t.title));
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const bool heading = int(r) < t.headingRows;
            const QString cell = heading ? QStringLiteral("th") : QStringLiteral("td");
            out += QStringLiteral("<tr>");
            for (const QString& s : t.rows[r])
                out += u'<' + cell + (heading ? QString() : NumberAttributes(s, formats)) + u'>' + Escaped(s) + QStringLiteral("</") + cell + u'>';
            out += QStringLiteral("</tr>\n");
        }
        if (!titled) out += QStringLiteral("</table>\n");
    }
    if (titled) out += QStringLiteral("</table>\n");
    out += QStringLiteral("</body></html>\n");
    return out;
}

QByteArray Csv(const Table& table)
{
    const int width = std::max(1, WidthOf(table));
    QString out = CsvLine(HeaderRow(table, width), width);
    for (size_t r = size_t(std::max(0, table.headingRows)); r < table.rows.size(); ++r)
        out += CsvLine(table.rows[r], width);
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void Copy(const std::vector<Table>& tables)
{
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) return;
    auto* data = new QMimeData;
    data->setText(Text(tables));
    data->setHtml(Html(tables));
    board->setMimeData(data);
}

QString PastedCells(const QString& text, const QString& html, const QString& source)
{
    static const QRegularExpression table(QStringLiteral("<table\\b[^>]*>"));
    static const QRegularExpression marks(
        QStringLiteral("data-source=\"([^\"]*)\" data-heading-rows=\"([0-9]+)\" data-heading-cols=\"([0-9]+)\""));
    if (source.isEmpty()) return text;
    // One table, marked as this grid's.
    auto tables = table.globalMatch(html);
    if (!tables.hasNext()) return text;
    const QRegularExpressionMatch m = marks.match(tables.next().captured(0));
    if (tables.hasNext() || !m.hasMatch() || m.captured(1) != Escaped(source)) return text;
    const int skipRows = m.captured(2).toInt(), skipCols = m.captured(3).toInt();
    const std::vector<QStringList> rows = TextRows(text);
    QStringList lines;
    for (size_t r = size_t(skipRows); r < rows.size(); ++r) lines << rows[r].mid(skipCols).join(u'\t');
    return lines.join(u'\r');
}

} // namespace pf::tableexport
