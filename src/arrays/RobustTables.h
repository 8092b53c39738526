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
// The decimals of the second characteristic's values: β and ln s 4 (their size is often well
// under 1), the mean and S 2.
int SecondDecimals(const Study& s);

// 二段階設計: "因子", "水準" (the level predicted at), "ＳＮ比 η" and the second
// characteristic's name (each its ANOVA's mark, "（プール）" for a pooled row), "調整因子" ("○"
// for a factor unmarked or pooled in η's ANOVA and marked in the second's); then "推定値" and
// "信頼限界(±)" of each (ln s also turned back: "s（ln s を戻した値）" and "s の信頼限界" from its
// lower to its upper end), and with a confirmation "確認実験" (its sets' η and the second
// characteristic), "確認の限界(±)" and "判定" ("範囲内", "範囲外"); a confirmation that
// cannot be taken gives its refusal in the row "確認実験".
// The factors marked "○" are those of the quantity adjusted (`adjusted`: the mean's ANOVA where
// ln s is shown, AdjustedStudy; none: the second's).
Table TwoStepTable(const Study& s, const TwoStep& t, const Anova& eta, const Anova& second,
                   const RobustConfirmation& c, const Anova* adjusted = nullptr);
// 調整: a level of the adjustment factor a row: "水準", the second characteristic's "推定値" and
// its "信頼限界(±)", "目標値との差" (with a target), "ＳＮ比 η の推定値" and its "信頼限界(±)",
// and "◎" in "目標に最も近い" for the level nearest the target; where the factor's level values
// are numbers and two adjacent ones bracket the target, a last row "補間した水準" with the
// interpolated value and "第2水準（150）と第3水準（200）の間を補間". The quantity is the one
// adjusted (AdjustedStudy: the mean where ln s is shown, said in a line under the table); a
// target that no level's prediction reaches on either side is said in a line under it too
// (TargetBeyondText; the lines the table's last rows, NoteRow).
Table AdjustmentTable(const Study& s, const std::vector<AdjustmentRow>& rows);

// 内側と外側の分散分析表: as the ANOVA table ("要因", "S", "φ", "V", "F", "P値", "ρ(%)"), the
// control terms and e, then the noise factors, the control × noise terms and e2, (e) where e
// and e2 are pooled, St; a pooled row "(A)".
Table CrossedAnovaTable(const CrossedAnova& a);
// 制御因子×誤差因子: "制御因子", "誤差因子", "誤差因子の水準", "第1水準" ..; a row for each
// pair and level of the noise factor, the control factor's level means at it.
Table ControlNoiseTable(const std::vector<snratio::InteractionPlot>& plots);

} // namespace arrays
