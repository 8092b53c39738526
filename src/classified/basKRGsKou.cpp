#include "classified/basKRGsKou.h"

#include "classified/basKRBnRui.h"
#include "datasheet/basDateInput.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "processmean/EvaluationRecord.h"
#include "processmean/basGandS2StepMean.h"
#include "processmean/mdlPrt.h"
#include "processmean/recordcells.h"
#include "processmean/starredrows.h"
#include "shell/mdlDeclare.h"

namespace basKRGsKou {

namespace {

using evaluationrecord::Cells;

int AnalysedClasses()
{
    const int b = basKRBnRui::IsClassifiedMeasured == -1 ? basDateInput::DroppedClassCount : 0;
    return basKRBnRui::ClassCount - b;
}

// An effective df written into the mark grid as a single: its text and its number.
void PutDf(Cells& marks, int row, double v)
{
    const float df = pf::CSng(v);
    marks.show(row, 0, double(df), evaluationrecord::kSingle);
}

bool OuterCaption(const QString& caption) { return mdlDeclare::OuterFactorDf >= 1 && caption.startsWith(QLatin1Char('R')); }

// The row of outer level j of an "R" caption: "R" & j & its characters 2 and 3.
int OuterRow(const Cells& levels, const QString& caption, int j)
{
    if (!OuterCaption(caption)) return 0;
    return basGandS2::LastRowLabelled(levels, QStringLiteral("R") + QString::number(j) + pf::Mid(caption, 2, 2));
}

// The row of an "R" caption's factor level: its characters 2 and 3.
int FactorRow(const Cells& levels, const QString& caption)
{
    if (!OuterCaption(caption)) return 0;
    return basGandS2::LastRowLabelled(levels, pf::Mid(caption, 2, 2));
}

// Classes 1 .. C - T of the process-mean grid from row `first` into row `row`.
void WriteMeans(Cells& levels, int row, const Cells& means, int first)
{
    const int nC = basKRBnRui::ClassCount;
    const int S = mdlDeclare::SharedColIndex;
    for (int i = 1; i <= AnalysedClasses(); ++i) {
        recordcells::CopyShown(levels, row, nC + 2 + i, means, first + i - 1, 0);
        recordcells::CopyShown(levels, row, S + i, means, first + i - 1, 1);
    }
}

// The starred df of the side: S of the factor rows, SR of the outer factor's rows (0
// without an outer factor).
struct Starred {
    double S = 0;
    double SR = 0;
};

Starred StarredOf(const mdlShinraiGen::Marks& m)
{
    return {mdlPrt::SumStarredFactorDf(m), mdlShinraiGen::SumStarredRDf(m).value_or(0)};
}

Starred StarredOf(const Cells& levels, const Cells& marks, int column)
{
    const double SR = mdlDeclare::OuterFactorDf > 0 ? starredrows::Sum(levels, marks, column, true) : 0;
    return {mdlPrt::SumStarredFactorDf(levels, marks, column), SR};
}

void Fill(Cells& levels, Cells& marks, const Cells& means, const QString& stepCaption, const Starred& d)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    const int row = basGandS2::RowOfCaptionFactor(levels, stepCaption);
    if (row < 1) return;
    WriteMeans(levels, row, means, 1);
    PutDf(marks, row, d.S);
}

void FillByOuterLevel(Cells& levels, Cells& marks, const Cells& ks, const QString& stepCaption, const Starred& d)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    const int nR = mdlDeclare::OuterFactorDf + 1;
    for (int j = 1; j <= nR; ++j) {
        const int row = OuterRow(levels, stepCaption, j);
        if (row < 1) continue;
        WriteMeans(levels, row, ks, 1 + AnalysedClasses() * (j - 1));
        PutDf(marks, row, d.SR - d.S);
    }
    const int f = FactorRow(levels, stepCaption);
    if (f >= 1) PutDf(marks, f, d.S);
}

void FillOldNew(Cells& levels, Cells& marks, const Cells& kr, const QString& stepCaption, const QString& outerCaption,
                const Starred& d)
{
    if (basKRBnRui::ClassifiedMode != -1) return;
    // The chosen outer level is the caption's last character ("R2").
    const QString last = pf::Right(outerCaption, 1);
    const int k = last.size() == 1 && last[0] >= QLatin1Char('0') && last[0] <= QLatin1Char('9') ? last[0].unicode() - '0' : 0;
    if (k < 1 || k > mdlDeclare::OuterFactorDf + 1) return;
    const int row = OuterRow(levels, stepCaption, k);
    if (row >= 1) {
        WriteMeans(levels, row, kr, 1);
        PutDf(marks, row, d.SR - d.S);
    }
    const int f = FactorRow(levels, stepCaption);
    if (f >= 1) PutDf(marks, f, d.S);
}

// A fill run over grid models: their cells filled and written back.
template <class Run>
void OnGrids(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& means, Run run)
{
    Cells l = recordcells::CellsOf(levels), m = recordcells::CellsOf(marks);
    run(l, m, recordcells::CellsOf(means));
    recordcells::Put(levels, l);
    recordcells::Put(marks, m);
}

} // namespace

void FillEstimateTable(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& means,
                       const QString& stepCaption, const mdlShinraiGen::Marks& m)
{
    const Starred d = StarredOf(m);
    OnGrids(levels, marks, means, [&](Cells& l, Cells& k, const Cells& e) { Fill(l, k, e, stepCaption, d); });
}

void FillEstimateTableByOuterLevel(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& ks,
                                   const QString& stepCaption, const mdlShinraiGen::Marks& m)
{
    const Starred d = StarredOf(m);
    OnGrids(levels, marks, ks, [&](Cells& l, Cells& k, const Cells& e) { FillByOuterLevel(l, k, e, stepCaption, d); });
}

void FillEstimateTableOldNew(pf::FlexGridModel& levels, pf::FlexGridModel& marks, const pf::FlexGridModel& kr,
                             const QString& stepCaption, const QString& outerCaption, const mdlShinraiGen::Marks& m)
{
    const Starred d = StarredOf(m);
    OnGrids(levels, marks, kr,
            [&](Cells& l, Cells& k, const Cells& e) { FillOldNew(l, k, e, stepCaption, outerCaption, d); });
}

void FillEstimateTable(Cells& levels, Cells& marks, const Cells& means, const QString& stepCaption, int column)
{
    Fill(levels, marks, means, stepCaption, StarredOf(levels, marks, column));
}

void FillEstimateTableByOuterLevel(Cells& levels, Cells& marks, const Cells& ks, const QString& stepCaption, int column)
{
    FillByOuterLevel(levels, marks, ks, stepCaption, StarredOf(levels, marks, column));
}

void FillEstimateTableOldNew(Cells& levels, Cells& marks, const Cells& kr, const QString& stepCaption,
                             const QString& outerCaption, int column)
{
    FillOldNew(levels, marks, kr, stepCaption, outerCaption, StarredOf(levels, marks, column));
}

} // namespace basKRGsKou
