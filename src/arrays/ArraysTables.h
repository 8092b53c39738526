#pragma once
// The texts of the tables the window shows, made from the study's record and what the
// analysis computes: the cells exactly as shown, the first row of each its heading. The
// screens fill their grids from them, and the reports copy, save and print the same.
#include <QString>
#include <vector>

#include "arrays/StudyAnalysis.h"
#include "arrays/Robust.h"
#include "platform/tableexport.h"

namespace arrays {

using pf::tableexport::Table;

// Numbers as the tables show them: S and V "0.000" (AnovaNumberText), F "0.00", P値 "0.0000",
// ρ "0.00", means, η and S "0.00" (the SN window's two decimals), β "0.0000", a level mean
// "0.00" (β's "0.0000"); the decimal value rounded half away from zero as every table of the
// program rounds (pf::FixedText: 47.195 "47.20", -31.255 "-31.26").
QString Fixed(double v, int decimals);
// An S or V: three decimals; below 0.001 four significant figures (0.000123456 "0.0001235",
// past kMostAnovaNumberDecimals decimals "1.235E-20"), unless it is no more than 1e-10 of
// `total` (the table's largest S): the rounding of a sum that is 0, shown "0.000".
QString AnovaNumberText(double v, double total);
inline constexpr int kMostAnovaNumberDecimals = 15;

// 直交表: "実験ＮＯ", "列1" .. ; a run a row, its levels 1/2/3.
Table ArrayTable(ArrayId id);
// 割り付け: "列", "水準数", "因子記号", "因子名", "第1水準" .. "第4水準" (or to the array's most
// levels); a column a row.
// A dummy level's column shows "2（擬水準：3→1）" (its level 3 run as 1; "2（擬水準：3→1、4→1）" on a
// column of more levels); an interaction's
// columns its label.
Table AssignmentTable(const Study& s);
// データ: "実験ＮＯ", the observations' headings (or ObservationHeading's: "1" .. "n", "M1-1" ..,
// with an outer side "N1 O2" ..);
// a run a row. Its copy is marked as the data table's (DataTableSource), with its heading
// row and run column, so that pasted back into the table it gives the observations alone.
Table DataTable(const Study& s);
QString DataTableSource();
// 解析: the runs ("実験ＮＯ", "平均", the characteristic's name), the ANOVA ("要因", "S",
// "φ", "V", "F", "P値", "ρ(%)"), the response table ("因子", "第1水準" .., "効果の幅",
// "順位").
Table RunTable(const Study& s, const Responses& r);
Table AnovaTable(const Anova& a);
// The level means and widths with `decimals` (β's table 4).
Table EffectTable(const std::vector<FactorEffect>& effects, int decimals = 2);
// 推定と確認: the levels, the estimates and the confirmation.
Table PredictionTable(const Study& s, const std::map<QString, int>& newLevels, const Prediction& p,
                      const ConfirmationResult& c);
// The same of percentages (％データ（オメガ変換）), "利得(db)" its last heading: "推定値" in
// percent, "推定値 Ω(db)" with the gain on the omega scale, "信頼限界" from its lower to its
// upper end ("12.34〜56.78", not symmetric), "確認実験" (each side's mean, or why there is
// none), "確認の限界", "判定", "利得（確認）" (dB), "再現性".
Table PercentPredictionTable(const Study& s, const std::map<QString, int>& newLevels, const PercentEstimate& atNew,
                             const PercentEstimate& atOld, const PercentConfirmation& c);

} // namespace arrays
