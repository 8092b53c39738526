#pragma once
// What the report tests share: the readers of what the program copied and saved (Python's csv
// module and html.parser, R's read.csv, rsvg-convert; tests/reports/readback.py and
// readcsv.R), the cells of a grid as the screen shows it read here apart from the program's
// export, the grids a screen shows, its menu items by caption, and the clipboard.
// Header-only: the test program links the program's library.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/form.h"
#include "platform/msflexgrid.h"

namespace reportcheck {

inline QString HereFile(const QString& name)
{
    return QDir(QStringLiteral(TEST_FIXTURES_DIR)).filePath(QStringLiteral("../reports/") + name);
}

// A program run to its end within a minute (or `ms`); its standard output, or a failure with
// what it said.
inline QByteArray Run(const QString& program, const QStringList& args, bool utf8Locale = false, int ms = 60000)
{
    QProcess p;
    if (utf8Locale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
    }
    p.start(program, args);
    if (!p.waitForFinished(ms) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    return p.readAllStandardOutput();
}

inline QJsonDocument Python(const QString& kind, const QString& path)
{
    return QJsonDocument::fromJson(Run(QStringLiteral("/usr/bin/python3"), {HereFile(QStringLiteral("readback.py")), kind, path}));
}

inline std::vector<QStringList> RowsOf(const QJsonArray& rows)
{
    std::vector<QStringList> out;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& c : row.toArray()) cells << c.toString();
        out.push_back(cells);
    }
    return out;
}

// The rows of tab-separated text or of a CSV file as Python's csv module reads them (an
// empty line is an empty row).
inline std::vector<QStringList> PythonRows(const QString& kind, const QString& path) { return RowsOf(Python(kind, path).array()); }

struct HtmlTable {
    QString caption;
    std::vector<QStringList> rows;
    std::vector<std::vector<bool>> heads;
    std::vector<std::vector<QJsonObject>> attrs;  // each cell's (readback.py html)
};
inline std::vector<HtmlTable> PythonHtml(const QString& path)
{
    std::vector<HtmlTable> out;
    for (const QJsonValue& t : Python(QStringLiteral("html"), path).array()) {
        HtmlTable h;
        h.caption = t[QStringLiteral("caption")].toString();
        h.rows = RowsOf(t[QStringLiteral("rows")].toArray());
        for (const QJsonValue& row : t[QStringLiteral("heads")].toArray()) {
            std::vector<bool> r;
            for (const QJsonValue& c : row.toArray()) r.push_back(c.toBool());
            h.heads.push_back(r);
        }
        for (const QJsonValue& row : t[QStringLiteral("attrs")].toArray()) {
            std::vector<QJsonObject> r;
            for (const QJsonValue& c : row.toArray()) r.push_back(c.toObject());
            h.attrs.push_back(r);
        }
        out.push_back(h);
    }
    return out;
}
// The tables of a copy of several: the parts of its one table element, each from its title
// row (one cell across the part) to the row before the empty row that ends it; a copy of
// one table as it is.
inline std::vector<HtmlTable> CopiedTables(const QString& path)
{
    const std::vector<HtmlTable> html = PythonHtml(path);
    if (html.size() != 1) return html;
    const HtmlTable& all = html[0];
    const auto isTitle = [&all](size_t r) {
        return all.rows[r].size() == 1 && r < all.attrs.size() && !all.attrs[r].empty() &&
               all.attrs[r][0].contains(QStringLiteral("colspan"));
    };
    if (all.rows.empty() || !isTitle(0)) return html;
    std::vector<HtmlTable> parts;
    for (size_t r = 0; r < all.rows.size(); ++r) {
        const bool gap = all.rows[r] == QStringList{QString()} && r + 1 < all.rows.size() && isTitle(r + 1);
        if (gap) continue;
        if (r == 0 || (r > 0 && all.rows[r - 1] == QStringList{QString()} && isTitle(r))) parts.push_back({all.caption, {}, {}, {}});
        parts.back().rows.push_back(all.rows[r]);
        parts.back().heads.push_back(all.heads[r]);
        parts.back().attrs.push_back(all.attrs[r]);
    }
    return parts;
}

