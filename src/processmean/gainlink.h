#pragma once
// What the confirmation screen's menu "フォームビュウ" reaches of a later folder: the item of
// the gain of an SN study and its window. The SN folder fills it when the program starts
// (src/snratio/shellentries.cpp); unfilled, the item never shows.
#include <QString>
#include <functional>

namespace gainlink {

struct Hooks {
    // The item's caption when the study in force has one ("利得と確認実験(&G)"), else empty.
    std::function<QString()> caption;
    // The item chosen: its window.
    std::function<void()> open;
};

struct Fill {
    explicit Fill(Hooks hooks);
};

// The caption of the item for the study in force; empty: no item (also unfilled).
QString Caption();
void Open();

// True when the start-up has filled every hook (asking never raises).
bool IsSet();

} // namespace gainlink
