#pragma once
// The sizing the step screens of the analysis share, as plain geometry over the platform's
// forms and grids: a screen shortened or grown until a row of its grid shows, the columns
// of a table fitted to their texts, and the level grid of the level-mean tables (ordinary
// or class layout, the group labels over its class columns), which the evaluation screen,
// the back-data viewer and the classified tables lay out alike. The screens call it with
// their own controls; it reaches no screen.
#include <QString>
#include <functional>
#include <vector>

#include "platform/controls.h"
#include "platform/msflexgrid.h"

namespace pf {
class Form;
}

namespace steplayout {

// ---- The height of a screen by a row of its grid.
// Shortens the screen so that its grid ends at row RL (where the grid reaches further),
// then centres the screen on the display.
void f6GamenCyousei(pf::Form& frm, pf::MSFlexGrid& g, int RL);
// Grows the screen and its grid by 300 twips at a time until row RL fits inside the
// grid's own area (or the screen is as high as the display less 567 twips, never higher),
// and moves the screen up where its bottom would pass that height.
void f6GamenBiCyousei(pf::Form& frm, pf::MSFlexGrid& g, int RL);

// ---- Columns fitted to their texts.
// laidOut holds the widths the layout gave the columns (twips): each column keeps its
// width while its texts fit and is widened just enough for the widest text otherwise, so
// a value is shown whole (never with its leading digits cut off). Hidden columns and the
// texts of hidden rows change nothing. textTwips(text, bold) is the width a cell needs
// for its text, margins included.
void FitColumnsToTexts(pf::FlexGridModel& g, const std::vector<int>& laidOut,
                       const std::function<double(const QString&, bool)>& textTwips);
// The same with the grid's own font (plain or bold by cell); false, and nothing changed,
// while the grid has no view.
bool FitColumnsToFont(pf::MSFlexGrid& g, const std::vector<int>& laidOut);

// ---- Grid helpers of the layouts.
// The heading row's cells centred, column by column.
void CentreHeadings(pf::FlexGridModel& g);
// Every row of the grid `twips` high.
void AllRowsHigh(pf::FlexGridModel& g, int twips);

// ---- The level grid of the level-mean tables.
// The level grid of a screen and the five group labels over it (any screen with a grid
// `flxGrid` and labels `lblNamae`: the evaluation screen, the back-data viewer).
struct LevelGridParts {
    pf::MSFlexGrid& flxGrid;
    pf::ControlArray<pf::Label>& lblNamae;
};
template <class Form>
LevelGridParts PartsOf(Form& form)
{
    return {form.flxGrid, form.lblNamae};
}
// Measured and two-class data: 因子名 / データ / ± / 信頼限界, group labels hidden.
void KandSFlxSpec_Z(LevelGridParts form);
// k classes of which d are left out of the cumulative columns: class, cumulative and
// half-width columns around "±" at S = 2k + 3 - d, which mdlDeclare::SharedColIndex
// receives; then the group labels.
void KandSFlxSpec(LevelGridParts form, int k, int d);
// The five group labels over the class columns of the grid as it is scrolled.
void lblNamaePos(LevelGridParts form, int k, int d);

} // namespace steplayout
