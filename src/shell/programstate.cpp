/*
 * Puts the program's module-wide variables back by calling reset on one module's state after
 * another, in a single pass with no result. The list is written out by hand and nothing registers
 * itself, so a state left out of it keeps its old values through a program reset.
 */
#include "shell/programstate.h"

#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/mdlTxtPrtOK.h"
#include "assignment/basGandS2.h"
#include "assignment/basKogo4suijyun.h"
#include "assignment/basKogo8suijyun.h"
#include "assignment/basStz4an8S.h"
#include "assignment/graphcandidates.h"
#include "assignment/mdlKogo.h"
#include "classified/basKRBnRui.h"
#include "conditions/basJKD2.h"
#include "conditions/basSuj.h"
#include "classified/basKR5DBfPrint.h"
#include "datasheet/bas5BfPrt.h"
#include "datasheet/basDateInput.h"
#include "datasheet/frm5DBf.h"
#include "guidance/basCase16.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "shell/basAll.h"
#include "shell/basApi.h"
#include "shell/basDrag.h"
#include "shell/basHyoudai.h"
#include "shell/basL16Only.h"
#include "shell/basPrterDiaLog.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlProTect.h"

namespace programstate {

// The recovery registry is deliberately absent: its roads enter once at start-up, and its copies
// belong to the process, not to a study.
void ResetModules()
{
    mdlITensha::state.reset();
    basBnksDeclare::state.reset();
    basCyk16::state.reset();
    mdlTxtPrtOK::state.reset();
    basGandS2::state.reset();
    basKogo4suijyun::state.reset();
    basKogo8suijyun::state.reset();
    basStz4an8S::state.reset();
    graphcandidates::state.reset();
    mdlKogo::state.reset();
    basKRBnRui::state.reset();
    basJKD2::state.reset();
    basSuj::state.reset();
    basDateInput::state.reset();
    // This counter is a variable of its own beside the module's state, so the reset above does not
    // reach it.
    basDateInput::DroppedClassCount = 0;
    // A second state object of basGandS2, apart from the one reset earlier; both calls are needed
    // to clear the module.
    basGandS2::sumsState.reset();
    bas5BfPrt::state().reset();
    basKR5DBfPrint::state().reset();
    // The data screen object keeps its files, counters and offsets beyond its window.
    if (pf::Screen<frm5DBfForm>::exists()) frm5DBf.object().ResetRunState();
    basCase16::state.reset();
    basStzLandSave::state().reset();
    // Reached through a function call, not as a plain variable like most states here.
    basStz::specViewState().reset();
    basAll::state.reset();
    basApi::state.reset();
    basDrag::state.reset();
    basHyoudai::state.reset();
    basL16Only::state.reset();
    basPrterDiaLog::state.reset();
    bascmdBack::state.reset();
    mdlDeclare::state.reset();
    mdlProTect::state.reset();
}

} // namespace programstate
