#pragma once
// The class values of classified data (part of basKRBnRui, whose tables are in
// src/classified/basKRBnRui.h): "分散分析表へ" reads the class input grid of the data
// sheet into ClassData and forms the cumulative classes CumClassData; the weighted sums
// (basKRBnRuiSums.h) read them through the context of the construction.
#include <cstdint>

#include "conditions/basKRBnRuiSwitches.h"
#include "datasheet/basDateInput.h"

namespace pf {
class FlexGridModel;
}

namespace basKRBnRui {

// The class values with their start-up values; reset() puts them back.
struct ClassDataState {
    // The class values of the last analysis build, by (outer level, sample, class, run),
    // and their cumulative classes (classes 1..c added up, or a copy for unordered
    // classes). Rebuilt at every build; never saved.
    basDateInput::ClassCube ClassData;
    basDateInput::ClassCube CumClassData;
    void reset() { *this = ClassDataState(); }
};
extern ClassDataState classDataState;

extern basDateInput::ClassCube& ClassData;
extern basDateInput::ClassCube& CumClassData;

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

// Shares ("計量分類値") are percentages of the whole: the C class values of every sample of
// every run and outer level must add up to 100. A sample passes when |sum - 100| is at most
// C times half the unit of its last typed decimal ("33.3" a unit of 0.1, "33" of 1; of the
// cell typed most coarsely when the cells differ), so shares rounded as typed pass. A sample
// whose cells are all empty does not, nor one with a cell that holds no number (that cell
// is named, not summed as 0). The first sample that fails, in the order the sheet
// is read (run by run, left to right), raises pf::RuntimeError naming its run, outer level
// (with an outer factor) and sample; nothing is read or changed. The cells are read as
// ReadClassData reads them. The first form checks the study in force and nothing for the
// other kinds; neither checks a sheet smaller than the counts (the reading refuses it).
void CheckShareSums(const pf::FlexGridModel& sheet);
void CheckShareSums(const pf::FlexGridModel& sheet, int outerLevels, int samples, int classes);

} // namespace basKRBnRui
