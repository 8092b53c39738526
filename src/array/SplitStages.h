#pragma once
// Which split-plot group each column of the L16 array falls in, and the multi-level factor
// whose columns a pattern spreads over more than one group: such a factor leaves a group
// with more degrees of freedom taken than it has columns, and the table gets a stage error
// with negative degrees of freedom. The array screen's confirmation and the array and plan
// file readers refuse it with the texts below. Levels and symbols only: no screen, no
// module state (the fuzz programs link it with the platform alone).
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace SplitStages {

// The group sizes of pattern n (1..5) in elements 1..5 (element 0 and 6 stay as they are);
// false for any other n. A group never runs past column 15 of the array: the stored-only
// pattern 5 (3 + 28 columns) is cut to 3 + 12.
bool PatternSizes(int n, std::array<int16_t, 7>& sizes);

// The group (1, 2, ...) of array column `column` (1..15) under the group sizes (elements
// 1..5 as PatternSizes writes them); 0 past the last group.
int GroupOf(int column, const std::array<int16_t, 7>& sizes);

// A multi-level factor (3 to 8 levels) whose columns lie in more than one group.
struct Spread {
    int levels = 0;             // 3 to 8
    QString symbol;             // the symbol over the column that carries its levels
    std::vector<int> columns;   // its columns, 1..15, ascending
    std::vector<int> groups;    // the groups they lie in, ascending
};

// The first column (from column 1) that carries a multi-level factor, whose columns fall
// in more than one group of `sizes`; none when every such factor lies in one group.
// level(run, column) is the text of a level (run 0..15, column 0..14) and symbols the 15
// column symbols. A factor is a column whose 16 levels are whole numbers of four or eight
// values, or of three, five, six or seven made from such a factor (a level given twice: a
// 3-level factor from a 4-level one, a 7-level factor from an 8-level one); its columns
// are those of the array its levels do not cut: the columns constant on every set of runs
// the factor keeps at one level (the column itself and the two, or six, columns of the
// linear graph's line or group it was made from, however its levels were relabelled).
std::optional<Spread> SpreadFactor(const std::function<QString(int run, int column)>& level,
                                   const std::array<QString, 15>& symbols, const std::array<int16_t, 7>& sizes);

// What the array screen's confirmation says of it: the columns and groups named, or for a
// factor on seven columns (an 8-level factor, a 7-level one), that no pattern holds one in
// a single group.
QString ConfirmText(const Spread& s);
// What a file reader says of it; `path` is the file (its name is shown).
QString FileText(const QString& path, const Spread& s);

} // namespace SplitStages
