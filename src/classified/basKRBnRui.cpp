#include "classified/basKRBnRui.h"

namespace basKRBnRui {

int16_t ClassifiedMode = 0;
int16_t IsClassifiedMeasured = 0;
int16_t IsMultiMeasured = 0;
int16_t IsMultiCount = 0;
int16_t ClassCount = 0;
int16_t SampleCount = 0;
int16_t UnorderedClasses = 0;

void ResetSwitches()
{
    ClassifiedMode = IsClassifiedMeasured = IsMultiMeasured = IsMultiCount = 0;
    ClassCount = SampleCount = 0;
    UnorderedClasses = 0;
    basDateInput::DroppedClassCount = 0;
}

} // namespace basKRBnRui

namespace basDateInput {
int16_t DroppedClassCount = 0;
} // namespace basDateInput
