#pragma once
// The case study being demonstrated, and the help menu shared by the step screens.
#include <QString>
#include <cstdint>

namespace pf {
class Form;
}

namespace basApi {

// The case study of a running demonstration (1, 2); 0 = none. Back moves, "トップへ"
// and the end routines set it to 0, which stops the demonstration timers.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t DemoCase = 0;
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& DemoCase;

// The help menu of a step screen: index 2 "トピックの検索(&S)" opens the keyword search
// of the program's help; index 4 "バージョン情報(&A)" shows the version box.
void HelpMenu(int16_t index, pf::Form& form);

// Help search for a screen: without a help file the information message titled with
// the screen's caption; otherwise the help viewer's keyword search.
void SearchHelp(pf::Form& form);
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
