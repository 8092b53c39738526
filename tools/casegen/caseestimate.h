#pragma once
// The estimate of a case study as its estimates script makes it, on the evaluation screen
// after the ANOVA screen's next button: "始めます", the guide's picks clicked at the rows and
// the column the script clicks, "新水準選択完了" and "工程平均".
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace casestudy {

// The rows of the level table the estimates script clicks, with the label each must
// carry: case 1 R1C1, G1H2, D1 (column 7, the cumulative class 2); case 2 A2H2, A2C1, I1,
// F1, B2 (column 1).
std::vector<std::pair<int, QString>> ScriptPicks(int number);
int ScriptPickColumn(int number);

struct Estimate {
    QStringList prompts;  // every message on the way ("Totalの工程平均を求めます" alone when
                          // no pick is refused)
    QStringList terms;    // the picks grid's terms after the selection was finished
    // The process-mean grid, row by row (one per outer level and cumulative class):
    // the mean and its half-width as shown.
    QStringList means, halfWidths;
};

// The estimate made on the evaluation screen of the study that was played (stopped there).
Estimate EstimateOnScreen(int number);
// The estimate the evaluation screen shows (the picks grid and the process means).
Estimate EstimateShown();
// The limit row of the confirmation screen, column by column (row label, then each class's
// process mean and limit), the empty cells at its end left off.
QStringList ConfirmationShown();

} // namespace casestudy
