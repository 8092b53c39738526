#pragma once
// The estimate of a case study as its estimates and confirmation scripts make it, on the
// calculation modules over the evaluation screen's grids (the screens after the ANOVA
// screen's next button): the guide's picks by their rows, "新水準選択完了" with the back
// data of unmarked sources, "工程平均" with its half-widths and the sums the confirmation
// screen's limits take.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace casestudy {

// The rows of the level table the estimates script clicks, with the label each must
// carry: case 1 R1C1, G1H2, D1 on the cumulative class 2; case 2 A2H2, A2C1, I1, F1, B2.
std::vector<std::pair<int, QString>> ScriptPicks(int number);

struct Estimate {
    QStringList refused;  // the message of every pick that was refused (or asked about)
    QStringList terms;    // the picks grid's terms after the selection was finished
    // The process-mean grid, row by row (one per outer level and cumulative class):
    // the mean and its half-width as shown.
    QStringList means, halfWidths;
};

// The estimate on the evaluation screen of the study that was played. The picks grid of
// the new levels, its process means and the back data are those of the screens.
Estimate EstimateOnModules(int number);

} // namespace casestudy
