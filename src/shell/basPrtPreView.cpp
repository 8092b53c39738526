#include "shell/basPrtPreView.h"

#include <QImage>
#include <cmath>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printsurface.h"
#include "shell/byname.h"

namespace basPrtPreView {

namespace {
std::function<void(pf::PrintTarget&, double)>& ArrayPrinter()
{
    static std::function<void(pf::PrintTarget&, double)> printer;
    return printer;
}
} // namespace

std::unique_ptr<pf::PictureTarget> PreviewSurface(pf::PictureBox& picture)
{
    pf::PictureBox* box = &picture;
    return std::make_unique<pf::PictureTarget>([box] { return &box->picture(); }, [box] { box->refresh(); });
}

double SizePreviewToPaperO(pf::PictureBox& picture, pf::PrintTarget& surface, int orientation,
                           bool centimetres)
{
    pf::PrinterTarget& printer = pf::Printer();
    printer.setOrientation(orientation);
    const double wTwips = std::round(printer.Width());
    const double hTwips = std::round(printer.Height());
    const double rh = picture.ScaleHeightTwips() / hTwips;
    const double rw = picture.ScaleWidthTwips() / wTwips;
    double ratio;
    if (rh >= rw) {
        ratio = rw;
        picture.setHeight(hTwips * ratio);
    } else {
        ratio = rh;
        picture.setWidth(wTwips * ratio);
    }
    const double unit = centimetres ? pf::kTwipsPerCm : 1.0;
    surface.Scale(0, 0, wTwips / unit, hTwips / unit);
    surface.setFontName(printer.FontName());
    surface.setFontSize(printer.FontSize() * ratio);
    surface.setForeColor(printer.ForeColor());
    surface.Cls();
    return ratio;
}

void registerArrayPagePrinter(std::function<void(pf::PrintTarget&, double)> printer)
{
    ArrayPrinter() = std::move(printer);
}

bool hasArrayPagePrinter() { return bool(ArrayPrinter()); }

void PrintArrayPage(pf::PrintTarget& target, double ratio)
{
    if (!ArrayPrinter())
        byname::NoSuchMember(QStringLiteral("PrintArrayScreen"));
    ArrayPrinter()(target, ratio);
}

void PrintScreenImage(pf::Form& form, int orientation, double pageWidth, double pageHeight,
                      const std::vector<pf::Control*>& hidden)
{
    std::vector<bool> was;
    for (pf::Control* c : hidden) {
        was.push_back(c->Visible());
        c->setVisible(false);
    }
    QImage image;
    try {
        image = form.grabImage();
    } catch (...) {
        for (size_t i = 0; i < hidden.size(); ++i)
            hidden[i]->setVisible(was[i]);
        throw;
    }
    for (size_t i = 0; i < hidden.size(); ++i)
        hidden[i]->setVisible(was[i]);
    if (image.isNull())
        throw pf::RuntimeError(QStringLiteral("フォームの印刷ができません。"), 5);
    pf::PrinterTarget& printer = pf::Printer();
    printer.setScaleMode(pf::vbTwips);
    printer.setOrientation(orientation);
    // One image pixel per so many twips that the screen fits the page.
    const double tpp = std::min(pageWidth / image.width(), pageHeight / image.height());
    printer.PrintForm(image, tpp);
}

} // namespace basPrtPreView
