// The flexible grid: the model rules the screens rely on (texts survive resizing,
// fill style, clip text, row insertion, sorting, hidden rows, visibility and cell
// rectangles under scrolling) and the view's events on the offscreen platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QScreen>
#include <QPaintDevice>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "common/testsupport.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/flexgridview.h"
#include "platform/gridpaint.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/msgbox.h"

using namespace pf;

namespace {

// A grid of rows x cols whose cell (r, c) reads "r,c".
void fillNumbered(FlexGridModel& g, int rows, int cols)
{
    g.setRows(rows);
    g.setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
}

std::vector<QString> column(const FlexGridModel& g, int col)
{
    std::vector<QString> v;
    for (int r = 0; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, col));
    return v;
}

} // namespace

// ------------------------------------------------------------------ model

TEST(FlexGridModel, ResizingKeepsTheTextsOfTheCellsThatRemain)
{
    FlexGridModel g;
    fillNumbered(g, 4, 3);
    g.setRows(6);
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
    EXPECT_EQ(g.TextMatrix(0, 0), "0,0");
    EXPECT_EQ(g.TextMatrix(5, 4), "");
    g.setCols(2);  // column 2 goes, the others stay in place
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(2, 1), "2,1");
    g.setCols(3);
    EXPECT_EQ(g.TextMatrix(2, 2), "");  // a dropped column comes back empty
    // Exact texts: what is written is what later steps read.
    g.setTextMatrix(1, 1, " 3.33 ");
    EXPECT_EQ(g.TextMatrix(1, 1), " 3.33 ");
}

TEST(FlexGridModel, InvalidIndexesRaiseErrorsInsteadOfCrashing)
{
    FlexGridModel g;
    EXPECT_THROW(g.TextMatrix(2, 0), RuntimeError);
    EXPECT_THROW(g.setTextMatrix(0, -1, "x"), RuntimeError);
    EXPECT_THROW(g.setRow(5), RuntimeError);
    EXPECT_THROW(g.ColWidth(2), RuntimeError);
    EXPECT_THROW(g.setRows(-1), RuntimeError);
    // Each edge of each axis, through the copying and the copy-free reads alike; the last
    // cell inside reads.
    g.setRows(3);
    g.setCols(4);
    g.setTextMatrix(2, 3, "last");
    const std::pair<int, int> outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 4}, {3, 4}, {-1, -1}, {INT_MIN, 0}, {0, INT_MIN}};
    for (const auto& [r, c] : outside) {
        SCOPED_TRACE(testing::Message() << r << "," << c);
        EXPECT_THROW(g.TextMatrix(r, c), RuntimeError);
        EXPECT_THROW((void)g.cellText(r, c), RuntimeError);
        EXPECT_THROW(g.setTextMatrix(r, c, "x"), RuntimeError);
    }
    EXPECT_EQ(g.cellText(2, 3), "last");
    EXPECT_EQ(g.cellText(0, 0), "");
    g.setRows(0);
    EXPECT_THROW((void)g.cellText(0, 0), RuntimeError);
    EXPECT_EQ(g.Text(), "");
}

TEST(FlexGridModel, SettingRowOrColShrinksTheSelectionToTheCurrentCell)
{
    FlexGridModel g;
    fillNumbered(g, 6, 5);
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    EXPECT_EQ(g.selBottom(), 3);
    EXPECT_EQ(g.selRight(), 2);
    g.setCol(4);
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_EQ(g.ColSel(), 4);
    // The selection may run upwards; it is normalised for reading.
    g.setRow(4);
    g.setRowSel(2);
    EXPECT_EQ(g.selTop(), 2);
    EXPECT_EQ(g.selBottom(), 4);
}

TEST(FlexGridModel, FillStyleRepeatWritesTheWholeSelection)
{
    FlexGridModel g;
    fillNumbered(g, 5, 4);
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(2);
    g.setColSel(3);
    g.setText("single");  // FillStyle 0: the current cell only
    EXPECT_EQ(g.TextMatrix(1, 1), "single");
    EXPECT_EQ(g.TextMatrix(2, 3), "2,3");

    g.setFillStyle(flexFillRepeat);
    g.setText("");
    g.setCellBackColor(RGB(230, 230, 255));
    g.setCellFontBold(true);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
            EXPECT_EQ(g.cellBackColorAt(r, c), RGB(230, 230, 255));
            EXPECT_TRUE(g.cellFontBoldAt(r, c));
        }
    EXPECT_EQ(g.TextMatrix(3, 1), "3,1");
    EXPECT_EQ(g.TextMatrix(1, 0), "1,0");
    EXPECT_EQ(g.cellBackColorAt(3, 1), 0u);
}

TEST(FlexGridModel, CellColourZeroMeansTheGridsColourAndReadsBackUnchanged)
{
    FlexGridModel g;
    fillNumbered(g, 4, 3);
    g.setRow(0);
    g.setCol(0);
    const OleColor heading = g.CellBackColor();
    EXPECT_EQ(heading, 0u);  // never coloured: the grid's own colour
    g.setRow(2);
    g.setCol(0);
    g.setCellBackColor(RGB(230, 230, 255));
    EXPECT_EQ(g.CellBackColor(), RGB(230, 230, 255));
    g.setCellBackColor(heading);  // written back: the cell takes the fixed colour again
    EXPECT_EQ(g.cellBackColorAt(2, 0), 0u);
}

TEST(FlexGridModel, ClipReadsAndFillsTheSelectionWithTabsAndCarriageReturns)
{
    FlexGridModel g;
    g.setRows(6);
    g.setCols(5);
    g.setTextMatrix(2, 1, "1");
    g.setTextMatrix(2, 2, "2");
    g.setTextMatrix(3, 1, "3");
    g.setTextMatrix(3, 2, "4");
    g.setRow(2);
    g.setCol(1);
    g.setRowSel(3);
    g.setColSel(2);
    EXPECT_EQ(g.Clip(), "1\t2\r3\t4");

    // One selected cell: only the first cell of the text is written.
    g.setRow(4);
    g.setCol(3);
    g.setClip("1\t2\r3\t4");
    EXPECT_EQ(g.TextMatrix(4, 3), "1");
    EXPECT_EQ(g.TextMatrix(4, 4), "");
    EXPECT_EQ(g.TextMatrix(5, 3), "");

    // A 2 x 3 block and a 1 x 2 text: cells beyond the text keep their contents;
    // text beyond the block is dropped.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) g.setTextMatrix(r, c, "old");
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(2);
    g.setColSel(3);
    g.setClip("a\tb");
    EXPECT_EQ(g.TextMatrix(1, 1), "a");
    EXPECT_EQ(g.TextMatrix(1, 2), "b");
    EXPECT_EQ(g.TextMatrix(1, 3), "old");
    EXPECT_EQ(g.TextMatrix(2, 1), "old");
    g.setClip("p\tq\tr\ts\r\nx\ty\tz\tw\r\nextra\r\n");  // CR LF from other programs
    EXPECT_EQ(g.Clip(), "p\tq\tr\rx\ty\tz");
    EXPECT_EQ(g.TextMatrix(3, 1), "3");
    EXPECT_EQ(g.TextMatrix(1, 4), "");

    // Cut: fill mode repeat and an empty text clears the block.
    g.setFillStyle(flexFillRepeat);
    g.setText("");
    EXPECT_EQ(g.Clip(), "\t\t\r\t\t");
}

