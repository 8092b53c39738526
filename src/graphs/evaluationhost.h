#pragma once
// The evaluation screen as the line and band graphs reach it: the level table they draw,
// the step of its estimate, its pick of a level row (a click on a graph picks as a click on
// the table does), and the controls a graph placed beside it leaves in sight. The evaluation screen's folder
// enters it when the program starts (an object at namespace scope in
// estimates/shellentries.cpp); the graphs include no header of that screen.
#include <QString>
#include <functional>
#include <vector>

namespace pf {
class Control;
class FlexGridModel;
class Form;
class MSFlexGrid;
} // namespace pf

namespace evaluationhost {

// The evaluation screen's parts the graphs read, under the screen's own names, and what
// they learn of its evaluation.
struct EvaluationView {
    pf::Form& screen;
    pf::MSFlexGrid& flxGrid;         // the level-mean table
    pf::MSFlexGrid& flxGridS;        // the new-level picks
    pf::MSFlexGrid& flxGridR;        // the old-level picks
    // The step of the estimate ("始めます", "旧水準", a pseudo-factor step, "Total").
    std::function<QString()> step;
    // Its tool bar, buttons and labels, which a graph placed beside it leaves in sight.
    std::vector<const pf::Control*> keptInSight;
    // The process means of the new and the old levels (with their "±"), and the status
    // bar, which a graph leaves in sight where it can.
    std::vector<const pf::Control*> processMeans;
    const pf::Control* statusBar = nullptr;
};

// The row of the level-mean table `levels` that a pick of row `row` on the old side takes,
// the old levels standing at the outer level `outerCaption` names ("R2"; the caption of
// "Ｒ選択" while none is chosen); 0 when there is none.
using OldSideRow = std::function<int(const pf::FlexGridModel& levels, int row, const QString& outerCaption)>;

// What the graphs reach of the evaluation screen.
struct EvaluationEntry {
    // True while the screen is loaded.
    std::function<bool()> loaded;
    // The screen, loaded first when it is not (the first touch loads it).
    std::function<EvaluationView()> view;
    // A pick of row `row` of the level-mean table, the same action as a click on that row
    // of the table (its refusals, its undo step when it picked); with `oldSideRow`, a pick
    // on the old side takes the row it gives. True when it picked.
    std::function<bool(int row, const OldSideRow& oldSideRow)> pick;
};

// Enters the evaluation screen; a later entry replaces it.
struct EnterEvaluation {
    explicit EnterEvaluation(EvaluationEntry entry);
};

// Without an entry each of these is an assertion in a debug build and the runtime error
// 91 otherwise.
bool EvaluationLoaded();
EvaluationView Evaluation();
bool Pick(int row, const OldSideRow& oldSideRow = {});

// True when the start-up has entered every part (asking never raises).
bool IsSet();

} // namespace evaluationhost
