/*
 * Lays out, keeps and prints the level-value table. The grid is padded with filler rows after its
 * empty rows are hidden, its typed cells are copied to and from a fixed array, and its whole text
 * is held as the table in force. Printing first turns column widths and row heights into
 * cumulative line positions, which the drawing, text, title and shading steps then share together
 * with one shift that centres the table on the page. The linear graph is reached through two
 * functions entered from outside.
 */
#include "conditions/basSuj.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/msflexgrid.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "platform/modulestate.h"

namespace basSuj {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
// These names are references into state, and reset() assigns over the object in place, so they
// stay bound to the restored values. TableInForce has no such name but is cleared by the same
// reset.
int16_t& LevelGridRows = state.LevelGridRows;
int16_t& LevelGridCols = state.LevelGridCols;
std::array<std::array<pf::Variant, kSavedCells>, kSavedCells>& SavedLevelCells = state.SavedLevelCells;
int16_t& HiddenRowCount = state.HiddenRowCount;
std::array<double, 51>& PrintColumnX = state.PrintColumnX;
std::array<double, 201>& PrintRowY = state.PrintRowY;

namespace {

pf::PrinterTarget& Prn() { return pf::Printer(); }

// The page as the margins count it: 0 for an orientation that is neither.
double PageWidth()
{
    const int o = Prn().Orientation();
    return o == pf::vbPRORPortrait ? kPageShort : o == pf::vbPRORLandscape ? kPageLong : 0;
}

double PageHeight()
{
    const int o = Prn().Orientation();
    return o == pf::vbPRORLandscape ? kPageShort : o == pf::vbPRORPortrait ? kPageLong : 0;
}

// Positions are kept in fixed tables; a table larger than they hold is refused.
void CheckPrintExtent(const pf::MSFlexGrid& grid)
{
    // A table of n columns needs n + 1 vertical lines, so the 51 positions allow 50 columns and
    // the 201 positions allow 200 rows.
    if (grid.Cols() > int(PrintColumnX.size()) - 1 || grid.Rows() > int(PrintRowY.size()) - 1)
        throw pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);
}

} // namespace

// ------------------------------------------------------------------ the table

int LevelColumnWidth(int levels)
{
    if (levels <= 4) return 2835;                   // 5 cm
    if (levels <= 8) return 1418;                   // 2.5 cm, half to even
    if (levels == 9) return 1134;                   // 2 cm
    return 0;
}

void HideEmptyRows(pf::FlexGridModel& g, int16_t count)
{
    // The count starts afresh on each call and is later read by AddFillerRows, so hiding has to
    // come first. Row 0, the header, is not examined.
    HiddenRowCount = 0;
    for (int r = 1; r <= count; ++r) {
        if (g.TextMatrix(r, 0).isEmpty()) {
            g.setRowHeight(r, 0);
            ++HiddenRowCount;
        }
    }
}

void AddFillerRows(pf::MSFlexGrid& g)
{
    const int rows = g.Rows();
    const double h = g.RowHeight(0);
    int i = 0;
    double d = rows * h;
    // A row height of 0 would never fill the grid: then no filler rows but the hidden.
    while (h > 0 && g.Height() > d) {
        // The first pass works out the starting height again, so i runs one ahead of the rows in
        // d. With 19 rows of 270 and a grid height of 5500, d goes 5130, 5400, 5670 and i ends at
        // 3.
        d = (rows + i) * h;
        ++i;
    }
    // Hidden rows were counted at full height in d although they take up none, so one more row is
    // added for each.
    g.setRows(rows + i + HiddenRowCount);
    // The added rows are as high as the others.
    for (int r = rows; r < g.Rows(); ++r) g.setRowHeight(r, int(h));
}

// ------------------------------------------------------------------ plan file cells

void SaveLevelCells(const pf::FlexGridModel& g)
{
    // The smallest of three limits: the size of the last build, which leaves out filler rows, the
    // grid's present size, and the fixed array. A build of 19 rows padded to 22 saves 19.
    const int rows = std::min<int>({LevelGridRows, g.Rows(), kSavedCells});
    const int cols = std::min<int>({LevelGridCols, g.Cols(), kSavedCells});
    for (int i = 0; i < rows; ++i)
        for (int j = 2; j < cols; ++j) SavedLevelCells[i][j] = g.TextMatrix(i, j);
}

