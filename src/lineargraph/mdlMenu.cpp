/*
 * Prints a graph screen by stretching the live form to the page size, centring its frame on white
 * and restoring both afterwards.
 */
#include "lineargraph/mdlMenu.h"

#include "platform/form.h"
#include "platform/printsurface.h"
#include "shell/basPrtPreView.h"

namespace mdlMenu {

void PrintGraphScreen(pf::Form& form, pf::Control& frame1, const std::vector<pf::Control*>& hidden)
{
    const int orientation = pf::Printer().Orientation();
    const double pageW = orientation == pf::vbPRORLandscape ? 16839.9 : 12077.1;
    const double pageH = orientation == pf::vbPRORLandscape ? 12077.1 : 16839.9;
    const double x = form.Left(), y = form.Top(), w = form.Width(), h = form.Height();
    const double fl = frame1.Left(), ft = frame1.Top();
    const pf::OleColor back = form.BackColor();
    auto restore = [&] {
        // Its own size and place: a page taller than the display moved it to the top.
        form.Move(x, y, w, h);
        frame1.setLeft(fl);
        frame1.setTop(ft);
        form.setBackColor(back);
    };
    form.setWidth(pageW);
    form.setHeight(pageH);
    frame1.setLeft((pageW - frame1.Width()) / 2);
    // In landscape, a frame 6000 high gets (12077.1 - 6000) / 2 - 1000 = 2038.55.
    frame1.setTop((pageH - frame1.Height()) / 2 - 1000);
    form.setBackColor(pf::vbWhite);
    // The frame takes the form's former colour, so it stands out from the white page.
    frame1.setBackColor(back);
    try {
        basPrtPreView::PrintScreenImage(form, orientation, pageW, pageH, hidden);
    } catch (...) {
        // Restores before passing the error on, so a failed print does not leave the screen at
        // page size.
        restore();
        throw;
    }
    restore();
}

} // namespace mdlMenu
