// The demonstration of the evaluation screen, one table per case: "始めます" (its message
// holds the script until it is answered), the case's picks clicked on the level table,
// "新水準選択完了", "工程平均" and the next button to the confirmation screen. Before each
// pick the table is scrolled as the case's script has always scrolled it; the pointer
// then brings the cell itself into view, so a pick lands on its cell on a grid of any
// height.
#include "estimates/frm7KandS.h"
#include "platform/pointer.h"
#include "shell/basApi.h"

std::vector<StepForm::DemoAction> frm7KandSForm::DemoTable()
{
    std::vector<DemoAction> table;
    const int demoCase = basApi::DemoCase;
    if (demoCase != 1 && demoCase != 2) return table;
    // A grid not taller than the position of row r shows row t at its top.
    auto scrollFor = [this](int r, int t) {
        return [this, r, t] {
            if (r < flxGrid.Rows() && flxGrid.Height() <= flxGrid.RowPos(r)) flxGrid.setTopRow(t);
        };
    };
    auto topRowOne = [this] { flxGrid.setTopRow(1); };
    // The pointer on the cell at `step`, the click two ticks later.
    auto pick = [&](int step, int row, int col) {
        table.push_back({step, [this, row, col] { pf::pointAt(flxGrid, row, col); }});
        table.push_back({step + 2, [this, row, col] { pf::clickAt(flxGrid, row, col); }});
    };

    AddPointAndClick(table, 1, Command5);  // "始めます"
    int step = 0;
    if (demoCase == 1) {
        // R1C1, G1H2 and D1 on the second cumulative class.
        table.push_back({4, scrollFor(23, 18)});
        pick(5, 21, 7);
        table.push_back({8, topRowOne});
        pick(10, 5, 7);
        table.push_back({13, topRowOne});
        table.push_back({14, scrollFor(10, 5)});
        pick(15, 1, 7);
        step = 18;
    } else {
        // A2H2, then A2C1, I1, F1 and B2, each after the top row went back to 1.
        table.push_back({4, scrollFor(9, 5)});
        pick(5, 7, 1);
        struct Later {
            int scrollRow, top, row;
        };
        step = 8;
        for (const Later& p : {Later{22, 18, 20}, Later{17, 13, 15}, Later{14, 10, 12}, Later{12, 8, 10}}) {
            table.push_back({step, topRowOne});
            table.push_back({step + 1, scrollFor(p.scrollRow, p.top)});
            pick(step + 2, p.row, 1);
            step += 5;
        }
    }
    AddPointAndClick(table, step, Command3);      // "新水準選択完了"
    AddPointAndClick(table, step + 3, Command2);  // "工程平均"
    AddPointAndClick(table, step + 6, Command1);  // on to the confirmation screen
    EndScriptAt(table, demoCase == 1 ? 28 : 39);
    return table;
}
