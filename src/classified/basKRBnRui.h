#pragma once
// The classified-data analysis: its switches, the class values read from the data sheet
// and their cumulative classes, and the weighted sums of squares that carry such data
// through the analysis of variance.
//
// The conditions screen sets the switches on every confirm (and when a plan is read);
// every step that follows reads them to run either the plain routines or the classified
// ones. "分散分析表へ" reads the class input grid into ClassData and forms CumClassData
// (ReadClassData, AccumulateClasses); the sums below read CumClassData through the
// context of the construction.
#include <cstdint>

#include "datasheet/basDateInput.h"

namespace pf {
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}

namespace basKRBnRui {

// The module's variables with their start-up values; reset() puts them back.
struct State {
    // -1: the data are classified and run through the classified analysis; 0: the plain
    // routines.
    int16_t ClassifiedMode = 0;
    int16_t IsClassifiedMeasured = 0;
    int16_t IsMultiMeasured = 0;
    int16_t IsMultiCount = 0;
    int16_t ClassCount = 0;
    int16_t SampleCount = 0;
    int16_t UnorderedClasses = 0;
    // The class values of the last analysis build, by (outer level, sample, class, run),
    // and their cumulative classes (classes 1..c added up, or a copy for unordered
    // classes). Rebuilt at every build; never saved.
    basDateInput::ClassCube ClassData;
    basDateInput::ClassCube CumClassData;
    int16_t DroppedClassCount = 0;  // basDateInput::DroppedClassCount
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& ClassifiedMode;
// -1: "計量分類値" with more than two classes (shares in percent of the whole).
extern int16_t& IsClassifiedMeasured;
// -1: "多計量値".
extern int16_t& IsMultiMeasured;
// -1: "多計数値"; read like IsMultiMeasured.
extern int16_t& IsMultiCount;
// The number of classes (grades) and of samples per run; written only when the
// classified mode is set, read only while it is on.
extern int16_t& ClassCount;
extern int16_t& SampleCount;
// -1: the classes have no order (frequency method); 0: ordered (accumulation method).
extern int16_t& UnorderedClasses;
extern basDateInput::ClassCube& ClassData;
extern basDateInput::ClassCube& CumClassData;

// Every switch back to its start value (a fresh run).
void ResetSwitches();

// ---- The class data

// Reads the class input grid into ClassData afresh: class c of sample s at outer level r
// in run i is the leading number of cell (i + 1, (r - 1) nS C + (s - 1) C + c); an empty
// cell or one that does not begin with a number is 0. The counts are those of the study
// in force (nR = OuterFactorDf + 1, nS = SampleCount, C = ClassCount). A sheet with fewer
// than 18 rows or nR nS C + 1 columns raises pf::RuntimeError and reads nothing.
void ReadClassData(const pf::FlexGridModel& sheet);
void ReadClassData(const pf::FlexGridModel& sheet, int outerLevels, int samples, int classes);
// CumClassData afresh from ClassData: running sums over the classes (ordered), or a copy
// (UnorderedClasses -1).
void AccumulateClasses();

} // namespace basKRBnRui

// ---- The weighted sums: class totals, the weighted correction terms over the runs in
// which a column holds a level, the outer factor R and its interactions, and the error
// terms of the table. They read the cumulative class values of the context; each is
// empty outside the classified mode. Every class c of the class range enters with its
// weight W(c) (frm5DBfSums::W); a class total that gives no weight stops the build with
// a message naming the class.

namespace basKRBnRui {

// The last class of the class loops: nC - d for classified measured values, nC for the
// multi kinds.
int ClassRangeEnd(const basDateInput::Study& study);
// T_c: cumulative class c over every outer level, sample and run.
double CumClassTotal(const basDateInput::SumsContext& ctx, int c);
// T_c at outer level r (1..nR), over the samples and runs.
double CumClassTotalAtOuterLevel(const basDateInput::SumsContext& ctx, int r, int c);
// Sum over the class range of W(c) T_c^2 / n over the counted (run, outer level, sample)
// cells of col; re-reads the level table first.
basDateInput::Stat WeightedColumnCorrection(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs, divided by basGandS2::PairDataCount(col, Lx).
basDateInput::Stat WeightedPairCorrection(const basDateInput::SumsContext& ctx, int col, int Lx);

// The variation of R over all runs (the R row): the weighted squares of the outer-level
// totals over 16 nS, less the correction term of the mean.
basDateInput::Stat OuterFactorSum(const basDateInput::SumsContext& ctx);
// The same over the runs in which col holds a level, less the column's correction term.
basDateInput::Stat OuterFactorSumInColumn(const basDateInput::SumsContext& ctx, int col);
// The same over the listed runs, less the pair correction term.
basDateInput::Stat OuterFactorSumInPair(const basDateInput::SumsContext& ctx, int col, int Lx);
// R x the factor on col with S levels (the R x factor rows); empty without R or for S of
// 0 or 1.
basDateInput::Stat OuterByColumnSum(const basDateInput::SumsContext& ctx, int col, int S);
// The same over the listed runs.
basDateInput::Stat OuterByPairSum(const basDateInput::SumsContext& ctx, int col, int levels, int Lx);

// The error rows: residuals of the weighted block or cell squares after the variations
// already written above the error row (their hidden five-decimal column 11).
// e1: between runs, after rows 1 .. the end of the factor rows - 1.
basDateInput::Stat PrimaryErrorSum(const anova::AnovaContext& a);
// e2 (with R): between the (outer level, run) cells, after rows 1 .. AnovaEndRow - 1.
basDateInput::Stat SecondaryErrorSum(const anova::AnovaContext& a);
// The weighted squares of the blocks of split-plot part 1..4 (2, 4, 8 or 16 blocks of
// consecutive runs); 0 for any other part.
basDateInput::Stat SeriesPartSquares(const anova::AnovaContext& a, int part);
// The error of the split-plot stage being written: the squares of its part less the
// variations of rows startL..endL.
basDateInput::Stat SeriesPartErrorSum(const anova::AnovaContext& a, int startL, int endL);
// The error of the R block of a split-plot study: the cell squares less the variations
// of rows startL..endL.
basDateInput::Stat OuterErrorSum(const anova::AnovaContext& a, int startL, int endL);

} // namespace basKRBnRui
