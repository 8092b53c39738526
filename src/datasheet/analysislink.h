#pragma once
// What the data screen's menu "解析(&A)" reaches of a later folder: the window of the SN
// ratios and sensitivities of the data on the sheet. The SN folder fills it when the
// program starts (an object at namespace scope in src/snratio/shellentries.cpp); used while
// unfilled it is the runtime error 91.
#include <functional>

namespace analysislink {

struct Hooks {
    // "ＳＮ比と感度(&N)": the window of the study's SN ratios (or the refusal of its kind of
    // data).
    std::function<void()> openRatios;
};

// Fills the hooks; a later fill replaces them.
struct Fill {
    explicit Fill(Hooks hooks);
};

void OpenRatios();

// True when the start-up has filled every hook (asking never raises).
bool IsSet();

} // namespace analysislink