TEST(FlexGridModel, AddItemInsertsARowWithTabSeparatedTexts)
{
    FlexGridModel g;
    fillNumbered(g, 5, 3);
    g.setRowHeight(2, 0);
    g.setRowHeight(3, 300);
    // Three insertions at the same place, as the stage rows are made.
    g.AddItem("", 2);
    g.AddItem("", 2);
    g.AddItem("\te1", 2);
    EXPECT_EQ(g.Rows(), 8);
    const std::vector<QString> col1{"0,1", "1,1", "e1", "", "", "2,1", "3,1", "4,1"};
    EXPECT_EQ(column(g, 1), col1);
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.RowHeight(5), 0);    // heights move with their rows
    EXPECT_EQ(g.RowHeight(6), 300);
    g.AddItem("x\ty\tz\tdropped");  // appended; parts beyond the columns are dropped
    EXPECT_EQ(g.Rows(), 9);
    EXPECT_EQ(g.TextMatrix(8, 0), "x");
    EXPECT_EQ(g.TextMatrix(8, 2), "z");
    EXPECT_THROW(g.AddItem("a", 20), RuntimeError);

    g.RemoveItem(2);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_THROW(g.RemoveItem(0), RuntimeError);
}

TEST(FlexGridModel, RowsInsertedRemovedAndResizedKeepEveryCellInItsRow)
{
    // Insertions and removals anywhere, fewer and more rows and columns, a sort and a
    // clear, checked after each step against plain rows of texts.
    FlexGridModel g;
    std::vector<std::vector<QString>> ref;
    auto resize = [&](int rows, int cols) {
        g.setRows(rows);
        g.setCols(cols);
        ref.resize(size_t(rows));
        for (auto& row : ref) row.resize(size_t(cols));
    };
    auto check = [&](const char* step) {
        ASSERT_EQ(g.Rows(), int(ref.size())) << step;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) ASSERT_EQ(g.TextMatrix(r, c), ref[size_t(r)][size_t(c)]) << step << " " << r << "," << c;
    };
    resize(6, 3);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString t = QString::number(r) + QLatin1Char(',') + QString::number(c);
            g.setTextMatrix(r, c, t);
            ref[size_t(r)][size_t(c)] = t;
        }
    std::mt19937 gen(11);
    for (int step = 0; step < 300; ++step) {
        const int what = int(gen() % 6);
        const int rows = g.Rows();
        if (what <= 1) {
            const int at = 1 + int(gen() % uint32_t(rows));  // below the fixed row, or appended
            const QString a = QStringLiteral("a") + QString::number(step), b = QStringLiteral("b") + QString::number(step);
            g.AddItem(a + QLatin1Char('\t') + b, at);
            std::vector<QString> row(size_t(g.Cols()));
            if (!row.empty()) row[0] = a;
            if (row.size() > 1) row[1] = b;
            ref.insert(ref.begin() + at, row);
            check("insert");
        } else if (what == 2 && rows > 2) {
            const int at = 1 + int(gen() % uint32_t(rows - 1));
            g.RemoveItem(at);
            ref.erase(ref.begin() + at);
            check("remove");
        } else if (what == 3) {
            resize(std::max(2, rows + int(gen() % 5) - 2), g.Cols());
            check("rows");
        } else if (what == 4) {
            resize(rows, 1 + int(gen() % 4));
            check("columns");
        } else {
            const int r = int(gen() % uint32_t(rows)), c = int(gen() % uint32_t(g.Cols()));
            g.setTextMatrix(r, c, QStringLiteral("s") + QString::number(step));
            ref[size_t(r)][size_t(c)] = QStringLiteral("s") + QString::number(step);
            check("text");
        }
    }
    // A sort moves whole rows; a clear empties every cell.
    g.sortRows(1, g.Rows() - 1, 0, flexSortStringAscending);
    std::stable_sort(ref.begin() + 1, ref.end(), [](const auto& a, const auto& b) { return QString::compare(a[0], b[0]) < 0; });
    check("sort");
    g.Clear();
    for (auto& row : ref) std::fill(row.begin(), row.end(), QString());
    check("clear");
}

TEST(FlexGridModel, SortOrdersARowRangeByOneColumnMovingWholeRows)
{
    struct Case {
        int how;
        std::vector<QString> want;  // column 1 of rows 1..7 after sorting
    };
    const std::vector<QString> keys{"10", "A", "9", "", "2.5", "b", "e1"};
    const std::vector<Case> cases{
        // Generic: empty first, numbers by value (9 before 10), then texts.
        {flexSortGenericAscending, {"", "2.5", "9", "10", "A", "b", "e1"}},
        {flexSortGenericDescending, {"e1", "b", "A", "10", "9", "2.5", ""}},
        // Numeric: by the leading number; texts and empty count 0 and keep their order.
        {flexSortNumericAscending, {"A", "", "b", "e1", "2.5", "9", "10"}},
        {flexSortNumericDescending, {"10", "9", "2.5", "A", "", "b", "e1"}},
        {flexSortStringNoCaseAscending, {"", "10", "2.5", "9", "A", "b", "e1"}},
    };
    for (const Case& k : cases) {
        FlexGridModel g;
        g.setRows(8);
        g.setCols(3);
        g.setTextMatrix(0, 1, "記号");
        for (int i = 0; i < int(keys.size()); ++i) {
            g.setTextMatrix(i + 1, 1, keys[size_t(i)]);
            g.setTextMatrix(i + 1, 2, "row" + keys[size_t(i)]);
            g.setRowHeight(i + 1, keys[size_t(i)].isEmpty() ? 0 : 300);
        }
        g.setRow(1);
        g.setCol(1);
        g.setRowSel(7);
        g.setSort(k.how);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(g.TextMatrix(i + 1, 1), k.want[size_t(i)]) << "sort " << k.how << " row " << i + 1;
            EXPECT_EQ(g.TextMatrix(i + 1, 2), "row" + k.want[size_t(i)]);
            EXPECT_EQ(g.RowHeight(i + 1), k.want[size_t(i)].isEmpty() ? 0 : 300);
        }
        EXPECT_EQ(g.TextMatrix(0, 1), "記号");
    }
}

// A row's data goes where the row goes: a sort, a row inserted above it or removed above
// it; a new row has none; Clear empties it.
TEST(FlexGridModel, RowDataMovesWithItsRow)
{
    FlexGridModel g;
    g.setRows(5);
    g.setCols(2);
    const char* keys[] = {"", "c", "a", "b", "d"};
    for (int r = 1; r <= 4; ++r) {
        g.setTextMatrix(r, 1, keys[r]);
        g.setRowData(r, std::any(QString::fromLatin1(keys[r]) + "!"));
    }
    const auto data = [&](int r) {
        const QString* d = std::any_cast<QString>(&g.RowData(r));
        return d ? *d : QStringLiteral("none");
    };
    g.sortRows(1, 4, 1, flexSortGenericAscending);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(data(r), g.TextMatrix(r, 1) + "!") << r;
    g.AddItem("\tx", 2);
    EXPECT_EQ(data(2), "none");
    EXPECT_EQ(data(3), g.TextMatrix(3, 1) + "!");
    g.RemoveItem(1);
    EXPECT_EQ(data(1), "none");
    EXPECT_EQ(data(2), g.TextMatrix(2, 1) + "!");
    g.setRows(8);
    EXPECT_EQ(data(7), "none");
    g.Clear();
    for (int r = 0; r < g.Rows(); ++r) EXPECT_EQ(data(r), "none") << r;
    EXPECT_THROW(g.RowData(8), pf::RuntimeError);
}

