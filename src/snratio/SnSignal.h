#pragma once
// The signal factor of the dynamic characteristics in the study in force: the levels of the
// outer factor R as the data screen lays them out, the texts of R's level values in the
// level-value table in force (the plan's, as the level-value screen "スペックまとめ" keeps
// it), and each run's observations by level of R.
#include <QStringList>

#include "conditions/basSuj.h"
#include "snratio/SnRatio.h"
#include "snratio/SnSheet.h"

namespace snstudy {

// The data sheet's shape (levels of R, repetitions, typed sampling numbers) and its values,
// as the data screen holds them.
snratio::SheetShape ShapeInForce();
snratio::SheetValues SheetInForce();

// The levels of R on the data sheet (1 without the outer factor).
int OuterLevelsInForce();
// The level values of R as a level-value table holds them, level 1 first (at most `levels`,
// as many as the table has cells for R; none without R's row). In force: of the level table
// in force (basSuj::TableInForce, which the SN window's study has collected with the plan)
// and R's levels on the data sheet.
QStringList SignalTextsOf(const basSuj::LevelTable& table, int levels);
QStringList SignalTextsInForce();
// The level values of R an SN study of a dynamic characteristic keeps (the study has no outer
// factor; its level table keeps the study's before it, R's values in the row after the
// fifteen columns' rows), level 1 first, up to the first empty cell. In force: the plan in
// force collected first, then of its level table in force.
QStringList KeptSignalTextsOf(const basSuj::LevelTable& table);
QStringList KeptSignalTextsInForce();
// The observations of the 16 runs by level of R, read as the SN ratios read the sheet.
snratio::LevelObservations LevelObservationsInForce();

} // namespace snstudy
