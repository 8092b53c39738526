#include "classified/basKRBnRui.h"

#include "datasheet/basDateInput.h"

namespace basKRBnRui {

State state;
int16_t& ClassifiedMode = state.ClassifiedMode;
int16_t& IsClassifiedMeasured = state.IsClassifiedMeasured;
int16_t& IsMultiMeasured = state.IsMultiMeasured;
int16_t& IsMultiCount = state.IsMultiCount;
int16_t& ClassCount = state.ClassCount;
int16_t& SampleCount = state.SampleCount;
int16_t& UnorderedClasses = state.UnorderedClasses;

void ResetSwitches()
{
    ClassifiedMode = IsClassifiedMeasured = IsMultiMeasured = IsMultiCount = 0;
    ClassCount = SampleCount = 0;
    UnorderedClasses = 0;
    basDateInput::DroppedClassCount = 0;
}

} // namespace basKRBnRui

// Kept with the classified-data switches, which the conditions screen sets together.
namespace basDateInput {
int16_t DroppedClassCount = 0;
} // namespace basDateInput
