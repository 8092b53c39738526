// A screen's grid as a report takes it, apart from any screen: the cells as shown (hidden rows
// and columns left out, the empty end trimmed, an empty heading row dropped), every kind of
// text a cell may hold read back as it is by Python's csv module (the clipboard's
// tab-separated text and the CSV file), by Python's html.parser (the clipboard's HTML) and
// by R's read.csv; a selected block under its columns' headings; group labels over the
// columns they stand over; several tables each under its title.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <iostream>
#include <utility>

#include "platform/flexgrid.h"
#include "platform/tableexport.h"
#include "platform/workbook.h"
#include "documentcheck.h"
#include "reportsupport.h"

namespace {

using namespace reportcheck;
using pf::tableexport::Table;

// Headings in row 0 and 1 (row 1 left empty), the run numbers in column 0; row 4 and
// column 3 hidden, row 6 and column 5 empty at the end.
void Fill(pf::FlexGridModel& g)
{
    g.setRows(7);
    g.setCols(6);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const QStringList cells[] = {
        {"因子名", "変動", "評価,印", "隠れ", "記号\"S\"", ""},
        {"", "", "", "", "", ""},
        {"A×B", "3243.075", "**", "x", "○", ""},
        {"e1", "-1.5", "*", "x", " 12 ", ""},
        {"hidden", "9", "9", "9", "9", ""},
        {"\"q", "a\tb", "a\nb", "x", "&<b>", ""},
        {"", "", "", "", "", ""},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 6; ++c) g.setTextMatrix(r, c, cells[r][c]);
    g.setRowHeight(4, 0);
    g.setColWidth(3, 0);
}

const std::vector<QStringList> kShown = {
    {"因子名", "変動", "評価,印", "記号\"S\""},
    {"A×B", "3243.075", "**", "○"},
    {"e1", "-1.5", "*", " 12 "},
    {"\"q", "a\tb", "a\nb", "&<b>"},
};

} // namespace

TEST(TableExport, EveryKindOfCellReadsBackAsShown)
{
    pf::FlexGridModel g;
    Fill(g);
    const Table t = pf::tableexport::GridTable(g, QStringLiteral("溶接強度   分散分析表"));
    EXPECT_EQ(t.headingRows, 1);
    EXPECT_EQ(Lines(t.rows), Lines(kShown));

    QTemporaryDir dir;
    const std::vector<Table> one{t};
    EXPECT_EQ(Lines(PythonRows(QStringLiteral("tsv"), Keep(dir.path(), "t.txt", pf::tableexport::Text(one).toUtf8()))),
              Lines(kShown));
    const std::vector<HtmlTable> html = PythonHtml(Keep(dir.path(), "t.html", pf::tableexport::Html(one).toUtf8()));
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html[0].caption, QString());
    EXPECT_EQ(Lines(html[0].rows), Lines(kShown));
    ASSERT_EQ(html[0].heads.size(), kShown.size());
    for (size_t r = 0; r < kShown.size(); ++r)
        for (bool th : html[0].heads[r]) EXPECT_EQ(th, r == 0) << r;

    // The CSV file: its header row first, nothing above it.
    const QByteArray csv = pf::tableexport::Csv(t);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
    EXPECT_EQ(Lines(PythonRows(QStringLiteral("csv"), Keep(dir.path(), "t.csv", csv))), Lines(kShown));
}

TEST(TableExport, RReadsTheCellsAndTheirNumbers)
{
    pf::FlexGridModel g;
    Fill(g);
    g.setTextMatrix(5, 2, QStringLiteral("a b"));
    QTemporaryDir dir;
    const QString file = Keep(dir.path(), "t.csv", pf::tableexport::Csv(pf::tableexport::GridTable(g, QStringLiteral("表"))));
    const std::vector<RRow> r = RRows(file);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].cells.join('|'), QStringLiteral("因子名|変動|評価,印|記号\"S\""));
    EXPECT_EQ(r[1].cells.join('|'), QStringLiteral("A×B|3243.075|**|○"));
    EXPECT_EQ(r[1].numbers.value(1).toDouble(), 3243.075);
    EXPECT_EQ(r[2].numbers.value(1).toDouble(), -1.5);
    EXPECT_EQ(r[2].cells.value(3), QStringLiteral(" 12 "));
    EXPECT_EQ(r[3].cells.join('|'), QStringLiteral("\"q|a\tb|a b|&<b>"));
}

