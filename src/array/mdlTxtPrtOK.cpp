// The array screen on paper or in its preview, drawn in centimetres.
#include "array/mdlTxtPrtOK.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "array/basBnksDeclare.h"
#include "array/frm3Ck.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/printsurface.h"
#include "shell/pagetitle.h"
#include "platform/runtime.h"
#include "platform/modulestate.h"

namespace mdlTxtPrtOK {

State state;
const pf::RegisteredState registered(state);
std::array<double, 21>& ColumnEdges = state.ColumnEdges;
std::array<double, 30>& RowEdges = state.RowEdges;

namespace {

constexpr double kTwipsPerCm = 567;
constexpr double kDot = 0.05;
constexpr pf::OleColor kTint = pf::RGB(0, 255, 255);
constexpr pf::OleColor kRule = pf::RGB(0, 0, 0);

// Dots of the tint every 0.05 cm over a band, from 0.05 cm past its left and top edges.
void TintBand(pf::PrintTarget& target, double left, double top, double width, double height)
{
    const int across = int(std::floor(width / kDot + 1e-9));
    const int down = int(std::floor(height / kDot + 1e-9));
    for (int i = 1; i <= across; ++i)
        for (int j = 1; j <= down; ++j) target.PSet(left + i * kDot, top + j * kDot, kTint);
}

// A control's text: a label's caption, a box's text.
QString TextOf(const pf::Control& c)
{
    if (auto* l = dynamic_cast<const pf::Label*>(&c)) return l->Caption();
    if (auto* t = dynamic_cast<const pf::TextBox*>(&c)) return t->Text();
    return QString();
}

// Prints a control's text centred over the control's own width and height, the cell's
// top left corner at (x, y).
void PrintCentred(pf::PrintTarget& target, const pf::Control& k, double x, double y, double ratio)
{
    const QString text = TextOf(k);
    target.setFontSize(ratio * k.Font().size);
    target.setCurrentX(x + (k.Width() / kTwipsPerCm - target.TextWidth(text)) / 2);
    target.setCurrentY(y + (k.Height() / kTwipsPerCm - target.TextHeight(text)) / 2);
    target.Print(text);
}

// One statement of the band: drawing goes on when it fails.
template <class F>
void Tolerant(F&& statement)
{
    try {
        statement();
    } catch (const std::exception&) {
    }
}

// The page width in cm by the orientation: 21.0 portrait, 29.7 landscape. A preview
// shows the printer's page, whose orientation the preview set-up gave the printer.
double PageWidth(const pf::PrintTarget& target)
{
    const bool preview = dynamic_cast<const pf::PictureTarget*>(&target) != nullptr;
    const int orientation = preview ? pf::Printer().Orientation() : target.Orientation();
    return orientation == pf::vbPRORLandscape ? 29.7 : 21.0;
}

// The vertical placement of the screen on the page, in cm: the user's offset less 0.4,
// and as much further down as keeps the topmost printed item (title, study name, legend
// or table) from starting above the paper's edge.
double TopOffsetOnPage(frm3CkForm& form, const pf::Control& anchor)
{
    const double offset = form.JyouGe - 0.4;
    double top = anchor.Top();
    for (pf::Label* l : {&form.Label5, &form.LabelJmei, &form.Label6[2], &form.Label6[0]})
        top = std::min(top, l->Top());
    for (const pf::LineShape* line : {&form.Line1, &form.Line2, &form.Line3, &form.Line5, &form.Line6})
        top = std::min({top, line->Y1, line->Y2});
    const double highest = top / kTwipsPerCm + offset;
    return highest < 0 ? offset - highest : offset;
}

} // namespace

void PrintArrayScreen(frm3CkForm& form, const pf::Control& anchor, const pf::Control& cellBox,
                      int16_t columnCount, int16_t rowCount, pf::PrintTarget& target, double ratio)
{
    auto& X = ColumnEdges;
    auto& Y = RowEdges;
    const int n = columnCount, m = rowCount;
    if (n < 1 || n > 19 || m < 2 || m > 27)
        throw pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);

    // A page gets its own unit and orientation; a preview keeps its paper scale.
    if (!dynamic_cast<pf::PictureTarget*>(&target)) {
        if (target.ScaleMode() != pf::vbUser) target.setScaleMode(pf::vbCentimeters);
        if (form.YosiMuki == pf::vbPRORPortrait || form.YosiMuki == pf::vbPRORLandscape)
            target.setOrientation(form.YosiMuki);
    }
    const double W = PageWidth(target);
    const double cw = cellBox.Width() / kTwipsPerCm;
    const double ch = cellBox.Height() / kTwipsPerCm;

    // 1, 2: column edges, centred on the page and moved by the horizontal offset.
    X[0] = anchor.Left() / kTwipsPerCm;
    X[1] = X[0] + anchor.Width() / kTwipsPerCm;
    for (int i = 2; i <= n; ++i) X[size_t(i)] = X[1] + (i - 1) * cw;
    const double shift = (W - (X[size_t(n)] - X[0])) / 2 - X[0] + form.Hidari;
    for (int i = 0; i <= n; ++i) X[size_t(i)] += shift;

    // 3: row edges, moved by the vertical offset; Text2 shows the table's top.
    state.TopOffset = TopOffsetOnPage(form, anchor);
    Y[0] = anchor.Top() / kTwipsPerCm + state.TopOffset;
    Y[1] = Y[0] + ch;
    for (int i = 2; i <= m; ++i) Y[size_t(i)] = Y[1] + (i - 1) * ch;
    form.Text2.setText(pf::Format(Y[0], QStringLiteral("#0.0cm")));

