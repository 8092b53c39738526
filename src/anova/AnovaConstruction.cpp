#include "anova/AnovaConstruction.h"

#include "anova/basMltiR16.h"
#include "anova/frm5DBfAnova.h"
#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"
#include "datasheet/basKRBnRuiClasses.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"
#include "datasheet/mdlProTectSampling.h"

namespace AnovaConstruction {

Result Build(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth, const Inputs& in,
             const std::function<void()>& raise)
{
    const double reps = in.repetitions;
    const bool classified = basKRBnRui::ClassifiedMode == -1;
    basDateInput::DimensionDataCube(mdlDeclare::DataKind, mdlDeclare::OuterFactorDf, basDateInput::RepetitionCount);
    if (in.readArrayLevels) in.readArrayLevels();
    if (raise) raise();
    if (classified) {
        // Class values: the class input grid into the class arrays, then the cumulative
        // classes; the sums read them in place of the data cube. Shares are refused first
        // when a sample does not add up to 100.
        basKRBnRui::CheckShareSums(sheet);
        basKRBnRui::ReadClassData(sheet);
        basKRBnRui::AccumulateClasses();
    } else {
        basDateInput::GridToDataCube(sheet);
        mdlProTect::CheckSamplingNumber();
        if (mdlProTect::SamplingCheckResult == 1) return Result::SamplingStop;
        basMltiR16::ReduceRunsToMeans();
        basMltiR16::BuildCumulativeCounts();
        basDateInput::BuildCumulativeCube();
    }

    const basDateInput::Study study = basDateInput::CurrentStudy(reps);
    basDateInput::SumsContext sums{study, basDateInput::DataCube, basDateInput::CumulativeCube, basCyk16::ArrayLevels,
                                   [&in](basDateInput::LevelTable& t) {
                                       if (in.readArrayLevels) in.readArrayLevels();
                                       t = basCyk16::ArrayLevels;
                                   }};
    if (classified) {
        sums.classData = &basKRBnRui::ClassData;
        sums.cumClassData = &basKRBnRui::CumClassData;
    }
    mdlITensha::state.reset();
    mdlITensha::LayoutAnovaGrid(table, gridWidth);
    anova::AnovaContext a{table, sums, in.plan};
    frm5DBfAnova::BuildAnovaTable(a, raise);
    // No row with negative degrees of freedom or a negative variance reaches the screen.
    frm5DBfAnova::RefuseNegativeRows(table);
    return Result::Built;
}

bool PlanInForce()
{
    if (bascmdBack::AnalysisOnly != 0 && bascmdBack::PlanCalled == 0) return false;
    return basKRBnRui::ClassifiedMode == -1 || mdlDeclare::DataKind != 0;
}

QString NoPlanText() { return QStringLiteral("計画を呼び出してから分散分析表へ進んでください。"); }

void CopyTable(const pf::FlexGridModel& from, pf::FlexGridModel& to)
{
    to.setRows(from.Rows());
    to.setCols(from.Cols());
    to.setFixedRows(from.FixedRows());
    to.setFixedCols(from.FixedCols());
    for (int c = 0; c < from.Cols(); ++c) {
        to.setColWidth(c, from.ColWidth(c));
        to.setColAlignment(c, from.ColAlignment(c));
        to.setFixedAlignment(c, from.FixedAlignment(c));
    }
    for (int r = 0; r < from.Rows(); ++r) {
        to.setRowHeight(r, from.RowHeight(r));
        for (int c = 0; c < from.Cols(); ++c) to.setTextMatrix(r, c, from.TextMatrix(r, c));
        to.setRowData(r, from.RowData(r));
    }
}

} // namespace AnovaConstruction
