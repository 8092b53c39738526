#include "graphs/graphpictures.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "graphs/frm7GlfA.h"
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
