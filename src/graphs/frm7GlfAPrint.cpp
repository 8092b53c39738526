// The line-graph window on paper and in the preview: the window laid out as the page, the
// page drawn on the printer (frame, boxes, captions and the graph's records, as vectors),
// and the screen layout put back.
#include "graphs/frm7GlfAPrint.h"

#include <algorithm>
#include <functional>

#include "graphs/frm7GlfAWindow.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/printsurface.h"
#include "shell/mdlDeclare.h"

namespace frm7GlfAPrint {

QString PrintFailedText() { return QStringLiteral("フォームの印刷ができません。"); }

namespace {

void PlaceBoxesOf(frm7GlfAWindow& w, const frm7GlfAWindow::Layout& kept, double r, double extra)
{
    auto box = [r](pf::PictureBox& p, const frm7GlfAWindow::Layout::Box& b, double wider) {
        p.Move(b.left * r, b.top * r, b.width * r + wider, b.height * r);
    };
    box(w.Picture1, kept.picture1, extra);
    box(w.Picture2, kept.picture2, extra);
    box(w.Picture3, kept.picture3, 0);
}

void PlaceCaptionsOf(frm7GlfAWindow& w, const frm7GlfAWindow::Layout& kept, double r)
{
    auto text = [r](pf::Control& c, const frm7GlfAWindow::Layout::Text& t) {
        c.setFontSize(t.fontSize * r);
        c.Move(t.left * r, t.top * r, t.width * r, t.height * r);
    };
    text(w.Text1, kept.text1);
    text(w.Label3, kept.label3);
    text(w.Label4, kept.label4);
}

} // namespace

void PlaceBoxes(frm7GlfAWindow& w, double ratio) { PlaceBoxesOf(w, w.PageLayout, ratio, w.PageExtra); }

void PlaceCaptions(frm7GlfAWindow& w, double ratio) { PlaceCaptionsOf(w, w.PageLayout, ratio); }

void FitToPage(frm7GlfAWindow& w, double ratio)
{
    const double r = ratio;
    const int orientation = pf::Printer().Orientation();
    if (orientation == pf::vbPRORPortrait) {
        w.PageWidth = 12077.1;
        w.PageHeight = 16839.9;
    } else if (orientation == pf::vbPRORLandscape) {
        w.PageWidth = 16839.9;
        w.PageHeight = 12077.1;
    }
    if (r != 1) w.setCaption(QStringLiteral("印刷プレビュー"));
    if (!w.PlaceSaved) {
        w.SavedLeft = w.Left();
        w.SavedTop = w.Top();
        w.PlaceSaved = true;
    }
    // A frame widened for every slot may pass the paper's width: the page is as wide as it
    // with the paper's margin each side, and prints shrunk onto the paper.
    const frm7GlfAWindow::Layout& kept = w.PageLayout;
    const double fw = kept.frameWidth * r + w.PageExtra, fh = kept.frameHeight * r;
    w.setWidth(std::max(w.PageWidth * r, fw + (w.PageWidth - kept.frameWidth) * r));
    w.setHeight(w.PageHeight * r);
    w.Frame2.Move((w.Width() - fw) / 2, (w.Height() - fh) / 2 - (1 - r) * 567 * 3, fw, fh);
    PlaceBoxes(w, r);
    w.SavedBackColor = w.BackColor();
    w.setBackColor(pf::vbWhite);
    w.Frame2.setBackColor(w.SavedBackColor);
    w.Frame1.setVisible(false);
    PlaceCaptions(w, r);
    w.Repaint();
}

void RestoreScreenLayout(frm7GlfAWindow& w)
{
    w.Frame1.setVisible(true);
    const frm7GlfAWindow::Layout& kept = w.LoadedLayout;
    if (w.PlaceSaved) w.Move(w.SavedLeft, w.SavedTop, kept.width, kept.height);
    else w.Move(w.Left(), w.Top(), kept.width, kept.height);
    w.PlaceSaved = false;
    w.Frame2.Move(kept.frameLeft, kept.frameTop, kept.frameWidth, kept.frameHeight);
    PlaceBoxesOf(w, kept, 1, 0);
    PlaceCaptionsOf(w, kept, 1);
    w.setBackColor(w.SavedBackColor);
    w.Repaint();
}

frm7GlfAGraph::LabelRecord WholeTitle(frm7GlfAGraph::LabelRecord title, pf::PrintTarget& target, double left,
                                      double right)
{
    if (title.Caption.isEmpty()) return title;
    target.setFontName(title.FontName);
    target.setFontBold(title.FontBold);
    target.setFontItalic(false);
    target.setFontUnderline(false);
    const double room = std::max(0.0, right - left);
    // The size that fits, down to 6 pt; below that the name shortened with "…".
    double size = title.FontSize;
    target.setFontSize(size);
    while (target.TextWidth(title.Caption) + 30 > room && size > 6) {
        size = std::max(6.0, size - 0.5);
        target.setFontSize(size);
    }
    QString text = title.Caption;
    const QString ellipsis = QStringLiteral("…");
    if (target.TextWidth(text) + 30 > room) {
        while (!text.isEmpty() && target.TextWidth(text + ellipsis) + 30 > room) text.chop(1);
        text += ellipsis;
    }
    // As wide and high as the page draws it, centred where the window centres it, in the
    // frame; its bottom where the window has it.
    const double centre = title.Left + title.Width / 2;
    const double bottom = title.Top + title.Height;
    title.Caption = text;
    title.FontSize = size;
    title.Width = std::min(room, target.TextWidth(text) + 30);
    title.Height = std::max(title.Height, target.TextHeight(text));
    title.Top = bottom - title.Height;
    title.Left = std::clamp(centre - title.Width / 2, left, std::max(left, right - title.Width));
    return title;
}

void PaintPage(const frm7GlfAWindow& w, pf::PrintTarget& target)
{
    using namespace frm7GlfAGraph;
    const pf::Frame& frame = w.Frame2;
    const double fx = frame.Left(), fy = frame.Top();
    const Clip page{0, 0, target.Width(), target.Height()};
    // The frame in its colour, the boxes in theirs.
    target.Line(fx, fy, fx + frame.Width(), fy + frame.Height(), frame.BackColor(), pf::LineBox::BoxFill);
    for (const pf::PictureBox* p : {&w.Picture1, &w.Picture2, &w.Picture3})
        target.Line(fx + p->Left(), fy + p->Top(), fx + p->Left() + p->Width(), fy + p->Top() + p->Height(),
                    p->BackColor(), pf::LineBox::BoxFill);
    // The title, the axis caption and the unit, each in its own box.
    auto caption = [&](LabelRecord l) {
        l.Left += fx;
        l.Top += fy;
        PaintLabel(l, target, page);
    };
    caption(WholeTitle(ControlRecord(w.Label3, mdlDeclare::StudyTitle, 2, true), target, w.Text1.Left() + w.Text1.Width() + 30,
                       frame.Width() - 60));
    caption(ControlRecord(w.Label4, w.Label4.Caption(), 0, true));
    caption(ControlRecord(w.Text1, w.Text1.Text(), 0, true));
    // The graph: each box's records in the box's own scale.
    const double r = w.graph.ratio;
    struct Box {
        const pf::PictureBox& box;
        double scaleTop;
        void (*paint)(const Elements&, pf::PrintTarget&, const Clip&);
    };
    const double scaleTop = -(w.Picture1.Top() - w.Picture3.Top() + kPlotHeight * r);
    const double pw = target.Width(), ph = target.Height();
    for (const Box& b : {Box{w.Picture1, -kPlotHeight * r, PaintPlot}, Box{w.Picture2, -kStripHeight * r, PaintStrip},
                         Box{w.Picture3, scaleTop, PaintScale}}) {
        const double bx = fx + b.box.Left(), by = fy + b.box.Top();
        target.Scale(-bx, b.scaleTop - by, -bx + pw, b.scaleTop - by + ph);
        b.paint(w.graph, target, {0, b.scaleTop, b.box.Width(), b.box.Height()});
        target.Scale();
    }
}

bool PrintOnPrinter(const std::function<void()>& draw)
{
    try {
        draw();
        pf::Printer().EndDoc();
        return true;
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        try {
            pf::Printer().EndDoc();
        } catch (const pf::RuntimeError&) {
        }
        return false;
    }
}

void PrintPage(frm7GlfAWindow& w)
{
    const bool failed = !PrintOnPrinter([&w] {
        FitToPage(w, 1);
        pf::PrinterTarget& printer = pf::Printer();
        printer.setScaleMode(pf::vbTwips);
        PaintPage(w, printer);
    });
    if (failed) pf::MsgBox(PrintFailedText(), pf::vbOKOnly);
    try {
        RestoreScreenLayout(w);
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
        if (!failed) pf::MsgBox(PrintFailedText(), pf::vbOKOnly);
    }
}

} // namespace frm7GlfAPrint
