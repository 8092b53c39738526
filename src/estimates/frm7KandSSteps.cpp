// The pseudo-factor steps of the evaluation screen: the start button walks through the
// levels of the significant pseudo-factor sources (then "Total"), starring the level row
// of each step, and the next button writes each step's process mean back into the level
// table. The steps are functions of the screen's record (stepactions); the handlers here
// apply them and draw.
#include "assignment/basGandS2.h"
#include "classified/basKRBnRui.h"
#include "anova/basBSto7Lookups.h"
#include "estimates/frm7KandS.h"
#include "estimates/mdlColorEstimate.h"
#include "estimates/stepactions.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

stepaction::Inputs frm7KandSForm::StepInputs()
{
    stepaction::Inputs in;
    in.actions = ActionInputs();
    in.anovaEndRow = mdlDeclare::AnovaEndRow;
    in.compareOffered = mdlDeclare::CompareOldLevels == -1;
    in.classified = basKRBnRui::ClassifiedMode == -1;
    return in;
}

void frm7KandSForm::Command5_Click()
{
    TakeNextStep();
    // A demonstration waits while the message is open.
    HoldScriptFor([this] { pf::MsgBox(StepCaption() + QStringLiteral("の工程平均を求めます"), pf::vbOKOnly); });
}

void frm7KandSForm::TakeNextStep()
{
    const int inWork = record_.inWork;
    const stepaction::Inputs in = StepInputs();
    ShowRecord(stepaction::NextStep(Current(), in));
    if (inWork == 0 || inWork == 1) {
        const bool old = inWork == 1;
        Label2.setVisible(true);
        if (in.actions.pseudoSteps) {
            AfterChangeShown(old ? estimaterule::Change::OldPicks : estimaterule::Change::NewPicks);
        } else {
            // A process mean of picks read before the start leads on as after "工程平均".
            if (!old && evaluationrecord::HoldsEstimate(record_.newSide.means)) NextButtonFont(in.compareOffered);
            ShowButtons();
        }
        mdlColor::HighlightEstimateScreen();
    }
    NextButtonFace();
}

void frm7KandSForm::StoreStepAndGoOn()
{
    // The step's process mean into the level table, its cells keeping the numbers of the
    // means they show, then the next step; at "Total" its rows coloured.
    const evaluationrecord::Cells before = record_.levels;
    const std::vector<std::optional<double>> means =
        evaluationrecord::Estimate(StudyShown(), Current(), record_.inWork == 1).shown;
    ShowRecord(stepaction::StoreStep(Current(), StepInputs()));
    for (const stepaction::StoredNumber& n : stepaction::StoredNumbers(before, record_.levels, means))
        basBSto7::KeepLevelValue(flxGrid, n.row, n.col, n.value);
    Command5_Click();
    ShowRecord(stepaction::TotalColoured(Current(), StepInputs()));
    mdlColor::HighlightEstimateScreen();
}
