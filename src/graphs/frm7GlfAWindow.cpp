// The line-graph window's records painted on its three boxes.
#include "graphs/frm7GlfAWindow.h"

#include "platform/printsurface.h"

frm7GlfAWindow::frm7GlfAWindow() : Form("frm7GlfA") {}

void frm7GlfAWindow::Repaint()
{
    if (!isLoaded()) return;
    const double r = graph.ratio;
    struct Box {
        pf::PictureBox& box;
        double scaleTop;
        void (*paint)(const frm7GlfAGraph::Elements&, pf::PrintTarget&, const frm7GlfAGraph::Clip&);
    };
    // The scale strip stands a little lower than the plot box: its axis bottom is made
    // level with the plot box's.
    const double scaleTop = -(Picture1.Top() - Picture3.Top() + frm7GlfAGraph::kPlotHeight * r);
    for (const Box& b : {Box{Picture1, -frm7GlfAGraph::kPlotHeight * r, frm7GlfAGraph::PaintPlot},
                         Box{Picture2, -frm7GlfAGraph::kStripHeight * r, frm7GlfAGraph::PaintStrip},
                         Box{Picture3, scaleTop, frm7GlfAGraph::PaintScale}}) {
        pf::PictureTarget& s = b.box.surface();
        s.setBackColor(b.box.BackColor());
        s.Cls();
        const double w = s.Width(), h = s.Height();
        s.Scale(0, b.scaleTop, w, b.scaleTop + h);
        b.paint(graph, s, {0, b.scaleTop, w, h});
        s.Scale();
        s.flush();
    }
}
