#pragma once
// The classified-data switches (part of basKRBnRui, whose class data and weighted sums are
// in src/classified/basKRBnRui.h). The conditions screen sets them on every confirm (and
// when a plan is read); every step that follows reads them to run either the plain
// routines or the classified ones.
#include <cstdint>

namespace basKRBnRui {

// The switches with their start-up values; reset() puts them back.
struct SwitchState {
    // -1: the data are classified and run through the classified analysis; 0: the plain
    // routines.
    int16_t ClassifiedMode = 0;
    int16_t IsClassifiedMeasured = 0;
    int16_t IsMultiMeasured = 0;
    int16_t IsMultiCount = 0;
    int16_t ClassCount = 0;
    int16_t SampleCount = 0;
    int16_t UnorderedClasses = 0;
    int16_t DroppedClassCount = 0;  // basDateInput::DroppedClassCount
    void reset() { *this = SwitchState(); }
};
extern SwitchState switchState;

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

// Every switch back to its start value (a fresh run).
void ResetSwitches();

} // namespace basKRBnRui

namespace basDateInput {
// Top cumulative classes the class loops leave out (1 ordered, 0 unordered): the switch
// basKRBnRui::switchState.DroppedClassCount, under the name the sums over the data read.
extern int16_t& DroppedClassCount;
} // namespace basDateInput