TEST(FlexGridModel, SortTouchesOnlyTheGivenRowsAndPutsOrderNumbersBack)
{
    FlexGridModel g;
    g.setRows(10);
    g.setCols(11);
    // Order numbers in column 10, variances in column 4.
    const std::vector<QString> variances{"5.5", "0.25", "12", "0.5", "3"};
    for (int i = 0; i < 5; ++i) {
        g.setTextMatrix(i + 2, 10, QString::number(i + 2));
        g.setTextMatrix(i + 2, 4, variances[size_t(i)]);
    }
    g.setTextMatrix(1, 4, "99");
    g.setTextMatrix(7, 4, "0");
    g.sortRows(2, 6, 4, flexSortGenericAscending);
    EXPECT_EQ(g.TextMatrix(2, 4), "0.25");
    EXPECT_EQ(g.TextMatrix(6, 4), "12");
    EXPECT_EQ(g.TextMatrix(1, 4), "99");
    EXPECT_EQ(g.TextMatrix(7, 4), "0");
    // The current cell and selection stay on the sorted block.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.RowSel(), 6);
    EXPECT_EQ(g.Col(), 4);
    g.sortRows(2, 6, 10, flexSortGenericAscending);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.TextMatrix(i + 2, 4), variances[size_t(i)]);

    // Row = RowSel sorts every non-fixed row.
    g.setRow(3);
    g.setCol(4);
    g.setSort(flexSortNumericDescending);
    EXPECT_EQ(g.TextMatrix(1, 4), "99");
    EXPECT_EQ(g.TextMatrix(2, 4), "12");
}

TEST(FlexGridModel, AlignmentGeneralFixedAndCell)
{
    FlexGridModel g;
    fillNumbered(g, 3, 3);
    g.setTextMatrix(1, 1, "12.5");
    g.setTextMatrix(1, 2, "A1");
    EXPECT_EQ(g.ColAlignment(1), flexAlignGeneral);
    EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignRightCenter);
    EXPECT_EQ(g.effectiveAlignment(1, 2), flexAlignLeftCenter);
    g.setColAlignment(2, flexAlignCenterCenter);
    EXPECT_EQ(g.FixedAlignment(2), flexAlignCenterCenter);  // fixed cells follow the column
    g.setFixedAlignment(2, flexAlignCenterBottom);
    EXPECT_EQ(g.effectiveAlignment(0, 2), flexAlignCenterBottom);
    EXPECT_EQ(g.effectiveAlignment(1, 2), flexAlignCenterCenter);
    g.setRow(1);
    g.setCol(1);
    g.setCellAlignment(flexAlignCenterCenter);
    EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignCenterCenter);
    EXPECT_EQ(g.effectiveAlignment(2, 1), flexAlignLeftCenter);  // "2,1" is not a number
}

// Every way a cell's text is written: a general cell aligned once is aligned again by the
// text written after, and the grid's contents mark moves with texts, row data and shape, not
// with colours or the current cell.
TEST(FlexGridModel, TheGeneralAlignmentAndTheContentsMarkFollowEveryWriter)
{
    struct Case {
        const char* what;
        std::function<void(FlexGridModel&)> write;  // writes "7.5" into cell (1, 1)
    };
    const std::vector<Case> writers = {
        {"TextMatrix", [](FlexGridModel& g) { g.setTextMatrix(1, 1, "7.5"); }},
        {"Text", [](FlexGridModel& g) { g.setRow(1); g.setCol(1); g.setText("7.5"); }},
        {"Clip", [](FlexGridModel& g) { g.setRow(1); g.setCol(1); g.setClip("7.5"); }},
        {"AddItem", [](FlexGridModel& g) { g.AddItem("x\t7.5", 1); }},
        {"Sort", [](FlexGridModel& g) {
             g.setTextMatrix(2, 0, "0");
             g.setTextMatrix(2, 1, "7.5");
             g.setRow(1);
             g.setCol(0);
             g.setRowSel(2);
             g.setSort(flexSortGenericAscending);  // the row of "0" first
         }},
    };
    for (const Case& w : writers) {
        FlexGridModel g;
        fillNumbered(g, 3, 2);
        g.setTextMatrix(1, 1, "text");
        ASSERT_EQ(g.effectiveAlignment(1, 1), flexAlignLeftCenter) << w.what;
        const quint64 before = g.revision();
        w.write(g);
        EXPECT_EQ(g.TextMatrix(1, 1), "7.5") << w.what;
        EXPECT_EQ(g.effectiveAlignment(1, 1), flexAlignRightCenter) << w.what;
        EXPECT_NE(g.revision(), before) << w.what;
    }
    const std::vector<std::pair<const char*, std::function<void(FlexGridModel&)>>> others = {
        {"row data", [](FlexGridModel& g) { g.setRowData(1, std::any(1)); }},
        {"rows", [](FlexGridModel& g) { g.setRows(4); }},
        {"cols", [](FlexGridModel& g) { g.setCols(3); }},
        {"remove", [](FlexGridModel& g) { g.RemoveItem(1); }},
        {"clear", [](FlexGridModel& g) { g.Clear(); }},
    };
    for (const auto& [what, change] : others) {
        FlexGridModel g;
        fillNumbered(g, 3, 2);
        const quint64 before = g.revision();
        change(g);
        EXPECT_NE(g.revision(), before) << what;
    }
    FlexGridModel g;
    fillNumbered(g, 3, 2);
    const quint64 before = g.revision();
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(0xff);
    g.setCellFontBold(true);
    g.setTextMatrix(2, 1, "2,1");  // the text it has
    EXPECT_EQ(g.revision(), before);
    g.setTextMatrix(0, 0, "new");
    EXPECT_NE(g.revision(), before);
}

