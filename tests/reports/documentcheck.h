#pragma once
// The checks of a study's report document, shared by the report tests (LibreOffice's, which
// take most of a minute on a loaded machine, only where DOVRANE_LIBREOFFICE is set: ctest
// runs them as tests of their own with a longer limit, tests/CMakeLists.txt): the HTML parsed
// (Python's html.parser, each inline SVG parsed as XML on its own), the ODT's content.xml
// read as tables of cells (and, where LibreOffice is installed, the document converted by
// it to text), the PDF's words and their boxes by pdftotext; each table a screen shows
// found whole in the document, its cells as the screen shows them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QImage>
#include <QJsonObject>
#include <QMarginsF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "reports/reportsupport.h"

namespace documentcheck {

using Rows = std::vector<QStringList>;

// LibreOffice headless, when the run asks for its checks (DOVRANE_LIBREOFFICE) and it is
// installed (tools/deps.sh installs its Calc and Writer); empty otherwise.
inline QString Soffice()
{
    if (qEnvironmentVariableIsEmpty("DOVRANE_LIBREOFFICE")) return QString();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) ADD_FAILURE() << "LibreOffice is missing (tools/deps.sh installs libreoffice-calc-nogui)";
    return soffice;
}

// soffice's conversion of `file` to `filter` into `out`, its own profile in `folder`.
inline void Convert(const QString& soffice, const QString& file, const QString& filter, const QString& out, const QString& folder)
{
    QDir().mkpath(out);
    reportcheck::Run(soffice, {QStringLiteral("-env:UserInstallation=file://") + QDir(folder).filePath(QStringLiteral("lo-profile")),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), out, file},
                     false, 300000);
}

inline QStringList Trimmed(QStringList row)
{
    while (!row.isEmpty() && row.back().isEmpty()) row.removeLast();
    return row;
}

inline std::vector<Rows> TablesOf(const QJsonArray& tables)
{
    std::vector<Rows> out;
    for (const QJsonValue& t : tables) out.push_back(reportcheck::RowsOf(t.toArray()));
    return out;
}

// Whether the grid's rows stand one after another in one of the tables.
inline bool Holds(const std::vector<Rows>& tables, const Rows& grid)
{
    for (const Rows& t : tables)
        for (size_t at = 0; at + grid.size() <= t.size(); ++at) {
            bool same = true;
            for (size_t r = 0; r < grid.size() && same; ++r) same = Trimmed(t[at + r]) == Trimmed(grid[r]);
            if (same) return true;
        }
    return false;
}

inline void ExpectTables(const std::vector<Rows>& tables, const std::vector<Rows>& grids, const char* kind)
{
    for (const Rows& g : grids) EXPECT_TRUE(Holds(tables, g)) << kind << " holds no table of the screen's\n" << reportcheck::Lines(g);
}

inline void ExpectTexts(const QStringList& texts, const QStringList& head, const char* kind)
{
    const QString all = texts.join(u'\n');
    for (const QString& h : head) EXPECT_TRUE(all.contains(h)) << kind << ": " << h.toStdString();
}

inline void CheckHtml(const QString& path, const std::vector<Rows>& grids, const QStringList& head, int graphs)
{
    const QJsonObject o = reportcheck::Python(QStringLiteral("report-html"), path).object();
    ExpectTables(TablesOf(o[QStringLiteral("tables")].toArray()), grids, "HTML");
    QStringList texts;
    for (const QJsonValue& t : o[QStringLiteral("texts")].toArray()) texts << t.toString();
    ExpectTexts(texts, head, "HTML");
    // `graphs` of them (less than 0: one at least), every one valid.
    if (graphs >= 0) EXPECT_EQ(o[QStringLiteral("svgs")].toInt(), graphs);
    else EXPECT_GT(o[QStringLiteral("svgs")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("valid")].toInt(), o[QStringLiteral("svgs")].toInt());
    // Self-contained: nothing fetched from elsewhere.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(src|href)=\"(?!#|data:)"))));
}

// The cells of the grids: every cell's text.
inline QStringList CellsOf(const std::vector<Rows>& grids)
{
    QStringList cells;
    for (const Rows& g : grids)
        for (const QStringList& r : g)
            for (const QString& c : r)
                if (!c.isEmpty()) cells << c;
    return cells;
}

inline void CheckOdt(const QString& path, const std::vector<Rows>& grids, const QStringList& head, int graphs, const QString& folder)
{
    const QJsonObject o = reportcheck::Python(QStringLiteral("odt"), path).object();
    ExpectTables(TablesOf(o[QStringLiteral("tables")].toArray()), grids, "ODT");
    QStringList texts;
    for (const QJsonValue& t : o[QStringLiteral("texts")].toArray()) texts << t.toString();
    ExpectTexts(texts, head, "ODT");
    if (graphs >= 0) EXPECT_EQ(o[QStringLiteral("images")].toInt(), graphs);
    else EXPECT_GT(o[QStringLiteral("images")].toInt(), 0);
    EXPECT_TRUE(o[QStringLiteral("missing")].toArray().isEmpty());
    // LibreOffice Writer reads it: its text holds every cell.
    const QString soffice = Soffice();
    if (soffice.isEmpty()) return;
    const QString out = QDir(folder).filePath(QStringLiteral("writer"));
    Convert(soffice, path, QStringLiteral("txt:Text (encoded):UTF8"), out, folder);
    QFile txt(QDir(out).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly)) << "LibreOffice wrote no text of " << path.toStdString();
    const QString text = QString::fromUtf8(txt.readAll());
    int missing = 0;
    for (const QString& c : CellsOf(grids))
        if (!text.contains(c)) {
            ++missing;
            ADD_FAILURE() << "LibreOffice's text lacks " << c.toStdString();
        }
    EXPECT_EQ(missing, 0);
}

