// The tables and the band graph of a classified characteristic.
#include "arrays/ClassifiedTables.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "arrays/ArraysTables.h"
#include "platform/app.h"
#include "platform/modaldialog.h"
#include "platform/fieldtext.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"

namespace arrays {

namespace {

// Lays the accumulation analysis out as text tables and as a graph of stacked bars.
// ClassifiedViewOf runs the analysis once and keeps it with the level shares; the functions that
// assemble the analysis and prediction tables work from that view and give no tables when the
// analysis was refused. Shares stay fractions from 0 to 1 until this function turns them into
// text. DrawBandGraph draws on an abstract target, so the widget's painting and its exported
// picture use the same code.
QString Percent(double share) { return pf::FixedText(share * 100, 2); }

// Each class's own share from the cumulative shares (K − 1 of them), none below 0.
std::vector<double> OwnShares(const std::vector<double>& cumulative)
{
    std::vector<double> out;
    double before = 0;
    for (size_t k = 0; k <= cumulative.size(); ++k) {
        // One step past the end of the list stands for the last class, whose cumulative share is
        // 1.
        const double upTo = k < cumulative.size() ? cumulative[k] : 1.0;
        out.push_back(std::max(0.0, upTo - before));
        // Keeping the largest value so far makes the shares still add to 1 when the estimates
        // cross. Cumulative 0.5 and 0.4 give 0.5, 0 and 0.5; going back to 0.4 would make the last
        // 0.6 and the total 1.1.
        before = std::max(before, upTo);
    }
    return out;
}

// Empty cells count as 0, so an incomplete run can still be shown. The run's total goes back
// through items, and a total of 0 gives shares of 0 instead of a division by it.
std::vector<double> CumulativeOfRun(const std::vector<std::optional<double>>& run, double& items)
{
    items = 0;
    for (const auto& v : run) items += v.value_or(0);
    std::vector<double> out;
    double cum = 0;
    for (size_t k = 0; k + 1 < run.size(); ++k) {
        cum += run[k].value_or(0);
        out.push_back(items > 0 ? cum / items : 0);
    }
    return out;
}

} // namespace

QString CrossedText() { return QStringLiteral("推定した累積％が逆転しているため、負になる分類の割合は示しません。"); }

QString CrossedRuleText()
{
    return QStringLiteral("逆転の後の分類の割合は、その累積％からそれより前の最大の累積％を引いた値です（最後の分類は 100％ から引きます）。");
}

// j counts from 1 and names both the empty class and its cumulative class. If 可 of 良・可・不良 occurs
// in no run, j is 2 and the text says that II equals I. For j = 1 there is no earlier class to
// compare with, so the text is empty.
QString LeftOutClassText(const Study& s, int j)
{
    const std::vector<QString> classes = ClassNames(s);
    const std::vector<QString> cumulative = CumulativeNames(s);
    if (j < 2 || size_t(j) > cumulative.size()) return {};
    // Takes what stands before the bracket: "II（良・可）" gives "II".
    const auto roman = [&](int k) { return cumulative[size_t(k - 1)].section(QStringLiteral("（"), 0, 0); };
    return QStringLiteral("分類「%1」はどの実験にもないため、累積分類 %2 は %3 と同じとして解析から除きました。")
        .arg(classes[size_t(j - 1)], roman(j), roman(j - 1));
}

// Pads the note with empty cells to the table's width. NoteRows recognises a note by exactly this
// shape, so the text must end in "。" and the other cells must stay empty.
QStringList NoteRow(const QString& note, qsizetype columns)
{
    QStringList row = {note};
    while (row.size() < columns) row << QString();
    return row;
}

size_t NoteRows(const Table& t)
{
    // The heading row is never a line said under the table.
    size_t n = 0;
    // Written as n + 1 < size so that a table without rows gives 0 and the unsigned index below
    // cannot wrap.
    while (n + 1 < t.rows.size()) {
        const QStringList& row = t.rows[t.rows.size() - 1 - n];
        if (row.isEmpty() || !row.front().endsWith(QStringLiteral("。"))) break;
        // A data row may end its first cell in "。" too; a filled cell after it shows that it is
        // not a note, and the count from the bottom stops there.
        if (std::any_of(row.begin() + 1, row.end(), [](const QString& c) { return !c.isEmpty(); })) break;
        ++n;
    }
    return n;
}

Table ClassRunTable(const Study& s)
{
    Table t;
    t.title = QStringLiteral("各実験の累積％");
    t.headingCols = 1;
    QStringList head = {QStringLiteral("実験ＮＯ"), s.response == Response::ClassPercent ? QStringLiteral("合計％")
                                                                                        : QStringLiteral("度数の合計")};
    for (const QString& c : CumulativeNames(s)) head << c;
    t.rows.push_back(head);
    for (size_t r = 0; r < s.data.size(); ++r) {
        double items = 0;
        const std::vector<double> cum = CumulativeOfRun(s.data[r], items);
        // The total is shown as typed, while the shares beside it are taken of that total: 33, 33
        // and 33 show 99 with 33.33 and 66.67.
        QStringList row = {QString::number(r + 1), pf::RoundTripText(items)};
        for (double p : cum) row << Percent(p);
        t.rows.push_back(row);
    }
    return t;
}

Table ClassWeightTable(const Study& s, const analysis::AccumulationAnova& a)
{
    Table t;
    t.title = QStringLiteral("累積分類の重み");
    t.rows.push_back({QStringLiteral("累積分類"), QStringLiteral("累積％"), QStringLiteral("重み w")});
    const std::vector<QString> names = CumulativeNames(s);
    // The analysis lists the classes it left out from 1, the loop below counts from 0.
    const auto leftOut = [&](size_t j) { return std::count(a.leftOut.begin(), a.leftOut.end(), int(j) + 1) > 0; };
    for (size_t j = 0; j < a.cumulative.size() && j < names.size(); ++j)
        t.rows.push_back({names[j], Percent(a.cumulative[j]), leftOut(j) ? QStringLiteral("除外") : pf::FixedText(a.weights[j], 4)});
    // The notes come after all the weights because NoteRows counts upwards from the last row; 3 is
    // the number of headings above.
    for (int j : a.leftOut) t.rows.push_back(NoteRow(LeftOutClassText(s, j), 3));
    return t;
}

Table ClassLevelTable(const Study& s, const std::vector<analysis::ClassLevels>& byLevel)
{
    Table t;
    t.title = QStringLiteral("累積％の要因効果表");
    t.headingCols = 2;
    QStringList head = {QStringLiteral("要因"), QStringLiteral("水準")};
    for (const QString& c : CumulativeNames(s)) head << c;
    // The K own shares follow the K − 1 cumulative ones, so three classes make 2 + 2 + 3 = 7
    // columns. The rows below append their values in the same order.
    for (const QString& c : ClassNames(s)) head << c + QStringLiteral("％");
    t.rows.push_back(head);
    for (const analysis::ClassLevels& f : byLevel)
        for (size_t l = 0; l < f.cumulative.size(); ++l) {
            // The factor's symbol stands only in the row of its first level, so the levels read as
            // one group.
            QStringList row = {l == 0 ? f.symbol : QString(), f.symbol + QString::number(l + 1)};
            for (double p : f.cumulative[l]) row << Percent(p);
            for (double p : OwnShares(f.cumulative[l])) row << Percent(p);
            t.rows.push_back(row);
        }
    return t;
}

// Each row is a label and four cells for each side, nine in all. The two helpers below return
// exactly four cells, blank ones where a side has nothing to show, because a shorter list would
// shift the old side's values under the new side's headings.
Table ClassPredictionTable(const Study& s, const ClassifiedPrediction& p)
{
    Table t;
    t.title = QStringLiteral("推定と確認（分類値）");
    t.headingCols = 1;
    t.rows.push_back({QStringLiteral("項目"), QStringLiteral("新水準の推定(%)"), QStringLiteral("信頼限界(%)"),
                      QStringLiteral("確認(%)"), QStringLiteral("判定"), QStringLiteral("旧水準の推定(%)"),
                      QStringLiteral("信頼限界(%)"), QStringLiteral("確認(%)"), QStringLiteral("判定")});
    const std::vector<QString> cumulative = CumulativeNames(s);
    // The limits about an estimate, within 0〜100 %.
    const auto limits = [](double v, const std::optional<double>& h) {
        // An estimate of 0.95 with half-width 0.10 reads 85.00〜100.00. Without a half-width the
        // cell stays blank.
        return h ? Percent(std::max(0.0, v - *h)) + QStringLiteral("〜") + Percent(std::min(1.0, v + *h)) : QString();
    };
    const auto estimated = [&](const ClassifiedSide& side, size_t j) -> QStringList {
        const analysis::ClassEstimate& e = side.estimate;
        if (!e.ok() || j >= e.cumulative.size()) return {QString(), QString(), QString(), QString()};
        return {Percent(e.cumulative[j]), limits(e.cumulative[j], e.half[j]), QString(), QString()};
    };
    // A confirmation's own row: its limits (the estimate's widened by its own units), its
    // cumulative share and whether that lies within them.
    const auto confirmation = [&](const ClassifiedSide& side, size_t j) -> QStringList {
        const analysis::ClassEstimate& e = side.estimate;
        if (!e.ok() || j >= e.cumulative.size() || j >= side.confirmed.size()) return {QString(), QString(), QString(), QString()};
        QString judged;
        // The verdict stays blank when no half-width could be given, so that it is not read as
        // outside.
        if (j < side.inside.size() && side.inside[j]) judged = *side.inside[j] ? QStringLiteral("範囲内") : QStringLiteral("範囲外");
        return {QString(), limits(e.cumulative[j], j < side.half.size() ? side.half[j] : std::nullopt), Percent(side.confirmed[j]), judged};
    };
    // One confirmed side is enough to add the confirmation rows; the other side's cells are then
    // blank in them.
    const bool confirmed = !p.atNew.confirmed.empty() || !p.atOld.confirmed.empty();
    for (size_t j = 0; j < cumulative.size(); ++j) {
        t.rows.push_back(QStringList{QStringLiteral("累積 ") + cumulative[j]} + estimated(p.atNew, j) + estimated(p.atOld, j));
        if (confirmed)
            t.rows.push_back(QStringList{QStringLiteral("確認の限界 ") + cumulative[j].section(QStringLiteral("（"), 0, 0)} +
                             confirmation(p.atNew, j) + confirmation(p.atOld, j));
    }
    const std::vector<QString> classes = ClassNames(s);
    const auto share = [](const analysis::ClassEstimate& e, size_t k) {
        // A share the estimate does not give is left blank; the notes added below for crossed
        // estimates tell the reader why.
        return e.ok() && k < e.shares.size() && e.shares[k] ? Percent(*e.shares[k]) : QString();
    };
    for (size_t k = 0; k < classes.size(); ++k)
        t.rows.push_back({QStringLiteral("分類 ") + classes[k], share(p.atNew.estimate, k), QString(), QString(), QString(),
                          share(p.atOld.estimate, k), QString(), QString(), QString()});
    if (p.atNew.estimate.crossed || p.atOld.estimate.crossed) {
        // The width is taken from the heading row, so the notes follow if columns are added or
        // removed.
        t.rows.push_back(NoteRow(CrossedText(), t.rows.front().size()));
        t.rows.push_back(NoteRow(CrossedRuleText(), t.rows.front().size()));
    }
    return t;
}

// The level shares are worked out only when the analysis succeeded, so readers of the view have to
// check anova.ok() first. The view is a snapshot and must be made again after the study changes.
ClassifiedView ClassifiedViewOf(const Study& s)
{
    ClassifiedView v;
    v.anova = AccumulationAnovaOf(s);
    if (v.anova.ok()) v.byLevel = CumulativeByLevelOf(s);
    return v;
}

std::vector<Table> ClassifiedAnalysisTables(const Study& s, const ClassifiedView& v)
{
    if (!v.anova.ok() || s.factors.empty()) return {};
    return {ClassRunTable(s), AnovaTable(v.anova.anova), ClassLevelTable(s, v.byLevel), ClassWeightTable(s, v.anova)};
}

std::map<QString, int> ClassifiedLevelsOf(const Study& s, const ClassifiedView& v)
{
    // After a refusal there are no level shares to choose by, so only the levels already chosen
    // are returned.
    return v.anova.ok() ? ClassLevelsToPredict(s, v.byLevel) : s.newLevels;
}

std::vector<Table> ClassifiedPredictionTables(const Study& s, const ClassifiedView& v)
{
    if (!v.anova.ok() || s.factors.empty()) return {};
    // The new side gets a level for factors left unchosen, by their first class's share; the old
    // side uses the study's old levels as they stand.
    return {ClassPredictionTable(s, ClassifiedPredictionOf(s, v.anova, ClassifiedLevelsOf(s, v), s.oldLevels))};
}

// The bar of the whole experiment comes first as the reference, then one bar for each level in the
// order of the factors. The shares come from OwnShares, so none is negative and each bar can be
// stacked from left to right.
BandGraphData BandGraphOf(const Study& s, const analysis::AccumulationAnova& a,
                          const std::vector<analysis::ClassLevels>& byLevel)
{
    BandGraphData g;
    if (!a.ok()) return g;
    g.classes = ClassNames(s);
    g.bars.push_back({QStringLiteral("全体"), OwnShares(a.cumulative)});
    for (const analysis::ClassLevels& f : byLevel)
        for (size_t l = 0; l < f.cumulative.size(); ++l)
            g.bars.push_back({f.symbol + QString::number(l + 1), OwnShares(f.cumulative[l])});
    return g;
}

namespace {

// Indexed by class modulo 10 in the legend and in the bars. If the number of colours changes, both
// places must change with it, or the legend no longer matches.
constexpr pf::OleColor kClassColors[] = {pf::RGB(66, 133, 244),  pf::RGB(52, 168, 83),  pf::RGB(251, 188, 5),
                                         pf::RGB(234, 67, 53),   pf::RGB(155, 89, 182), pf::RGB(26, 188, 156),
                                         pf::RGB(230, 126, 34),  pf::RGB(127, 140, 141), pf::RGB(241, 196, 215),
                                         pf::RGB(52, 73, 94)};
constexpr pf::OleColor kBlack = pf::RGB(0, 0, 0);

} // namespace

void DrawBandGraph(pf::PrintTarget& t, const QRectF& area, const BandGraphData& g)
{
    if (g.bars.empty()) return;
    // The font has to be set before anything is measured: the margins, gaps and swatches below are
    // multiples of its line height, which lets the graph keep its proportions on different
    // targets.
    t.setFontSize(9);
    const double line = t.TextHeight(QStringLiteral("Ag"));
    // The legend across the top: a swatch and each class's name.
    double x = area.left();
    const double swatch = line * 0.8;
    for (size_t k = 0; k < g.classes.size(); ++k) {
        t.Line(x, area.top() + line * 0.1, x + swatch, area.top() + line * 0.9, kClassColors[k % 10], pf::LineBox::BoxFill);
        t.setCurrentX(x + swatch + line * 0.3);
        t.setCurrentY(area.top());
        t.Print(g.classes[k]);
        x += swatch + line * 0.3 + t.TextWidth(g.classes[k]) + line;
    }
    double labels = 0;
    for (const BandGraphBar& b : g.bars) labels = std::max(labels, t.TextWidth(b.label));
    const double left = area.left() + labels + line * 0.6;
    // The right margin holds the scale's last label, "100%", centred on "100" at the end.
    const double right =
        area.right() - std::max(line, t.TextWidth(QStringLiteral("100%")) - t.TextWidth(QStringLiteral("100")) / 2 + line * 0.3);
    const double top = area.top() + line * 1.6;
    const double bottom = area.bottom() - line * 1.4;
    // In an area too small for any bar only the legend is drawn.
    if (right <= left || bottom <= top) return;
    const double pitch = (bottom - top) / double(g.bars.size());
    // The bar takes 70 % of its pitch and the rest is split above and below. Ten bars in a height
    // of 300 have a pitch of 30 and are 21 high, the first starting 4.5 below the top.
    const double bar = pitch * 0.7;
    for (size_t i = 0; i < g.bars.size(); ++i) {
        const BandGraphBar& b = g.bars[i];
        const double y = top + pitch * double(i) + (pitch - bar) / 2;
        t.setCurrentX(area.left() + labels - t.TextWidth(b.label));
        t.setCurrentY(y + (bar - line) / 2);
        t.Print(b.label);
        double from = 0;
        for (size_t k = 0; k < b.shares.size(); ++k) {
            // Shares of 0.2, 0.5 and 0.3 fill 0 to 0.2, 0.2 to 0.7 and 0.7 to 1. The limit of 1
            // keeps rounding in the running sum from pushing the last band past the frame.
            const double to = std::min(1.0, from + b.shares[k]);
            if (to > from)
                t.Line(left + (right - left) * from, y, left + (right - left) * to, y + bar, kClassColors[k % 10],
                       pf::LineBox::BoxFill);
            from = to;
        }
        // Drawn after the bands, since their fill would cover the outline.
        t.Line(left, y, right, y + bar, kBlack, pf::LineBox::Box);
    }
    // The scale under the bars: 0 to 100 % by 20.
    for (int p = 0; p <= 100; p += 20) {
        const double px = left + (right - left) * p / 100.0;
        t.Line(px, bottom, px, bottom + line * 0.3, kBlack);
        const QString text = QString::number(p) + (p == 100 ? QStringLiteral("%") : QString());
        // Centred on the digits alone, so that 100 sits on its tick like the other numbers and its
        // "%" hangs out to the right.
        t.setCurrentX(px - t.TextWidth(QString::number(p)) / 2);
        t.setCurrentY(bottom + line * 0.35);
        t.Print(text);
    }
}

BandGraph::BandGraph(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("帯グラフ"));
    setMinimumHeight(160);
}

