#pragma once
// The L16(2^15) array: the standard table copied once from the array screen's level
// labels, and the working table of the levels as the array screen shows them now.
// Indexed (run, column): run 0..15 = experiment No. 1..16, column 0..14 = L16 column 1..15.
// The array screen's labels are the master copy: read them before use, write back after
// a change.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/variant.h"

class frm3CkForm;
namespace pf {
class Form;
}

namespace basCyk16 {

// Runs 0..16 x columns 0..14 (run 16 is a spare row): the standard table, loaded when
// the program starts.
struct State {
    std::array<std::array<pf::Variant, 15>, 17> StandardArray{};
    void reset() { *this = State(); }
};
extern State state;
// The working table of one study; a new study starts it empty.
struct StudyState {
    std::array<std::array<pf::Variant, 16>, 17> ArrayLevels{};
    void reset() { *this = StudyState(); }
};
extern StudyState studyState;

extern std::array<std::array<pf::Variant, 15>, 17>& StandardArray;
// Runs 0..16 x columns 0..15 (run 16 and column 15 are spare cells).
extern std::array<std::array<pf::Variant, 16>, 17>& ArrayLevels;

// The level of the standard L16 array by the bit rule (run 0..15, column 0..14): 1 or 2.
int StandardLevel(int run, int column);

void LoadStandardArray();
void RestoreStandardArray();
void RestoreStandardColumn(double col);
void ReadArrayScreen();
void WriteArrayScreen();
// Every level text (runs 0..15, columns 0..14) replaced by its number; a run without a
// level keeps the empty text, so that it never reads as a level "0" (it still reads 0 as
// a number, which is no level).
void ArrayLevelsToNumbers();

// The confirmation of the array screen: the split-plot question when split-plot is on
// and no pattern was chosen, then the capture of the confirmed array, the level-value
// table and the next button.
void ConfirmSplitPlot(frm3CkForm& form);
// Shows the next step from the array screen (the step name has no effect there).
void ShowNextStepPlain(frm3CkForm& form, pf::Form& next, int16_t step);

// The confirmation builds the level-value table from the confirmed array through the
// routine the level-value screen's folder enters when the program starts
// (conditions/shellentries.cpp); without it the confirmation is an assertion in a debug
// build and the runtime error 91 otherwise.
struct EnterLevelTableBuild {
    explicit EnterLevelTableBuild(std::function<void()> build);
};
// The build entered (empty before the start-up has entered it).
const std::function<void()>& EnteredLevelTableBuild();
// True when the start-up has entered it (asking never raises).
bool LevelTableBuildIsSet();

} // namespace basCyk16
