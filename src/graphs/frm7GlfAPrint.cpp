// The line-graph screen on paper and in the preview: the window laid out as the page, the
// page drawn on the printer (frame, boxes, captions and the graph's records, as vectors),
// and the screen layout put back.
#include <QRectF>

#include "graphs/frm7GlfA.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"

namespace {

const QString kPrintFailed = QStringLiteral("フォームの印刷ができません。");

// A control's box and caption as a label record, for the page.
frm7GlfAGraph::LabelRecord RecordOf(const pf::Control& c, const QString& caption, int alignment, bool opaque)
{
    frm7GlfAGraph::LabelRecord l;
    l.Left = c.Left();
    l.Top = c.Top();
    l.Width = c.Width();
    l.Height = c.Height();
    l.Caption = caption;
    l.Visible = c.Visible();
    l.Alignment = alignment;
    l.FontName = c.Font().name;
    l.FontSize = c.Font().size;
    l.FontBold = c.Font().bold;
    l.Opaque = opaque;
    l.BackColor = c.BackColor();
    return l;
}

} // namespace

void frm7GlfAForm::FitToPage(double ratio)
{
    const double r = ratio;
    const int orientation = pf::Printer().Orientation();
    if (orientation == pf::vbPRORPortrait) {
        PageWidth = 12077.1;
        PageHeight = 16839.9;
    } else if (orientation == pf::vbPRORLandscape) {
        PageWidth = 16839.9;
        PageHeight = 12077.1;
    }
    if (r != 1) setCaption(QStringLiteral("印刷プレビュー"));
    setWidth(PageWidth * r);
    setHeight(PageHeight * r);
    const Layout& kept = LoadedLayout;
    const double fw = kept.frameWidth * r, fh = kept.frameHeight * r;
    Frame2.Move((Width() - fw) / 2, (Height() - fh) / 2 - (1 - r) * 567 * 3, fw, fh);
    auto box = [r](pf::PictureBox& p, const Layout::Box& b) { p.Move(b.left * r, b.top * r, b.width * r, b.height * r); };
    box(Picture1, kept.picture1);
    box(Picture2, kept.picture2);
    box(Picture3, kept.picture3);
    SavedBackColor = BackColor();
    setBackColor(pf::vbWhite);
    Frame2.setBackColor(SavedBackColor);
    Frame1.setVisible(false);
    auto text = [r](pf::Control& c, const Layout::Text& t) {
        c.setFontSize(t.fontSize * r);
        c.Move(t.left * r, t.top * r, t.width * r, t.height * r);
    };
    text(Text1, kept.text1);
    text(Label3, kept.label3);
    text(Label4, kept.label4);
    Repaint();
}

void frm7GlfAForm::RestoreScreenLayout()
{
    Frame1.setVisible(true);
    const Layout& kept = LoadedLayout;
    setWidth(kept.width);
    setHeight(kept.height);
    Frame2.Move(kept.frameLeft, kept.frameTop, kept.frameWidth, kept.frameHeight);
    setBackColor(SavedBackColor);
    Repaint();
}

void frm7GlfAForm::PaintPage(pf::PrintTarget& target) const
{
    using namespace frm7GlfAGraph;
    const double fx = Frame2.Left(), fy = Frame2.Top();
    const Clip page{0, 0, target.Width(), target.Height()};
    // The frame in its colour, the boxes in theirs.
    target.Line(fx, fy, fx + Frame2.Width(), fy + Frame2.Height(), Frame2.BackColor(), pf::LineBox::BoxFill);
    for (const pf::PictureBox* p : {&Picture1, &Picture2, &Picture3})
        target.Line(fx + p->Left(), fy + p->Top(), fx + p->Left() + p->Width(), fy + p->Top() + p->Height(),
                    p->BackColor(), pf::LineBox::BoxFill);
    // The title, the axis caption and the unit, each in its own box.
    auto caption = [&](LabelRecord l) {
        l.Left += fx;
        l.Top += fy;
        PaintLabel(l, target, page);
    };
    caption(RecordOf(Label3, Label3.Caption(), 2, true));
    caption(RecordOf(Label4, Label4.Caption(), 0, true));
    caption(RecordOf(Text1, Text1.Text(), 0, true));
    // The graph: each box's records in the box's own scale.
    const double r = graph.ratio;
    struct Box {
        const pf::PictureBox& box;
        double scaleTop;
        void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
    };
    const double scaleTop = -(Picture1.Top() - Picture3.Top() + kPlotHeight * r);
    const double pw = target.Width(), ph = target.Height();
    for (const Box& b : {Box{Picture1, -kPlotHeight * r, PaintPlot}, Box{Picture2, -kStripHeight * r, PaintStrip},
                         Box{Picture3, scaleTop, PaintScale}}) {
        const double bx = fx + b.box.Left(), by = fy + b.box.Top();
        target.Scale(-bx, b.scaleTop - by, -bx + pw, b.scaleTop - by + ph);
        b.paint(graph, target, {0, b.scaleTop, b.box.Width(), b.box.Height()});
        target.Scale();
    }
}

void frm7GlfAForm::Smartprint()
{
    bool failed = false;
    try {
        FitToPage(1);
        pf::PrinterTarget& printer = pf::Printer();
        printer.setScaleMode(pf::vbTwips);
        PaintPage(printer);
        printer.EndDoc();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        failed = true;
        try {
            pf::Printer().EndDoc();
        } catch (const pf::RuntimeError&) {
        }
        pf::MsgBox(kPrintFailed, pf::vbOKOnly);
    }
    try {
        RestoreScreenLayout();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        if (!failed) pf::MsgBox(kPrintFailed, pf::vbOKOnly);
    }
}

void frm7GlfAForm::cmdPreView_Click()
{
    cmdHide.setVisible(true);
    try {
        FitToPage(0.5);
        GlfHyouji(0.5);
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        // The preview could not be laid out or drawn: the screen as it was loaded.
        pf::MsgBox(kPrintFailed, pf::vbOKOnly);
        RestoreScreenLayout();
        setCaption(QString(55, QLatin1Char(' ')) + QStringLiteral("折れ線グラフ"));
        cmdHide.setVisible(false);
        const Layout& kept = LoadedLayout;
        auto box = [](pf::PictureBox& p, const Layout::Box& b) { p.Move(b.left, b.top, b.width, b.height); };
        box(Picture1, kept.picture1);
        box(Picture2, kept.picture2);
        box(Picture3, kept.picture3);
        auto text = [](pf::Control& c, const Layout::Text& t) {
            c.setFontSize(t.fontSize);
            c.Move(t.left, t.top, t.width, t.height);
        };
        text(Text1, kept.text1);
        text(Label3, kept.label3);
        text(Label4, kept.label4);
        Repaint();
    }
}

void frm7GlfAForm::cmdHide_Click() { Reload(); }
