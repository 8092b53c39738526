#pragma once
// Several characteristics in one study: 1 to 10 characteristics (特性) measured on the same
// runs, each with its name, unit, kind (the characteristic analysed), target and loss data,
// and its own layout and analysis (observations a run, signal, headings, data, pooling, levels,
// confirmation, second characteristic). The study's own fields are always those of the
// characteristic shown; the others wait in the record's list, so every function of a study
// works on the one shown as before, and CharacteristicStudy gives a study of any of them.
// The array, the factors, the interactions and the outer side are shared.
//
// A study of one characteristic without a name, loss data or money is a study as before:
// its part is the default and its file is written as before.
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "analysis/Loss.h"
#include "arrays/Study.h"

namespace arrays {

// The characteristic kind's loss form: 望目 (望目特性, 感度), 望目（ばらつきのみ）, 望小, 望大,
// 動特性, ％データ, 計数分類値 (which has none, and says so); none for データ（平均） and 計量分類値.
std::optional<analysis::LossKind> LossKindOf(Response r);
// "望目", "望目（ばらつきのみ）", "望小", "望大", "動特性", "％データ", "計数分類値".
QString LossKindName(analysis::LossKind k);

// How many characteristics the study has (1 ..).
int CharacteristicCount(const Study& s);
// The characteristic's name, unit and loss data (the first of a study without a list: none).
Characteristic CharacteristicInfo(const Study& s, int index);
// "特性1", .. for a characteristic without a name.
QString CharacteristicName(const Study& s, int index);
// A study of the characteristic `index` (0..): its parts in the study's fields.
Study CharacteristicStudy(const Study& s, int index);
// The characteristic `index` shown: the study's fields kept in the list, its parts taken.
void ShowCharacteristic(Study& s, int index);
// The levels of factors the study has, each within its levels (a factor taken off forgotten).
std::map<QString, int> FittedLevels(const Study& s, const std::map<QString, int>& levels);
// The study's fields kept in the list's entry of the characteristic shown.
void KeepShown(Study& s);

// ---- Actions: on refusal the message, and the study unchanged.

// A new characteristic of the name (empty observations, one a run, データ（平均）), shown.
// "特性は 10 個までです。", "特性名「{name}」はすでに使われています。".
QString AddCharacteristic(Study& s, const QString& name);
// The characteristic taken off (the last one stays); the first shown.
QString RemoveCharacteristic(Study& s, int index);
QString RenameCharacteristic(Study& s, int index, const QString& name);
QString SetCharacteristicUnit(Study& s, int index, const QString& unit);
// The target: "{kind} には目標値がありません。" on a kind without one.
QString SetCharacteristicTarget(Study& s, int index, std::optional<double> target);
// The loss data: "Δ0 は 0 より大きい値にしてください。" (％データ's Δ0 may be none, 0),
// "A0 は 0 以上の値にしてください。", and the words of a k past a double's range
// (analysis::CoefficientRefusal).
QString SetLossData(Study& s, int index, std::optional<analysis::LossData> loss);
QString SetMoneyUnit(Study& s, const QString& unit);
// The units produced a year as typed: a whole number ≥ 0, or empty for none.
// "年間生産数は 0 以上の整数にしてください。"
QString SetUnitsPerYear(Study& s, const QString& typed);
// The refusal of the loss data for a characteristic of the kind (none: any kind), or empty.
QString LossDataRefusal(const analysis::LossData& d, std::optional<analysis::LossKind> kind = std::nullopt);
QString TargetRefusal(Response r, std::optional<double> target);

} // namespace arrays