// The margins of the PDF printer's page as the program starts with it: 12 mm on each side.
inline QMarginsF PdfPrinterMargins()
{
    const double m = 12 / 25.4 * 72;
    return QMarginsF(m, m, m, m);
}

// Every page of the PDF drawn at 72 dpi: no ink (a pixel not white) outside the margins
// (points from each edge of the page), a point's slack allowed (a glyph's smoothing); the
// pages' count.
inline int ExpectInkWithin(const QString& path, const QMarginsF& marginsPt)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) is not installed (bash tools/deps.sh installs it)";
        return 0;
    }
    QTemporaryDir dir;
    reportcheck::Run(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), path, dir.filePath(QStringLiteral("page"))}, false, 120000);
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    const double px = 1;
    for (const QString& name : pages) {
        const QImage page = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const double left = marginsPt.left() * px - 1, top = marginsPt.top() * px - 1;
        const double right = page.width() - marginsPt.right() * px + 1, bottom = page.height() - marginsPt.bottom() * px + 1;
        int outside = 0;
        QPoint first;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240) continue;
                if (x >= left && x + 1 <= right && y >= top && y + 1 <= bottom) continue;
                if (outside++ == 0) first = QPoint(x, y);
            }
        EXPECT_EQ(outside, 0) << name.toStdString() << ": ink outside the printable area, first at " << first.x() << ","
                              << first.y() << " of " << page.width() << "x" << page.height();
    }
    return int(pages.size());
}

// The PDF: every cell of the grids among its words (a number a word of its own), the head's
// texts, the study's name on every page and its number; every word and every drawn line
// within the margins (points from each edge of the page).
inline void CheckPdf(const QString& path, const std::vector<Rows>& grids, const QStringList& head, const QString& study,
                     const QMarginsF& marginsPt)
{
    const QJsonObject o = reportcheck::Python(QStringLiteral("pdf-words"), path).object();
    const QJsonArray pages = o[QStringLiteral("pages")].toArray();
    ASSERT_GT(pages.size(), 0);
    QStringList words;
    QString all;
    int outside = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QJsonObject page = pages[p].toObject();
        const double w = page[QStringLiteral("width")].toDouble(), h = page[QStringLiteral("height")].toDouble();
        QStringList pageWords;
        for (const QJsonValue& v : page[QStringLiteral("words")].toArray()) {
            const QJsonArray word = v.toArray();
            pageWords << word[0].toString();
            const double x0 = word[1].toDouble(), y0 = word[2].toDouble(), x1 = word[3].toDouble(), y1 = word[4].toDouble();
            if (x0 < marginsPt.left() - 1 || y0 < marginsPt.top() - 1 || x1 > w - marginsPt.right() + 1 ||
                y1 > h - marginsPt.bottom() + 1) {
                ++outside;
                ADD_FAILURE() << "page " << p + 1 << ": " << word[0].toString().toStdString() << " at " << x0 << "," << y0 << "-" << x1 << "," << y1;
            }
        }
        const QString joined = pageWords.join(QString());
        EXPECT_TRUE(joined.contains(QString(study).remove(u' '))) << "page " << p + 1;
        EXPECT_TRUE(pageWords.contains(QString::number(p + 1))) << "page " << p + 1;
        words << pageWords;
        all += joined;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ExpectInkWithin(path, marginsPt), int(pages.size()));
    static const QRegularExpression number(QStringLiteral("^(±|-)?[0-9.]+(E[-+][0-9]+)?\\**$"));
    int missing = 0;
    for (const QString& c : CellsOf(grids)) {
        const bool found = number.match(c).hasMatch() ? words.contains(c) : all.contains(QString(c).remove(QRegularExpression(QStringLiteral("\\s"))));
        if (!found) {
            ++missing;
            ADD_FAILURE() << "the PDF lacks " << c.toStdString();
        }
    }
    EXPECT_EQ(missing, 0);
    for (const QString& h : head) EXPECT_TRUE(all.contains(QString(h).remove(QRegularExpression(QStringLiteral("\\s"))))) << h.toStdString();
}

// LibreOffice Calc headless (Soffice): the workbook's sheets saved as CSV files
// with the cells as shown (each sheet a file "<book>-<sheet>.csv"); the rows of the sheet
// named `sheet`, or none.
inline std::vector<QStringList> CalcShown(const QString& book, const QString& sheet, const QString& folder)
{
    const QString soffice = Soffice();
    if (soffice.isEmpty()) return {};
    const QString out = QDir(folder).filePath(QStringLiteral("calc"));
    // 44 comma, 34 quote, 76 UTF-8, from line 1, the cells as shown, every sheet.
    Convert(soffice, book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"), out, folder);
    QFile file(QDir(out).filePath(QFileInfo(book).completeBaseName() + u'-' + sheet + QStringLiteral(".csv")));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "LibreOffice wrote no " << file.fileName().toStdString() << ": "
                      << QDir(out).entryList().join(' ').toStdString();
        return {};
    }
    QFile withMark(QDir(folder).filePath(QStringLiteral("calc-sheet.csv")));
    if (withMark.open(QIODevice::WriteOnly)) withMark.write("\xEF\xBB\xBF" + file.readAll());
    withMark.close();
    return reportcheck::PythonRows(QStringLiteral("csv"), withMark.fileName());
}

} // namespace documentcheck
