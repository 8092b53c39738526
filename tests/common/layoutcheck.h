#pragma once
// What a user sees of a shown screen, measured on its widgets: the labels drawn over
// another label or over a control, and the grids whose last row or column lies outside
// their visible area.
#include <QRect>
#include <QString>
#include <QStringList>

namespace pf {
class Control;
class Form;
class MSFlexGrid;
}

namespace layoutcheck {

// Where the control's widget lies in its screen's client area (pixels); empty while the
// control has no widget or is not shown.
QRect ShownRect(const pf::Control& c);
// Each shown label whose rectangle meets another shown label or a shown control of the
// screen by more than the pixel of twips rounded side by side (frames and picture boxes
// that hold controls, and lines, are left out), as
// "Label6 / flxGrid8"; empty when none does.
QStringList LabelsOverOthers(const pf::Form& form);
// Rows 0 .. lastRow (every row when lastRow < 0) and every column of the grid lie inside
// its visible area without scrolling; else what does not, as "flxGrid8: row 6 ...".
QString GridShowsAll(const pf::MSFlexGrid& g, int lastRow = -1);
// Rows 0 .. lastRow lie inside the grid's visible area without scrolling (the columns may
// scroll).
bool RowsShow(const pf::MSFlexGrid& g, int lastRow);
// The label's caption drawn in its font fits its width (nothing of it is cut).
bool CaptionFits(const pf::Control& label);
// Prints the screen (its Smartprint) on A4 in the orientation to the recording printer:
// empty when it draws one picture that lies on the page, else what it drew instead. The
// printer is set back afterwards.
QString PrintedPictureOffPage(pf::Form& form, int orientation);

} // namespace layoutcheck
