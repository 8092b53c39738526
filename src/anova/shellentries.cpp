// The ANOVA screen as the shell reaches it: its step and its print (and the half-normal
// plot's); and the construction
// of the table as the data screen's "分散分析表へ" reaches it.
#include "anova/AnovaConstruction.h"
#include "anova/frm6BS.h"
#include "anova/frmHalfNormal.h"
#include "platform/printsurface.h"
#include "datasheet/anovahost.h"
#include "datasheet/frm5DBf.h"
#include "shell/basPrterDiaLog.h"
#include "shell/stepscreens.h"

namespace {

const stepscreens::Enter step(stepscreens::Step::Anova, {.screen = []() -> StepForm& { return *frm6BS; },
                                                      .loaded = []() -> StepForm* { return frm6BS.loaded() ? &frm6BS.object() : nullptr; },
                                                      .unload = [] { frm6BS.unload(); },
                                                      .forgetFiles = [] { frm6BS.object().Myfile.clear(); }});

const basPrterDiaLog::ScreenPrint print(6, [] { frm6BS->Smartprint(); });

const basPrterDiaLog::ScreenPrint halfNormalPrint(halfnormalview::kPrintCode, [] {
    if (!frmHalfNormal.loaded()) return;
    pf::PrinterTarget& printer = pf::Printer();
    frmHalfNormal->PrintPage(printer);
    printer.EndDoc();
});

const anovahost::EnterAnovaTable anovaTable(
    {.planInForce = [] { return AnovaConstruction::PlanInForce(); },
     .noPlanText = [] { return AnovaConstruction::NoPlanText(); },
     .build =
         [](const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth,
            const std::function<void()>& raise) {
             return AnovaConstruction::Build(sheet, table, gridWidth, frm5DBfForm::AnovaInputs(), raise) ==
                    AnovaConstruction::Result::Built;
         },
     .handToScreen =
         [](const pf::FlexGridModel& table) {
             AnovaConstruction::CopyTable(table, frm6BS->flxGrid);
             frm6BS->FitToNewTable();
         }});

} // namespace
