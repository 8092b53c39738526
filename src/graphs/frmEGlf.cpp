// The process-mean bar graph's window: its load from the confirmation screen's record, the
// scroll bar of the new levels, the toolbar, and the printed page.
#include "graphs/frmEGlf.h"

#include <algorithm>

#include "classified/basKRBnRui.h"
#include "graphs/frm7GlfAPrint.h"
#include "graphs/graphpictures.h"
#include "graphs/graphplace.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "platform/runtime.h"
#include "processmean/frm8Kk.h"
#include "shell/basPrterDiaLog.h"
#include "shell/mdlDeclare.h"

frmEGlfForm::frmEGlfForm() : Form("frmEGlf")
{
    Toolbar2.ButtonClick = [this](const QString& key) { Toolbar2_ButtonClick(key); };
    VScroll1.Change = [this] { VScroll1_Change(); };
}

void frmEGlfForm::InitializeComponent()
{
    setCaption(QStringLiteral("工程平均のグラフ"));
    setBackColor(pf::vbButtonFace);
    Toolbar2.addButton({"PRINT", QStringLiteral("印刷"), QStringLiteral("印刷します")});
    Toolbar2.addButton({"UNLOAD", QStringLiteral("閉じる"), QStringLiteral("閉じます")});
    Picture1.BorderStyle = 0;
    VScroll1.setVisible(false);
    VScroll1.setMin(0);
    graph = basFrmEGlf::Graph();
    bars = basFrmEGlf::Bars();
}

void frmEGlfForm::Form_Load()
{
    Build();
    graphpictures::AttachMenu(*this, [this] { return graphpictures::BarGraphPicture(*this); });
}

QString frmEGlfForm::WindowTitle()
{
    const QString name = QStringLiteral("工程平均のグラフ");
    return mdlDeclare::StudyTitle.isEmpty() ? name : name + QStringLiteral("   ") + mdlDeclare::StudyTitle;
}

void frmEGlfForm::Form_Unload(int&) { graphplace::GraphClosed(Name()); }

namespace {

// The narrowest window whose bars give a share of 10 units room for its text: 60 twips a
// unit on the 100 of the scale, the label cell, the frames' margins.
constexpr double kReadableWidth = basFrmEGlf::kLabelCellWidth + 100 * 60 + 3 * 567;

} // namespace

graphplace::Place frmEGlfForm::PlaceWindow(const basFrmEGlf::Bars& bars, bool multi, double M)
{
    // The screen less the margins of the design; the window fills a free area of it that
    // leaves the confirmation screen's "計算", N, the limits and the field values in sight.
    const graphplace::Box screen = graphplace::ScreenBox();
    const graphplace::Box inset{screen.left + 567, screen.top + 567, screen.width - 1134, screen.height - 1134};
    // The height that shows every frame with its bars, compact, without scrolling.
    const double need = basFrmEGlf::CompactHeight(bars, screen.width, multi, M);
    const graphplace::Owner owner = graphplace::ConfirmationScreen();
    std::vector<QPointF> places;
    if (owner.window.width > 0) {
        const graphplace::Box& w = owner.window;
        places = {QPointF(w.left, w.top), QPointF(w.left, 0), QPointF(0, 0), QPointF(screen.width - w.width, 0),
                  QPointF(0, screen.height - (w.height + 1000)),
                  QPointF(screen.width - w.width, screen.height - (w.height + 1000))};
    }
    const auto fits = [need](const graphplace::Box& a) { return a.height >= need && a.width >= kReadableWidth; };
    const auto shown = [need](const graphplace::Box& a) {
        return std::min(1.0, a.height / need) * std::min(1.0, a.width / kReadableWidth);
    };
    const auto better = [&](const graphplace::Box& a, const graphplace::Box& b) {
        const double sa = shown(a), sb = shown(b);
        return sa != sb ? sa > sb : a.width * a.height > b.width * b.height;
    };
    const graphplace::Place p = graphplace::PlaceArea(inset, owner, places, fits, better);
    // Clear of the kept boxes where the confirmation screen stands with that area.
    bool clear = owner.window.width > 0;
    for (const graphplace::Box& k : owner.kept)
        clear = clear && !p.graph.meets(k.moved(p.ownerLeft - owner.window.left, p.ownerTop - owner.window.top));
    if (clear && fits(p.graph)) return p;
    // No free area shows the graph whole: the confirmation screen makes room for a window
    // as wide as keeps its bars readable and as high as shows them (at least half the
    // design's height, at most the area's; its inside scrolls where that is less than
    // they need).
    if (owner.window.width > 0) {
        const double width = std::max(kReadableWidth + owner.frameWidth, inset.width / 2);
        const double high = basFrmEGlf::CompactHeight(bars, width - owner.frameWidth + 1134, multi, M);
        const QSizeF size(width, std::clamp(high + owner.frameHeight, inset.height / 2, inset.height));
        const QSizeF inside(size.width() - owner.frameWidth, size.height() - owner.frameHeight);
        if (std::optional<graphplace::Place> room = graphplace::MakeRoom(inset, owner, inside)) {
            room->graph.width = size.width();
            room->graph.height = size.height();
            return *room;
        }
    }
    // Where it cannot: a free area that leaves the limits in sight, at least half the design
    // each way (its inside scrolls), else one that leaves them to the graph.
    if (clear && p.graph.width >= inset.width / 2 && p.graph.height >= inset.height / 2) return p;
    return graphplace::PlaceArea(inset, graphplace::ConfirmationScreen(false, false), places, fits, better);
}

