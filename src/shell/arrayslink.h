#pragma once
// What the start page's "直交表" reaches of a later folder: the window of studies on any
// standard array. The folder src/arrays fills it when the program starts (an object at
// namespace scope in src/arrays/shellentries.cpp); used while unfilled it is the runtime
// error 91.
#include <functional>

namespace arrayslink {

struct Hooks {
    // The window "直交表による計画と解析", shown in place of the start page, which comes
    // back when the window closes.
    std::function<void()> open;
    // Before the program ends: the window's save question over its changed study; false
    // when the user stays (キャンセル, or a save cancelled or failed).
    std::function<bool()> askSaveWork;
};

// Fills the hooks; a later fill replaces them.
struct Fill {
    explicit Fill(Hooks hooks);
};

void Open();
// The window's save question before the program ends; true (nothing asked) while unfilled.
bool AskSaveWork();

// True when the start-up has filled every hook (asking never raises).
bool IsSet();

} // namespace arrayslink