    // 4: tint of the symbol row and of the odd-numbered runs.
    TintBand(target, X[1], Y[0], X[size_t(n)] - X[1], Y[1] - Y[0]);
    const int oddRuns = pf::CInt((m - 1) / 2.0);
    for (int k = 1; k <= oddRuns; ++k)
        TintBand(target, X[0], Y[size_t(2 * k)], X[size_t(n)] - X[0], Y[1] - Y[0]);

    // 5: rules; the corner cell spans both header rows.
    target.Line(X[0], Y[0], X[size_t(n)], Y[0], kRule);
    target.Line(X[1], Y[1], X[size_t(n)], Y[1], kRule);
    for (int i = 2; i <= m; ++i) target.Line(X[0], Y[size_t(i)], X[size_t(n)], Y[size_t(i)], kRule);
    for (int i = 0; i <= n; ++i) target.Line(X[size_t(i)], Y[0], X[size_t(i)], Y[size_t(m)], kRule);

    // 6: title and study name, centred on the target's width.
    // A name wider than the page prints smaller, then shortened, within the page.
    for (pf::Label* title : {&form.Label5, &form.LabelJmei}) {
        target.setFontSize(ratio * title->Font().size);
        const QString text = pagetitle::Fit(target, title->Caption(), target.ScaleWidth() - 2 * std::abs(form.Hidari));
        target.setCurrentX(target.ScaleWidth() / 2 - target.TextWidth(text) / 2 + form.Hidari);
        target.setCurrentY(title->Top() / kTwipsPerCm + state.TopOffset);
        target.Print(text);
    }

    // 7: symbols, column numbers, run numbers and levels.
    for (int i = 0; i <= n - 2; ++i) PrintCentred(target, form.Text1[i], X[size_t(i + 1)], Y[0], ratio);
    for (int i = 0; i <= n - 2; ++i) PrintCentred(target, form.Label1[i], X[size_t(i + 1)], Y[1], ratio);
    for (int i = 0; i <= m - 3; ++i) PrintCentred(target, form.Label2[i], X[0], Y[size_t(i + 2)], ratio);
    for (int r = 0; r <= m - 3; ++r)
        for (int c = 1; c <= 15 && c <= n - 1; ++c)
            PrintLevelCell(*form.lblSjn[size_t(c - 1)], r, c, target, ratio);

    // 8: the corner legend.
    PrintCornerLegend(form, target, form.Label6[2], shift, ratio);

    // 9: the group band 0.5 cm under the table, when a pattern is set.
    if (basBnksDeclare::SplitPlotFlag == 0 || form.BuN == 0)
        return;
    Tolerant([&] {
        Y[size_t(m + 1)] = Y[size_t(m)] + 0.5;
        if (!form.LblBnks.exists(1))
            throw pf::RuntimeError(QStringLiteral("コントロール配列の要素が存在しません。"), 340);
        Y[size_t(m + 2)] = Y[size_t(m + 1)] + form.LblBnks[1].Height() / kTwipsPerCm;
    });
    const double top = Y[size_t(m + 1)], bottom = Y[size_t(m + 2)];
    Tolerant([&] { target.Line(X[1], top, X[size_t(n)], top, kRule); });
    Tolerant([&] { target.Line(X[1], bottom, X[size_t(n)], bottom, kRule); });
    Tolerant([&] { target.Line(X[1], top, X[1], bottom, kRule); });
    Tolerant([&] { target.Line(X[size_t(n)], top, X[size_t(n)], bottom, kRule); });
    int a = 0;
    for (int k = 1; k <= 6 && basBnksDeclare::GroupSize[size_t(k)] != 0; ++k) {
        Tolerant([&] {
            if (!form.LblBnks.exists(k) || !form.LblBnks.exists(1))
                throw pf::RuntimeError(QStringLiteral("コントロール配列の要素が存在しません。"), 340);
            pf::Label& label = form.LblBnks[k];
            pf::Label& first = form.LblBnks[1];
            target.setFontSize(ratio * label.Font().size);
            target.setCurrentX(X[size_t(a + 1)] + (label.Width() / kTwipsPerCm - target.TextWidth(label.Caption())) / 2);
            target.setCurrentY(top + (first.Height() / kTwipsPerCm - target.TextHeight(first.Caption())) / 2 + 0.05);
            target.Print(label.Caption());
        });
        a += basBnksDeclare::GroupSize[size_t(k)];
        Tolerant([&] {
            if (a + 1 > n) throw pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);
            target.Line(X[size_t(a + 1)], top, X[size_t(a + 1)], bottom, kRule);
        });
    }
}

void PrintLevelCell(pf::ControlArray<pf::Label>& labels, int run, int column, pf::PrintTarget& target,
                    double ratio)
{
    PrintCentred(target, labels[run], ColumnEdges[size_t(column)], RowEdges[size_t(run + 2)], ratio);
}

void PrintCornerLegend(frm3CkForm& form, pf::PrintTarget& target, pf::Label& legendLabel, double shift,
                       double ratio)
{
    target.setFontSize(ratio * form.Label6[0].Font().size);
    for (pf::Label* text : {&legendLabel, &form.Label6[0]}) {
        target.setCurrentX(shift + text->Left() / kTwipsPerCm);
        target.setCurrentY(text->Top() / kTwipsPerCm + state.TopOffset);
        target.Print(text->Caption());
    }
    for (pf::LineShape* line : {&form.Line1, &form.Line2, &form.Line3, &form.Line5, &form.Line6})
        target.Line(shift + line->X1 / kTwipsPerCm, line->Y1 / kTwipsPerCm + state.TopOffset,
                    shift + line->X2 / kTwipsPerCm, line->Y2 / kTwipsPerCm + state.TopOffset, kRule);
}

} // namespace mdlTxtPrtOK
