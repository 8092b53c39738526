// The demonstration of the confirmation screen, the last script: the number of
// confirmation runs clicked and given "1", with an outer factor (case 1) its first level
// chosen with "Ｒ選択", "計算", and the focus left on "終了", which hands back to the top
// program only when the user clicks it.
#include "platform/pointer.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"

std::vector<StepForm::DemoAction> frm8KkForm::DemoTable()
{
    std::vector<DemoAction> table;
    const int demoCase = basApi::DemoCase;
    if (demoCase != 1 && demoCase != 2) return table;
    AddPointAndClick(table, 1, Text1);
    table.push_back({4, [this] { Text1.setText(QStringLiteral("1")); }});
    int step = 5;
    if (demoCase == 1) {
        AddPointAndClick(table, step, cmdRsentaku);  // "Ｒ選択": R1
        step += 3;
    }
    AddPointAndClick(table, step, Command1);  // "計算"
    table.push_back({step + 3, [this] { Command3.SetFocus(); }});
    EndScriptAt(table, demoCase == 1 ? 16 : 11);
    return table;
}