namespace {

// The confirmation screen's rows the graph draws: the numbers of its record, the labels of
// its grids' rows.
basFrmEGlf::ConfirmationRows ConfirmationRows()
{
    const frm8KkForm& k = *frm8Kk;
    std::vector<QString> labels;
    for (int r = 0; r < k.flxGrid8.Rows(); ++r) labels.push_back(k.flxGrid8.TextMatrix(r, 0));
    const auto label = [](const pf::FlexGridModel& g) { return g.Rows() > 1 ? g.TextMatrix(1, 0) : QString(); };
    return basFrmEGlf::RowsOf(k.Record(), labels, label(k.flxGridHonto), label(k.flxGridSuitei));
}

} // namespace

std::optional<pf::picturefile::Picture> frmEGlfForm::RecordPicture(double widthTwips)
{
    if (!frm8Kk.loaded()) return std::nullopt;
    const basFrmEGlf::ConfirmationRows rows = ConfirmationRows();
    const bool compared = frm8Kk->OldLevelsCompared();
    const bool computed = frm8Kk->FieldEstimateComputed;
    const basFrmEGlf::Bars bars = basFrmEGlf::ReadConfirmationBars(rows, compared, computed);
    const bool multi = basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1;
    const double M =
        multi ? basFrmEGlf::ScaleMaximum(rows, bars.K, basKRBnRui::UnorderedClasses == -1, compared, computed) : 0;
    const QString title = WindowTitle();
    const basFrmEGlf::Graph page = basFrmEGlf::LayOutPage(bars, widthTwips, multi, M, title);
    const QRectF area(0, 0, page.width, page.height);
    return pf::picturefile::Render({area.size(), area, [&page](pf::PrintTarget& t) { basFrmEGlf::PaintGraph(page, t); }},
                                   title);
}

void frmEGlfForm::Build()
{
    // The bars from the confirmation screen's record as it stands, its rows labelled as
    // the screen labels them.
    const bool confirm = frm8Kk.loaded();
    const basFrmEGlf::ConfirmationRows rows = confirm ? ConfirmationRows() : basFrmEGlf::ConfirmationRows{};
    // The old levels' bars where the evaluation the confirmation stands on compared them.
    const bool compared = confirm && frm8Kk->OldLevelsCompared();
    const bool computed = confirm && frm8Kk->FieldEstimateComputed;
    bars = basFrmEGlf::ReadConfirmationBars(rows, compared, computed);
    multi = basKRBnRui::IsMultiMeasured == -1 || basKRBnRui::IsMultiCount == -1;
    M = multi ? basFrmEGlf::ScaleMaximum(rows, bars.K, basKRBnRui::UnorderedClasses == -1, compared, computed) : 0;
    // Laid out as on a screen the size of its area plus the design's margins: the window
    // fills the area, the frames and bars inside it keep their rules.
    // The area is the window's frame: its inside is the area less what the frame adds.
    const graphplace::Place at = PlaceWindow(bars, multi, M);
    const double inside = std::max(1.0, at.graph.width - at.owner.frameWidth);
    const double insideHeight = std::max(1.0, at.graph.height - at.owner.frameHeight);
    graph = basFrmEGlf::LayOutGraph(bars, inside + 1134, insideHeight + 1134, multi, M);
    graph.left = at.graph.left;
    graph.top = at.graph.top;
    if (frm8Kk.loaded()) graphplace::MoveAside(Name(), frm8Kk.object(), at);
    setCaption(WindowTitle());
    Move(graph.left, graph.top, graph.width, graph.height);
    Picture1.Move(0, 0, graph.width, graph.height);
    Picture1.setBackColor(BackColor());
    Toolbar2.Move(0, 0, graph.width, 420);
    Toolbar2.ZOrder(0);
    const basFrmEGlf::FrameBox& s = graph.scrollBar;
    VScroll1.Move(s.left, s.top, s.width, std::max(0.0, s.height));
    VScroll1.setMin(0);
    VScroll1.setMax(graph.scrollMax);
    VScroll1.SmallChange = graph.scrollSmall;
    VScroll1.LargeChange = graph.scrollLarge;
    if (VScroll1.Value() != 0) VScroll1.setValue(0);
    VScroll1.setVisible(graph.scrollVisible);
    VScroll1.ZOrder(0);
    Repaint();
}

void frmEGlfForm::Repaint()
{
    if (!isLoaded()) return;
    pf::PictureTarget& s = Picture1.surface();
    s.setBackColor(Picture1.BackColor());
    s.Cls();
    // The inside moved up by the window's scroll bar, under the toolbar.
    const double scrolled = graph.scrollVisible ? VScroll1.Value() : 0;
    basFrmEGlf::PaintGraph(graph, s, 0, -scrolled, 1, graph.width - (graph.scrollVisible ? graph.scrollBar.width : 0));
    s.flush();
}

void frmEGlfForm::Toolbar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("PRINT")) basPrterDiaLog::ShowPrintDialog(81, this);
    else if (key == QLatin1String("UNLOAD")) Unload();
}

void frmEGlfForm::VScroll1_Change() { Repaint(); }

void frmEGlfForm::PrintForm()
{
    const bool printed = frm7GlfAPrint::PrintOnPrinter([this] {
        pf::PrinterTarget& printer = pf::Printer();
        printer.setScaleMode(pf::vbTwips);
        // Every frame with all its bars laid out for the page's width under the title,
        // smaller when taller than the page, whatever the window's size.
        const basFrmEGlf::Graph page =
            basFrmEGlf::LayOutPage(bars, printer.Width(), multi, M, WindowTitle());
        const double s = std::min(1.0, printer.Height() / page.height);
        basFrmEGlf::PaintGraph(page, printer, (printer.Width() - s * page.width) / 2, 0, s);
    });
    if (!printed) pf::MsgBox(frm7GlfAPrint::PrintFailedText(), pf::vbOKOnly);
}