TEST(FlexGridModel, VisibilityFollowsTopRowHeightsAndThePartlyShownLastRow)
{
    FlexGridModel g;
    g.setRows(20);
    g.setCols(2);
    g.setColWidth(0, 1000);
    g.setColWidth(1, 1000);
    // 30 twips of border each side: 1200 inside, five rows of 240.
    g.setExtent(3000, 1260);
    EXPECT_EQ(g.RowHeight(5), 240);
    EXPECT_TRUE(g.innerArea().vBar);
    EXPECT_FALSE(g.innerArea().hBar);
    EXPECT_TRUE(g.RowIsVisible(4));
    EXPECT_FALSE(g.RowIsVisible(5));
    g.setExtent(3000, 1300);  // row 5 now shows in part: it counts as visible
    EXPECT_TRUE(g.RowIsVisible(5));
    EXPECT_FALSE(g.RowIsVisible(6));

    g.setRowHeight(3, 0);  // a hidden row is never visible and takes no room
    EXPECT_FALSE(g.RowIsVisible(3));
    EXPECT_TRUE(g.RowIsVisible(6));
    EXPECT_EQ(g.RowPos(4), 720);
    g.setColWidth(1, 0);
    EXPECT_FALSE(g.ColIsVisible(1));

    g.setTopRow(10);
    EXPECT_EQ(g.TopRow(), 10);
    EXPECT_FALSE(g.RowIsVisible(9));
    EXPECT_TRUE(g.RowIsVisible(0));  // fixed rows stay
    EXPECT_TRUE(g.RowIsVisible(10));
    EXPECT_EQ(g.RowPos(10), 240);
    EXPECT_EQ(g.RowPos(12), 720);
    EXPECT_EQ(g.RowPos(9), 0);  // above the top: measured upwards
    EXPECT_EQ(g.RowPos(20), 240 + 10 * 240);
    // The last row never leaves the bottom: TopRow stops where rows 16..19 fill the area.
    g.setTopRow(100);
    EXPECT_EQ(g.TopRow(), g.maxTopRow());
    EXPECT_TRUE(g.RowIsVisible(19));
    g.setTopRow(-3);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST(FlexGridModel, FittedRowCountOfACommentGridDependsOnItsScrollBars)
{
    // 4345 twips high, columns 700 + 850 + 2095 as wide as the grid: the column total
    // overflows the inner width, so with both bars a horizontal bar takes 255 twips.
    auto fitted = [](int scrollBars) {
        FlexGridModel g;
        g.setScrollBars(scrollBars);
        g.setExtent(3645, 4345);
        g.setCols(3);
        g.setFixedCols(2);
        g.setColWidth(0, 700);
        g.setColWidth(1, 850);
        g.setColWidth(2, 3645 - 700 - 850);
        g.setRows(30);
        int r = 1;
        while (r < 30 && g.RowIsVisible(r)) ++r;
        return r - 1;
    };
    EXPECT_EQ(fitted(flexScrollBarVertical), 17);
    EXPECT_EQ(fitted(flexScrollBarBoth), 16);
}

TEST(FlexGridModel, CellRectangleInTwipsFollowsScrolling)
{
    FlexGridModel g;
    g.setExtent(3000, 2000);
    g.setRows(30);
    g.setCols(12);
    g.setFixedCols(2);
    for (int c = 0; c < 12; ++c) g.setColWidth(c, c < 2 ? 400 : 850);
    for (int r = 0; r < 30; ++r) g.setRowHeight(r, 300);
    g.setRow(3);
    g.setCol(4);
    EXPECT_EQ(g.CellLeft(), 30 + 800 + 2 * 850);
    EXPECT_EQ(g.CellTop(), 30 + 3 * 300);
    EXPECT_EQ(g.CellWidth(), 850);
    EXPECT_EQ(g.CellHeight(), 300);
    g.setLeftCol(3);
    g.setTopRow(2);
    EXPECT_EQ(g.CellLeft(), 30 + 800 + 850);
    EXPECT_EQ(g.CellTop(), 30 + 300 + 300);
    EXPECT_EQ(g.ColPos(2), 800 - 850);
    EXPECT_EQ(g.ColPos(1), 400);  // fixed columns do not scroll
    EXPECT_FALSE(g.ColIsVisible(2));
    EXPECT_TRUE(g.ColIsVisible(3));
}

TEST(FlexGridModel, KeysMoveTheCurrentCellPastHiddenRowsAndScroll)
{
    FlexGridModel g;
    g.setExtent(3000, 1260);
    g.setRows(20);
    g.setCols(4);
    g.setRowHeight(2, 0);
    std::vector<FlexGridModel::Notice> seen;
    g.setListener([&](FlexGridModel::Notice n) {
        if (n != FlexGridModel::Notice::Changed && n != FlexGridModel::Notice::Layout &&
            n != FlexGridModel::Notice::Moved)
            seen.push_back(n);
    });
    g.userKey(vbKeyDown, 0);
    EXPECT_EQ(g.Row(), 3);  // row 2 is hidden
    using N = FlexGridModel::Notice;
    const std::vector<N> want{N::LeaveCell, N::EnterCell, N::RowColChange, N::SelChange};
    EXPECT_EQ(seen, want);
    for (int i = 0; i < 4; ++i) {
        g.userKey(vbKeyDown, 0);
        EXPECT_TRUE(g.RowIsVisible(g.Row()));  // the grid scrolls to the new row
    }
    EXPECT_EQ(g.Row(), 7);
    EXPECT_GT(g.TopRow(), 1);
    EXPECT_GT(std::count(seen.begin(), seen.end(), N::Scroll), 0);
    g.userKey(vbKeyDown, vbShiftMask);  // Shift extends the selection
    EXPECT_EQ(g.Row(), 7);
    EXPECT_EQ(g.RowSel(), 8);
    g.userKey(vbKeyUp, 0);
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.RowSel(), 6);
    g.userKey(vbKeyLeft, 0);  // column 1 is the first non-fixed column
    g.userKey(vbKeyLeft, 0);
    EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGridModel, ARowOrColumnSetToItsOwnSizeSendsNoNotice)
{
    // A screen sets its grid's sizes again on each visit: only a size that changes tells the
    // views and assistive technology of a new layout.
    FlexGridModel g;
    g.setRows(4);
    g.setCols(3);
    g.setRowHeight(1, 300);
    g.setColWidth(2, 900);
    int notices = 0;
    g.setListener([&](FlexGridModel::Notice) { ++notices; });
    g.setRowHeight(1, 300);
    g.setColWidth(2, 900);
    g.setRowHeight(2, -1);  // the default it has
    EXPECT_EQ(notices, 0);
    g.setRowHeight(1, 0);
    EXPECT_EQ(g.RowHeight(1), 0);
    g.setColWidth(2, 1200);
    EXPECT_EQ(g.ColWidth(2), 1200);
    EXPECT_EQ(notices, 2);
}

// ------------------------------------------------------------------ view

namespace {

struct ViewFixture : ::testing::Test {
    FlexGridModel model;
    std::unique_ptr<FlexGridView> view;
    std::vector<QString> log;

    void SetUp() override
    {
        view = std::make_unique<FlexGridView>(model);
        view->resize(400, 200);
        fillNumbered(model, 12, 5);
        for (int c = 0; c < 5; ++c) model.setColWidth(c, 1000);
        view->Click = [this] { log.push_back("Click"); };
        view->DblClick = [this] { log.push_back("DblClick"); };
        view->RowColChange = [this] { log.push_back("RowColChange"); };
        view->EnterCell = [this] { log.push_back("EnterCell"); };
        view->LeaveCell = [this] { log.push_back("LeaveCell"); };
        view->SelChange = [this] { log.push_back("SelChange"); };
        view->Scroll = [this] { log.push_back("Scroll"); };
        view->MouseDown = [this](int b, int, double, double) { log.push_back(QString("MouseDown %1").arg(b)); };
        view->MouseUp = [this](int b, int, double, double) { log.push_back(QString("MouseUp %1").arg(b)); };
        view->KeyDown = [this](int& k, int s) { log.push_back(QString("KeyDown %1 %2").arg(k).arg(s)); };
        view->KeyPress = [this](int& k) { log.push_back(QString("KeyPress %1").arg(k)); };
        view->KeyUp = [this](int& k, int s) { log.push_back(QString("KeyUp %1 %2").arg(k).arg(s)); };
        view->show();
        QApplication::setActiveWindow(view.get());
        view->setFocus();
        testsupport::settle();
    }
};

} // namespace