void BandGraph::setData(BandGraphData data)
{
    // Equal data neither repaints nor sets the minimum height again, so callers may pass the same
    // graph repeatedly.
    if (data == data_) return;
    data_ = std::move(data);
    // A bar a level: high enough for every bar to stay readable.
    setMinimumHeight(std::max(160, 50 + 16 * int(data_.bars.size())));
    update();
}

QSizeF BandGraph::SizeTwips() const
{
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and a width of 600 pixels becomes
    // 9000. The horizontal resolution serves for both directions, which keeps the scale equal.
    const double perPixel = 1440.0 / std::max(1, logicalDpiX());
    return QSizeF(width() * perPixel, height() * perPixel);
}

void BandGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (data_.bars.empty()) return;
    // Without antialiasing: the graph is upright rectangles and ticks, whose edges a pixel
    // holds as well, and the raster engine fills them as solid spans where antialiased ones
    // are blended pixel by pixel (a bar a level of 20 factors took most of a frame).
    const QSizeF size = SizeTwips();
    // From here on the painter takes twips. The inset of 60 in the drawing area is 4 pixels at 96
    // dpi.
    p.scale(width() / size.width(), height() / size.height());
    pf::PainterTarget t(p, size);
    DrawBandGraph(t, QRectF(60, 60, size.width() - 120, size.height() - 120), data_);
}

