#pragma once
// 分割法 on the arrays of the 2- and 3-level series: the array's columns fall in groups (the
// 2-level series column 1 the 1群, 2-3 the 2群, 4-7 the 3群, 8-15, 16-31, 32-63; the 3-level
// series column 1, 2-4, 5-13, 14-40), and the runs are made in stages, each one or more
// consecutive groups. A stage's factors are set once for a unit of runs that share the
// levels of every column of the stages up to it. A factor lies within one stage; each
// column of an interaction belongs to the stage of its group, so that an interaction whose
// columns lie in two stages is analysed as its part in each (analysis/Split.h).
// The study holds the stages as the last group of each (Study::splitStages); the analysis
// is the engine's (analysis/Split.h).
#include <QString>
#include <vector>

#include "analysis/Split.h"
#include "arrays/Study.h"
#include "platform/tableexport.h"

namespace arrays {

// Whether the array takes stages: L4, L8, L16, L32, L64(2^63), L9, L27, L81.
bool SplitOffered(ArrayId id);
// "分割法は、２水準系（L4、L8、L16、L32、L64）と３水準系（L9、L27、L81）の直交表で使えます。"
QString SplitNotOfferedText();
// "分割法は、誤差因子（外側）と一緒には使えません。"
QString SplitWithOuterText();
// The groups of the array's columns (L8: 3); 0 for an array without stages.
int GroupCount(ArrayId id);
// The group (1..) of a column; 0 for an array without stages.
int GroupOfColumn(ArrayId id, int column);
// The stage (1..) of a column under the study's stages; 0 without stages.
int StageOfColumn(const Study& s, int column);
// The stages of a term row's columns ("A", "A×B"), in order; none without stages.
std::vector<int> StagesOfTerm(const Study& s, const QString& label);
// The last of them; 0 without.
int StageOfTerm(const Study& s, const QString& label);

// Every way of making the array's groups into stages of consecutive groups (two stages or
// more), as the last group of each: L8 {1, 3}, {2, 3}, {1, 2, 3}.
std::vector<std::vector<int>> StagePatterns(ArrayId id);
// "1群｜2群・3群": the groups of each stage, the stages apart.
QString StagePatternText(const std::vector<int>& ends);

// A factor of the study whose columns would lie in more than one stage, named in the
// words the L16 road says it: "{levels}水準の因子「{symbol}」の列（{columns}）が {groups} に
// またがっています。分割法では、多水準の因子の列を一つの群に入れてください。" (the stages' groups
// named); empty when every factor lies in one stage.
QString SplitFactorRefusal(const Study& s, const std::vector<int>& ends, const Factor& f);
// The stages set (empty: none): refused on an array without stages, with an outer side, for
// ends that are not the array's groups in order ending at its last, and for a factor
// across stages; the study unchanged on refusal.
QString SetSplitStages(Study& s, const std::vector<int>& ends);

// Stage k's unit of each run: runs with one number share the levels of every column of the
// stages 1..k (the last stage's units are the runs).
std::vector<int> UnitsOfStage(const Study& s, int stage);
// The study's design for the engine, its terms in their stages (an interaction in each
// stage of its columns).
analysis::SplitDesign SplitDesignOf(const Study& s);

// 分割の単位: "段", "群", "列", "単位の数", "実験ＮＯ" (the runs of each unit, "1,2 / 3,4 ..."); a
// stage a row.
pf::tableexport::Table SplitUnitsTable(const Study& s);

} // namespace arrays
