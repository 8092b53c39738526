#pragma once
// What the shared routines of the linear-graph screens (rule chain, key routines,
// templates, undo, file, confirmation) see of one graph screen: the rules' box view,
// plus the few neighbours the chain reaches: the confirm/next pair, the array screen's
// level columns and lists, the plan-state snapshot and the multi-level marks. A graph
// screen implements it over its own controls; tests implement it over plain values.
//
// SetText keeps the contract of GraphBoxView: a real change runs the box's change
// handling (basStz::BoxChanged) at once, nested inside whatever set the text.
#include "assignment/graphboxview.h"
#include "platform/twips.h"

class GraphScreenView : public GraphBoxView {
public:
    // NyuRyokuAsist.
    virtual void SetAssistOn(bool on) = 0;
    // mdlProTect.InputChanged.
    virtual void SetInputChanged(bool on) = 0;

    // basF4Load.ArmConfirmButton / ArmNextButton on this screen.
    virtual void ArmConfirmButton() = 0;
    virtual void ArmNextButton() = 0;

    // The array screen's level labels of column col (0..14), or of every column, back to
    // the standard L16 levels.
    virtual void RestoreStandardColumn(int col);
    virtual void RestoreStandardArray();

    // Confirmation: the multi-level marks of the level-value routines, the empty-symbol
    // check of the shell (returns its SymbolCheckResult), planning mode on, the array
    // screen's lists of runs per level, and the plan-state snapshot of this screen.
    virtual void MarkMultiLevelColumns() {}
    virtual int CheckFactorSymbols();
    virtual void EnterPlanningMode() {}
    virtual void SearchLevelNumbers() {}
    virtual void SaveGraphFormState() {}
};

// The parts of a graph screen's own controls that its toggle buttons drive: the two
// counting toggles "入力アシスト" (Command3) and "入力開始" (Command4), the first click
// on the graph, and the one-point tips.
class GraphScreenUi : public GraphScreenView {
public:
    struct Toggles {
        int assistToggleCount = 0;  // presses of Command3: odd = assist on
        int inputToggleCount = 0;   // presses of Command4: odd = input on
        int inputStartClicks = 0;   // presses of Command4 plus clicks on the graph
        bool yondahe = false;       // Yondahe: the tips window asks about the assist
    };
    virtual Toggles& ToggleState() = 0;
    // The screen's own back colour.
    virtual pf::OleColor FormBackColor() const = 0;
    virtual void SetAssistButton(const QString& caption, pf::OleColor back) = 0;
    virtual void SetInputButton(const QString& caption, pf::OleColor back) = 0;
    // Presses Command4 (its Click runs).
    virtual void PressInputButton() = 0;
    // The one-point tips window, shown without waiting.
    virtual void ShowTips() = 0;
};
