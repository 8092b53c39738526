// The print of a graph screen leaves its step bars off the page; its picture is the sheet
// the page shows.
#include <QWidget>

#include "assignment/GraphColumnTable.h"
#include "lineargraph/basL16Only.h"
#include "lineargraph/basStz.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/graphdrawing.h"
#include "lineargraph/mdlMenu.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/basAll.h"
#include "shell/reportmenu.h"

namespace mdlMenu {

namespace {

// What the page leaves off: the step buttons lie on Toolbar2 and go with it.
std::vector<pf::Control*> LeftOffThePage(GraphForm& form)
{
    return {&form.cmdBack, &form.cmdKakutei, &form.Command1, &form.Toolbar1, &form.Toolbar2, &form.StatusBar1};
}

} // namespace

void PrintGraphForm(GraphForm& form) { PrintGraphScreen(form, form.Frame1, LeftOffThePage(form)); }

pf::picturefile::Picture GraphPicture(GraphForm& form)
{
    // The sheet as the page prints it: its controls' own drawing, without what the page
    // leaves off (the floating toolbar of graph 1 lies on the sheet).
    const std::vector<pf::Control*> hidden = LeftOffThePage(form);
    std::vector<bool> was;
    for (pf::Control* c : hidden) {
        was.push_back(c->Visible());
        c->setVisible(false);
    }
    QWidget* sheet = form.Frame1.widget();
    pf::picturefile::Picture picture;
    if (sheet) {
        const double tpp = pf::twipsPerPixelX();
        const QRectF area(0, 0, sheet->width() * tpp, sheet->height() * tpp);
        picture = pf::picturefile::Render({area.size(), area, [sheet, tpp](pf::PrintTarget& t) { t.PrintWidget(sheet, tpp); }},
                                          reportmenu::PictureTitle(form.Caption().trimmed()));
    }
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->setVisible(was[i]);
    return picture;
}

namespace {

// The screen of graph n while it is loaded; none otherwise (no screen object is made).
GraphForm* LoadedGraphScreen(int n)
{
    GraphForm* const screens[] = {frm2Stz2L.loaded() ? &*frm2Stz2L : nullptr,
                                  frm2Stz2L_2.loaded() ? static_cast<GraphForm*>(&*frm2Stz2L_2) : nullptr,
                                  frm2Stz2L_3.loaded() ? static_cast<GraphForm*>(&*frm2Stz2L_3) : nullptr,
                                  frm2Stz2L_4.loaded() ? static_cast<GraphForm*>(&*frm2Stz2L_4) : nullptr,
                                  frm2Stz2L_5.loaded() ? static_cast<GraphForm*>(&*frm2Stz2L_5) : nullptr,
                                  frm2Stz2L_6.loaded() ? static_cast<GraphForm*>(&*frm2Stz2L_6) : nullptr};
    return n >= 1 && n <= 6 && screens[n - 1] && screens[n - 1]->isLoaded() ? screens[n - 1] : nullptr;
}

// The graph the study uses: the plan's confirmed choice, else the screen in use.
int GraphInUse()
{
    for (int i = 1; i <= basAll::kGraphCount; ++i)
        if (basAll::GraphChoiceState[size_t(i)].toBool()) return i;
    const GraphForm* current = basL16Only::CurrentGraphForm;
    return current && current->isLoaded() ? current->GraphNumber() : 0;
}

} // namespace

std::optional<GraphSheet> StudyGraphSheet(int graph)
{
    if (graph < 1 || GraphInUse() != graph) return std::nullopt;
    GraphSheet sheet;
    sheet.graph = graph;
    if (GraphForm* g = LoadedGraphScreen(graph)) {
        for (int i = 0; i < 15; ++i) {
            sheet.boxes[size_t(i)] = g->Text1[i].Text();
            sheet.shown[size_t(i)] = g->Text1[i].Visible();
        }
        for (int r = 0; r < g->Fgrid.Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Fgrid.Cols(); ++c) row << g->Fgrid.TextMatrix(r, c);
            sheet.grid.push_back(row);
        }
    } else {
        // The plan's boxes and names (slots 1..15, 16..30 grid rows 2..16, 31..33 row 16,
        // 34 row 1).
        // Every box shows but those the screen hides for the symbols.
        const auto& s = basAll::GraphGridState;
        bool any = false;
        for (int i = 0; i < 15; ++i) {
            sheet.boxes[size_t(i)] = s[size_t(i + 1)].toText();
            sheet.shown[size_t(i)] = true;
            any = any || !sheet.boxes[size_t(i)].isEmpty();
        }
        if (!any) return std::nullopt;
        for (int b : basStz::BoxesHiddenBySymbols(graph, sheet.boxes))
            if (b >= 0 && b < 15) sheet.shown[size_t(b)] = false;
        sheet.grid.push_back({QStringLiteral("列番号"), QStringLiteral("因子記号"), QStringLiteral("因子名")});
        for (int r = 1; r <= 15; ++r)
            sheet.grid.push_back({QString::number(r), sheet.boxes[size_t(r - 1)],
                                  (r == 1 ? s[basAll::kFirstColumnNameSlot] : s[size_t(14 + r)]).toText()});
        sheet.grid.push_back({s[31].toText(), s[32].toText(), s[33].toText()});
    }
    // The rows after the last that holds a text left out.
    while (!sheet.grid.empty() && sheet.grid.back().join(QString()).trimmed().isEmpty()) sheet.grid.pop_back();
    return sheet;
}