TEST(TableExport, SeveralTablesEachUnderItsTitle)
{
    pf::FlexGridModel a, b;
    Fill(a);
    b.setRows(2);
    b.setCols(2);
    b.setTextMatrix(0, 0, QStringLiteral("工程平均"));
    b.setTextMatrix(0, 1, QStringLiteral("信頼限界(±)"));
    b.setTextMatrix(1, 0, QStringLiteral("92.27"));
    b.setTextMatrix(1, 1, QStringLiteral("7.55"));
    const std::vector<Table> two{pf::tableexport::GridTable(a, QStringLiteral("一")),
                                 pf::tableexport::GridTable(b, QStringLiteral("二"))};
    std::vector<QStringList> want{{"一"}};
    want.insert(want.end(), kShown.begin(), kShown.end());
    want.push_back({});
    want.push_back({"二"});
    want.push_back({"工程平均", "信頼限界(±)"});
    want.push_back({"92.27", "7.55"});
    QTemporaryDir dir;
    EXPECT_EQ(Lines(PythonRows(QStringLiteral("tsv"), Keep(dir.path(), "t.txt", pf::tableexport::Text(two).toUtf8()))),
              Lines(want));
    // The HTML: the tables parts of one table element, each table's title a row of its own
    // over its headings, one cell across the part (a spreadsheet puts a caption into the
    // corner cell of the headings), an empty row between them.
    const std::vector<HtmlTable> html = PythonHtml(Keep(dir.path(), "t.html", pf::tableexport::Html(two).toUtf8()));
    ASSERT_EQ(html.size(), 1u);
    std::vector<QStringList> rows = want;
    rows[5] = QStringList{QString()};
    EXPECT_EQ(html[0].caption, QString());
    EXPECT_EQ(Lines(html[0].rows), Lines(rows));
    EXPECT_EQ(html[0].attrs[0][0][QStringLiteral("colspan")].toString(), QStringLiteral("4"));
    EXPECT_EQ(html[0].attrs[6][0][QStringLiteral("colspan")].toString(), QStringLiteral("2"));
    EXPECT_EQ(html[0].heads[1], std::vector<bool>(4, true));
    EXPECT_EQ(html[0].heads[2], std::vector<bool>(4, false));
    EXPECT_EQ(html[0].heads[7], std::vector<bool>(2, true));
}

