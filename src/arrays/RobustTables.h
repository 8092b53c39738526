#pragma once
// The texts of the robust design's tables, as the window shows them and the reports take
// them (the first row of each its heading).
#include "arrays/ArraysTables.h"
#include "arrays/Robust.h"

namespace arrays {

// 誤差因子（外側）: "列", "水準数", "因子記号", "因子名", "第1水準" .. "第3水準"; a column of the
// outer array a row (the compound factor's one column), "" where no noise factor is; no rows
// without an outer side.
Table OuterAssignmentTable(const Study& s);

// The choices of the outer side as the window offers them: "なし", "1因子（2水準）",
// "1因子（3水準）", then the outer arrays' names; and the index of the study's.
QStringList OuterChoices();
int OuterChoiceOf(const Study& s);

} // namespace arrays
