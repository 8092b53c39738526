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
        double stretch;  // units of the records per twip of the box, upwards
        void (*paint)(const frm7GlfAGraph::Elements&, pf::PrintTarget&, const frm7GlfAGraph::Clip&);
    };
    // A plot box shorter than designed shows the records of the designed one, drawn
    // shorter; the scale strip with it.
    const double stretch = Picture1.Height() > 0 ? frm7GlfAGraph::kPlotHeight / Picture1.Height() : 1;
    // The scale strip stands a little lower than the plot box: its axis bottom is made
    // level with the plot box's.
    const double scaleTop = -frm7GlfAGraph::kPlotHeight * r + (Picture3.Top() - Picture1.Top()) * stretch;
    for (const Box& b : {Box{Picture1, -frm7GlfAGraph::kPlotHeight * r, stretch, frm7GlfAGraph::PaintPlot},
                         Box{Picture2, -frm7GlfAGraph::kStripHeight * r, 1, frm7GlfAGraph::PaintStrip},
                         Box{Picture3, scaleTop, stretch, frm7GlfAGraph::PaintScale}}) {
        pf::PictureTarget& s = b.box.surface();
        s.setBackColor(b.box.BackColor());
        s.Cls();
        const double w = s.Width(), h = s.Height() * b.stretch;
        s.Scale(0, b.scaleTop, w, b.scaleTop + h);
        b.paint(graph, s, {0, b.scaleTop, w, h});
        s.Scale();
        s.flush();
    }
}
