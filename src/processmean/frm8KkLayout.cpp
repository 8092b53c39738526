// The confirmation screen fitted to the values it shows (part of frm8Kk).
#include <algorithm>
#include <vector>

#include "platform/twips.h"
#include "processmean/frm8Kk.h"
#include "shell/gridfit.h"

namespace {

// Room kept between the widest grid and the frame's right edge.
constexpr double kRightRoom = 120;
// Room kept under the lowest control of the frame.
constexpr double kBottomRoom = 60;
// Room between the process means and the unit beside them.
constexpr double kUnitGap = 15;

std::vector<pf::Control*> Shown(const std::vector<pf::Control*>& controls)
{
    std::vector<pf::Control*> shown;
    for (pf::Control* c : controls)
        if (c->Visible()) shown.push_back(c);
    return shown;
}

} // namespace

void frm8KkForm::FitSectionsToValues()
{
    // Everything of the three sections, under the study's name.
    const std::vector<pf::Control*> sections{&Label6, &flxGrid8, &Text2, &Label7[4], &Label7[3], &Text1,
                                             &cmdRsentaku, &flxGridShinRai, &Label7[5], &Label7[6],
                                             &flxGridHonto, &Label7[8], &flxGridSuitei, &cmdRsentakuShin};
    const std::vector<pf::MSFlexGrid*> grids{&flxGrid8, &flxGridShinRai, &flxGridHonto, &flxGridSuitei};
    const std::vector<pf::Control*> gridControls(grids.begin(), grids.end());
    // The unit stands right of the process means; it keeps its distance from the frame's
    // right edge as the frame grows.
    const std::vector<pf::Control*> unit{&Label7[16], &Text3};
    const double unitFromRight = Frame1.Width() - Label7[16].Left();
    const double unitRoom = Frame1.Width() - gridfit::RightEdge(unit);
    // The widest frame the display holds beside the screen's own edges.
    const double widestFrame = std::max(Frame1.Width(), pf::screenWidth() - (Width() - Frame1.Width()));

    // The note over the process means stands under the study's name, the sections below it.
    if (Text2.Visible()) {
        const double under = LabelJmei.Top() + LabelJmei.Height() - Text2.Top();
        if (under > 0) gridfit::MoveDownFrom(sections, 0, under);
    }
    // Each grid shows its columns whole, as far as the display allows (beyond, it scrolls
    // as designed), then its rows; what lies below a grid that grew moves down by as much.
    for (pf::MSFlexGrid* g : grids) {
        const double designed = g->Width();
        gridfit::GrowToColumns(*g);
        const double widest = widestFrame - kRightRoom - g->Left();
        if (g->Width() > widest) g->setWidth(std::max(designed, widest));
    }
    for (pf::MSFlexGrid* g : grids) {
        const double bottom = g->Top() + g->Height();
        gridfit::MoveDownFrom(sections, bottom, gridfit::GrowToRows(*g));
    }

    // The frame as wide as its widest grid needs, the unit right of the process means and
    // at its distance from the frame's edge, the study's name centred again.
    const double width = std::max(Frame1.Width(), gridfit::RightEdge(gridControls) + kRightRoom);
    const double unitLeft = std::max(width - unitFromRight, flxGrid8.Left() + flxGrid8.Width() + kUnitGap);
    gridfit::MoveRightFrom(unit, 0, unitLeft - Label7[16].Left());
    const double frameWidth = std::min(widestFrame, std::max(width, gridfit::RightEdge(unit) + unitRoom));
    const double height = std::max(Frame1.Height(), gridfit::BottomEdge(Shown(sections)) + kBottomRoom);
    const double wider = frameWidth - Frame1.Width(), higher = height - Frame1.Height();
    if (wider > 0 || higher > 0) {
        Frame1.setWidth(frameWidth);
        Frame1.setHeight(height);
        setWidth(Width() + wider);
        setHeight(Height() + higher);
        setLeft(std::max(0.0, (pf::screenWidth() - Width()) / 2));
        setTop(std::max(0.0, (pf::screenHeight() - Height()) / 2));
    }
    LabelJmei.setLeft((Frame1.Width() - LabelJmei.Width()) / 2);
}
