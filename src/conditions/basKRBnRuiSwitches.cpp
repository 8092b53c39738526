/*
 * Holds the one stored copy of the classified-data switches and gives each a plain name by binding
 * a reference to its field. Writing through a name or through switchState changes the same
 * storage.
 */
#include "conditions/basKRBnRuiSwitches.h"

#include "platform/modulestate.h"

namespace basKRBnRui {

SwitchState switchState;
const pf::RegisteredState registeredSwitches(switchState, pf::StateScope::Study);
int16_t& ClassifiedMode = switchState.ClassifiedMode;
int16_t& IsClassifiedMeasured = switchState.IsClassifiedMeasured;
int16_t& IsMultiMeasured = switchState.IsMultiMeasured;
int16_t& IsMultiCount = switchState.IsMultiCount;
int16_t& ClassCount = switchState.ClassCount;
int16_t& SampleCount = switchState.SampleCount;
int16_t& UnorderedClasses = switchState.UnorderedClasses;

void ResetSwitches()
{
    // Assigns through the references, so switchState itself is cleared; a field added to
    // SwitchState needs a line here too.
    ClassifiedMode = IsClassifiedMeasured = IsMultiMeasured = IsMultiCount = 0;
    ClassCount = SampleCount = 0;
    UnorderedClasses = 0;
    switchState.DroppedClassCount = 0;
}

} // namespace basKRBnRui

// Kept with the classified-data switches, which the conditions screen sets together.
namespace basDateInput {
int16_t& DroppedClassCount = basKRBnRui::switchState.DroppedClassCount;
} // namespace basDateInput
