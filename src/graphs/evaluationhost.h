#pragma once
// The evaluation screen as the line and band graphs reach it: the level table they draw
// and pick on, the pick grids and buttons a click on a graph picks through, the controls
// a graph placed beside it leaves in sight, and its undo. The evaluation screen's folder
// enters it when the program starts (an object at namespace scope in
// estimates/shellentries.cpp); the graphs include no header of that screen.
#include <QString>
#include <functional>
#include <vector>

namespace pf {
class CheckBox;
class CommandButton;
class Control;
class Form;
class MSFlexGrid;
} // namespace pf

namespace evaluationhost {

// The evaluation screen's parts the graphs read and pick on, under the screen's own names.
struct EvaluationView {
    pf::Form& screen;
    pf::MSFlexGrid& flxGrid;         // the level-mean table
    pf::MSFlexGrid& flxGridS;        // the new-level picks
    pf::MSFlexGrid& flxGridR;        // the old-level picks
    pf::MSFlexGrid& flxGridKomeH;    // the mark grid
    pf::CommandButton& Command5;     // the step button ("始めます", "旧水準", ...)
    pf::CommandButton& cmdRsentaku;  // "Ｒ選択"
    pf::CheckBox& Check1;            // "旧水準と比較"
    // The old-level pick grid is not on the screen yet (no outer level chosen).
    std::function<bool()> OldPicksHidden;
    // The message that asks for "Ｒ選択" first.
    QString chooseOuterLevelFirstText;
    // Its tool bar, buttons and labels, which a graph placed beside it leaves in sight.
    std::vector<const pf::Control*> keptInSight;
    // The process means of the new and the old levels (with their "±"), and the status
    // bar, which a graph leaves in sight where it can.
    std::vector<const pf::Control*> processMeans;
    const pf::Control* statusBar = nullptr;
    // The selection of a side (the old levels' with true) is finished: it takes no pick.
    std::function<bool(bool old)> sideFinished;
};

// What the graphs reach of the evaluation screen.
struct EvaluationEntry {
    // True while the screen is loaded.
    std::function<bool()> loaded;
    // The screen, loaded first when it is not (the first touch loads it).
    std::function<EvaluationView()> view;
    // Runs a pick (true when it picked) and records the screen as it stood before it as
    // an undo step when it picked; a refused pick records none. Its result.
    std::function<bool(const std::function<bool()>& pick)> recordPick;
};

// Enters the evaluation screen; a later entry replaces it.
struct EnterEvaluation {
    explicit EnterEvaluation(EvaluationEntry entry);
};

// Without an entry each of these is an assertion in a debug build and the runtime error
// 91 otherwise.
bool EvaluationLoaded();
EvaluationView Evaluation();
bool RecordPick(const std::function<bool()>& pick);

// True when the start-up has entered every part (asking never raises).
bool IsSet();

} // namespace evaluationhost
