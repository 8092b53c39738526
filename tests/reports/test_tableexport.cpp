// A screen's grid as a report takes it, apart from any screen: the cells as shown (hidden rows
// and columns left out, the empty end trimmed, an empty heading row dropped), every kind of
// text a cell may hold read back as it is by Python's csv module (the clipboard's
// tab-separated text and the CSV file), by Python's html.parser (the clipboard's HTML) and
// by R's read.csv; a selected block under its columns' headings; group labels over the
// columns they stand over; several tables each under its title.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/flexgrid.h"
#include "platform/tableexport.h"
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

    const QByteArray csv = pf::tableexport::Csv(one);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
    std::vector<QStringList> titled{{t.title}};
    titled.insert(titled.end(), kShown.begin(), kShown.end());
    EXPECT_EQ(Lines(PythonRows(QStringLiteral("csv"), Keep(dir.path(), "t.csv", csv))), Lines(titled));
}

TEST(TableExport, RReadsTheCellsAndTheirNumbers)
{
    pf::FlexGridModel g;
    Fill(g);
    g.setTextMatrix(5, 2, QStringLiteral("a b"));
    QTemporaryDir dir;
    const QString file = Keep(dir.path(), "t.csv", pf::tableexport::Csv({pf::tableexport::GridTable(g, QStringLiteral("表"))}));
    const std::vector<RRow> r = RRows(file);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].cells.join('|'), QStringLiteral("表|||"));
    EXPECT_EQ(r[2].cells.join('|'), QStringLiteral("A×B|3243.075|**|○"));
    EXPECT_EQ(r[2].numbers.value(1).toDouble(), 3243.075);
    EXPECT_EQ(r[3].numbers.value(1).toDouble(), -1.5);
    EXPECT_EQ(r[3].cells.value(3), QStringLiteral(" 12 "));
    EXPECT_EQ(r[4].cells.join('|'), QStringLiteral("\"q|a\tb|a b|&<b>"));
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
    EXPECT_EQ(Lines(PythonRows(QStringLiteral("csv"), Keep(dir.path(), "t.csv", pf::tableexport::Csv(two)))), Lines(want));
    const std::vector<HtmlTable> html = PythonHtml(Keep(dir.path(), "t.html", pf::tableexport::Html(two).toUtf8()));
    ASSERT_EQ(html.size(), 2u);
    EXPECT_EQ(html[0].caption, QStringLiteral("一"));
    EXPECT_EQ(html[1].caption, QStringLiteral("二"));
    EXPECT_EQ(Lines(html[1].rows), Lines({want.end() - 2, want.end()}));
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
