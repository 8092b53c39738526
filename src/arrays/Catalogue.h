#pragma once
// The standard orthogonal arrays L4 to L32 and their interaction tables, as data.
//
// Every array is held in its standard column order: the 2-level series (L4, L8, L16, L32)
// with its columns as the 2-level interaction table numbers them (columns 1, 2, 4, 8, 16
// the basic ones, the interaction of columns a and b the column a XOR b); L9 and L27 with
// the 3-level interaction table (the interaction of two columns is carried by two columns,
// (a + b) and (2a + b) mod 3 as L9's columns 3 and 4 are for its columns 1 and 2); L12 and
// L18 in their usual layout, which has no interaction columns. Levels are 1, 2, 3.
// Columns are numbered from 1 as the tables print them; runs from 1.
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace arrays {

enum class ArrayId { L4, L8, L9, L12, L16, L18, L27, L32 };

inline constexpr std::array<ArrayId, 8> kArrays = {ArrayId::L4,  ArrayId::L8,  ArrayId::L9,  ArrayId::L12,
                                                   ArrayId::L16, ArrayId::L18, ArrayId::L27, ArrayId::L32};

// How the array's interactions are found.
enum class Series {
    TwoLevel,    // L4, L8, L16, L32: the column a XOR b
    ThreeLevel,  // L9, L27: the two columns of the 3-level table
    Mixed        // L12, L18: no interaction columns
};

struct OrthogonalArray {
    ArrayId id = ArrayId::L4;
    QString name;  // "L8(2^7)"
    Series series = Series::TwoLevel;
    int runs = 0;
    int columns = 0;
    // level(run, column), runs 1..runs, columns 1..columns: 1, 2 or 3.
    int level(int run, int column) const { return levels_[size_t(run - 1)][size_t(column - 1)]; }
    // The number of levels of a column (1..columns): 2 or 3.
    int levelsOf(int column) const { return columnLevels_[size_t(column - 1)]; }

    std::vector<std::vector<int>> levels_;
    std::vector<int> columnLevels_;
};

const OrthogonalArray& ArrayOf(ArrayId id);
// The array named by its name ("L18(2^1×3^7)") or its short name ("L18").
std::optional<ArrayId> ArrayNamed(const QString& name);
// "L18" of "L18(2^1×3^7)".
QString ShortName(ArrayId id);

// The column that carries the interaction of columns a and b (1..columns, a ≠ b) of an
// array of the 2-level series; none for another array or a column out of range.
std::optional<int> TwoLevelInteraction(const OrthogonalArray& array, int a, int b);
// The two columns (the smaller first) that carry the interaction of columns a and b of L9
// or L27; none for another array or a column out of range.
std::optional<std::pair<int, int>> ThreeLevelInteraction(const OrthogonalArray& array, int a, int b);

} // namespace arrays