// Uses the size and inset of paintEvent, so the picture matches the screen; change them in both
// places together.
pf::picturefile::Picture BandGraph::Picture() const
{
    const QSizeF size = SizeTwips();
    const pf::picturefile::Drawing d{size, QRectF(QPointF(0, 0), size), [&](pf::PrintTarget& t) {
                                         DrawBandGraph(t, QRectF(60, 60, size.width() - 120, size.height() - 120), data_);
                                     }};
    return pf::picturefile::Render(d, QStringLiteral("帯グラフ"));
}

void BandGraph::CopyPicture() const { pf::picturefile::Copy(Picture()); }

bool BandGraph::SavePicture() { return reportmenu::SavePicture(window(), Picture()); }

void BandGraph::contextMenuEvent(QContextMenuEvent* e)
{
    // An empty graph offers no menu, as there is no picture to copy or save.
    if (data_.bars.empty()) return;
    pf::ModalDialog<QMenu> menu(this);
    menu->addAction(QStringLiteral("画像をコピー(&C)"), this, [this] { pf::App::dispatch([this] { CopyPicture(); }); });
    menu->addAction(QStringLiteral("画像として保存(&I)"), this, [this] { pf::App::dispatch([this] { SavePicture(); }); });
    menu->exec(e->globalPos());
}

} // namespace arrays
