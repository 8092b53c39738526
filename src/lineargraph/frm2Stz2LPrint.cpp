// The print of a graph screen leaves its step bars off the page; its picture is the sheet
// the page shows.
#include <QWidget>

#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/mdlMenu.h"
#include "platform/printsurface.h"
#include "platform/twips.h"
#include "shell/reportmenu.h"

namespace mdlMenu {

namespace {

// What the page leaves off: the step buttons lie on Toolbar2 and go with it.
std::vector<pf::Control*> LeftOffThePage(GraphForm& form)
{
    return {&form.cmdBack, &form.cmdKakutei, &form.Command1, &form.Toolbar1, &form.Toolbar2, &form.StatusBar1};
}

} // namespace

void PrintGraphForm(GraphForm& form) { PrintGraphScreen(form, form.Frame1, LeftOffThePage(form)); }

pf::picturefile::Picture GraphPicture(GraphForm& form)
{
    // The sheet as the page prints it: its controls' own drawing, without what the page
    // leaves off (the floating toolbar of graph 1 lies on the sheet).
    const std::vector<pf::Control*> hidden = LeftOffThePage(form);
    std::vector<bool> was;
    for (pf::Control* c : hidden) {
        was.push_back(c->Visible());
        c->setVisible(false);
    }
    QWidget* sheet = form.Frame1.widget();
    pf::picturefile::Picture picture;
    if (sheet) {
        const double tpp = pf::twipsPerPixelX();
        const QRectF area(0, 0, sheet->width() * tpp, sheet->height() * tpp);
        picture = pf::picturefile::Render({area.size(), area, [sheet, tpp](pf::PrintTarget& t) { t.PrintWidget(sheet, tpp); }},
                                          reportmenu::PictureTitle(form.Caption().trimmed()));
    }
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->setVisible(was[i]);
    return picture;
}

} // namespace mdlMenu
