#pragma once
// The case-study guide: while a case study is guided (GuideCase 1 or 2) the step
// screens show an instruction message per step, on a right click or after a button.
#include <QString>
#include <cstdint>

namespace basCase16 {

// The guided case: 1 or 2 turns the messages on; any other value turns them off.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t GuideCase = 0;
    QString GuideTitle{};
    QString GuideText{};
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& GuideCase;
// The title of the guide boxes (set by step 1), and the guide text shown last.
extern QString& GuideTitle;
extern QString& GuideText;

// The text of a step (1..14) for a case (1, 2); empty outside those.
QString StepText(int step, int guideCase);

// Each shows its step's message for the guided case (information icon, OK, the guide
// title), or does nothing outside a guided case. Step 4 then repeats the guide text last
// shown, if any.
void GuideStep1();
void GuideStep2();
void GuideStep3();
void GuideStep4();
void GuideStep5();
void GuideStep6();
void GuideStep7();
void GuideStep8();
void GuideStep9();
void GuideStep10();
void GuideStep11();
void GuideStep12();
void GuideStep13();
void GuideStep14();

} // namespace basCase16