void RestoreLevelCells(pf::FlexGridModel& g)
{
    // The same limits as in saving, so a cell returns to the place it came from, and a smaller
    // grid takes just the part it has room for.
    const int rows = std::min<int>({LevelGridRows, g.Rows(), kSavedCells});
    const int cols = std::min<int>({LevelGridCols, g.Cols(), kSavedCells});
    for (int i = 0; i < rows; ++i)
        for (int j = 2; j < cols; ++j) g.setTextMatrix(i, j, SavedLevelCells[i][j].toText());
}

// ------------------------------------------------------------------ the table in force

QString LevelTable::text(int row, int col) const
{
    if (row < 0 || row >= rows || col < 0 || col >= cols) return QString();
    // Cells lie row by row, the order TakeTable pushes them in: with 5 columns, row 2 and column 3
    // is entry 13.
    return cells[size_t(row) * size_t(cols) + size_t(col)];
}

const LevelTable& TableInForce() { return state.TableInForce; }

void TakeTable(const pf::FlexGridModel& g)
{
    LevelTable& t = state.TableInForce;
    // Takes the grid's full present size, filler rows included, unlike SaveLevelCells, which stops
    // at the built size.
    t.rows = g.Rows();
    t.cols = g.Cols();
    t.cells.clear();
    t.cells.reserve(size_t(t.rows) * size_t(t.cols));
    for (int i = 0; i < t.rows; ++i)
        for (int j = 0; j < t.cols; ++j) t.cells.push_back(g.TextMatrix(i, j));
}

// With zero rows and columns, text() answers every request with an empty string.
void ForgetTable() { state.TableInForce = LevelTable(); }

// ------------------------------------------------------------------ printing

void PrintLevelTable(pf::MSFlexGrid& grid, const QString& title, double topOffset)
{
    pf::PrinterTarget& p = Prn();
    CheckPrintExtent(grid);
    // The orientation must be set before the margins are worked out, since PageWidth and
    // PageHeight read it back from the printer.
    p.setOrientation(pf::vbPRORLandscape);
    const int cols = grid.Cols(), rows = grid.Rows();

    PrintColumnX[0] = grid.Left();
    for (int i = 1; i <= cols; ++i) PrintColumnX[i] = PrintColumnX[i - 1] + grid.ColWidth(i - 1);
    // PrintLeftMargin uses the last column position, so the loop above must have run. A table
    // 10000 wide on the 16839.9 page has a margin of 3419.95; with the grid's left edge at 120 the
    // shift is 3299.95.
    float xShift = float(PrintLeftMargin(grid) - PrintColumnX[0]);
    PrintRowY[0] = grid.Top() + topOffset;
    for (int j = 1; j <= rows; ++j) PrintRowY[j] = PrintRowY[j - 1] + grid.RowHeight(j - 1);
    float yShift = float(PrintTopMargin(grid) - PrintRowY[0]);

    for (int k = 0; k <= rows; ++k)
        p.Line(xShift + PrintColumnX[0], yShift + PrintRowY[k], xShift + PrintColumnX[cols],
               yShift + PrintRowY[k], pf::vbBlack);
    for (int k = 0; k <= cols; ++k)
        p.Line(xShift + PrintColumnX[k], yShift + PrintRowY[0], xShift + PrintColumnX[k],
               yShift + PrintRowY[rows], pf::vbBlack);

    PrintLevelCells(grid, xShift, yShift);
    PrintLevelTitle(title, yShift);
    ShadeFixedCells(xShift, grid, yShift);
    p.EndDoc();
}

