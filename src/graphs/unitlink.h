#pragma once
// The unit the line graph's unit box opens with for a study a later folder knows the unit
// of (an SN study: "db"). That folder fills it when the program starts
// (src/snratio/shellentries.cpp); unfilled, or empty for the study, the box opens as the
// kind of data gives it.
#include <QString>
#include <functional>

namespace unitlink {

struct Hooks {
    std::function<QString()> unit;
};

struct Fill {
    explicit Fill(Hooks hooks);
};

// The unit of the study in force; empty: none of this kind.
QString Unit();

// True when the start-up has filled the hook (asking never raises).
bool IsSet();

} // namespace unitlink
