#pragma once
// Two helpers of the conditions screen's layout (part of basF4Load, whose button pair is in
// src/shell/basF4Load.h).

class frm4RYNForm;

namespace basF4Load {

// Conditions screen: the option buttons of the four two-choice groups.
void PlaceConditionOptions(frm4RYNForm& form);
// Conditions screen: the class count, outer levels and maximum repetitions boxes.
void SizeConditionTexts(frm4RYNForm& form);

} // namespace basF4Load
