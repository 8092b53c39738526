#pragma once
// The case study being demonstrated, and the help menu shared by the step screens.
#include <QString>
#include <cstdint>

namespace pf {
class Form;
}

namespace basApi {

// The case study of a running demonstration (1, 2); 0 = none. Only the conditions
// screen's auto-run commands set it; back moves, "トップへ", the hand-back and the end
// routines clear it through StopDemonstration.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t DemoCase = 0;
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& DemoCase;

// Stops a demonstration at once: no case, and on every step screen the script's timer
// off and its step back at 0, so that no script, not even one a second from its next
// tick, acts again until a new start. The one routine every stop path calls.
void StopDemonstration();

// The help menu of a step screen: index 2 "トピックの検索(&S)" opens the keyword search
// of the program's help; index 4 "バージョン情報(&A)" shows the version box.
void HelpMenu(int16_t index, pf::Form& form);

// Help search for a screen: without a help file the information message titled with
// the screen's caption; otherwise the help viewer's keyword search.
void SearchHelp(pf::Form& form);
// The help topic of a control (its what's-this help), with the same message without a
// help file.
void ShowHelpTopic(pf::Form& form, int topic);
// The version box: "ﾊﾞｰｼﾞｮﾝ " major.minor.revision, OK, the program's title.
void ShowVersion();
// The text of the version box.
QString VersionText();
// The message shown when the program has no help.
QString NoHelpMessage();

// Sets the program's help file to the help in the program folder when it is there
// and no help file is set yet.
void InitHelpFile();

} // namespace basApi
