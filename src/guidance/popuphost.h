#pragma once
// The conditions screen as its support pop-ups reach it: the screen they lie under, the
// frames and memo box of its rows, and its six kind options. The conditions screen's
// folder enters it when the program starts (an object at namespace scope in
// conditions/shellentries.cpp); the pop-ups include no header of that screen.
#include <array>
#include <functional>

namespace pf {
class Control;
class Form;
class OptionButton;
} // namespace pf

namespace popuphost {

// The conditions screen's parts the pop-ups read and set, under the screen's own names.
struct ConditionsView {
    pf::Form& screen;
    pf::Control& Frame2;
    pf::Control& Frame3;
    pf::Control& Frame4;
    pf::Control& Frame8;
    pf::Control& RichTextBox1;
    // 単純計量値, 単純計数値, 計量分類値, 計数分類値, 多計量値, 多計数値 (the order of
    // KindQuestions::PatternKind).
    std::array<pf::OptionButton*, 6> kindOptions;
};

// Enters the conditions screen; a later entry replaces it.
struct EnterConditions {
    explicit EnterConditions(std::function<ConditionsView()> view);
};

// The conditions screen, loaded (the first touch loads it). Without an entry it is an
// assertion in a debug build and the runtime error 91 otherwise.
ConditionsView Conditions();

// True when the program's start-up has entered it (asking never raises).
bool IsSet();

} // namespace popuphost
