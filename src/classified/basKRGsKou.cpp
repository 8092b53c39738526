#include "classified/basKRGsKou.h"

#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/gridtext.h"
#include "processmean/mdlPrt.h"
#include "shell/mdlDeclare.h"

namespace basKRGsKou {

namespace {

using gridtext::Cell;

int AnalysedClasses()
{
    const int b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    return basKRBnRui::ClassCount - b;
}

QString DfText(double v) { return pf::CStr(pf::CSng(v)); }

// The last row 1 .. Rows - 1 labelled `label`; 0 when none.
int RowLabelled(const pf::FlexGridModel& levels, const QString& label)
{
    if (label.isEmpty()) return 0;
    int row = 0;
    for (int r = 1; r < levels.Rows(); ++r)
        if (Cell(levels, r, 0) == label) row = r;
    return row;
}

bool OuterCaption(const QString& caption) { return mdlDeclare::OuterFactorDf >= 1 && caption.startsWith(QLatin1Char('R')); }

// The row of outer level j of an "R" caption: "R" & j & its characters 2 and 3.
int OuterRow(const pf::FlexGridModel& levels, const QString& caption, int j)
{
    if (!OuterCaption(caption)) return 0;
    return RowLabelled(levels, QStringLiteral("R") + QString::number(j) + pf::Mid(caption, 2, 2));
}

// The row of an "R" caption's factor level: its characters 2 and 3.
int FactorRow(const pf::FlexGridModel& levels, const QString& caption)
{
    if (!OuterCaption(caption)) return 0;
    return RowLabelled(levels, pf::Mid(caption, 2, 2));
}

// Classes 1 .. C - T of the process-mean grid from row `first` into row `row`.
void WriteMeans(pf::FlexGridModel& levels, int row, const pf::FlexGridModel& means, int first)
{
    const int nC = basKRBnRui::ClassCount;
    const int S = mdlDeclare::SharedColIndex;
    for (int i = 1; i <= AnalysedClasses(); ++i) {
        gridtext::SetCell(levels, row, nC + 2 + i, Cell(means, first + i - 1, 0));
        gridtext::SetCell(levels, row, S + i, Cell(means, first + i - 1, 1));
    }
}

double S(const mdlShinraiGen::Marks& m) { return mdlPrt::SumStarredFactorDf(m); }
double SR(const mdlShinraiGen::Marks& m) { return mdlShinraiGen::SumStarredRDf(m).value_or(0); }

} // namespace

void FillEstimateTable(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& means,
                       const QString& stepCaption, const mdlShinraiGen::Marks& m)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    const int row = basGandS2::RowOfCaptionFactor(levels, stepCaption);
    if (row < 1) return;
    const QString s = DfText(S(m));
    WriteMeans(levels, row, means, 1);
    gridtext::SetCell(marks, row, 0, s);
}

void FillEstimateTableByOuterLevel(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& ks,
                                   const QString& stepCaption, const mdlShinraiGen::Marks& m)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    const QString s = DfText(S(m)), sr = DfText(SR(m) - S(m));
    const int nR = mdlDeclare::OuterFactorDf + 1;
    for (int j = 1; j <= nR; ++j) {
        const int row = OuterRow(levels, stepCaption, j);
        if (row < 1) continue;
        WriteMeans(levels, row, ks, 1 + AnalysedClasses() * (j - 1));
        gridtext::SetCell(marks, row, 0, sr);
    }
    const int f = FactorRow(levels, stepCaption);
    if (f >= 1) gridtext::SetCell(marks, f, 0, s);
}

void FillEstimateTableOldNew(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& kr,
                             const QString& stepCaption, const QString& outerCaption, const mdlShinraiGen::Marks& m)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    const int k = int(pf::Val(pf::Right(outerCaption, 1)));
    if (k < 1 || k > mdlDeclare::OuterFactorDf + 1) return;
    const QString s = DfText(S(m)), sr = DfText(SR(m) - S(m));
    const int row = OuterRow(levels, stepCaption, k);
    if (row >= 1) {
        WriteMeans(levels, row, kr, 1);
        gridtext::SetCell(marks, row, 0, sr);
    }
    const int f = FactorRow(levels, stepCaption);
    if (f >= 1) gridtext::SetCell(marks, f, 0, s);
}

} // namespace basKRGsKou
