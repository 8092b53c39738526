/*
 * Draws a classified data grid as a ruled, dot-shaded table in paper twips and cuts it into pages
 * when it is too wide for one sheet. PlanPages turns the column widths into page ranges, and
 * DrawPage sends page 1 to PrintSheetHeader and later pages to PrintSheetBody. Page 1 fills the
 * shared column slots and the x offset, and later pages read them back, so page 1 has to be drawn
 * first. The band edges are recomputed on each page, because shading, rules, captions and title
 * are all placed from them.
 */
#include "datasheet/basKR5DBfPrint.h"

#include <algorithm>

#include "platform/flexgrid.h"
#include "platform/modulestate.h"
#include "platform/printsurface.h"
#include "shell/pagetitle.h"

namespace basKR5DBfPrint {

namespace {

constexpr pf::OleColor kDotColour = pf::RGB(0, 255, 255);
constexpr pf::OleColor kRuleColour = pf::RGB(0, 0, 0);
constexpr float kPageStart = 850.5f;
constexpr float kPageLimit = 15989.4f;
constexpr int kBands = 19;  // bands 0..18, edges RowTop(0..19)

// Both accessors return references, so the same call reads an edge or assigns it.
double& CL(int i) { return bas5BfPrt::PageEdge(state().ColumnLeft, i); }
double& RT(int i) { return bas5BfPrt::PageEdge(state().RowTop, i); }

bool withOuter(const bas5BfPrt::Sheet& s)
{
    return s.outerFactorDf >= 1;
}

int outerLevels(const bas5BfPrt::Sheet& s)
{
    // A factor with 2 degrees of freedom has 3 levels; without one, a single level keeps the
    // caption loops running once.
    return withOuter(s) ? s.outerFactorDf + 1 : 1;
}

void ComputeRowTops(const bas5BfPrt::Sheet& s)
{
    // 567 twips make a centimetre: a JyouGe of 2 puts the top at 1701 twips, and RowTopCm0 becomes
    // 3.
    RT(0) = double(int32_t(s.JyouGe) * 567 + 567);
    // Every band takes the height of grid row 0; the last edge, RT(19), is the bottom of band 18.
    for (int j = 1; j <= kBands; ++j) RT(j) = RT(j - 1) + s.grid->RowHeight(0);
    bas5BfPrt::state().RowTopCm0 = RT(0) / 567;
}

// The top of the vertical rule at the left edge of grid column f (f = Cols for the edge
// after the last column): the edges of column 0, of the first data column, of every
// outer-level block and every sample group reach into the heading bands.
double RuleTop(const bas5BfPrt::Sheet& s, int f)
{
    // The floor of 1 keeps the remainders below from dividing by zero when a count is not set.
    const int nC = std::max(1, s.classCount), nS = std::max(1, s.sampleCount);
    const int block = nS * nC;
    if (withOuter(s)) {
        if (f == 0 || f == 1) return RT(0);
        // With 2 samples of 3 classes and 2 outer levels, edges 1, 7 and 13 start at band 0, edges
        // 4 and 10 at band 1, and the rest at band 2. The test is <= here so that the closing edge
        // 13 of the last block also reaches the top.
        if (f >= 1 && (f - 1) % block == 0 && (f - 1) / block <= outerLevels(s)) return RT(0);
        if (f >= 1 && (f - 1) % nC == 0 && (f - 1) / block < outerLevels(s)) return RT(1);
        return RT(2);
    }
    if (f == 0 || f == 1) return RT(1);
    if (f >= 1 && (f - 1) % nC == 0 && (f - 1) / nC <= nS) return RT(1);
    return RT(2);
}

// The rules of a page of `slots` + 1 edges; gridColumn(c) is the grid column to the right
// of edge c.
template <typename GridColumn>
void DrawLines(const bas5BfPrt::Sheet& s, int count, float xo, GridColumn gridColumn, pf::PrintTarget& target)
{
    const bool outer = withOuter(s);
    for (int j = outer ? 0 : 1; j <= kBands; ++j) {
        // The rule under band 0 skips column 0, so that column's heading cell stays undivided
        // across bands 0 and 1.
        const double left = outer && j == 1 ? CL(1) : CL(0);
        target.Line(left + xo, RT(j), CL(count) + xo, RT(j), kRuleColour);
    }
    // On a later page gridColumn(0) and gridColumn(1) are from - 1 and from, which may lie inside
    // a group, so the first two edges use their slot numbers instead.
    for (int c = 0; c <= count; ++c) {
        // The edges of column 0 and of the page's first data column close every page.
        const double top = c <= 1 ? RuleTop(s, c) : RuleTop(s, gridColumn(c));
        target.Line(CL(c) + xo, top, CL(c) + xo, RT(kBands), kRuleColour);
    }
}

using bas5BfPrt::PrintAt;

QString OuterCaption(const bas5BfPrt::Sheet& s, int i)
{
    // i counts from 0 but the fallback caption from 1; SampleCaption takes a k that already counts
    // from 1.
    return i < s.outerCaptions.size() ? s.outerCaptions[i] : QStringLiteral("Ｒ") + QString::number(i + 1);
}

QString SampleCaption(const bas5BfPrt::Sheet& s, int k)
{
    return k - 1 < s.sampleCaptions.size() ? s.sampleCaptions[k - 1] : QString::number(k) + QStringLiteral("回");
}

// The cell text of grid row d, column f in slot `slot`: centred in column 0 and the
// heading row, else right-aligned 38 twips inside the cell, on the bottom of band d + 1.
void PrintCell(const bas5BfPrt::Sheet& s, float xo, int d, int f, int slot, pf::PrintTarget& target)
{
    // f selects the text and width, slot the position on paper; the two differ on later pages.
    // Grid row d lies in band d + 1 because bands 0 and 1 hold the captions.
    const pf::FlexGridModel& g = *s.grid;
    const QString t = g.TextMatrix(d, f);
    if (t.isEmpty()) return;
    const double w = g.ColWidth(f);
    if (f == 0 || d == 1) {
        bas5BfPrt::PrintCentred(target, xo + CL(slot), w, RT(d + 1) + g.RowHeight(d), t);
        return;
    }
    const double tw = target.TextWidth(t);
    const double th = target.TextHeight(t);
    PrintAt(target, xo + CL(slot) + w - tw - bas5BfPrt::kTextMargin, RT(d + 1) + g.RowHeight(d) - th, t);
}

} // namespace

State& state()
{
    // The local static is built on first call, so the registration below receives a finished
    // object during start-up.
    static State s;
    return s;
}

const pf::RegisteredState registered(state());

// ---- Columns and pages

int16_t ColumnsPerPage(const bas5BfPrt::Sheet& s)
{
    const pf::FlexGridModel& g = *s.grid;
    const int cols = g.Cols();
    std::vector<float> x(size_t(cols) + 1);
    x[0] = kPageStart;
    for (int i = 1; i <= cols; ++i) x[size_t(i)] = x[size_t(i) - 1] + float(g.ColWidth(i - 1));
    const int nC = s.classCount, nS = s.sampleCount;
    // An edge outside the grid counts as infinitely far away, so a group the grid does not hold
    // never fits.
    auto X = [&](int i) { return i >= 0 && i <= cols ? x[size_t(i)] : 1e30f; };
    int16_t n = 0;
    if (nC >= 1 && nS >= 1 && X(nC + 1) <= kPageLimit) {
        // Whole sample groups: up to the end of the last group that fits.
        int m = 0;
        // With all columns 1000 wide and 3 classes, group 4 ends at 850.5 + 13000 = 13850.5 and
        // fits, while group 5 ends at 16850.5 and does not. That gives m = 4 and a result of 13
        // columns, column 0 included.
        for (int j = 1; j <= nS; ++j)
            if (X(j * nC + 1) <= kPageLimit) ++m;
        const float end = X(m * nC + 1);
        for (int i = 1; i <= cols; ++i)
            if (x[size_t(i)] <= end) ++n;
        return n;
    }
    for (int i = 1; i <= cols; ++i)
        if (x[size_t(i)] < kPageLimit) ++n;
    return n;
}

bas5BfPrt::PagePlan PlanPages(const bas5BfPrt::Sheet& s)
{
    const pf::FlexGridModel& g = *s.grid;
    const int cols = g.Cols();
    const int last = std::max(1, cols - 1);  // the columns printed are 0..Cols-2
    bas5BfPrt::PagePlan plan;
    plan.width = bas5BfPrt::SheetWidth(g, last);
    plan.fit = bas5BfPrt::FitOf(plan.width);
    if (plan.fit != bas5BfPrt::Fit::Pages) {
        plan.columnsPerPage = last;
        plan.firstCount = last;
        return plan;
    }
    // A page needs column 0 and at least one data column; with fewer than 2, the step cpp - 1
    // would be 0 and the ranges would not advance.
    const int cpp = std::max<int>(2, withOuter(s) ? bas5BfPrt::ColumnsPerPageR(s) : ColumnsPerPage(s));
    plan.columnsPerPage = cpp;
    plan.continuation = bas5BfPrt::ContinuationPages(g, cpp, last);
    plan.firstCount = cpp;
    const int n = plan.continuation;
    // Ranges exclude their end. With cpp = 13, page 1 shows columns 0..12 and page 2 gets (13,
    // 25), which is columns 13..24.
    for (int k = 2; k <= n; ++k) plan.following.emplace_back((k - 1) * (cpp - 1) + 1, k * (cpp - 1) + 1);
    // The remainder: with n = 2, cpp = 13 and last = 30 this adds (25, 30); with last = 25 nothing
    // is left and no page is added.
    if (n * (cpp - 1) + 1 < last) plan.following.emplace_back(n * (cpp - 1) + 1, last);
    return plan;
}

void DrawPage(const bas5BfPrt::Sheet& s, const bas5BfPrt::PagePlan& plan, int page, pf::PrintTarget& target,
              double ratio)
{
    if (page <= 1) {
        PrintSheetHeader(s, plan.firstCount, target, ratio);
        return;
    }
    // Page 2 is entry 0; at() throws for a page beyond the plan.
    const auto [from, to] = plan.following.at(size_t(page - 2));
    PrintSheetBody(s, from, to, page, target, ratio);
}

// ---- The pages

float CentreOffset(const bas5BfPrt::Sheet& s, int count, pf::PrintTarget& target)
{
    const double paper = s.YosiMuki == 1 ? 11907.0 : s.YosiMuki == 2 ? 16839.9 : 0.0;
    if (bas5BfPrt::state().PrintTarget == 1 && (s.YosiMuki == 1 || s.YosiMuki == 2)) target.setOrientation(s.YosiMuki);
    // Needs the slots up to count to be set. A sheet 9000 wide on portrait paper gets (11907 -
    // 9000) / 2 = 1453.5.
    return float((paper - (CL(count) - CL(0))) / 2);
}

void PrintSheetHeader(const bas5BfPrt::Sheet& s, int count, pf::PrintTarget& target, double ratio)
{
    State& st = state();
    const pf::FlexGridModel& g = *s.grid;
    // Every grid column has its slot, so that further pages always find theirs.
    CL(0) = s.gridLeft;
    for (int i = 1; i <= std::max(count, g.Cols()); ++i) CL(i) = CL(i - 1) + (i - 1 < g.Cols() ? g.ColWidth(i - 1) : 0);
    const float centre = CentreOffset(s, count, target);
    bas5BfPrt::state().PageWidth = centre;
    // Subtracting CL(0) turns grid x into paper x, and the shift is in centimetres: centre 1453.5,
    // left edge 120 and shift 1 give 1900.5.
    st.SheetOffsetX = float(centre - CL(0) + 567 * s.SheetShift);
    ComputeRowTops(s);
    // The dots go down first so that the rules and texts are drawn over them.
    ShadeHeadings(s, st.SheetOffsetX, count, target);
    DrawFirstPageLines(s, count, st.SheetOffsetX, target);
    PrintFirstPageTexts(s, st.SheetOffsetX, count, target, ratio);
    PrintSheetTitle(s, target, ratio);
}

void PrintSheetBody(const bas5BfPrt::Sheet& s, int from, int to, int page, pf::PrintTarget& target, double ratio)
{
    (void)page;  // the rules follow the grid columns the slots show, on every page alike
    const State& st = state();
    ComputeRowTops(s);
    // One slot for column 0 plus to - from data columns: (25, 30) needs 6.
    const int w = to - from + 1;
    ShadeHeadings(s, st.SheetOffsetX, w, target);
    PrintNextPageTexts(s, st.SheetOffsetX, from, to, target, ratio);
    PrintSheetTitle(s, target, ratio);
    DrawNextPageLines(s, st.SheetOffsetX, from, to, target);
}

void ShadeHeadings(const bas5BfPrt::Sheet& s, float xo, int count, pf::PrintTarget& target)
{
    const int b = withOuter(s) ? 0 : 1;
    const double pitch = bas5BfPrt::kDotPitch;
    const double width0 = CL(1) - CL(0), height0 = RT(kBands) - RT(b);
    // Dots start one pitch inside the left and top edges; the 1e-9 keeps the last one when the
    // width is an exact multiple of the pitch. Column 0 is screened down its full height, the
    // other columns just to the bottom of band 2.
    for (int i = 1; i * pitch <= width0 + 1e-9; ++i)
        for (int k = 1; k * pitch <= height0 + 1e-9; ++k)
            target.PSet(CL(0) + xo + i * pitch, RT(b) + k * pitch, kDotColour);
    const double widthRest = CL(count) - CL(1), heightHead = RT(3) - RT(b);
    for (int i = 1; i * pitch <= widthRest + 1e-9; ++i)
        for (int k = 1; k * pitch <= heightHead + 1e-9; ++k)
            target.PSet(CL(1) + xo + i * pitch, RT(b) + k * pitch, kDotColour);
}

void DrawFirstPageLines(const bas5BfPrt::Sheet& s, int count, float xo, pf::PrintTarget& target)
{
    DrawLines(s, count, xo, [](int c) { return c; }, target);
}

void DrawNextPageLines(const bas5BfPrt::Sheet& s, float xo, int from, int to, pf::PrintTarget& target)
{
    // Slot 1 maps to from and the closing edge to to, so the closing rule rises when a new group
    // starts there.
    DrawLines(s, to - from + 1, xo, [from](int c) { return from + c - 1; }, target);
}

void PrintFirstPageTexts(const bas5BfPrt::Sheet& s, float xo, int count, pf::PrintTarget& target, double ratio)
{
    const pf::FlexGridModel& g = *s.grid;
    target.setFontSize(ratio * s.fontSize);
    // Row 1 holds the class headings and rows 2..17 the 16 runs; row 0 is not printed, as the
    // captions below take its place.
    for (int d = 1; d <= 17 && d < g.Rows(); ++d)
        for (int i = 0; i < count && i < g.Cols(); ++i) PrintCell(s, xo, d, i, i, target);
    const int nC = s.classCount, nS = s.sampleCount;
    // Column 1 stands for every data column when captions are centred, so a block's width is its
    // column count times this.
    const double unit = g.Cols() > 1 ? g.ColWidth(1) : 0;
    for (int i = 0; i < outerLevels(s); ++i) {
        const int f = nS * nC * i + 1;
        if (withOuter(s) && f >= 1 && f <= count - 1) {
            const QString t = OuterCaption(s, i);
            PrintAt(target, xo + CL(f) + (nS * nC * unit - target.TextWidth(t)) / 2,
                    RT(0) + g.RowHeight(0) - target.TextHeight(t), t);
        }
        for (int k = 1; k <= nS; ++k) {
            const int fk = (k - 1) * nC + nS * nC * i + 1;
            // A group whose first column is not on this page gets no caption here.
            if (fk < 1 || fk > count - 1) continue;
            const QString t = SampleCaption(s, k);
            PrintAt(target, xo + CL(fk) + (nC * unit - target.TextWidth(t)) / 2,
                    RT(1) + g.RowHeight(0) - target.TextHeight(t), t);
        }
    }
}

void PrintNextPageTexts(const bas5BfPrt::Sheet& s, float xo, int from, int to, pf::PrintTarget& target, double ratio)
{
    const pf::FlexGridModel& g = *s.grid;
    target.setFontSize(ratio * s.fontSize);
    for (int d = 1; d <= 17 && d < g.Rows(); ++d) {
        PrintCell(s, xo, d, 0, 0, target);
        // Starting at 1 or later keeps column 0, already printed in slot 0, from appearing twice.
        for (int f = std::max(1, from); f <= to - 1 && f < g.Cols(); ++f) PrintCell(s, xo, d, f, f - from + 1, target);
    }
    // A heading goes to the middle column of its group (half a column to the left for an
    // even group), when that column is on the page.
    const int nC = s.classCount, nS = s.sampleCount;
    const double unit = g.Cols() > 1 ? g.ColWidth(1) : 0;
    auto heading = [&](int f, int width, double band, const QString& t) {
        // Later pages do not overlap, so a group split between two of them is captioned on just
        // the one holding its middle column.
        if (f < from || f > to - 1) return;
        // For 4 classes the middle column is the third, and half a column to the left is the true
        // centre; for 3 it is the second, with no move.
        const int e = width % 2 == 0 ? 1 : 0;
        PrintAt(target, xo + CL(f - from + 1) + (unit - target.TextWidth(t)) / 2 - e * unit / 2,
                band + g.RowHeight(0) - target.TextHeight(t), t);
    };
    for (int i = 0; i < outerLevels(s); ++i) {
        if (withOuter(s)) heading(nS * nC * i + (nS * nC) / 2 + 1, nS * nC, RT(0), OuterCaption(s, i));
        for (int k = 1; k <= nS; ++k) heading((k - 1) * nC + nS * nC * i + nC / 2 + 1, nC, RT(1), SampleCaption(s, k));
    }
}

void PrintSheetTitle(const bas5BfPrt::Sheet& s, pf::PrintTarget& target, double ratio)
{
    target.setFontSize(ratio * s.fontSize);
    QSizeF extent;
    if (s.titleExtent) extent = s.titleExtent(s.title);
    else extent = QSizeF(target.TextWidth(s.title), target.TextHeight(s.title));
    // At 56.7 twips to the millimetre, 210 mm is 11907 twips. The title is centred on the paper
    // itself, so the sheet's horizontal shift does not move it.
    const double paperMm = s.YosiMuki == 1 ? 210.0 : s.YosiMuki == 2 ? 297.0 : 0.0;
    // A name wider than the page prints smaller, then shortened, within the page about
    // the paper's centre.
    QString text = s.title;
    const double size = target.FontSize();
    const double centre = paperMm * 56.7 / 2;
    // The nearer page edge sets the room on both sides: a scale width of 11500 about a centre of
    // 5953.5 leaves 2 * 5546.5 = 11093.
    const double room = 2 * std::min(centre, target.ScaleWidth() - centre);
    if (extent.width() > room) {
        text = pagetitle::Fit(target, s.title, room);
        extent = QSizeF(target.TextWidth(text), target.TextHeight(text));
    }
    target.setCurrentX(centre - extent.width() / 2);
    // Uses RT(0), so the band edges must be computed before the title is printed.
    target.setCurrentY(RT(0) - (extent.height() + bas5BfPrt::kTitleGap));
    target.Print(text);
    target.setFontSize(size);
}

} // namespace basKR5DBfPrint
