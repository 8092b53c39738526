/*
 * Plans how a data sheet is divided into pages and draws each page on a print surface. PlanPages
 * measures the grid and fixes the column ranges, DrawPage picks the routine for a page, and
 * PrintSheet runs through the plan on the printer. A page is built in layers: dots, cell texts,
 * captions, title, then ruling. Column edges and the horizontal shift live in the shared State,
 * where a first page sets them and following pages rely on them, so page 1 has to be drawn before
 * the others.
 */
#include "datasheet/bas5BfPrt.h"

#include <algorithm>
#include <cmath>

#include "datasheet/basKR5DBfPrint.h"
#include "platform/flexgrid.h"
#include "platform/printsurface.h"
#include "shell/pagetitle.h"
#include "platform/modulestate.h"

namespace bas5BfPrt {

namespace {

constexpr pf::OleColor kDotColour = pf::RGB(0, 255, 255);
constexpr pf::OleColor kRuleColour = pf::RGB(0, 0, 0);

double& CL(int i) { return PageEdge(state().ColumnLeft, i); }
double& RT(int i) { return PageEdge(state().RowTop, i); }

double PaperMm(int16_t yosiMuki)
{
    return yosiMuki == 1 ? 210.0 : yosiMuki == 2 ? 297.0 : 0.0;
}

void ComputeRowTops(const Sheet& s)
{
    RT(0) = (int32_t(s.JyouGe) * 567 + 567);
    for (int i = 1; i <= kRowsDrawn; ++i) RT(i) = RT(i - 1) + s.grid->RowHeight(i - 1);
}

void ComputeColumnLefts(const Sheet& s, int count)
{
    CL(0) = s.gridLeft;
    for (int i = 1; i <= count; ++i) CL(i) = CL(i - 1) + s.grid->ColWidth(i - 1);
}

// The grid column shown at page column p.
int GridColumn(int p, bool firstPage, int start)
{
    // Page column 0 repeats the run numbers and page column 1 is start: with start 10, page column
    // 3 shows grid column 12.
    if (firstPage || p == 0) return p;
    return start + p - 1;
}

// Covers column 0 over its full height, then rows 0 and 1 from column 1 on, so the corner is not
// dotted twice.
void ShadeFixedCells(float shift, int count, pf::PrintTarget& target)
{
    const double width0 = CL(1) - CL(0);
    const double heightAll = RT(kRowsDrawn) - RT(0);
    for (int i = 1; i * kDotPitch <= width0 + 1e-9; ++i)
        for (int k = 1; k * kDotPitch <= heightAll + 1e-9; ++k)
            target.PSet(CL(0) + shift + i * kDotPitch, RT(0) + k * kDotPitch, kDotColour);
    const double widthRest = CL(count) - CL(1);
    const double heightHead = RT(2) - RT(0);
    for (int i = 1; i * kDotPitch <= widthRest + 1e-9; ++i)
        for (int k = 1; k * kDotPitch <= heightHead + 1e-9; ++k)
            target.PSet(CL(1) + shift + i * kDotPitch, RT(0) + k * kDotPitch, kDotColour);
}

} // namespace

void PrintAt(pf::PrintTarget& target, double x, double y, const QString& text)
{
    if (text.isEmpty()) return;
    target.setCurrentX(x);
    target.setCurrentY(y);
    target.Print(text);
}

void PrintCentred(pf::PrintTarget& target, double x, double width, double bottom, const QString& text)
{
    if (text.isEmpty()) return;
    const double size = target.FontSize();
    const double room = width - 2 * kTextMargin;
    // Never larger than the sheet's own size: the preview draws at a fraction of it.
    const double smallest = std::min(6.0, size);
    if (room > 0 && target.TextWidth(text) > room) {
        // The width ratio gives a first guess: 12 pt times 600 / 900 is 8 pt. Text width need not
        // scale exactly with the font size, so quarter-point steps follow; clamping at smallest
        // makes them end.
        target.setFontSize(std::max(smallest, size * room / target.TextWidth(text)));
        while (target.TextWidth(text) > room && target.FontSize() > smallest)
            target.setFontSize(std::max(smallest, target.FontSize() - 0.25));
    }
    PrintAt(target, x + (width - target.TextWidth(text)) / 2, bottom - target.TextHeight(text), text);
    target.setFontSize(size);
}

namespace {

// The cell texts of rows firstRow..17 of the page's columns.
void WriteCells(const Sheet& s, float shift, int pageColumns, bool firstPage, int start,
                int firstRow, pf::PrintTarget& target, double ratio)
{
    const pf::FlexGridModel& g = *s.grid;
    target.setFontSize(s.fontSize * ratio);
    for (int row = firstRow; row < kRowsDrawn && row < g.Rows(); ++row) {
        for (int p = 0; p < pageColumns; ++p) {
            const int col = GridColumn(p, firstPage, start);
            if (col >= g.Cols()) continue;
            const QString text = g.TextMatrix(row, col);
            if (text.isEmpty()) continue;
            const double cw = g.ColWidth(col);
            const double rh = g.RowHeight(row);
            // Run numbers and row 1 are centred and may shrink; the remaining cells are set
            // against the right edge at full size.
            if (col == 0 || row == 1) {
                PrintCentred(target, shift + CL(p), cw, RT(row) + rh, text);
                continue;
            }
            const double tw = target.TextWidth(text);
            const double th = target.TextHeight(text);
            PrintAt(target, shift + CL(p) + (cw - tw) - kTextMargin, RT(row) + rh - th, text);
        }
    }
}

// The outer-level captions over the blocks that start among the page's columns.
void WriteCaptions(const Sheet& s, float shift, int pageColumns, bool firstPage, int start,
                   pf::PrintTarget& target)
{
    const pf::FlexGridModel& g = *s.grid;
    const int w = s.blockWidth();
    if (w < 1) return;
    for (int p = 1; p < pageColumns; ++p) {
        const int col = GridColumn(p, firstPage, start);
        // With w = 4, blocks start at columns 1, 5 and 9, and column 9 gives c = 2, by default
        // "R3". A block carried over from the page before gets no second caption.
        if ((col - 1) % w != 0) continue;
        const int c = (col - 1) / w;
        if (c < 0 || c > s.outerFactorDf) continue;
        const QString caption = c < s.outerCaptions.size() ? s.outerCaptions[c]
                                                           : QStringLiteral("R") + QString::number(c + 1);
        const double tw = target.TextWidth(caption);
        const double th = target.TextHeight(caption);
        const double x = shift + CL(p) + (w * double(g.ColWidth(1)) - tw) / 2;
        PrintAt(target, x, RT(0) + g.RowHeight(0) - th, caption);
    }
}

void PrintTitle(const Sheet& s, pf::PrintTarget& target, double ratio)
{
    target.setFontSize(s.fontSize * ratio);
    QSizeF extent;
    if (s.titleExtent) extent = s.titleExtent(s.title);
    else extent = QSizeF(target.TextWidth(s.title), target.TextHeight(s.title));
    // A name wider than the page prints smaller, then shortened, within the page about
    // the paper's centre.
    QString text = s.title;
    const double size = target.FontSize();
    const double centre = PaperMm(s.YosiMuki) * 56.7 / 2;
    // Twice the shorter distance from the paper's centre to either side. In portrait the centre is
    // 5953.5; a ScaleWidth of 11000 leaves 5046.5 to its right, so the room is 10093.
    const double room = 2 * std::min(centre, target.ScaleWidth() - centre);
    if (extent.width() > room) {
        text = pagetitle::Fit(target, s.title, room);
        extent = QSizeF(target.TextWidth(text), target.TextHeight(text));
    }
    target.setCurrentX(centre - extent.width() / 2);
    target.setCurrentY(RT(0) - (extent.height() + kTitleGap));
    target.Print(text);
    target.setFontSize(size);
}

// The ruling: 19 horizontal rules, and a vertical rule at every page-column edge; with
// R the rules inside a block start at row 1, so that row 0 is one cell per block.
void Rule(const Sheet& s, float shift, int last, bool firstPage, int start, bool withR,
          pf::PrintTarget& target)
{
    for (int i = 0; i <= kRowsDrawn; ++i)
        target.Line(CL(0) + shift, RT(i), CL(last) + shift, RT(i), kRuleColour);
    const int w = s.blockWidth();
    for (int j = 0; j <= last; ++j) {
        double top = RT(0);
        if (withR && j >= 2 && w >= 1) {
            // The grid column to the right of the edge.
            const int right = j < last ? GridColumn(j, firstPage, start) : GridColumn(last - 1, firstPage, start) + 1;
            // With w = 3, the edges left of columns 2 and 3 start below the captions, while the
            // one left of column 4 opens a block and starts at the top.
            if ((right - 1) % w != 0) top = RT(1);
        }
        target.Line(CL(j) + shift, top, CL(j) + shift, RT(kRowsDrawn), kRuleColour);
    }
}

// The order matters: CentredLeft reads the column edges just computed, the drawing steps need
// ShiftX and the row edges, WriteCaptions uses the font size WriteCells leaves, and the ruling
// goes over the dots.
void FirstPage(const Sheet& s, int count, pf::PrintTarget& target, double ratio, bool withR)
{
    State& st = state();
    ComputeColumnLefts(s, count);
    st.PageWidth = CentredLeft(s, count, target);
    // Subtracting CL(0) cancels the grid's screen position: with CL(0) 120, PageWidth 1000 and
    // SheetShift 1 the shift is 1447, and column 0 lands at 1567, 1 cm right of centred.
    st.ShiftX = float(st.PageWidth - CL(0) + s.SheetShift * 567);
    ComputeRowTops(s);
    ShadeFixedCells(st.ShiftX, count, target);
    WriteCells(s, st.ShiftX, count, true, 0, withR ? 1 : 0, target, ratio);
    if (withR) WriteCaptions(s, st.ShiftX, count, true, 0, target);
    PrintTitle(s, target, ratio);
    Rule(s, st.ShiftX, count, true, 0, withR, target);
}

// Column edges and ShiftX stay as the last first page set them; only the row edges are computed
// again.
void NextPage(const Sheet& s, int start, int end, pf::PrintTarget& target, double ratio, bool withR)
{
    State& st = state();
    ComputeRowTops(s);
    // end is exclusive and column 0 is added: start 10 and end 19 make nine columns plus the run
    // numbers, 10 in all.
    const int columns = end - start + 1;
    ShadeFixedCells(st.ShiftX, columns, target);
    WriteCells(s, st.ShiftX, columns, false, start, withR ? 1 : 0, target, ratio);
    if (withR) WriteCaptions(s, st.ShiftX, columns, false, start, target);
    PrintTitle(s, target, ratio);
    Rule(s, st.ShiftX, columns, false, start, withR, target);
}

// x(i): 850.5 plus the widths of grid columns 0..i-1.
std::vector<double> SplitEdges(const pf::FlexGridModel& grid)
{
    std::vector<double> x(size_t(grid.Cols()) + 1);
    x[0] = kSplitMargin;
    for (int i = 1; i <= grid.Cols(); ++i) x[size_t(i)] = x[size_t(i) - 1] + grid.ColWidth(i - 1);
    return x;
}

} // namespace

// Kind 1 takes one column more than its repetitions, so three repetitions make blocks of 4. A kind
// below 1 gives 0, which the captions and the ruling treat as no blocks.
int Sheet::blockWidth() const
{
    if (dataKind == 1) return repetitionCount + 1;
    if (dataKind == 2) return 2;
    if (dataKind >= 3) return dataKind + 1;
    return 0;
}

State& state()
{
    // Built on first use, so it exists when the registration below runs at start-up.
    static State s;
    return s;
}

const pf::RegisteredState registered(state());

// The reference holds only until another call enlarges the same table; i must not be negative.
double& PageEdge(std::vector<double>& edges, int i)
{
    if (i >= int(edges.size())) edges.resize(size_t(i) + 1, 0.0);
    return edges[size_t(i)];
}

void PrintFirstPage(const Sheet& sheet, int count, pf::PrintTarget& target, double ratio)
{
    FirstPage(sheet, count, target, ratio, false);
}

void PrintNextPage(const Sheet& sheet, int start, int end, pf::PrintTarget& target, double ratio)
{
    NextPage(sheet, start, end, target, ratio, false);
}

void PrintFirstPageR(const Sheet& sheet, int count, pf::PrintTarget& target, double ratio)
{
    FirstPage(sheet, count, target, ratio, true);
}

void PrintNextPageR(const Sheet& sheet, int start, int end, pf::PrintTarget& target, double ratio)
{
    NextPage(sheet, start, end, target, ratio, true);
}

float CentredLeft(const Sheet& sheet, int count, pf::PrintTarget& target)
{
    if (state().PrintTarget == 1 && (sheet.YosiMuki == 1 || sheet.YosiMuki == 2))
        target.setOrientation(sheet.YosiMuki);
    return float((PaperMm(sheet.YosiMuki) * 56.7 - (CL(count) - CL(0))) / 2);
}

int16_t ColumnsPerPage(const pf::FlexGridModel& grid)
{
    const std::vector<double> x = SplitEdges(grid);
    int16_t n = 0;
    for (int i = 1; i <= grid.Cols(); ++i)
        if (x[size_t(i)] <= kSplitLimit) ++n;
    return n;
}

int16_t ColumnsPerPageR(const Sheet& s)
{
    const pf::FlexGridModel& grid = *s.grid;
    const std::vector<double> x = SplitEdges(grid);
    const int e = s.classified ? s.classCount : s.dataKind;
    // The number of leading grid columns up to the end of block j, column 0 included: kind 1 with
    // three repetitions gives 5, 9, 13.
    auto boundary = [&](int j) -> int {
        if (e == 1) return j * (s.repetitionCount + 1) + 1;
        if (e == 2 && !s.multiKind) return j * 2 + 1;
        if (e >= 2) return s.classified ? j * (s.sampleCount * e) + 1 : j * (e + 1) + 1;
        return -1;
    };
    auto xAt = [&](int i) { return i >= 0 && i <= grid.Cols() ? x[size_t(i)] : 1e300; };
    if (e < 1 || s.outerFactorDf < 1 || xAt(boundary(1)) > kSplitLimit) return ColumnsPerPage(grid);
    int l = 0;
    for (int j = 1; j <= s.outerFactorDf; ++j)
        if (xAt(boundary(j)) <= kSplitLimit) ++l;
    // The check above ensures that l is at least 1. With columns of 1000 twips in blocks of 4, the
    // boundary at 13 lies at 13850.5 and fits, the one at 17 does not, so the page takes 13
    // columns where ColumnsPerPage would give 15.
    const double limit = xAt(boundary(l));
    int16_t n = 0;
    for (int i = 1; i <= grid.Cols(); ++i)
        if (x[size_t(i)] <= limit) ++n;
    return n;
}

float SheetWidth(const pf::FlexGridModel& grid, int cols)
{
    float w = 0;
    for (int i = 0; i < cols && i < grid.Cols(); ++i) w += float(grid.ColWidth(i));
    return w;
}

int16_t ContinuationPages(const pf::FlexGridModel& grid, int cpp, int widthCols)
{
    // With cpp at 1 a following page would have room for column 0 alone, and the loop below could
    // not end.
    cpp = std::max(cpp, 2);
    if (widthCols < 0 || widthCols > grid.Cols()) widthCols = grid.Cols();
    std::vector<float> x(size_t(grid.Cols()) + 1, 0.0f);
    for (int i = 1; i <= grid.Cols(); ++i) x[size_t(i)] = x[size_t(i) - 1] + float(grid.ColWidth(i - 1));
    const long long w = std::llround(std::nearbyint(double(x[size_t(widthCols)])));
    const long long perPage = std::llround(std::nearbyint(double(x[size_t(std::min(cpp, grid.Cols()))])));
    // The width quotient is only a start, since a following page repeats column 0 and adds just
    // cpp - 1 new columns. With 26 equal columns and cpp 5 it gives 5, but 26 - 5 * 4 leaves 6
    // columns for the last page, so k becomes 6.
    long long k = perPage > 0 ? w / perPage : 0;
    while (grid.Cols() - k * (cpp - 1) > cpp) ++k;
    return int16_t(k);
}

Fit FitOf(float width)
{
    if (double(width) <= kPortraitLimit) return Fit::Portrait;
    if (double(width) <= kLandscapeLimit) return Fit::Landscape;
    return Fit::Pages;
}

PagePlan PlanPages(const Sheet& sheet)
{
    if (sheet.classified) return basKR5DBfPrint::PlanPages(sheet);
    const pf::FlexGridModel& grid = *sheet.grid;
    PagePlan plan;
    plan.width = SheetWidth(grid, grid.Cols());
    plan.fit = FitOf(plan.width);
    if (plan.fit != Fit::Pages) {
        plan.columnsPerPage = grid.Cols();
        plan.firstCount = grid.Cols();
        return plan;
    }
    const int cpp = std::max<int>(2, sheet.outerFactorDf >= 1 ? ColumnsPerPageR(sheet) : ColumnsPerPage(grid));
    plan.columnsPerPage = cpp;
    plan.continuation = ContinuationPages(grid, cpp);
    plan.firstCount = cpp;
    const int n = plan.continuation;
    // With 25 equal columns and cpp 10, n is 2: page 2 gets (10, 19) and the last page (19, 25).
    // No page shows more than cpp columns, so the edges set by page 1 are enough.
    for (int k = 2; k <= n; ++k) plan.following.emplace_back((k - 1) * (cpp - 1) + 1, k * (cpp - 1) + 1);
    plan.following.emplace_back(n * (cpp - 1) + 1, grid.Cols());
    return plan;
}

void DrawPage(const Sheet& sheet, const PagePlan& plan, int page, pf::PrintTarget& target, double ratio)
{
    if (sheet.classified) {
        basKR5DBfPrint::DrawPage(sheet, plan, page, target, ratio);
        return;
    }
    const bool withR = sheet.outerFactorDf >= 1;
    if (page <= 1) {
        if (withR) PrintFirstPageR(sheet, plan.firstCount, target, ratio);
        else PrintFirstPage(sheet, plan.firstCount, target, ratio);
        return;
    }
    // Page 2 is entry 0; a page beyond the plan makes at() throw std::out_of_range.
    const auto [start, end] = plan.following.at(size_t(page - 2));
    if (withR) PrintNextPageR(sheet, start, end, target, ratio);
    else PrintNextPage(sheet, start, end, target, ratio);
}

void PrintSheet(Sheet& sheet, pf::PrintTarget& printer, double ratio)
{
    state().PrintTarget = 1;
    const PagePlan plan = PlanPages(sheet);
    // Has to come before the drawing, as centring and title use YosiMuki. A portrait fit leaves
    // the value alone, so a narrow sheet already set to landscape prints landscape.
    if (plan.fit != Fit::Portrait) sheet.YosiMuki = 2;
    printer.setOrientation(sheet.YosiMuki);
    DrawPage(sheet, plan, 1, printer, ratio);
    for (int page = 2; page <= plan.pageCount(); ++page) {
        printer.NewPage();
        printer.setOrientation(sheet.YosiMuki);
        DrawPage(sheet, plan, page, printer, ratio);
    }
    printer.EndDoc();
}

} // namespace bas5BfPrt

namespace bas5BfPrt {

// keepPage holds the page for one step only. With three pages, page 3 moves on to 4, which is out
// of range: the result is 0, and the next step yields 1.
int PreviewStep(int16_t& previewPage, bool& keepPage, int pageCount)
{
    if (!keepPage) ++previewPage;
    keepPage = false;
    if (previewPage >= 1 && previewPage <= pageCount) return previewPage;
    previewPage = 0;
    return 0;
}

} // namespace bas5BfPrt
