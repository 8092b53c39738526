#include "graphs/graphpictures.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfAGraph.h"
#include "graphs/frm7GlfAPrint.h"
#include "graphs/frmEGlf.h"
#include "graphs/graphaccessible.h"
#include "platform/flexgrid.h"
#include "platform/printsurface.h"
#include "shell/mdlDeclare.h"

namespace graphpictures {

pf::picturefile::Drawing FrameDrawing(const pf::Form& w, const QRectF& frame, std::function<void(pf::PrintTarget&)> paint)
{
    const QSizeF surface(std::max(w.ScaleWidth(), frame.right()), std::max(w.ScaleHeight(), frame.bottom()));
    return {surface, frame, std::move(paint)};
}

OnWhite::OnWhite(const pf::Form& window, std::initializer_list<pf::Control*> controls)
{
    for (pf::Control* c : controls)
        if (c->BackColor() == window.BackColor()) {
            kept_.emplace_back(c, c->BackColor());
            c->setBackColor(pf::vbWhite);
        }
}

OnWhite::~OnWhite()
{
    for (const auto& [control, colour] : kept_) control->setBackColor(colour);
}

namespace {

pf::picturefile::Picture FramePicture(frm7GlfAWindow& w)
{
    // What the page moves, kept to be put back.
    struct Kept {
        pf::Control* control;
        double left, top, width, height, points;
    };
    std::vector<Kept> kept;
    for (pf::Control* c : std::initializer_list<pf::Control*>{&w.Frame2, &w.Picture1, &w.Picture2, &w.Picture3,
                                                               &w.Label3, &w.Label4, &w.Text1})
        kept.push_back({c, c->Left(), c->Top(), c->Width(), c->Height(), c->Font().size});
    // The frame where it stands, at the page's size (wider for every slot), on white; the
    // boxes and captions at their places on the page.
    const frm7GlfAWindow::Layout& page = w.PageLayout;
    const double width = page.frameWidth + w.PageExtra;
    w.Frame2.Move(w.Frame2.Left(), w.Frame2.Top(), width, page.frameHeight);
    frm7GlfAPrint::PlaceBoxes(w, 1);
    frm7GlfAPrint::PlaceCaptions(w, 1);
    const QRectF frame(w.Frame2.Left(), w.Frame2.Top(), width, page.frameHeight);
    const pf::OleColor frameBack = w.Frame2.BackColor();
    w.Frame2.setBackColor(w.BackColor());
    pf::picturefile::Picture picture;
    {
        const OnWhite white(w, {&w.Frame2, &w.Picture1, &w.Picture2, &w.Picture3, &w.Label3, &w.Label4, &w.Text1});
        picture = pf::picturefile::Render(
            FrameDrawing(w, frame, [&w](pf::PrintTarget& t) { frm7GlfAPrint::PaintPage(w, t); }),
            reportmenu::PictureTitle(QStringLiteral("折れ線グラフ")));
    }
    for (const Kept& k : kept) {
        k.control->Move(k.left, k.top, k.width, k.height);
        if (k.control != &w.Frame2 && dynamic_cast<pf::PictureBox*>(k.control) == nullptr)
            k.control->setFontSize(k.points);
    }
    w.Frame2.setBackColor(frameBack);
    return picture;
}

} // namespace

pf::picturefile::Picture LineGraphPicture(frm7GlfAForm& w)
{
    pf::picturefile::Picture picture;
    w.WithWholeStrip([&w, &picture] { picture = FramePicture(w); });
    w.Repaint();
    return picture;
}


std::optional<pf::picturefile::Picture> LineGraphOfLevels(const pf::FlexGridModel& table, int dataKind,
                                                          const std::function<double()>& grandMean,
                                                          const QString& title)
{
    using namespace frm7GlfAGraph;
    bool drawn = false;
    for (int r = 1; r < table.Rows() && table.Cols() >= 2 && !drawn; ++r)
        drawn = !table.cellText(r, 0).isEmpty() && !table.cellText(r, 1).isEmpty();
    if (!drawn) return std::nullopt;
    // A copy of the table's texts and numbers: the drawing makes its last drawn row the
    // table's current one.
    pf::FlexGridModel levels;
    levels.setCols(std::max(2, table.Cols()));
    levels.setRows(std::max(2, table.Rows()));
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Cols(); ++c) levels.setTextMatrix(r, c, table.cellText(r, c));
        levels.setRowData(r, table.RowData(r));
    }
    if (table.Row() < levels.Rows()) levels.setRow(table.Row());
    Elements e;
    Values v;
    v.LevelLabelFontSize = e.Label1[0].FontSize;
    v.LegendFontSize = e.Label2[0].FontSize;
    v.ScaleLabelFontSize = e.lblMemori[0].FontSize;
    v.ScaleLabelWidth = e.lblMemori[0].Width;
    v.ScaleLabelHeight = e.lblMemori[0].Height;
    GlfHyouji(e, v, levels, 1, 1, dataKind, grandMean());
    // The slots past the plot box in sight, with a tick's room after them, and the grand-mean
    // line across the wider box.
    const double overrun = DrawnRight(e, v, CountGraphRows(levels)) - kPlotWidth;
    const double extra = overrun > 0 ? overrun + 60 : 0;
    e.Line2.X2 += extra;
    // The frame as the window lays it out as designed.
    const QRectF plot(600, 460, kPlotWidth + extra, kPlotHeight), strip(510, 6230, 7785 + extra, kStripHeight),
        scale(105, 490, kScaleWidth, 6070);
    const QSizeF frame(8955 + extra, 7125);
    const auto paint = [&](pf::PrintTarget& t) {
        const Clip page{0, 0, t.Width(), t.Height()};
        t.Line(plot.left(), plot.top(), plot.right(), plot.bottom(), kPlotColor, pf::LineBox::BoxFill);
        LabelRecord head;
        head.Caption = title;
        head.Visible = true;
        head.Alignment = 2;
        head.FontBold = true;
        head.FontSize = 11;
        head.Left = plot.left();
        head.Width = plot.width();
        head.Height = 275;
        head.Top = plot.top() - head.Height - 50;
        PaintLabel(head, t, page);
        LabelRecord axis = head;
        axis.Caption = QStringLiteral("因子記号");
        axis.FontSize = 9;
        axis.Height = 225;
        axis.Top = plot.bottom() + 580;
        PaintLabel(axis, t, page);
        // Each box's records in the box's own scale, as the page paints them.
        struct Box {
            QRectF at;
            double scaleTop;
            void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
        };
        const double pw = t.Width(), ph = t.Height();
        for (const Box& b : {Box{plot, -kPlotHeight, PaintPlot}, Box{strip, -kStripHeight, PaintStrip},
                             Box{scale, -(plot.top() - scale.top() + kPlotHeight), PaintScale}}) {
            t.Scale(-b.at.left(), b.scaleTop - b.at.top(), -b.at.left() + pw, b.scaleTop - b.at.top() + ph);
            b.paint(e, t, {0, b.scaleTop, b.at.width(), b.at.height()});
            t.Scale();
        }
    };
    return pf::picturefile::Render({frame, QRectF(QPointF(0, 0), frame), paint},
                                   reportmenu::PictureTitle(QStringLiteral("折れ線グラフ")));
}

