#pragma once
// The selector's side of the program family's signals: per-user settings under one
// application name that both programs share.
#include <QString>

namespace basMenue {

// The application name of the family's settings.
QString FamilyApp();

// Deletes "KeikakuSave", "Kstudy" and "Kend", writes "Kend"/"Ktop" = "True" and ends
// the program at once. Store errors are ignored.
[[noreturn]] void ReturnToTop();
// The same with "Kend"/"Koff" = "True": the whole family ends.
[[noreturn]] void QuitFamily();
// Ends the selector alone, without a signal.
[[noreturn]] void EndSelector();

// The user closed a window of the selector: the start signal goes and the selector
// ends, without a signal to the family.
[[noreturn]] void CloseByWindow();

// True when the main program left its start signal "Kend2"/"KToLx".
bool ReadStartedByMainProgram();
// Deletes the section "Kend2" (every file command starts with it); errors ignored.
void ClearStartSignal();

} // namespace basMenue
