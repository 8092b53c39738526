#pragma once
// The analysis of variance as the data screen's "分散分析表へ" reaches it: whether a plan
// stands behind the sheet, the table built from the sheet in a grid of its own, and a
// complete table handed to the ANOVA screen. The ANOVA folder enters it when the program
// starts (an object at namespace scope in anova/shellentries.cpp); the data screen
// includes no header of that folder.
#include <QString>
#include <functional>

namespace pf {
class FlexGridModel;
}

namespace anovahost {

struct AnovaTable {
    // True when a plan stands behind the data sheet; without one nothing is built.
    std::function<bool()> planInForce;
    // What "分散分析表へ" says when no plan stands.
    std::function<QString()> noPlanText;
    // Builds the table from the sheet into `table` (laid out for a grid `gridWidth` twips
    // wide), calling `raise` at each point the progress goes up. False when the sampling
    // check stopped the build; a failure raises pf::RuntimeError naming its cause.
    std::function<bool(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth,
                       const std::function<void()>& raise)>
        build;
    // Copies a complete table into the ANOVA screen's grid and fits the screen to it.
    std::function<void(const pf::FlexGridModel& table)> handToScreen;
};

// Enters the analysis of variance; a later entry replaces it.
struct EnterAnovaTable {
    explicit EnterAnovaTable(AnovaTable table);
};

// The entered routines. Without an entry each is an assertion in a debug build and the
// runtime error 91 otherwise.
bool PlanInForce();
QString NoPlanText();
bool Build(const pf::FlexGridModel& sheet, pf::FlexGridModel& table, int gridWidth,
           const std::function<void()>& raise);
void HandToScreen(const pf::FlexGridModel& table);

// True when the start-up has entered every routine (asking never raises).
bool IsSet();

} // namespace anovahost
