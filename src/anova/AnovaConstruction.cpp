#include "anova/AnovaConstruction.h"

#include "anova/basMltiR16.h"
#include "anova/frm5DBfAnova.h"
#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "classified/basKRBnRui.h"
#include "conditions/frm4RYN.h"
#include "datasheet/basDateInput.h"
#include "lineargraph/frm2Stz2L.h"
#include "shell/basL16Only.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlProTect.h"

namespace AnovaConstruction {

anova::AnovaPlan CurrentPlan()
{
    anova::AnovaPlan p;
    frm3CkForm& a = *frm3Ck;
    for (int c = 0; c < 15; ++c) p.arraySymbols[size_t(c)] = a.Text1[c].Text();
    if (GraphForm* g = basL16Only::CurrentGraphForm) {
        for (int c = 0; c < 15; ++c) {
            p.factorNames[size_t(c)] = g->Fgrid.TextMatrix(c + 1, 2);
            p.graphBoxes[size_t(c)] = g->Text1[c].Text();
        }
    }
    p.SplitPlotFlag = basBnksDeclare::SplitPlotFlag;
    p.GroupSize = basBnksDeclare::GroupSize;
    p.outerFactorAbsentOption = frm4RYN.loaded() && frm4RYN->Option2[1].Value();
    p.RepetitionsVary = mdlDeclare::RepetitionsVary;
    p.AnovaBaseRow = 17;
    p.AnovaEndRow = anova::AnovaEndRowFor(mdlDeclare::OuterFactorDf);
    return p;
}

Result Build(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth,
             const std::function<void()>& raise)
{
    if (basKRBnRui::ClassifiedMode == -1)
        throw pf::RuntimeError(QStringLiteral("分類値データの分散分析表はこの集計では作れません。"), 5);
    const double reps = frm4RYN.loaded() ? pf::Val(frm4RYN->Text4.Text()) : double(basDateInput::RepetitionCount);
    basDateInput::DimensionDataCube(mdlDeclare::DataKind, mdlDeclare::OuterFactorDf, basDateInput::RepetitionCount);
    basCyk16::ReadArrayScreen();
    if (raise) raise();
    basDateInput::GridToDataCube(sheet);
    mdlProTect::CheckSamplingNumber();
    if (mdlProTect::SamplingCheckResult == 1) return Result::SamplingStop;
    basMltiR16::ReduceRunsToMeans();
    basMltiR16::BuildCumulativeCounts();
    basDateInput::BuildCumulativeCube();

    const basDateInput::Study study = basDateInput::CurrentStudy(reps);
    basDateInput::SumsContext sums{study, basDateInput::DataCube, basDateInput::CumulativeCube, basCyk16::ArrayLevels,
                                   [](basDateInput::LevelTable& t) {
                                       basCyk16::ReadArrayScreen();
                                       t = basCyk16::ArrayLevels;
                                   }};
    mdlITensha::state.reset();
    mdlITensha::LayoutAnovaGrid(table, gridWidth);
    anova::AnovaContext a{table, sums, CurrentPlan()};
    frm5DBfAnova::BuildAnovaTable(a, raise);
    return Result::Built;
}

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
    }
}

} // namespace AnovaConstruction