std::optional<pf::picturefile::Picture> BandGraphOfLevels(const pf::FlexGridModel& table, const frm7GlfBGraph::Kind& kind,
                                                          const std::vector<double>& averageCumulative,
                                                          const QString& title)
{
    using namespace frm7GlfBGraph;
    if (CountSets(table) == 0) return std::nullopt;
    Elements e;
    Values v;
    Fill(e, v, table, kind, averageCumulative);
    ScrollTo(e, v, 0);
    // Every set in sight: the plot area, the name column and the frame taller by what the
    // sets overrun the plot area, the middle tick on the plot's lower bottom edge.
    const double overrun = std::max(0.0, ScrollOverflow(v.SetCount));
    e.tick.Y1 += overrun;
    e.tick.Y2 += overrun;
    // The window's boxes as designed: the plot area, the name column 30 lower beside it, the
    // average row's strip over them.
    const QRectF plot(kPlotLeft, kPlotTop, kPlotWidth, kPlotHeight + overrun);
    const QRectF names(kPlotLeft - kNameColumnWidth, kPlotTop + 30, kNameColumnWidth, kPlotHeight + overrun);
    const QRectF average(kNameColumnLeft, kAverageTop, kPlotLeft + kPlotWidth - kNameColumnLeft, kBandHeight);
    const QSizeF frame(7395, 5625 + overrun);
    const auto paint = [&](pf::PrintTarget& t) {
        const Clip page{0, 0, t.Width(), t.Height()};
        t.Line(plot.left(), plot.top(), plot.right(), plot.bottom(), pf::vbWhite, pf::LineBox::BoxFill);
        // The study's name over the plot area, smaller or shortened where it is wider than
        // the frame; the axis captions centred under the plot's middle and its right edge.
        LabelRecord head;
        head.Caption = title;
        head.Visible = true;
        head.FontBold = true;
        head.FontSize = 11.25;
        head.Left = plot.left();
        head.Width = plot.width();
        head.Height = 300;
        head = frm7GlfAPrint::WholeTitle(head, t, 60, frame.width() - 60);
        PaintLabel(head, t, page);
        for (const auto& [caption, x] : {std::pair{v.AxisMiddle, plot.center().x()}, std::pair{v.AxisRight, plot.right()}}) {
            LabelRecord axis;
            axis.Caption = caption;
            axis.Visible = true;
            axis.Alignment = 2;
            axis.Width = 1000;
            axis.Left = x - axis.Width / 2;
            axis.Height = 225;
            axis.Top = plot.bottom() + 56.7;
            PaintLabel(axis, t, page);
        }
        const double pw = t.Width(), ph = t.Height();
        PaintAverageRow(e, t, {average.left(), average.top(), average.width(), average.height()});
        // The bands and the names each in their area's own scale (y = 0 on the plot's
        // designed bottom line), as the page paints them.
        struct Area {
            QRectF at;
            double top;
            void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
        };
        for (const Area& a : {Area{plot, -kPlotHeight, PaintPlot}, Area{names, -(kPlotHeight - 30), PaintNames}}) {
            t.Scale(-a.at.left(), a.top - a.at.top(), -a.at.left() + pw, a.top - a.at.top() + ph);
            a.paint(e, t, {0, a.top, a.at.width(), a.at.height()});
            t.Scale();
        }
    };
    return pf::picturefile::Render({frame, QRectF(QPointF(0, 0), frame), paint},
                                   reportmenu::PictureTitle(QStringLiteral("帯グラフ")));
}

pf::picturefile::Picture BarGraphPicture(frmEGlfForm& w)
{
    const QString title = frmEGlfForm::WindowTitle();
    const basFrmEGlf::Graph page = basFrmEGlf::LayOutPage(w.bars, w.graph.width, w.multi, w.M, title);
    const QRectF area(0, 0, page.width, page.height);
    return pf::picturefile::Render({area.size(), area, [&page](pf::PrintTarget& t) { basFrmEGlf::PaintGraph(page, t); }},
                                   title);
}

void AttachMenu(pf::Form& window, reportmenu::Pictures picture)
{
    reportmenu::AttachPictureMenu(window, std::move(picture),
                                  [](QWidget* widget, const QPoint& at) { return graphaccessible::onSpot(widget, at); });
}

} // namespace graphpictures
