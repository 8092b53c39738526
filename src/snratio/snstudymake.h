#pragma once
// The SN study made from the study in force: the plan of the study with its title marked
// ("（ＳＮ比　望小特性）" ... or "（感度）"), its data 単純計量値 with one sample of fixed count
// and no outer factor, the same graph, array, level values, split plot and comparison with
// the old levels; each run's η (or S) rounded to 4 decimals as its one datum. It is put in
// place of the study (the program holds one study at a time) by the plan call-up's own
// road, and opens on the data screen with its data unsaved. The study's own files are not
// touched: the SN study has none until the user saves it.
#include "datasheet/PlanFile.h"
#include "snratio/SnTables.h"

namespace snstudy {

// The plan of the SN study from the plan of the study.
PlanFile::PlanValues SnPlan(const PlanFile::PlanValues& plan, const snratio::StudyKind& kind);
// The data of the SN study as its sheet holds them: each run's η (or S) with 4 decimals.
std::array<QString, 16> SnData(const snratio::StudyRatios& ratios, bool sensitivity);

// Asks to save the study's plan (when it has no file) and its data (when typed since they
// were saved), then puts the SN study in place of it and shows its data screen. False when
// the user stopped it (a cancel, or a save that did not write): nothing changed.
bool MakeStudy(const snratio::StudyKind& kind, const snratio::WindowValues& values);

// "ここまでの計画を保存しますか？"
QString SavePlanQuestion();

} // namespace snstudy
