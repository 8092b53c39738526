#pragma once
// The study-wide settings read from the conditions screen (part of mdlDeclare, whose
// settings are in src/shell/mdlDeclare.h). They load the screen when it is not loaded.

namespace mdlDeclare {

void ReadDataKind();
void ReadOuterFactor();
void ReadPercentFlag();
void ReadExperimentSettings();

} // namespace mdlDeclare