// The row cut by the lower edge: its rectangle is the part that shows, a click on it
// makes it current and scrolls it into full view, and the pointer trembling a pixel
// before the release (now over the next row) drags nothing. A real drag still extends.
// Where a scroll bar lets the grid scroll, the cells end after the last whole row and
// column: the row and the column the bars cut are left blank (the grid's background), and
// they show whole once scrolled to.
TEST_F(ViewFixture, ARowAndAColumnCutByTheScrollBarsAreLeftBlankUntilScrolledWhole)
{
    view->resize(250, 145);
    model.setBackColorBkg(0x0000FF);  // red
    testsupport::settle();
    const FlexGridModel::Area inner = model.innerArea();
    ASSERT_TRUE(inner.hBar && inner.vBar);
    int cutRow = -1, cutCol = -1;
    for (int r = 1; r < model.Rows() && cutRow < 0; ++r)
        if (model.RowIsVisible(r) && model.RowPos(r) + model.RowHeight(r) > inner.height) cutRow = r;
    for (int c = 1; c < model.Cols() && cutCol < 0; ++c)
        if (model.ColIsVisible(c) && model.ColPos(c) + model.ColWidth(c) > inner.width) cutCol = c;
    ASSERT_GT(cutRow, 1) << "the fixture must cut a row at the lower edge";
    ASSERT_GT(cutCol, 1) << "the fixture must cut a column at the right edge";
    EXPECT_EQ(model.cellsArea().height, model.RowPos(cutRow));
    EXPECT_EQ(model.cellsArea().width, model.ColPos(cutCol));

    QImage shot = view->grab().toImage();
    EXPECT_TRUE(view->paintedRow(cutRow - 1));
    EXPECT_FALSE(view->paintedRow(cutRow));
    const QColor blank(255, 0, 0);
    const auto at = [&](int r, int c) { return shot.pixelColor(view->cellRect(r, c).topLeft() + QPoint(3, 2)); };
    EXPECT_EQ(at(cutRow, 1), blank);
    EXPECT_EQ(at(1, cutCol), blank);
    EXPECT_NE(at(cutRow - 1, 1), blank);
    EXPECT_NE(at(1, cutCol - 1), blank);

    // Scrolled to the end, the last row and column show whole.
    model.setTopRow(model.maxTopRow());
    model.setLeftCol(model.maxLeftCol());
    testsupport::settle();
    shot = view->grab().toImage();
    EXPECT_TRUE(view->paintedRow(model.Rows() - 1));
    EXPECT_NE(at(model.Rows() - 1, model.Cols() - 1), blank);
}

TEST_F(ViewFixture, AClickOnARowCutByTheLowerEdgeScrollsItIntoView)
{
    view->resize(400, 150);
    testsupport::settle();
    const double inner = model.innerArea().height;
    const auto bottom = [&](int r) { return double(model.RowPos(r) + model.RowHeight(r)); };
    int cut = -1;
    for (int r = 1; r < model.Rows() && cut < 0; ++r)
        if (model.RowIsVisible(r) && bottom(r) > inner) cut = r;
    ASSERT_GT(cut, 1) << "the fixture must cut a row at the lower edge";
    const QRect shown = view->cellRect(cut, 2);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LT(shown.height(), view->cellRect(1, 2).height());
    EXPECT_TRUE(view->rect().contains(shown));
    EXPECT_EQ(view->childAt(shown.center()), nullptr);
    const QPoint at(shown.center().x(), shown.bottom());

    log.clear();
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent tremble(QEvent::MouseMove, at + QPoint(0, 1), view->mapToGlobal(at + QPoint(0, 1)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &tremble);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 1));
    EXPECT_EQ(model.Row(), cut);
    EXPECT_EQ(model.RowSel(), cut);
    EXPECT_GT(model.TopRow(), 1);
    EXPECT_LE(bottom(cut), inner);
    EXPECT_NE(std::find(log.begin(), log.end(), "Scroll"), log.end());

    const QPoint from = view->cellRect(2, 1).center(), to = view->cellRect(4, 3).center();
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent drag(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &drag);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.RowSel(), 4);
    EXPECT_EQ(model.ColSel(), 3);
}

TEST_F(ViewFixture, ClickSelectsTheCellAndFiresItsEventsInOrder)
{
    const QRect r = view->cellRect(3, 2);
    ASSERT_FALSE(r.isEmpty());
    log.clear();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(model.Row(), 3);
    EXPECT_EQ(model.Col(), 2);
    EXPECT_EQ(model.MouseRow(), 3);
    EXPECT_EQ(model.MouseCol(), 2);
    const std::vector<QString> want{"MouseDown 1", "LeaveCell", "EnterCell", "RowColChange",
                                    "SelChange", "MouseUp 1", "Click"};
    EXPECT_EQ(log, want);

    // A click on a column heading selects the column; the corner selects nothing.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, view->cellRect(0, 4).center());
    EXPECT_EQ(model.Col(), 4);
    EXPECT_EQ(model.Row(), 1);
    EXPECT_EQ(model.RowSel(), 11);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, view->cellRect(0, 0).center());
    EXPECT_EQ(model.Col(), 4);
    // Shift+click extends the selection from the current cell.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, view->cellRect(2, 1).center());
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, view->cellRect(4, 3).center());
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.Clip(), "2,1\t2,2\t2,3\r3,1\t3,2\t3,3\r4,1\t4,2\t4,3");

    log.clear();
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, view->cellRect(2, 1).center());
    EXPECT_EQ(std::count(log.begin(), log.end(), "DblClick"), 1);
}

