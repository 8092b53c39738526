#pragma once
// The printing of a linear-graph input screen (its File menu is the step screens' own:
// print code 2, "トップへ" from step 2).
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
// Prints a screen on one page: the screen sized to the page of the printer's
// orientation (portrait 12077.1 x 16839.9 twips, landscape the other way), Frame1
// centred 1000 twips above the middle, on white, without the controls in `hidden`;
// everything is put back afterwards.
void PrintGraphScreen(pf::Form& form, pf::Control& frame1, const std::vector<pf::Control*>& hidden);

} // namespace mdlMenu