// Tables of 3, 7 and 6 columns copied at once land in a spreadsheet each from its first
// column, with no empty column inside any of them (read back by LibreOffice's Calc where
// it is installed, as a paste of the HTML does).
TEST(TableExport, SeveralTablesKeepTheirOwnColumnsInASpreadsheet)
{
    std::vector<Table> tables(3);
    tables[0].title = QStringLiteral("応答");
    tables[0].rows = {{"実験ＮＯ", "平均", "ＳＮ比"}, {"1", "12.5000", "21.9382"}, {"2", "8.2500", "18.3291"}};
    tables[1].title = QStringLiteral("分散分析表");
    tables[1].rows = {{"要因", "S", "φ", "V", "F", "P値", "ρ(%)"},
                      {"A", "123.456", "1", "123.456", "12.34**", "0.0012", "45.67"},
                      {"e", "10.000", "4", "2.500", "", "", ""}};
    tables[2].title = QStringLiteral("要因効果表");
    tables[2].rows = {{"因子", "第1水準", "第2水準", "第3水準", "効果の幅", "順位"}, {"A", "1.00", "2.00", "3.50", "2.50", "1"}};
    std::vector<QStringList> want;
    for (const Table& t : tables) {
        if (!want.empty()) want.push_back({QString()});
        want.push_back({t.title});
        want.insert(want.end(), t.rows.begin(), t.rows.end());
    }
    QTemporaryDir dir;
    const QString file = Keep(dir.path(), "t.html", pf::tableexport::Html(tables).toUtf8());
    const std::vector<HtmlTable> html = PythonHtml(file);
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(Lines(html[0].rows), Lines(want));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::cout << "LibreOffice is not installed: the HTML read by Python alone\n";
        return;
    }
    reportcheck::Run(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarCalc)"),
                  QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                  QStringLiteral("--outdir"), dir.path(), file});
    QFile csv(dir.filePath(QStringLiteral("t.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), qsizetype(want.size()));
    for (size_t r = 0; r < want.size(); ++r) {
        // Calc writes a number without the decimals the cell shows; the row's fields up to
        // its last text are the table's.
        QStringList got = lines[qsizetype(r)].trimmed().split(u',');
        while (!got.isEmpty() && got.back().isEmpty()) got.removeLast();
        QStringList expected = want[r];
        while (!expected.isEmpty() && expected.back().isEmpty()) expected.removeLast();
        ASSERT_EQ(got.size(), expected.size()) << lines[qsizetype(r)].toStdString();
        for (qsizetype c = 0; c < got.size(); ++c) {
            // A number, an F with its mark too, is Calc's number.
            const pf::tableexport::ShownNumber n = pf::tableexport::CellNumber(expected[c]);
            if (n.isNumber) {
                EXPECT_EQ(got[c].toDouble(), n.value) << lines[qsizetype(r)].toStdString();
            } else {
                EXPECT_EQ(got[c], expected[c]) << lines[qsizetype(r)].toStdString();
            }
        }
    }
}

// A grid's group row (a response's name over its columns, written in the first of them)
// heads each column of its group in the CSV header, so that R and pandas name every column
// by its response.
TEST(TableExport, ACsvHeaderNamesEachColumnByItsGroup)
{
    pf::FlexGridModel g;
    g.setRows(3);
    g.setCols(7);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const QStringList cells[] = {{"", "ＳＮ比 η", "", "", "感度 S", "", ""},
                                 {"因子", "第1水準", "第2水準", "効果の幅", "第1水準", "第2水準", "効果の幅"},
                                 {"A", "21.50", "23.75", "2.25", "3.10", "2.90", "0.20"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) g.setTextMatrix(r, c, cells[r][c]);
    const Table t = pf::tableexport::GridTable(g, QStringLiteral("要因効果表"));
    QTemporaryDir dir;
    const QString file = Keep(dir.path(), "t.csv", pf::tableexport::Csv(t));
    const QString header = QStringLiteral("因子|ＳＮ比 η 第1水準|ＳＮ比 η 第2水準|ＳＮ比 η 効果の幅|感度 S 第1水準|感度 S 第2水準|感度 S 効果の幅");
    EXPECT_EQ(PythonRows(QStringLiteral("csv"), file).front().join('|'), header);
    // R names the columns by them (its own marks for the blanks), none alike.
    const DefaultRead r = RDefaults(file);
    ASSERT_TRUE(r.read);
    ASSERT_EQ(r.names.size(), 7);
    for (int c = 1; c < 7; ++c) {
        EXPECT_TRUE(r.names[c].startsWith(c <= 3 ? QStringLiteral("ＳＮ比") : QStringLiteral("感度"))) << r.names[c].toStdString();
        EXPECT_EQ(r.names.count(r.names[c]), 1) << r.names[c].toStdString();
    }
    if (HasPandas()) {
        EXPECT_EQ(PandasDefaults(file).names.join('|'), header);
    }
    // The rows the clipboard takes are the grid's as it shows them.
    EXPECT_EQ(t.rows[0].join('|'), cells[0].join('|'));
}

// The number a cell shows and the format that shows it, for a spreadsheet.
TEST(TableExport, NumbersAndTheirShownFormats)
{
    struct Case {
        const char* cell;
        bool number;
        double value;
        const char* format;
    };
    const Case cases[] = {
        {"503.00", true, 503, "0.00"},      {"503", true, 503, "0"},
        {"-1.5", true, -1.5, "0.0"},        {"0.125", true, 0.125, "0.000"},
        {"±9.65", true, 9.65, "\"±\"0.00"}, {"±12", true, 12, "\"±\"0"},
        {"1.2E-05", true, 1.2e-5, "0.0E+00"}, {"-3.25e+12", true, -3.25e12, "0.00E+00"},
        {"0", true, 0, "0"},                {"007", false, 0, ""},
        {"+3", false, 0, ""},              {"1,234", false, 0, ""},
        {"A1", false, 0, ""},              {"", false, 0, ""},
        {" 12 ", false, 0, ""},            {"12.", false, 0, ""},
        {"±", false, 0, ""},               {"--1", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const pf::tableexport::ShownNumber n = pf::tableexport::NumberOf(QString::fromUtf8(c.cell));
        EXPECT_EQ(n.isNumber, c.number);
        if (!c.number) continue;
        EXPECT_DOUBLE_EQ(n.value, c.value);
        EXPECT_EQ(n.format, QString::fromUtf8(c.format));
    }
}

// Pasted into a spreadsheet, a number keeps its shown decimals and a ± value and an F with
// its mark compute: each number cell of the HTML carries the value and the format the
// workbook gives it, for Excel (x:num, the style's mso-number-format read as CSS reads it,
// and the same format as the cell's class in the style sheet) and for Calc (sdval, sdnum);
// a text and a heading carry none.
TEST(TableExport, HtmlNumbersCarryTheirValueAndFormat)
{
    pf::FlexGridModel g;
    g.setRows(3);
    g.setCols(7);
    g.setFixedRows(1);
    const QStringList cells[] = {{"水準", "工程平均", "信頼限界", "寄与率", "実験", "F", "平均"},
                                 {"A1", "503.00", "±9.65", "1.2E-05", "007", "23.11**", "42.4600"},
                                 {"A2", "-12", "±0.5", "", "a", "4.50 *", "0.0000"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) g.setTextMatrix(r, c, cells[r][c]);
    QTemporaryDir dir;
    const std::vector<HtmlTable> html = PythonHtml(
        Keep(dir.path(), "t.html", pf::tableexport::Html({pf::tableexport::GridTable(g, QStringLiteral("表"))}).toUtf8()));
    ASSERT_EQ(html.size(), 1u);
    ASSERT_EQ(html[0].attrs.size(), 3u);
    struct Want {
        int row, col;
        const char* sdval;
        const char* format;
    };
    const Want wants[] = {{1, 1, "503", "0.00"},     {1, 2, "9.65", "\"±\"0.00"}, {1, 3, "1.2e-05", "0.0E+00"},
                          {1, 5, "23.11", "0.00\"**\""}, {1, 6, "42.46", "0.0000"},  {2, 1, "-12", "0"},
                          {2, 2, "0.5", "\"±\"0.0"},  {2, 5, "4.5", "0.00\" *\""},  {2, 6, "0", "0.0000"}};
    for (const Want& w : wants) {
        SCOPED_TRACE(cells[w.row][w.col].toStdString());
        const QJsonObject a = html[0].attrs[size_t(w.row)][size_t(w.col)];
        EXPECT_DOUBLE_EQ(a[QStringLiteral("sdval")].toString().toDouble(), QString::fromUtf8(w.sdval).toDouble());
        EXPECT_DOUBLE_EQ(a[QStringLiteral("x:num")].toString().toDouble(), QString::fromUtf8(w.sdval).toDouble());
        EXPECT_EQ(a[QStringLiteral("mso")].toString(), QString::fromUtf8(w.format));
        EXPECT_EQ(a[QStringLiteral("class-mso")].toString(), QString::fromUtf8(w.format));
        EXPECT_EQ(a[QStringLiteral("sdnum")].toString(), QStringLiteral("1033;0;") + QString::fromUtf8(w.format));
        // The workbook's format of the same cell.
        EXPECT_EQ(pf::workbook::CellNumber(cells[w.row][w.col]).format, QString::fromUtf8(w.format));
    }
    // The shown texts stay the cells'; texts, headings and empty cells carry no number.
    EXPECT_EQ(html[0].rows[1].join('|'), cells[1].join('|'));
    for (const auto& [row, col] : {std::pair{0, 1}, {0, 5}, {1, 0}, {1, 4}, {2, 3}, {2, 4}})
        EXPECT_TRUE(html[0].attrs[size_t(row)][size_t(col)].isEmpty()) << row << " " << col;
}

// LibreOffice Calc takes the copy's numbers as numbers: read as its paste reads HTML (its
// HTML import), the F with its mark and the ± value are numbers, not texts; read as a web
// page (its web query, which takes the style sheet's formats), 42.4600 and 0.0000 keep the
// decimals the screen shows.
TEST(TableExport, CalcTakesTheCopysNumbersWithTheirDecimals)
{
    Table t;
    t.title = QStringLiteral("分散分析表");
    t.rows = {{"要因", "S", "F", "平均", "限界"}, {"A", "42.4600", "23.11**", "0.0000", "±9.65"}};
    QTemporaryDir dir;
    const QString file = Keep(dir.path(), "copy.html", pf::tableexport::Html({t}).toUtf8());
    const QString soffice = documentcheck::Soffice();
    if (soffice.isEmpty()) return;
    const QString out = dir.filePath(QStringLiteral("calc"));
    reportcheck::Run(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarCalc)"),
                               QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"), out, file});
    QFile fods(QDir(out).filePath(QStringLiteral("copy.fods")));
    ASSERT_TRUE(fods.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(fods.readAll());
    for (const char* value : {"42.46", "23.11", "0", "9.65"})
        EXPECT_TRUE(xml.contains(QStringLiteral("office:value-type=\"float\" office:value=\"%1\"").arg(QString::fromUtf8(value))))
            << value;
    reportcheck::Run(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--headless"), QStringLiteral("--infilter=calc_HTML_WebQuery"),
                               QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                               QStringLiteral("--outdir"), out, file});
    // Calc names the file of each sheet "copy-<sheet>.csv"; the copy is one sheet.
    const QStringList written = QDir(out).entryList({QStringLiteral("copy*.csv")}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();
    QFile csv(QDir(out).filePath(written.front()));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString shown = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(shown.contains(QStringLiteral("42.4600")) && shown.contains(QStringLiteral("0.0000"))) << shown.toStdString();
}

// A table's CSV file opens with R's read.csv and pandas.read_csv and nothing but their
// defaults: its header row first, its cells below it, a table with headings over its
// column headings (the level table's group labels) in one header row.
TEST(TableExport, CsvOpensWithTheReadersDefaults)
{
    pf::FlexGridModel plain;
    Fill(plain);
    pf::FlexGridModel grouped;
    grouped.setRows(4);
    grouped.setCols(5);
    grouped.setFixedRows(1);
    const QStringList cells[] = {{"因子名", "1組", "2組", "±", "累積1組"},
                                 {"A1", "20.00", "30.00", "9.65", "20.00"},
                                 {"A2", "", "30.00", "", "40.00"},
                                 {"平均", "30.00", "30.00", "7.5", "30.00"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) grouped.setTextMatrix(r, c, cells[r][c]);
    const QStringList groups{"", "データ", "", "", "累積データ"};
    const pf::tableexport::Table tables[] = {pf::tableexport::GridTable(plain, QStringLiteral("溶接強度   分散分析表")),
                                             pf::tableexport::GridTable(grouped, QStringLiteral("要因評価"), {groups})};
    const bool pandas = HasPandas();
    QTemporaryDir dir;
    QStringList files;
    for (const pf::tableexport::Table& t : tables)
        files << Keep(dir.path(), t.title + QStringLiteral(".csv"), pf::tableexport::Csv(t));
    // R and pandas read both files in one run each.
    const std::vector<DefaultRead> byR = RDefaultsOf(files);
    const std::vector<DefaultRead> byPandas = pandas ? PandasDefaultsOf(files) : std::vector<DefaultRead>();
    for (size_t k = 0; k < std::size(tables); ++k) {
        const pf::tableexport::Table& t = tables[k];
        SCOPED_TRACE(t.title.toStdString());
        const QString& file = files[qsizetype(k)];
        const std::vector<QStringList> body(t.rows.begin() + t.headingRows, t.rows.end());
        const int width = int(t.rows[0].size());
        ExpectCells(byR[k], body, width, "read.csv");
        if (pandas) ExpectCells(byPandas[k], body, width, "pandas.read_csv");
        // The header: each column's headings in one.
        const QStringList header = PythonRows(QStringLiteral("csv"), file).front();
        if (t.headingRows == 2) {
            EXPECT_EQ(header.join('|'), QStringLiteral("因子名|データ 1組|2組|±|累積データ 累積1組"));
        }
        if (pandas) {
            EXPECT_EQ(byPandas[k].names.join('|'), header.join('|'));
        }
    }
    if (!pandas) std::cout << "python3-pandas is not installed: read by R alone\n";
}

TEST(TableExport, SelectedBlockUnderTheHeadingsOfItsColumns)
{
    struct Case {
        const char* what;
        int row, col, rowSel, colSel;
        bool block;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"a block of the data", 2, 1, 3, 2, true, {{"変動", "評価,印"}, {"3243.075", "**"}, {"-1.5", "*"}}},
        {"a block over a hidden row and column", 3, 2, 5, 4, true,
         {{"評価,印", "記号\"S\""}, {"*", " 12 "}, {"a\nb", "&<b>"}}},
        {"a block from the heading row", 0, 0, 2, 1, true, {{"因子名", "変動"}, {"A×B", "3243.075"}}},
        {"one cell", 3, 1, 3, 1, false, {}},
        {"rows of a hidden column only (a sort leaves one)", 2, 3, 5, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::FlexGridModel g;
        Fill(g);
        g.setRow(c.row);
        g.setCol(c.col);
        g.setRowSel(c.rowSel);
        g.setColSel(c.colSel);
        EXPECT_EQ(pf::tableexport::HasBlock(g), c.block);
        if (!c.block) continue;
        const Table t = pf::tableexport::SelectedTable(g, QString());
        EXPECT_EQ(t.headingRows, 1);
        EXPECT_EQ(Lines(t.rows), Lines(c.rows));
    }
    // A grid that never shows its selection has none.
    pf::FlexGridModel g;
    Fill(g);
    g.setRow(2);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    g.setHighLight(0);
    EXPECT_FALSE(pf::tableexport::HasBlock(g));
}

TEST(TableExport, GroupLabelsHeadTheColumnsTheyStandOver)
{
    // The level table of classes: columns 1 and 2 hidden, the labels at the column edges as
    // the screen places them (ColPos), scrolled or not.
    pf::FlexGridModel g;
    g.setRows(3);
    g.setCols(8);
    for (int c = 0; c < 8; ++c) g.setColWidth(c, c == 1 || c == 2 ? 0 : 1000);
    for (int left : {1, 3}) {
        g.setLeftCol(left);
        const QStringList row = pf::tableexport::HeadingOver(
            g, {{double(g.ColPos(1)), QStringLiteral("データ")}, {double(g.ColPos(5)), QStringLiteral("累積データ")},
                {double(g.ColPos(6) + 40), QStringLiteral("信頼限界")}, {0, QString()}});
        EXPECT_EQ(row.join('|'), QStringLiteral("|||データ||累積データ|信頼限界|")) << left;
    }
}

// A paste takes a copy's cells without its headings only where the copy's HTML marks the
// table as the pasting grid's: the heading rows and the row headings it names left out, a
// quoted cell read whole; another grid's mark, two tables, an unmarked HTML and no HTML leave
// the text as it is, a first row of numbers included.
TEST(TableExport, APasteLeavesOutOnlyTheHeadingsItsOwnCopyMarks)
{
    Table t;
    t.title = QStringLiteral("データ");
    t.headingRows = 2;
    t.headingCols = 1;
    t.source = QStringLiteral("sheet");
    t.rows = {{"", "R1", ""}, {"実験ＮＯ", "1", "2"}, {"1", "490.7", "489.5"}, {"2", "\"q\"", "a\tb"}};
    const QString text = pf::tableexport::Text({t});
    const QString html = pf::tableexport::Html({t});
    EXPECT_EQ(pf::tableexport::PastedCells(text, html, QStringLiteral("sheet")),
              QStringLiteral("490.7\t489.5\r\"q\"\ta\tb"));
    Table other = t;
    other.source.clear();
    const QString plain = QStringLiteral("1\t2\n490.7\t489.5\n");
    const struct {
        const char* what;
        QString text, html, source;
    } unchanged[] = {
        {"another grid's copy", text, html, QStringLiteral("other")},
        {"a grid without a name", text, html, QString()},
        {"an unmarked copy", text, pf::tableexport::Html({other}), QStringLiteral("sheet")},
        {"two tables", text, pf::tableexport::Html({t, t}), QStringLiteral("sheet")},
        {"values reading 1, 2 without HTML", plain, QString(), QStringLiteral("sheet")},
    };
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pf::tableexport::PastedCells(c.text, c.html, c.source), c.text);
    }
}