// A key that moves the current cell between the two presses of a double click (Return after a
// value typed into the cell clicked) leaves the second press to take the cell under the
// pointer again, as a press does; a double click on the current cell moves nothing.
TEST_F(ViewFixture, TheSecondPressOfADoubleClickTakesTheCellUnderThePointer)
{
    const QPoint at = view->cellRect(3, 2).center();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::keyClick(view.get(), Qt::Key_Down);
    ASSERT_EQ(model.Row(), 4);
    log.clear();
    QMouseEvent second(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &second);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(model.Row(), 3);
    EXPECT_EQ(model.Col(), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "DblClick"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Click"), 0);

    log.clear();
    QApplication::sendEvent(view.get(), &second);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(std::count(log.begin(), log.end(), "RowColChange"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "DblClick"), 1);
}

TEST_F(ViewFixture, KeysComeAsKeyDownKeyPressKeyUpAndASwallowedKeyDoesNotMove)
{
    log.clear();
    QTest::keyClick(view.get(), Qt::Key_A);
    const std::vector<QString> want{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"};
    EXPECT_EQ(log, want);

    log.clear();
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(log.front(), "KeyDown 40 0");
    EXPECT_EQ(log.back(), "KeyUp 40 0");
    EXPECT_EQ(std::count(log.begin(), log.end(), "RowColChange"), 1);

    // KeyDown sets the code to 0: the grid does not move.
    view->KeyDown = [this](int& k, int) { log.push_back("swallow"); k = 0; };
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(model.Row(), 2);

    // Return, Backspace and Escape give their character codes.
    log.clear();
    view->KeyDown = nullptr;
    view->KeyUp = nullptr;
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    const std::vector<QString> codes{"KeyPress 13", "KeyPress 8", "KeyPress 27"};
    EXPECT_EQ(log, codes);
}

TEST_F(ViewFixture, DoubleByteCharactersArriveAsNegativeCodes)
{
    log.clear();
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("あ"));
    QApplication::sendEvent(view.get(), &press);
    QKeyEvent kana(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ｱ"));
    QApplication::sendEvent(view.get(), &kana);
    const std::vector<QString> want{"KeyPress -32096", "KeyPress 177"};  // 0x82A0, 0xB1
    EXPECT_EQ(log, want);
    EXPECT_EQ(charOfAnsiCode(-32096), QString::fromUtf8("あ"));

    // Text committed by the input method: the first character goes to the grid; when
    // its handler opens an editor over the cell, the rest is typed into the editor.
    QLineEdit editor(view.get());
    editor.hide();
    view->KeyPress = [&](int& k) {
        log.push_back(QString("KeyPress %1").arg(k));
        editor.setText(charOfAnsiCode(k));
        editor.show();
        editor.setFocus();
    };
    log.clear();
    QInputMethodEvent ime;
    ime.setCommitString(QString::fromUtf8("試験値"));
    QApplication::sendEvent(view.get(), &ime);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(editor.text(), QString::fromUtf8("試験値"));
}

// A table sized row by row (hundreds of layout changes in one handler) gets its scroll bar
// placed after the handler; a picture taken before the events run shows it too.
TEST_F(ViewFixture, ScrollBarsArePlacedOnceAfterManyLayoutChanges)
{
    QScrollBar* vbar = nullptr;
    for (auto* b : view->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical) vbar = b;
    ASSERT_NE(vbar, nullptr);
    EXPECT_FALSE(vbar->isVisibleTo(view.get()));
    model.setRows(200);
    for (int r = 0; r < model.Rows(); ++r) model.setRowHeight(r, 300 + r % 3);
    const QImage before = view->grab().toImage();  // painted before the events ran
    EXPECT_TRUE(vbar->isVisibleTo(view.get()));
    EXPECT_EQ(vbar->maximum(), model.maxTopRow());
    testsupport::settle();
    EXPECT_TRUE(vbar->isVisible());
    EXPECT_EQ(vbar->maximum(), model.maxTopRow());
    EXPECT_EQ(vbar->geometry().right(), view->width() - 3);  // inside the sunken border
    EXPECT_EQ(view->grab().toImage(), before);
}

// The lines of each cell as they are drawn: a cell's second pen wins at its two shared
// corners, and the heavy focus rectangle reaching into the next cell is covered by it.
TEST_F(ViewFixture, GridLinesAndTheFocusRectangleKeepTheirOrder)
{
    const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128), black = qRgb(0, 0, 0);
    struct Case {
        int gridLines, gridLinesFixed, focusRect;
    };
    for (const Case k : {Case{1, 2, 2}, Case{3, 3, 1}, Case{2, 1, 2}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "lines " << k.gridLines << " fixed " << k.gridLinesFixed << " focus "
                                        << k.focusRect);
        model.setGridLines(k.gridLines);
        model.setGridLinesFixed(k.gridLinesFixed);
        model.setGridColor(RGB(0, 0, 255));
        model.setGridColorFixed(RGB(0, 128, 0));
        model.setFocusRect(k.focusRect);
        model.setBackColorFixed(RGB(200, 200, 0));
        model.setRow(2);
        model.setCol(2);
        for (int c = 1; c < 4; ++c) model.setTextMatrix(2, c, QString());
        testsupport::settle();
        ASSERT_TRUE(view->hasFocus());
        const QImage img = view->grab().toImage();
        const auto at = [&](const QPoint& p) { return img.pixel(p) & 0xFFFFFF; };
        // The fixed cell at the top left.
        const QRect f = view->cellRect(0, 0);
        if (k.gridLinesFixed == 1) {
            EXPECT_EQ(at(f.topRight()), qRgb(0, 128, 0) & 0xFFFFFF);
            EXPECT_EQ(at(f.bottomLeft()), qRgb(0, 128, 0) & 0xFFFFFF);
        } else {
            const QRgb first = k.gridLinesFixed == 2 ? white : grey, second = k.gridLinesFixed == 2 ? grey : white;
            EXPECT_EQ(at(f.topLeft()), first & 0xFFFFFF);
            EXPECT_EQ(at(f.topRight()), second & 0xFFFFFF);
            EXPECT_EQ(at(f.bottomLeft()), second & 0xFFFFFF);
            EXPECT_EQ(at(f.bottomRight()), second & 0xFFFFFF);
        }
        // The current cell and its right-hand neighbour.
        const QRect c = view->cellRect(2, 2), next = view->cellRect(2, 3);
        const QPoint mid(c.right() - 1, c.center().y());
        if (k.focusRect == 0) EXPECT_NE(at(mid), black & 0xFFFFFF);
        else if (k.focusRect == 2) {
            EXPECT_EQ(at(mid), black & 0xFFFFFF);
            EXPECT_EQ(at(QPoint(c.right(), c.center().y() + 1)), black & 0xFFFFFF);  // over the cell's own line
        }
        if (k.gridLines == 1 && k.focusRect == 0) { EXPECT_EQ(at(QPoint(c.right(), c.center().y() + 1)), qRgb(0, 0, 255) & 0xFFFFFF); }
        // Next to the current cell and below it, the cells look as the same cells one row
        // lower and one column to the left.
        const QRect below = view->cellRect(3, 3), under = view->cellRect(3, 2), beside = view->cellRect(3, 1);
        EXPECT_EQ(at(QPoint(next.left(), next.center().y() + 1)), at(QPoint(below.left(), below.center().y() + 1)));
        EXPECT_EQ(at(QPoint(next.left() + 1, next.center().y() + 1)), at(QPoint(below.left() + 1, below.center().y() + 1)));
        EXPECT_EQ(at(QPoint(under.center().x(), under.top())), at(QPoint(beside.center().x(), beside.top())));
    }
}

// The focus coming and going repaints what it changes (the current cell's focus rectangle,
// the selection where it shows only with the focus), not the whole grid, and leaves on the
// screen the picture a whole repaint draws.
TEST_F(ViewFixture, TheFocusComingAndGoingRepaintsWhatItChangesToTheWholePicture)
{
    struct Paints : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } paints;
    view->installEventFilter(&paints);
    // What the window shows: the offscreen screen hands out the window's backing store.
    const auto shown = [&] { return QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage(); };
    struct Case {
        int focusRect, highLight, selRight;  // selRight beyond the current column: a range
        bool wholeGrid;                      // the selection shows only with the focus
    };
    for (const Case k : {Case{2, 1, 2, false}, Case{1, 2, 2, false}, Case{2, 1, 4, false}, Case{2, 2, 4, true},
                         Case{0, 0, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "focus " << k.focusRect << " highlight " << k.highLight << " to column "
                                        << k.selRight);
        model.setFocusRect(k.focusRect);
        model.setHighLight(k.highLight);
        model.setBackColorSel(RGB(0, 0, 160));
        model.setRow(3);
        model.setCol(2);
        model.setRowSel(3);
        model.setColSel(k.selRight);
        view->setFocus();
        testsupport::settle();
        const QRect near = view->cellRect(3, 2).adjusted(-2, -2, 2, 2);
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "focus in" : "focus out");
            paints.painted = QRegion();
            if (focused) view->setFocus();
            else view->clearFocus();
            testsupport::settle();
            ASSERT_EQ(view->hasFocus(), focused);
            if (k.wholeGrid) EXPECT_EQ(paints.painted.boundingRect(), view->rect());
            else EXPECT_TRUE(paints.painted.subtracted(near).isEmpty()) << "painted beyond the current cell";
            const QImage after = shown();
            view->repaint();
            testsupport::settle();
            EXPECT_EQ(after, shown()) << "the partial repaint left other pixels than a whole one";
        }
    }
}