void PrintLevelCells(pf::MSFlexGrid& grid, float& xShift, float& yShift)
{
    pf::PrinterTarget& p = Prn();
    const double rh0 = grid.RowHeight(0);
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int j = 0; j < grid.Cols(); ++j) {
            const QString s = grid.TextMatrix(i, j);
            const double cw = grid.ColWidth(j), rh = grid.RowHeight(i);
            const double tw = p.TextWidth(s), th = p.TextHeight(s);
            // Text that fits is centred across the column and rests on the bottom edge of its row.
            if (tw <= cw) {
                p.setCurrentX(xShift + PrintColumnX[j] + (cw - tw) / 2);
                p.setCurrentY(yShift + PrintRowY[i] + rh - th);
                p.Print(s);
                continue;
            }
            // A column of no width shows nothing: nothing to wrap into it.
            const int width = pf::CLng(cw);
            if (width <= 0) continue;
            const int n = CharsThatFit(grid, i, j);
            // Whole-number division, plus one line for the remainder: a text 5000 wide in a column
            // of 2835 gives 1 + 1 = 2 lines.
            const int lines = pf::CLng(tw) / width + 1;
            for (int k = 1; k <= lines; ++k) {
                p.setCurrentX(xShift + PrintColumnX[j]);
                // Wrapped lines step down by the height of row 0, whatever the height of their own
                // row.
                p.setCurrentY(yShift + PrintRowY[i] + (k - 1) * rh0 + rh0 - th);
                p.Print(s.mid(n * (k - 1), n));
            }
        }
    }
}

int16_t CharsThatFit(const pf::FlexGridModel& g, int row, int column)
{
    const QString s = g.TextMatrix(row, column);
    const double cw = g.ColWidth(column);
    int n = 0;
    // Counts the leading parts of the text narrower than the column. As these grow with each
    // character, the count is the length of the longest part that fits.
    for (int m = 1; m <= s.size(); ++m)
        if (Prn().TextWidth(s.left(m)) < cw) ++n;
    return int16_t(n);
}

void PrintLevelTitle(const QString& title, float& yShift)
{
    pf::PrinterTarget& p = Prn();
    p.setCurrentX(pf::CLng(PageWidth() - p.TextWidth(title)) / 2);
    // Puts the bottom of the title on the table's top line, so PrintRowY and the shift must be set
    // beforehand.
    p.setCurrentY(yShift + PrintRowY[0] - p.TextHeight(title));
    p.Print(title);
}

float PrintLeftMargin(pf::MSFlexGrid& grid)
{
    // Half of what the table leaves free of the page width; negative when the table is wider than
    // the page.
    return float((PageWidth() - (PrintColumnX[grid.Cols()] - PrintColumnX[0])) / 2);
}

float PrintTopMargin(pf::MSFlexGrid& grid)
{
    return float((PageHeight() - (PrintRowY[grid.Rows()] - PrintRowY[0])) / 2);
}

void ShadeFixedCells(float& xShift, pf::MSFlexGrid& grid, float& yShift)
{
    pf::PrinterTarget& p = Prn();
    const pf::OleColor cyan = pf::RGB(0, 255, 255);
    const int cols = grid.Cols(), rows = grid.Rows();
    // The symbol and name columns, full height.
    const double w1 = PrintColumnX[2] - PrintColumnX[0], h1 = PrintRowY[rows] - PrintRowY[0];
    // Dots start one step inside the left and top lines, at multiples of kDotStep: a row 270 high
    // gets 9 of them, as 9 steps make 255.15 and 10 make 283.5.
    for (int a = 1; a * kDotStep <= w1; ++a)
        for (int b = 1; b * kDotStep <= h1; ++b)
            p.PSet(xShift + PrintColumnX[0] + a * kDotStep, yShift + PrintRowY[0] + b * kDotStep, cyan);
    // The header row over the level and note columns.
    const double w2 = PrintColumnX[cols] - PrintColumnX[2], h2 = PrintRowY[1] - PrintRowY[0];
    for (int a = 1; a * kDotStep <= w2; ++a)
        for (int b = 1; b * kDotStep <= h2; ++b)
            p.PSet(xShift + PrintColumnX[2] + a * kDotStep, yShift + PrintRowY[0] + b * kDotStep, cyan);
}

namespace {

GraphInUse& Entered()
{
    // Built on first use, so an entry made while another source file's globals are being
    // initialised still finds it ready.
    static GraphInUse graph;
    return graph;
}

} // namespace

EnterGraphInUse::EnterGraphInUse(GraphInUse graph) { Entered() = std::move(graph); }

const GraphInUse& EnteredGraphInUse() { return Entered(); }

// Tests whether the two functions are filled in without calling them, so no screen is loaded by
// asking.
bool GraphInUseIsSet() { return Entered().select && Entered().view; }

} // namespace basSuj
