// The line-graph window's records painted on its three boxes.
#include "graphs/frm7GlfAWindow.h"

#include "platform/printsurface.h"

frm7GlfAWindow::frm7GlfAWindow() : Form("frm7GlfA") {}

double frm7GlfAWindow::RecordsPerBoxTwip() const
{
    return Picture1.Width() > 0 ? frm7GlfAGraph::kPlotWidth * graph.ratio / Picture1.Width() : 1;
}

void frm7GlfAWindow::Repaint()
{
    if (!isLoaded()) return;
    const double r = graph.ratio;
    struct Box {
        pf::PictureBox& box;
        double scaleTop;
        double stretch;  // units of the records per twip of the box, upwards
        void (*paint)(const frm7GlfAGraph::Elements&, pf::PrintTarget&, const frm7GlfAGraph::Clip&);
    };
    // The records, drawn for boxes of the design at the ratio, on the boxes as laid out:
    // scaled with a window opened smaller, their text with it.
    const double k = RecordsPerBoxTwip();
    const frm7GlfAGraph::Elements shown = frm7GlfAGraph::WithScaledText(graph, 1 / k);
    // The scale strip stands a little lower than the plot box: its axis bottom is made
    // level with the plot box's.
    const double scaleTop = -frm7GlfAGraph::kPlotHeight * r + (Picture3.Top() - Picture1.Top()) * k;
    for (const Box& b : {Box{Picture1, -frm7GlfAGraph::kPlotHeight * r, k, frm7GlfAGraph::PaintPlot},
                         Box{Picture2, -frm7GlfAGraph::kStripHeight * r, k, frm7GlfAGraph::PaintStrip},
                         Box{Picture3, scaleTop, k, frm7GlfAGraph::PaintScale}}) {
        pf::PictureTarget& s = b.box.surface();
        s.setBackColor(b.box.BackColor());
        s.Cls();
        const double w = s.Width() * b.stretch, h = s.Height() * b.stretch;
        s.Scale(0, b.scaleTop, w, b.scaleTop + h);
        b.paint(shown, s, {0, b.scaleTop, w, h});
        s.Scale();
        s.flush();
    }
}