pf::picturefile::Picture SheetPicture(const GraphSheet& sheet, const QString& study, const QString& title)
{
    const graphdrawing::Layout at = graphdrawing::LayOut(sheet.graph);
    const graphdrawing::Rect area = graphdrawing::DrawingArea();
    // The study's name over the drawing, as the sheet has it.
    constexpr double kHead = 450;
    const QSizeF size(area.r - area.l, area.b - area.t + kHead);
    const auto paint = [&](pf::PrintTarget& t) {
        const auto text = [&t](const QString& caption, const graphdrawing::Rect& r, double points, bool bold, bool centred) {
            if (caption.isEmpty()) return;
            t.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
            t.setFontSize(points);
            t.setFontBold(bold);
            t.setFontItalic(false);
            t.setFontUnderline(false);
            t.setForeColor(pf::vbWindowText);
            const double w = t.TextWidth(caption), h = t.TextHeight(caption);
            t.setCurrentX(centred ? (r.l + r.r - w) / 2 : r.l);
            t.setCurrentY((r.t + r.b - h) / 2);
            t.Print(caption);
        };
        text(study, {0, 60, size.width(), kHead - 60}, 9, false, true);
        t.Scale(0, -kHead, t.Width(), t.Height() - kHead);
        t.setDrawWidth(2);
        for (const graphdrawing::Segment& s : at.lines) t.Line(s.x1, s.y1, s.x2, s.y2, pf::vbWindowText);
        t.setDrawWidth(1);
        for (int i = 0; i < 15; ++i) {
            if (!sheet.shown[size_t(i)]) continue;
            const graphdrawing::Rect& b = at.boxes[i];
            t.Line(b.l, b.t, b.r, b.b, pf::vbWhite, pf::LineBox::BoxFill);
            t.Line(b.l, b.t, b.r, b.b, pf::vbWindowText, pf::LineBox::Box);
            text(sheet.boxes[size_t(i)], b, 12, true, true);
            text(QString::number(i + 1), at.numbers[i], 9, false, false);
        }
        if (graphdrawing::HasPointSymbols(sheet.graph)) {
            const std::vector<int>& points = GraphColumnTable::Of(sheet.graph).points;
            for (size_t k = 0; k < points.size() && k < at.symbols.size(); ++k) {
                const int column = points[k] + 1;
                const graphdrawing::Rect& r = at.symbols[k];
                if (column == 2) {
                    text(QStringLiteral("◎"), r, 14.25, true, true);
                } else if (column >= 4 && column <= 7) {
                    text(QStringLiteral("◯"), r, 12, false, true);
                    text(QStringLiteral("●"), r, 7, false, true);
                } else {
                    text(QStringLiteral("○"), r, 9, false, true);
                }
            }
        }
        t.Scale();
    };
    return pf::picturefile::Render({size, QRectF(QPointF(0, 0), size), paint}, reportmenu::PictureTitle(title));
}

} // namespace mdlMenu
