#pragma once
// The plan file: everything settled before the data step, one value per line in the
// quoted form (CP932, CR LF), in eight positional blocks and an optional ninth:
//   1  24 values   the conditions (study title, memo, options, texts, pseudo factor)
//   2   2 values   graphs 1 and 2 chosen
//   3  33 values   the graph's 15 boxes, the comment grid's names of rows 2..16, row 16
//   4  20 values   the array's 15 symbols, split plot, pattern button, pattern counter
//   5 480 values   for column 0..14 (outer), run 0..15 (inner): saved caption, current one
//   6   2 values   rows R and columns C of the level-value table
//   7 R(C-2)       the level-value cells, row by row, columns 2..C-1
//   8  15 values   the array symbols as last captured
//   9   7 values   optional (absent in older files): graphs 1..6 chosen, then the factor
//                  name of L16 column 1
// The values are plain data here; the data screen collects them from the planning
// screens before a write and applies them after a read. A read is complete and every
// value converted and checked before the caller sees any of it.
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "platform/variant.h"

namespace PlanFile {

constexpr int kConditions = 24;
constexpr int kFileGraphs = 2;
constexpr int kGrid = 33;
constexpr int kSplit = 20;
constexpr int kHeaders = 15;
constexpr int kAllGraphs = 6;
constexpr int kMaxLevelCells = 51;  // the level table holds at most 51 x 51 cells

struct PlanValues {
    std::array<pf::Variant, kConditions> conditions;   // slots 1..24 at 0..23
    std::array<pf::Variant, kFileGraphs> graphs;
    std::array<pf::Variant, kGrid> grid;
    std::array<pf::Variant, kSplit> split;
    // [column 0..14][run 0..15]
    std::array<std::array<QString, 16>, 15> savedLevels;
    std::array<std::array<pf::Variant, 16>, 15> currentLevels;
    int rows = 0, cols = 2;
    std::vector<pf::Variant> cells;  // rows x (cols - 2), row-major over columns 2..cols-1
    std::array<pf::Variant, kHeaders> headers;
    // The optional block.
    bool hasAllGraphs = false;
    std::array<bool, kAllGraphs> allGraphs{};
    pf::Variant firstColumnName;

    const pf::Variant& cell(int row, int col) const { return cells[size_t(row) * size_t(cols - 2) + size_t(col - 2)]; }
    friend bool operator==(const PlanValues&, const PlanValues&) = default;
};

// Writes the plan atomically (blocks 1..8, then the optional block); throws
// pf::RuntimeError and leaves any previous file as it was.
void Write(const QString& path, const PlanValues& plan);
// The lines the plan's values take in the file (for tests and checks).
QString Text(const PlanValues& plan);
// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const PlanValues& plan);

// Reads and checks the whole file; throws pf::RuntimeError with the description to
// show: missing file, short file (62), a value of the wrong kind (13), a level table
// beyond 51 x 51 (9), a count of the conditions outside the range the conditions screen
// confirms, however large, or a level of the array beyond 1..8 (6, named by the file:
// countlimits::RefusalText), a split plot whose pattern spreads a 4- or 8-level factor over
// more than one group (6: SplitStages::FileText).
PlanValues Read(const QString& path);
PlanValues ReadText(const QString& text);
// What the bytes of the plan file of `name` say (no screen, no file); throws
// pf::RuntimeError with the text the data screen shows: as Read, a file with fewer values
// or values of another kind named as another screen's file.
PlanValues Parse(const QByteArray& bytes, const QString& name);

} // namespace PlanFile
