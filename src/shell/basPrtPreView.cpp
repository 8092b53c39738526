#include "shell/basPrtPreView.h"

#include <QWidget>
#include <QImage>
#include <cmath>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/printsurface.h"

namespace basPrtPreView {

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

void PrintScreenImage(pf::Form& form, int orientation, double pageWidth, double pageHeight,
                      const std::vector<pf::Control*>& hidden)
{
    std::vector<bool> was;
    for (pf::Control* c : hidden) {
        was.push_back(c->Visible());
        c->setVisible(false);
    }
    QWidget* client = form.client();
    const bool shown = client && client->width() > 0 && client->height() > 0;
    struct Restore {
        const std::vector<pf::Control*>& hidden;
        const std::vector<bool>& was;
        ~Restore()
        {
            for (size_t i = 0; i < hidden.size(); ++i)
                hidden[i]->setVisible(was[i]);
        }
    } restore{hidden, was};
    if (!shown)
        throw pf::RuntimeError(QStringLiteral("フォームの印刷ができません。"), 5);
    pf::PrinterTarget& printer = pf::Printer();
    printer.setScaleMode(pf::vbTwips);
    printer.setOrientation(orientation);
    // One screen pixel per so many twips that the client area fits the page.
    const double tpp = std::min(pageWidth / client->width(), pageHeight / client->height());
    printer.PrintWidget(client, tpp);
}

} // namespace basPrtPreView
