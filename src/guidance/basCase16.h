#pragma once
// The case-study guide: while a case study is guided (GuideCase 1 or 2) the step
// screens show an instruction message per step, on a right click or after a button.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace basCase16 {

// The guided case: 1 or 2 turns the messages on; any other value (0 at start-up, 3 after
// "ケーススタディ解除(&E)") turns them off. Set only by the conditions screen's case menu.
// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t GuideCase = 0;
    void reset() { *this = State(); }
};
extern State state;

extern int16_t& GuideCase;

// The text of a step (1..14) for a case (1, 2); empty outside those.
QString StepText(int step, int guideCase);
// The title of the guide boxes for a case: "Ｌ１６ケーススタディ１" or "Ｌ１６ケーススタディ２";
// empty outside those. Every message carries the title of the case it speaks of.
QString CaseTitle(int guideCase);

// Each shows its step's message for the guided case (information icon, OK, the case's
// title), or does nothing outside a guided case.
void GuideStep1();   // graph choice: right click on the screen or its frame
void GuideStep2();   // linear graph 1: right click on the screen or its frame
void GuideStep3();   // level values: right click
void GuideStep4();   // the array: right click
void GuideStep5();   // conditions: a case chosen (guided or demonstrated)
void GuideStep6();   // the data: right click
void GuideStep7();   // ANOVA: right click
void GuideStep8();   // ANOVA: after the pooling button
void GuideStep9();   // ANOVA: after a successful evaluation
void GuideStep10();  // ANOVA: after the contribution ratios
void GuideStep11();  // evaluation: right click
void GuideStep12();  // evaluation: "始めます" released
void GuideStep13();  // evaluation: "新水準選択完了" or "旧水準選択完了" released
void GuideStep14();  // evaluation: "工程平均" released

// The ANOVA screen's steps told where its rows stand: `rows` gives the rectangle on the
// display (pixels) of the rows of the given symbols, every shown row for none. A message
// that names rows (the candidates AC and RD, the error rows, the rows to mark) opens
// beside them where the display leaves room.
using RowsOnDisplay = std::function<QRect(const QStringList& symbols)>;
void GuideStep7(const RowsOnDisplay& rows);
void GuideStep8(const RowsOnDisplay& rows);
void GuideStep9(const RowsOnDisplay& rows);
void GuideStep10(const RowsOnDisplay& rows);
// The symbols of the rows a step's message names for a case (an empty list for every
// row of the table); none when it names no row.
std::optional<QStringList> RowsNamed(int step, int guideCase);

} // namespace basCase16