// The rows R's read.csv finds (blank lines skipped, every row as wide as the widest), each
// with its cells and its cells read as numbers ("" where R reads none).
struct RRow {
    QStringList cells, numbers;
};
inline std::vector<RRow> RRows(const QString& path)
{
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) {
        ADD_FAILURE() << "Rscript is missing (tools/deps.sh installs r-base-core)";
        return {};
    }
    const QStringList lines = QString::fromUtf8(Run(rscript, {HereFile(QStringLiteral("readcsv.R")), path}, true))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<RRow> out;
    for (int i = 0; i + 1 < lines.size(); i += 2)
        out.push_back({lines[i].split(QChar(0x1f)), lines[i + 1].split(QChar(0x1f))});
    return out;
}

// A CSV file as a reader with its defaults takes it: the column names it found and its rows,
// each cell "N:" and its number (a numeric column), "S:" and its text, or "NA" (missing).
struct DefaultRead {
    bool read = false;
    QStringList names;
    std::vector<QStringList> rows;
};
// R's read.csv(file) of each file, by one run of R.
inline std::vector<DefaultRead> RDefaultsOf(const QStringList& paths)
{
    std::vector<DefaultRead> out(size_t(paths.size()));
    const QString rscript = QStandardPaths::findExecutable(QStringLiteral("Rscript"));
    if (rscript.isEmpty()) {
        ADD_FAILURE() << "Rscript is missing (tools/deps.sh installs r-base-core)";
        return out;
    }
    const QStringList files = QString::fromUtf8(Run(rscript, QStringList{HereFile(QStringLiteral("readcsv_defaults.R"))} + paths, true))
                                  .split(QStringLiteral("\x1d\n"));
    for (qsizetype k = 0; k < paths.size() && k < files.size(); ++k) {
        const QStringList lines = files[k].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.isEmpty()) continue;
        DefaultRead& d = out[size_t(k)];
        d.read = true;
        d.names = lines[0].split(QChar(0x1f));
        for (int i = 1; i < lines.size(); ++i) d.rows.push_back(QString(lines[i]).replace(QChar(0x1e), u'\n').split(QChar(0x1f)));
    }
    return out;
}
// R's read.csv(file).
inline DefaultRead RDefaults(const QString& path) { return RDefaultsOf({path}).front(); }
// Whether Python's pandas is installed (Debian's python3-pandas).
inline bool HasPandas()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pandas")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
inline DefaultRead DefaultReadOf(const QJsonObject& o)
{
    DefaultRead d;
    if (o.isEmpty()) return d;
    d.read = true;
    for (const QJsonValue& n : o[QStringLiteral("names")].toArray()) d.names << n.toString();
    d.rows = RowsOf(o[QStringLiteral("rows")].toArray());
    return d;
}
// pandas.read_csv(file).
inline DefaultRead PandasDefaults(const QString& path) { return DefaultReadOf(Python(QStringLiteral("pandas"), path).object()); }
// pandas.read_csv(file) of each file, by one Python process.
inline std::vector<DefaultRead> PandasDefaultsOf(const QStringList& paths)
{
    const QJsonArray all = QJsonDocument::fromJson(Run(QStringLiteral("/usr/bin/python3"),
                                                       QStringList{HereFile(QStringLiteral("readback.py")), QStringLiteral("pandas-files")} + paths))
                               .array();
    std::vector<DefaultRead> out(size_t(paths.size()));
    for (qsizetype k = 0; k < paths.size() && k < all.size(); ++k) out[size_t(k)] = DefaultReadOf(all[k].toObject());
    return out;
}
// The read gives the table's cells below its header row: as many columns as the table is
// wide, a row for each of its rows, each cell its text, its number where the reader made
// the column numbers, missing where it is empty.
inline void ExpectCells(const DefaultRead& read, const std::vector<QStringList>& cells, int width, const char* reader)
{
    SCOPED_TRACE(reader);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.names.size(), width);
    ASSERT_EQ(read.rows.size(), cells.size());
    for (size_t r = 0; r < cells.size(); ++r) {
        ASSERT_EQ(read.rows[r].size(), width) << "row " << r;
        for (int c = 0; c < width; ++c) {
            const QString want = cells[r].value(c), got = read.rows[r][c];
            if (got == QStringLiteral("NA")) {
                EXPECT_TRUE(want.isEmpty()) << "row " << r << " col " << c << ": " << want.toStdString();
            } else if (got.startsWith(QStringLiteral("N:"))) {
                bool number = false;
                const double v = want.toDouble(&number);
                EXPECT_TRUE(number) << want.toStdString();
                EXPECT_NEAR(got.mid(2).toDouble(), v, 1e-9 * std::max(1.0, std::abs(v))) << "row " << r << " col " << c;
            } else {
                EXPECT_EQ(got.toStdString(), (QStringLiteral("S:") + want).toStdString()) << "row " << r << " col " << c;
            }
        }
    }
}

