#pragma once
// The layout of the conditions screen (part of basHyoudai, whose step captions are in
// src/shell/basHyoudai.h).

class frm4RYNForm;

namespace basHyoudai {

// The load layout of the conditions screen (size, frames, options, texts, memo,
// growth on tall screens).
void LayoutConditionsScreen(frm4RYNForm& form);
// The five condition frames stacked under each other.
void LayoutConditionsFrames(frm4RYNForm& form);

} // namespace basHyoudai
