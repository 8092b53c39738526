// The data screen's plan commands: the plan save (the save-plan dialog and the level-value
// screen reach it) and the plan call-up. The file's format is PlanFile's; the planning
// screens' state is collected and applied by PlanState.
#include <QString>

#include "datasheet/PlanFile.h"
#include "datasheet/frm5DBf.h"
#include "platform/app.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/quotedfile.h"
#include "datasheet/PlanState.h"
#include "family/keptfiles.h"
#include "shell/basReadWrite.h"
#include "shell/bascmdBack.h"
#include "shell/frm0Start.h"
#include "shell/mdlDeclare.h"
#include "shell/stepscreens.h"

bool frm5DBfForm::WritePlanFile()
{
    const PlanFile::PlanValues p = PlanState::Collect();
    try {
        PlanFile::Write(planFileName_, p);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    pf::MsgBox(S == 1 ? QStringLiteral("計画を保存しました") : QStringLiteral("計画を上書きしました"));
    return true;
}

bool frm5DBfForm::cmdKeikakuSave_Click()
{
    bool written = false;
    // A plan opened from the case-study folder asks for a name, as a new plan does.
    if (planFileName_.isEmpty() || !keptfiles::SaveRefusal(planFileName_).isEmpty()) {
        S = 1;
        menuSave();
        written = planWritten_;
    } else {
        S = 0;
        written = WritePlanFile();
    }
    return written;
}

void frm5DBfForm::menuSave()
{
    planWritten_ = false;
    pf::CommonDialog& d = CommonDialog2;
    d.Filter = basReadWrite::TextFilter();
    d.FilterIndex = 1;
    d.Flags = pf::cdlOFNOverwritePrompt;
    d.CancelError = true;
    try {
        d.ShowSave(isLoaded() ? window() : nullptr);
    } catch (const pf::RuntimeError& e) {
        if (e.number() != pf::cdlCancel) pf::MsgBox(e.description());
        return;  // a cancel writes nothing and says nothing
    }
    if (d.FileName.isEmpty()) return;
    // The name becomes the plan's only once the plan is in it.
    const QString previous = planFileName_;
    planFileName_ = d.FileName;
    planWritten_ = WritePlanFile();
    if (!planWritten_) planFileName_ = previous;
}

bool frm5DBfForm::ReadPlanFile()
{
    PlanFile::PlanValues p;
    try {
        p = PlanFile::Parse(pf::loadFileBytes(planFileName_), planFileName_);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
        return false;
    }
    // A plan read begins a new study: every value and every file of the study before (this
    // sheet's data file too) is forgotten before the plan's conditions apply, and each
    // screen's first save asks for a name; the plan stays this study's plan file.
    const QString plan = planFileName_;
    stepscreens::BeginStudy();
    planFileName_ = plan;
    try {
        ApplyPlan(p);
    } catch (const pf::RuntimeError& e) {
        pf::MsgBox(e.description());
    }
    return true;
}

void frm5DBfForm::ApplyPlan(const PlanFile::PlanValues& p)
{
    mdlDeclare::StudyTitle = PlanState::Apply(p);
    if (isLoaded()) LabelJmei.setCaption(mdlDeclare::StudyTitle);
}

void frm5DBfForm::cmdYobidashi_Click()
{
    CellEditor.commitIfOpen();
    // Data typed on this sheet would go with the sheet that the plan replaces.
    if (dataChangeCount_ > 0 && !AskSaveData()) return;
    pf::CommonDialog& d = CommonDialog2;
    d.Filter = basReadWrite::TextFilter();
    d.FilterIndex = 1;
    d.Flags = pf::cdlOFNFileMustExist;
    d.CancelError = false;
    d.FileName.clear();
    if (!d.ShowOpen(window()) || d.FileName.isEmpty()) return;  // a cancel changes nothing
    const QString previous = planFileName_;
    planFileName_ = d.FileName;
    if (!ReadPlanFile()) {
        planFileName_ = previous;  // a refused plan changes nothing, flags included
        return;
    }
    bascmdBack::AnalysisOnly = -1;
    bascmdBack::PlanCalled = -1;
    dataChangeCount_ = 0;
    quietUnload_ = true;
    Unload();
    quietUnload_ = false;
    Show();
    frm0StartForm::KeikakuOpenOnly(*this, -1);
}
