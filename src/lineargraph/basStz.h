#pragma once
// The shared work behind the column boxes of the linear-graph screens, on a screen's
// view (no window needed):
// - the change handling of a box: the input caution while the assist is on, then the
//   rule chain ApplyCellRules, which keeps the array screen, the comment grid and the
//   multi-level bookkeeping in step with the boxes and re-arms the confirm button;
// - the key routines that show the boxes of a multi-level entry while a key is down in
//   it and hide them again when it comes up;
// - the templates (examples, then the letter fill);
// - the hiding of the eight-level groups;
// - the confirmation that hands the assignment on to the array screen.
// Every routine that writes a box runs that box's whole chain at once, inside its own.
#include <QString>
#include <array>
#include <vector>

class GraphScreenView;
namespace pf {
class CommandButton;
class FlexGridModel;
}

namespace basStz {

// Group 2 on graph 3, group 1 on the others.
int EightLevelGroupOf(int graph);
// The six boxes an 8-level factor in box 2 takes: group 1 0,1,3,4,5,6; group 2
// 0,1,7,8,9,10; any other group none.
std::vector<int> EightLevelGroupBoxes(int group);
// The boxes a graph's screen hides for the symbols its boxes hold: the ends of a line whose
// box holds a 4-level entry ("4A"), the 8-level group of a box that holds an 8-level one.
std::vector<int> BoxesHiddenBySymbols(int graph, const std::array<QString, 15>& texts);

// ---- The comment grid ----
// Rows: the header and rows 1..16, whatever the display ("列番号", "因子記号",
// "因子名"; the column numbers 1..15; row 16 "外側因子"/"R" when the study has an outer
// factor, else empty). Columns 0 and 1 fixed, the factor names in column 2.
constexpr int kCommentGridRows = 17;
void LayoutCommentGrid(pf::FlexGridModel& grid, double width, int outerFactorDf);

// ---- Change handling ----
// Text1_Change: the caution (assist on), then ApplyCellRules.
void BoxChanged(GraphScreenView& s, int box);
// The nine steps after every change of a box.
void ApplyCellRules(GraphScreenView& s, int box);

// ---- Key routines ----
// Key down in a box, before the key changes it: shows the ends of its 4-level line,
// the six boxes of its 8-level group, and resets the interaction box of a nesting
// entry being edited.
void BoxKeyDown(GraphScreenView& s, int box, int group);
void ShowFourLevelEnds(GraphScreenView& s, int box);
void ShowEightLevelGroup(GraphScreenView& s, int box, int group);
void ResetNestingInteractionBox(GraphScreenView& s, int box);
// Key up: hides them again while the entry is a complete two-character entry.
void HideFourLevelEnds(GraphScreenView& s, int box);
void RehideEightLevelGroup(GraphScreenView& s, int box, int group);

// ---- Templates ----
// The template's example entries (SetInshiInside), then a free letter for every visible
// empty box. The caller decides whether the assist is held off.
void SetInshiInside(GraphScreenView& s, int number);
void DispatchTemplate(GraphScreenView& s, int number);
// A template menu item: holds the assist off around the dispatch unless `withCautions`
// ("１３因子＋２誤差(&R)"); on graphs 2 to 6 the all-factors item fills a second time.
void RunTemplateItem(GraphScreenView& s, int number);

// ---- Eight-level groups ----
// Box 2 holding "8" and one more character: empties, then hides, the group's six boxes
// and records the group.
void HideEightLevelGroup(GraphScreenView& s, int group);

// ---- Transfer of the symbols ----
// The text a box shows on the array screen and in the comment grid: a leading level
// digit 2..9 dropped ("3A" -> "A"), a five-character nesting entry as its 2nd and 4th
// characters for the array ("aB2C2" -> "BC").
QString ArraySymbol(const QString& entry);
void TransferSymbolsToArray(GraphScreenView& s);
void FillGridSymbols(GraphScreenView& s);

// ---- Confirmation ----
// Pending 4- and 8-level columns, multi-level marks, the plan-symbol check; the next
// button is armed only when no visible box is empty. Returns true when armed.
bool ConfirmGraph(GraphScreenView& s, int group);
// Returns the empty-symbol check's result (0 none empty, 1 some empty).
int CheckPlanSymbols(GraphScreenView& s);

} // namespace basStz

class GraphScreenUi;

namespace basStz {

// ---- The toggles of a graph screen ----
// "入力アシスト": odd presses switch the assist on ("アシストＯＮ" on yellow), even off
// ("アシストＯＦＦ"); the first press shows the template hint.
void AssistToggle(GraphScreenUi& s);
// "入力開始": odd presses enable the boxes ("入力ＯＮ"), even disable them ("入力ＯＦＦ");
// the first press asks to read the one-point tips first.
void InputToggle(GraphScreenUi& s);
// A click on the graph: the first one, before "入力開始" was ever pressed, starts input.
void StartInputOnFirstClick(GraphScreenUi& s);
// After the graph-1 confirmation the assist is off: its button shows so.
void ShowAssistOff(GraphScreenUi& s);

} // namespace basStz

namespace basStz {

// ---- The Spec view: one switch for all six graph screens ----
struct SpecViewState {
    int specViewPresses = 0;  // odd: the conditions screen is shown as the Spec view
    void reset() { *this = SpecViewState(); }
};
SpecViewState& specViewState();
// "Spec画面参照" / "Spec画面閉" of any graph screen: shows the conditions screen at the
// top left with its editing switched off, or hides it and gives it back its editing.
void ToggleSpecView(pf::CommandButton& command5);

// The one-point tips window was closed with OK: the graph screen in use asks about the
// input assist when its first "入力開始" asked for the tips (Yondahe).
void TipsClosed();
} // namespace basStz