// The cells of a grid as its screen shows them, read cell by cell: the rows of a height and
// the columns of a width above 0; the fixed rows that hold no text and the rows and columns
// after the last text left out.
inline std::vector<QStringList> ShownCells(const pf::FlexGridModel& g)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < g.Rows(); ++r) {
        if (g.RowHeight(r) <= 0) continue;
        QStringList row;
        bool any = false;
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) > 0) {
                row << g.TextMatrix(r, c);
                any = any || !g.TextMatrix(r, c).isEmpty();
            }
        if (r < g.FixedRows() && !any) continue;
        rows.push_back(row);
    }
    auto blank = [](const QStringList& row) {
        for (const QString& s : row)
            if (!s.isEmpty()) return false;
        return true;
    };
    while (!rows.empty() && blank(rows.back())) rows.pop_back();
    int width = 0;
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty()) width = std::max(width, c + 1);
    for (QStringList& row : rows) row = row.mid(0, width);
    return rows;
}

// The grids the screen shows: its grid controls that are visible, have a size and lie
// within its window's inner area.
inline std::vector<pf::MSFlexGrid*> ShownGrids(pf::Form& form)
{
    std::vector<pf::MSFlexGrid*> out;
    for (pf::Control* c : form.controls())
        if (auto* g = dynamic_cast<pf::MSFlexGrid*>(c)) {
            QWidget* w = g->widget();
            if (!w || !w->isVisibleTo(form.window()) || w->width() <= 0 || w->height() <= 0) continue;
            const QRect in(w->mapTo(form.window(), QPoint(0, 0)), w->size());
            if (!form.window()->rect().intersects(in)) continue;
            out.push_back(g);
        }
    return out;
}

// A menu item of the screen by its caption, searched through its menus.
inline pf::MenuItem* ItemOf(const std::vector<pf::MenuItem*>& items, const QString& caption)
{
    for (pf::MenuItem* m : items) {
        if (m->Caption() == caption) return m;
        if (pf::MenuItem* found = ItemOf(m->children(), caption)) return found;
    }
    return nullptr;
}
inline pf::MenuItem* ItemOf(pf::Form& form, const QString& caption) { return ItemOf(form.menus(), caption); }

// Clicks the item of that caption as the user does; false when the screen has none.
inline bool Click(pf::Form& form, const QString& caption)
{
    pf::MenuItem* item = ItemOf(form, caption);
    if (!item) return false;
    pf::App::dispatch([item] { item->click(); });
    return true;
}

inline const QMimeData* Board() { return QApplication::clipboard()->mimeData(); }

// Writes bytes to a file of the folder; its path.
inline QString Keep(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

inline std::string Lines(const std::vector<QStringList>& rows)
{
    std::string out;
    for (const QStringList& r : rows) out += r.join(QLatin1Char('|')).toStdString() + "\n";
    return out;
}

} // namespace reportcheck
