#pragma once
// Step captions (the layout of the conditions screen is in
// conditions/basHyoudaiConditions.h).
#include <QString>
#include <array>
#include <cstdint>

namespace pf {
class Form;
}

namespace basHyoudai {

// The step names, index 0..15; 0..9 are filled by FillStepNames, 10..15 stay empty.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    std::array<QString, 16> StepNames{};
    void reset() { *this = State(); }
};
extern State state;

extern std::array<QString, 16>& StepNames;

// Refills StepNames with the ten step names.
void FillStepNames();
// The screen's caption becomes StepNames(index) & " " & suffix. An index outside
// 0..15 raises the subscript error 9 and sets no caption.
void SetStepCaption(pf::Form& form, int index, const QString& suffix = QString());

} // namespace basHyoudai
