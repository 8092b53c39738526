#pragma once
// The printing of a linear-graph input screen (its File menu is the step screens' own:
// print code 2, "トップへ" from step 2).
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/picturefile.h"

class GraphForm;
namespace pf {
class Control;
class Form;
}

namespace mdlMenu {

// Prints the graph screen on one page (print code 2).
void PrintGraphForm(GraphForm& form);
// The graph screen's sheet as a picture, drawn as the page prints it (its ファイル menu's
// "画像をコピー(&C)" and "画像として保存(&I)").
pf::picturefile::Picture GraphPicture(GraphForm& form);
// A linear graph of the study as its records hold it: the graph in use, the factor symbol
// of each column box and whether the box shows, and the comment grid's rows (its heading
// row, the fifteen columns, the outer factor's row) as 列番号, 因子記号 and 因子名.
struct GraphSheet {
    int graph = 0;
    std::array<QString, 15> boxes;
    std::array<bool, 15> shown{};
    std::vector<QStringList> grid;
};
// The study's sheet of linear graph `graph` (1..6) whether its screen was opened or not:
// the screen's boxes and grid while it is loaded, else the plan's (the boxes shown as the screen
// shows them for the symbols); none while the study uses another graph or none.
std::optional<GraphSheet> StudyGraphSheet(int graph);
// The drawing of a sheet's graph as its screen draws it, the study's name over it: the
// lines, the boxes that show with their symbols and column numbers, the point symbols.
pf::picturefile::Picture SheetPicture(const GraphSheet& sheet, const QString& study, const QString& title);
// Prints a screen on one page: the screen sized to the page of the printer's
// orientation (portrait 12077.1 x 16839.9 twips, landscape the other way), Frame1
// centred 1000 twips above the middle, on white, without the controls in `hidden`;
// everything is put back afterwards.
void PrintGraphScreen(pf::Form& form, pf::Control& frame1, const std::vector<pf::Control*>& hidden);

} // namespace mdlMenu
