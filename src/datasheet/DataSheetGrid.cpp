/*
 * Works out the shape of the data sheet (columns, sizes, headings, heading boxes) from plain
 * settings, then puts that shape on a grid. ComputeSheetLayout hands classified settings to
 * ClassLayout and otherwise builds a sheet with or without outer-level blocks, reading the typed
 * counts through CountOf. The result is a plain value, so calls share no state, and no grid is
 * touched before ApplySheetLayout. Both layouts number columns alike: column 0 holds the run
 * numbers and the first block starts at column 1.
 */
#include "datasheet/DataSheetGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/flexgrid.h"
#include "platform/app.h"
#include "platform/runtime.h"

namespace DataSheetGrid {

namespace {

// A count typed on the conditions screen: its leading number rounded half to even,
// never below 0 (a text that is no number counts as 0).
int CountOf(const QString& text)
{
    double v = 0;
    try {
        v = pf::Val(text);
    } catch (const pf::RuntimeError&) {
        // An unreadable text still gives a layout: for measured data the run-number and
        // sample-count columns remain, with no data column between them.
        return 0;
    }
    v = std::nearbyint(v);  // the default rounding mode: half to even
    // Written as a negation so that a NaN, which fails every ordered comparison, also ends as 0.
    if (!(v > 0)) return 0;
    // Capped while still a double, since converting one beyond int's range is undefined; 32767
    // also fits the int16_t of runDataCount.
    return int(std::min(v, 32767.0));
}

QString SampleHeading(int repetitionsVary)
{
    // The column is laid out in either case and only its caption changes, so the column arithmetic
    // need not ask.
    return repetitionsVary == 1 ? QStringLiteral("サンプル数") : QStringLiteral("***");
}

// The grid's size from its columns, as both layouts compute it.
void SizeGrid(SheetLayout& l, bool plain)
{
    const double all = double(l.colWidth) * l.cols + 100;
    const double seven = double(l.colWidth) * 7 + 100;
    // Room for at most seven columns: five of 1000 give 5100, ten give 7100 instead of 10100. Past
    // seven the grid is narrower than its columns, and its height grows too.
    l.gridWidth = seven <= all ? seven : all;
    l.gridHeight = 10.0 * kRowHeight;
    if (l.cols > 7) l.gridHeight += 250;
    if (plain) l.gridWidth += 250;
}

// The data headings of one block (without its sample-count column).
QStringList BlockHeadings(int kind, int n)
{
    // Gives one text per data column of the block: n for kind 1, one for kind 2, k for k classes,
    // none for kind 0. The callers place them by position and add the sample-count heading
    // themselves.
    QStringList h;
    if (kind == 1) {
        for (int i = 1; i <= n; ++i) h << QString::number(i);
    } else if (kind == 2) {
        h << QStringLiteral("データ");
    } else if (kind >= 3) {
        for (int i = 1; i <= kind; ++i) h << QString::number(i) + QStringLiteral("組");
    }
    return h;
}

} // namespace

QString VaryingStatusText() { return QStringLiteral("サンプリング数も入力して下さい"); }

QString ConstantStatusTip()
{
    return QStringLiteral("サンプリング数は入力済み。ここではデータのみを入力してください。");
}

namespace {

// The class input grid: columns of 900 for every class of every sample of every outer
// level, the last column unused.
SheetLayout ClassLayout(const SheetSettings& s)
{
    SheetLayout l;
    l.classified = true;
    l.varying = s.repetitionsVary != 0;
    l.statusText = l.varying ? VaryingStatusText() : QString();
    l.colWidth = 900;
    l.outer = s.outerFactorDf >= 1;
    l.outerLevels = l.outer ? s.outerFactorDf + 1 : 1;
    l.row0Height = kRowHeight;
    // Negative counts are taken as 0, which leaves two columns, so headings[0] exists below.
    const int C = std::max(0, s.classCount), nS = std::max(0, s.sampleCount);
    l.blockWidth = nS * C;
    l.repetitionCount = s.repetitionCount;
    // The typed count goes into repetitionCount alone; the columns here depend on classes, samples
    // and outer levels. The constant option wins if both are set.
    if (s.constantChosen) l.repetitionCount = CountOf(s.samplingText);
    else if (s.varyingChosen) l.repetitionCount = CountOf(s.maximumText);
    // Three classes, two samples and two outer levels give 3 * 2 * 2 + 2 = 14 columns: run numbers
    // in 0, classes in 1 to 12, column 13 unused. Their width of 12700 is then cut to 9135.
    l.cols = nS * C * l.outerLevels + 2;
    l.gridHeight = 10.0 * kRowHeight + 100;
    l.gridWidth = std::min(900.0 * l.cols + 100, 9135.0);
    l.headings = QStringList(QVector<QString>(l.cols));
    l.headings[0] = QStringLiteral("実験ＮＯ");
    // k counts from 0, smp and c from 1: with those numbers, class 1 of sample 2 in the second
    // level is column 3 + 1 + 6 = 10.
    for (int k = 0; k < l.outerLevels; ++k)
        for (int smp = 1; smp <= nS; ++smp)
            for (int c = 1; c <= C; ++c)
                l.headings[(smp - 1) * C + c + nS * C * k] = QString::number(c) + QStringLiteral("組");
    for (int i = 0; i < l.outerLevels; ++i)
        for (int smp = 1; smp <= nS; ++smp)
            l.boxes.push_back({i * nS * C + (smp - 1) * C + 1, C, QString::number(smp) + QStringLiteral("回"), 0});
    if (l.outer)
        for (int i = 0; i < l.outerLevels; ++i) {
            l.outerCaptions << QStringLiteral("Ｒ") + QString::number(i + 1);
            l.boxes.push_back({i * nS * C + 1, nS * C, l.outerCaptions.back(), 1});
        }
    return l;
}

} // namespace

SheetLayout ComputeSheetLayout(const SheetSettings& s)
{
    if (s.classified) return ClassLayout(s);
    SheetLayout l;
    const int kind = s.dataKind;
    l.varying = s.repetitionsVary != 0;
    l.statusText = l.varying ? VaryingStatusText() : QString();
    l.colWidth = s.repetitionsVary == 1 ? 1200 : 1000;
    l.cols = std::max(1, s.currentCols);
    l.repetitionCount = s.repetitionCount;
    l.outer = s.outerFactorDf >= 1;

    if (!l.outer) {
        // The band is hidden by its height, not removed, so headings stay in row 1 and runs start
        // at row 2 in both layouts.
        l.row0Height = 0;
        if (kind == 1) {
            int n = l.repetitionCount;
            if (s.repetitionsVary == 0) {
                n = CountOf(s.samplingText);
            } else if (s.repetitionsVary == 1) {
                n = CountOf(s.maximumText);
                // Set in this branch alone; elsewhere runDataCount holds no value.
                l.runDataCount = int16_t(n);
            }
            l.repetitionCount = n;
            // Run number, n data columns, sample count: n = 3 gives 5 columns. The other kinds add
            // the same two to 1 or k data columns, while kind 0 keeps the current count.
            l.cols = n + 2;
        } else if (kind == 2) {
            l.cols = 3;
        } else if (kind >= 3) {
            l.cols = kind + 2;
        }
        SizeGrid(l, true);
        l.headings = QStringList(QVector<QString>(l.cols));
        l.headings[0] = QStringLiteral("実験ＮＯ");
        const QStringList h = BlockHeadings(kind, l.repetitionCount);
        for (int i = 0; i < h.size() && i + 1 < l.cols; ++i) l.headings[i + 1] = h[i];
        // In a sheet of one column the last column is column 0, and this caption would overwrite
        // the run-number heading.
        if (l.cols > 1) l.headings[l.cols - 1] = SampleHeading(s.repetitionsVary);
        return l;
    }

    // With the outer factor: nR blocks of w columns, the counts read by the option pair.
    l.row0Height = kRowHeight;
    l.outerLevels = s.outerFactorDf + 1;
    int n = l.repetitionCount;
    if (s.constantChosen) n = CountOf(s.samplingText);
    else if (s.varyingChosen) n = CountOf(s.maximumText);
    l.repetitionCount = n;
    if (kind == 1) l.blockWidth = n + 1;
    else if (kind == 2) l.blockWidth = 2;
    else if (kind >= 3) l.blockWidth = kind + 1;
    // With outerFactorDf 1 and n = 3 there are two blocks of 4 columns, so 9 in all: data in 1 to
    // 3 and 5 to 7, sample counts in 4 and 8.
    if (kind >= 1) l.cols = l.outerLevels * l.blockWidth + 1;
    SizeGrid(l, false);
    l.headings = QStringList(QVector<QString>(l.cols));
    l.headings[0] = QStringLiteral("実験ＮＯ");
    if (kind >= 1) {
        const QStringList h = BlockHeadings(kind, n);
        for (int j = 1; j <= l.outerLevels; ++j) {
            const int first = (j - 1) * l.blockWidth + 1;
            for (int i = 0; i < h.size(); ++i) l.headings[first + i] = h[i];
            l.headings[j * l.blockWidth] = SampleHeading(s.repetitionsVary);
        }
    }
    for (int j = 1; j <= l.outerLevels; ++j) {
        l.outerCaptions << QStringLiteral("R") + QString::number(j);
        l.boxes.push_back({BlockFirstColumn(l, j), l.blockWidth, l.outerCaptions.back(), 0});
    }
    return l;
}

void ApplySheetLayout(pf::FlexGridModel& grid, const SheetLayout& l)
{
    // The size is set first, because the calls below address rows and columns up to it.
    grid.setRows(l.rows);
    grid.setCols(l.cols);
    // At least one row and one column stay unfixed, so a one-column sheet gets no fixed column.
    grid.setFixedRows(std::min(l.fixedRows, l.rows - 1));
    grid.setFixedCols(std::min(l.fixedCols, l.cols - 1));
    for (int r = 0; r < l.rows; ++r) grid.setRowHeight(r, kRowHeight);
    // Must follow the loop, which gives row 0 the common height as well.
    grid.setRowHeight(0, l.row0Height);
    for (int c = 0; c < l.cols; ++c) {
        grid.setColWidth(c, l.colWidth);
        grid.setFixedAlignment(c, pf::flexAlignCenterCenter);
    }
    grid.setColAlignment(0, pf::flexAlignCenterCenter);
    for (int c = 0; c < l.cols && c < l.headings.size(); ++c) grid.setTextMatrix(1, c, l.headings[c]);
    for (int r = 2; r < l.rows; ++r) grid.setTextMatrix(r, 0, QString::number(r - 1));
}

int BlockFirstColumn(const SheetLayout& layout, int j)
{
    return (j - 1) * layout.blockWidth + 1;
}

std::vector<QStringList> HeadingBoxRows(const SheetLayout& layout, int cols)
{
    std::vector<QStringList> rows;
    // A band with no box inside `cols` adds no row, so a row's position alone does not tell its
    // band: the plain sheet's single row is band 0.
    for (int band : {1, 0}) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << QString();
        bool any = false;
        for (const HeadingBox& b : layout.boxes)
            if (b.band == band && b.firstColumn >= 0 && b.firstColumn < cols) {
                row[b.firstColumn] = b.caption;
                any = true;
            }
        if (any) rows.push_back(row);
    }
    return rows;
}

} // namespace DataSheetGrid
