#pragma once
// To the top program of the family, the end of the program, and the signal left for
// the array selector. The family's signals are per-user settings under one
// application name shared by both programs.
#include <QString>

class GraphBoxView;

namespace basMenue {

// The application name of the program family's settings.
QString FamilyApp();

// Hands back to the family's top program: deletes "KeikakuSave", "Kstudy" and "Kend",
// writes "Kend"/"Ktop" = "True", stops a demonstration and ends the program.
[[noreturn]] void ReturnToTop();
// Ends the whole program family: as ReturnToTop, with "Kend"/"Koff" = "True".
[[noreturn]] void EndFamily();
// Stops a demonstration and ends the program at once (errors ignored).
[[noreturn]] void EndProgram();
// Before the program ends or "トップへ" closes the step screens: each loaded step screen
// that holds unsaved work, the latest step first, is brought to the front and asks its
// save question. True when every question was answered so that the move may go on;
// false on a Cancel (or a save that did not write), every screen then as it was and the
// window the user was on in front again. Nothing is asked while a demonstration's script
// runs; after it has finished, only what the user changed since is asked about.
bool AskUnsavedWork();
// The end of the program as the user asks for it from any screen: AskUnsavedWork, then
// EndProgram. Returns only when the end was cancelled.
void EndAfterAsking();
// The end of the conditions screen's back button. While "トップへ" closes the step
// screens it does not end the program: the start page is shown instead.
void EndNow();
// Deletes "Kstudy" and "Kend2" and writes "Kend2"/"KToLx" = "True"; the program goes on.
void SignalSelectorStart();

// A two-character entry beginning "4": marks a 4-level entry pending and lets the graph
// accept or refuse it on its line.
void HandleFourLevelEntry(GraphBoxView& form, int box);

} // namespace basMenue