TEST_F(ViewFixture, ScrollingByTheBarOrByCodeFiresScroll)
{
    model.setRows(60);
    testsupport::settle();
    auto* bar = view->findChild<QScrollBar*>();
    QScrollBar* vbar = nullptr;
    for (auto* b : view->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical) vbar = b;
    ASSERT_TRUE(bar && vbar);
    EXPECT_TRUE(vbar->isVisible());
    EXPECT_EQ(vbar->maximum(), model.maxTopRow());
    log.clear();
    vbar->setValue(10);
    EXPECT_EQ(model.TopRow(), 10);
    EXPECT_EQ(log, std::vector<QString>{"Scroll"});
    model.setTopRow(10);  // no change, no event
    model.setTopRow(4);
    EXPECT_EQ(vbar->value(), 4);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(view->cellRect(3, 1).isValid());  // scrolled off
    EXPECT_TRUE(view->cellRect(4, 1).isValid());
}

TEST_F(ViewFixture, GrabRendersAndZeroHeightRowsAreNotPainted)
{
    model.setRow(2);
    model.setCol(1);
    model.setFillStyle(flexFillRepeat);
    model.setColSel(4);
    model.setCellBackColor(RGB(255, 0, 0));  // row 2 red ...
    model.setRowHeight(2, 0);                // ... and hidden
    model.setRow(4);
    model.setCol(1);
    model.setColSel(4);
    model.setCellBackColor(RGB(0, 0, 255));
    model.setRow(1);
    model.setCol(1);
    const QImage img = view->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(view->paintedCells(), 0);
    EXPECT_FALSE(view->paintedRow(2));
    EXPECT_TRUE(view->paintedRow(3));
    auto count = [&](QRgb colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    };
    EXPECT_EQ(count(qRgb(255, 0, 0)), 0);
    EXPECT_GT(count(qRgb(0, 0, 255)), 100);
    EXPECT_FALSE(view->cellRect(2, 1).isValid());
    // Row 3 follows row 1 directly.
    EXPECT_EQ(view->cellRect(3, 1).top(), view->cellRect(1, 1).bottom() + 1);
}

namespace {

// A paint device that keeps where each text was drawn (its box in device pixels, through
// the painter's transform), in place of pixels.
class TextPlaces : public QPaintDevice {
public:
    struct Engine : QPaintEngine {
        std::vector<std::pair<QString, QRectF>> texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF& p, const QTextItem& t) override
        {
            const QRectF box(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
            texts.emplace_back(t.text(), painter()->transform().mapRect(box));
        }
    };
    explicit TextPlaces(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QRectF placeOf(const QString& text) const
    {
        for (const auto& [t, r] : engine_.texts)
            if (t == text) return r;
        return {};
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize size_;
    mutable Engine engine_;
};

} // namespace

// A datum a little wider than its column (seven characters at 12 points in the data sheet's
// 1000-twip column) is drawn narrower and shows whole, not cut at its first digit by the
// cell's left edge; a value that fits is drawn as before, right-aligned at its own width.
TEST_F(ViewFixture, AValueALittleWiderThanItsCellShowsWhole)
{
    model.setGridFont(12, false);
    model.setColAlignment(1, flexAlignRightCenter);
    model.setTextMatrix(2, 1, QStringLiteral("88.8888"));
    model.setTextMatrix(3, 1, QStringLiteral("1.5"));
    testsupport::settle();
    TextPlaces page(view->size());
    view->render(&page);
    QFont f = view->font();
    f.setPointSizeF(12);
    const QFontMetrics fm(f);
    const QRect cell = view->cellRect(2, 1);
    ASSERT_GT(fm.horizontalAdvance(QStringLiteral("88.8888")), cell.width() - 4)
        << "the fixture's value must be wider than its cell";
    const QRectF wide = page.placeOf(QStringLiteral("88.8888"));
    ASSERT_FALSE(wide.isNull());
    EXPECT_GE(wide.left(), cell.left()) << "the first digit is cut";
    EXPECT_LE(wide.right(), cell.right() + 1);
    EXPECT_GT(wide.width(), 0.8 * fm.horizontalAdvance(QStringLiteral("88.8888")));
    const QRectF fits = page.placeOf(QStringLiteral("1.5"));
    EXPECT_NEAR(fits.width(), fm.horizontalAdvance(QStringLiteral("1.5")), 1.0);
    EXPECT_LE(fits.right(), view->cellRect(3, 1).right() + 1);
}

// A grid repainted after each kind of change shows the pixels of the same grid drawn anew
// with no kept cell pictures: a cell whose text, colours, font, alignment, lines, size,
// current state or place changed is not copied from the picture of what it showed before.
// In both kinds of window buffer (with and without an alpha channel).
TEST_F(ViewFixture, CellsCopiedFromKeptPicturesShowWhatAFreshPaintShows)
{
    struct Change {
        const char* what;
        std::function<void(FlexGridModel&)> apply;
    };
    const auto atCell = [](int r, int c, std::function<void(FlexGridModel&)> f) {
        return [=](FlexGridModel& m) {
            m.setRow(r);
            m.setCol(c);
            f(m);
        };
    };
    const std::vector<Change> changes = {
        {"a text", [](FlexGridModel& m) { m.setTextMatrix(2, 1, QStringLiteral("12.34")); }},
        {"a text back", [](FlexGridModel& m) { m.setTextMatrix(2, 1, QStringLiteral("2,1")); }},
        {"a text emptied", [](FlexGridModel& m) { m.setTextMatrix(3, 2, QString()); }},
        {"a cell's background", atCell(4, 1, [](FlexGridModel& m) { m.setCellBackColor(RGB(255, 255, 0)); })},
        {"a cell's text colour", atCell(4, 2, [](FlexGridModel& m) { m.setCellForeColor(RGB(200, 0, 0)); })},
        {"a cell in bold", atCell(5, 1, [](FlexGridModel& m) { m.setCellFontBold(true); })},
        {"a cell's font size", atCell(5, 2, [](FlexGridModel& m) { m.setCellFontSize(12); })},
        {"a column's alignment", [](FlexGridModel& m) { m.setColAlignment(1, flexAlignCenterCenter); }},
        {"the lines raised", [](FlexGridModel& m) { m.setGridLines(2); }},
        {"the lines flat in blue", [](FlexGridModel& m) {
             m.setGridLines(1);
             m.setGridColor(RGB(0, 0, 255));
         }},
        {"the fixed cells' colour", [](FlexGridModel& m) { m.setBackColorFixed(RGB(0, 160, 160)); }},
        {"a wider column", [](FlexGridModel& m) { m.setColWidth(2, 1400); }},
        {"a taller row", [](FlexGridModel& m) { m.setRowHeight(3, 400); }},
        {"a value wider than its cell", [](FlexGridModel& m) { m.setTextMatrix(6, 3, QStringLiteral("8888.88888")); }},
        {"a column too wide to keep its cells' pictures", [](FlexGridModel& m) { m.setColWidth(4, 400000); }},
        {"the current cell moved, the focus heavy", [](FlexGridModel& m) {
             m.setFocusRect(2);
             m.setRow(6);
             m.setCol(3);
         }},
        {"a range selected", [](FlexGridModel& m) {
             m.setRowSel(8);
             m.setColSel(4);
         }},
        {"scrolled down and right", [](FlexGridModel& m) {
             m.setTopRow(3);
             m.setLeftCol(2);
         }},
    };
    const auto render = [&](QImage::Format format, bool kept) {
        setCellPicturesKept(kept);
        QImage image(view->size(), format);
        image.fill(Qt::magenta);
        view->render(&image);
        setCellPicturesKept(true);
        return image;
    };
    view->resize(330, 170);
    testsupport::settle();
    ASSERT_TRUE(view->hasFocus());
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        clearCellTexts();
        render(format, true);  // every cell shown once, its picture kept
        for (const Change& change : changes) {
            SCOPED_TRACE(testing::Message() << change.what << ", format " << format);
            change.apply(model);
            testsupport::settle();
            const QImage fresh = render(format, false);
            const QImage copied = render(format, true);
            ASSERT_EQ(copied, fresh);
            ASSERT_EQ(render(format, true), fresh) << "copied a second time";
        }
        // The first state again: the pictures kept from the start serve.
        model.setTopRow(1);
        model.setLeftCol(1);
        testsupport::settle();
        EXPECT_EQ(render(format, true), render(format, false));
    }
}

// ------------------------------------------------------------------ control on a screen

namespace {

class frmGridForm : public Form {
public:
    frmGridForm() : Form("frmGrid") {}
    MSFlexGrid flxGrid{this, "flxGrid"};
    TextBox txtForEdit{this, "txtForEdit"};
    ControlArray<MSFlexGrid> Fgrid{this, "Fgrid"};
    std::vector<QString> log;

