#pragma once
// Shared helpers of the print previews: a picture box shaped like the printer's page
// with its scale set to paper coordinates and the printing of a screen as displayed
// (the array page is in array/basPrtPreViewArray.h).
#include <memory>
#include <vector>

namespace pf {
class Form;
class PictureBox;
class PictureTarget;
class PrintTarget;
class Control;
}

namespace basPrtPreView {

// The drawing surface of a picture box (what the previews draw on).
std::unique_ptr<pf::PictureTarget> PreviewSurface(pf::PictureBox& picture);

// Sets the printer's orientation (1 portrait, 2 landscape), shapes the picture box like
// the page (it keeps the dimension with the smaller ratio and shrinks the other), sets
// the surface's scale to (0, 0)-(W, H) in twips of the paper, takes the printer's font
// (size x ratio) and colour, clears it; returns the ratio. centimetres: the scale is
// in centimetres (567 twips per centimetre) instead.
double SizePreviewToPaperO(pf::PictureBox& picture, pf::PrintTarget& surface, int orientation,
                           bool centimetres);

// The same for a screen that has a public YosiMuki (its paper orientation).
template <class F>
double SizePreviewToPaper(pf::PictureBox& picture, pf::PrintTarget& surface, const F& form)
{
    return SizePreviewToPaperO(picture, surface, form.YosiMuki, false);
}
template <class F>
double SizePreviewToPaper2(pf::PictureBox& picture, pf::PrintTarget& surface, const F& form)
{
    return SizePreviewToPaperO(picture, surface, form.YosiMuki, true);
}

// Prints a screen as displayed on one page of the printer in the orientation given,
// scaled to fit a page of pageWidth x pageHeight twips (its top left at the paper's
// corner); the screen image is taken with the controls in `hidden` hidden.
void PrintScreenImage(pf::Form& form, int orientation, double pageWidth, double pageHeight,
                      const std::vector<pf::Control*>& hidden = {});

} // namespace basPrtPreView