    void InitializeComponent() override
    {
        Move(0, 0, 8000, 5000);
        flxGrid.Move(300, 200, 6000, 3000);
        flxGrid.setRows(18);
        flxGrid.setCols(10);
        txtForEdit.setVisible(false);
        Fgrid[0].Move(300, 3400, 3000, 1000);
    }
    void Form_Load() override
    {
        flxGrid.Click = [this] { log.push_back("Click " + flxGrid.TextMatrix(flxGrid.Row(), flxGrid.Col())); };
        flxGrid.RowColChange = [this] { log.push_back("RowColChange"); };
        flxGrid.MouseDown = [this](int b, int, double, double) { log.push_back(QString("MouseDown %1").arg(b)); };
        flxGrid.KeyPress = [this](int& k) {
            // Opens the editor over the current cell with the typed character.
            txtForEdit.Move(flxGrid.Left() + flxGrid.CellLeft(), flxGrid.Top() + flxGrid.CellTop(),
                            flxGrid.CellWidth(), flxGrid.CellHeight());
            txtForEdit.setText(charOfAnsiCode(k));
            txtForEdit.setVisible(true);
            txtForEdit.SetFocus();
        };
        flxGrid.Scroll = [this] { log.push_back(QString("Scroll %1").arg(flxGrid.TopRow())); };
        Fgrid.KeyDown = [this](int index, int& k, int) { log.push_back(QString("Fgrid(%1) KeyDown %2").arg(index).arg(k)); };
    }
};

Screen<frmGridForm> frmGrid;

} // namespace

TEST(MSFlexGrid, LivesOnAScreenWithTwipsGeometryAndItsEvents)
{
    frmGridForm& f = *frmGrid;
    f.Show();
    testsupport::settle();
    FlexGridView* v = f.flxGrid.view();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->width(), toPixelsX(6000));
    EXPECT_EQ(v->height(), toPixelsY(3000));
    EXPECT_EQ(f.flxGrid.extentHeight(), 3000);

    f.flxGrid.setTextMatrix(2, 3, "3.33");
    f.log.clear();
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->cellRect(2, 3).center());
    const std::vector<QString> want{"MouseDown 1", "RowColChange", "Click 3.33"};
    EXPECT_EQ(f.log, want);

    // Code that sets TopRow runs the Scroll handler at once.
    f.log.clear();
    f.flxGrid.setTopRow(5);
    EXPECT_EQ(f.log, std::vector<QString>{"Scroll 5"});
    f.flxGrid.setTopRow(1);

    // A typed character opens the editor exactly over the current cell.
    v->setFocus();
    QTest::keyClick(v, Qt::Key_7);
    EXPECT_TRUE(f.txtForEdit.Visible());
    EXPECT_EQ(f.txtForEdit.Text(), "7");
    EXPECT_EQ(f.txtForEdit.widget()->geometry().topLeft(),
              v->geometry().topLeft() + v->cellRect(2, 3).topLeft());

    // A grid of a control array reports its index.
    f.log.clear();
    QTest::keyClick(f.Fgrid[0].view(), Qt::Key_Delete);
    EXPECT_EQ(f.log, std::vector<QString>{"Fgrid(0) KeyDown 46"});

    // Unloading drops the contents; the next load starts from the design.
    EXPECT_TRUE(frmGrid.unload());
    EXPECT_EQ(frmGrid->flxGrid.TextMatrix(2, 3), "");
    EXPECT_EQ(frmGrid->flxGrid.Rows(), 18);
}

TEST(MSFlexGrid, AnErrorInAHandlerStartedByTheUserIsShownAndTheGridGoesOn)
{
    frmGridForm& f = *frmGrid;
    f.Show();
    testsupport::settle();
    f.flxGrid.Click = [&] { f.flxGrid.setTextMatrix(99, 0, "x"); };
    FlexGridView* v = f.flxGrid.view();
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->cellRect(3, 2).center());
    ASSERT_EQ(DialogScript::records().size(), 1u);
    EXPECT_EQ(DialogScript::records()[0].prompt, QString::fromUtf8("インデックスが有効範囲にありません。"));
    EXPECT_EQ(f.flxGrid.Row(), 3);
}

TEST(MSFlexGrid, AHandlerMayUnloadItsScreen)
{
    frmGridForm& f = *frmGrid;
    f.Show();
    testsupport::settle();
    f.flxGrid.Click = [] { frmGrid.unload(); };
    FlexGridView* v = f.flxGrid.view();
    QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, v->cellRect(3, 2).center());
    EXPECT_FALSE(frmGrid.loaded());

    frmGridForm& g = *frmGrid;
    g.Show();
    testsupport::settle();
    g.flxGrid.KeyPress = [](int&) { frmGrid.unload(); };
    QTest::keyClick(g.flxGrid.view(), Qt::Key_A);
    EXPECT_FALSE(frmGrid.loaded());
}

TEST(FlexGridModelScroll, FewerFixedColumnsKeepTheGridAtItsStart)
{
    pf::FlexGridModel g;
    g.setRows(5);
    g.setCols(4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFixedCols(0);
    g.setFixedRows(0);
    EXPECT_EQ(g.LeftCol(), 0);
    EXPECT_EQ(g.TopRow(), 0);
}
