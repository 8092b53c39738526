#pragma once
// The evaluation screen's file: the picks of the new and the old levels and the mark
// grid, cell by cell, one quoted value per line in CP932, no header:
//   block 1  the new-level picks grid, row 0 .. Rows - 1, within a row column 0 .. Cols - 1
//   block 2  the old-level picks grid, the same
//   block 3  the mark grid, the same
// The shapes are those of the grids on the screen (the kind of data, the classes and the
// outer factor decide them), so a file reads back only into a study of the same shape:
// a file with fewer values, or more, is refused and nothing changes. The save replaces
// the file atomically.
#include <QString>
#include <array>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace EvaluationFile {

// The cell texts of the three grids, row-major.
struct Contents {
    std::array<std::vector<QString>, 3> blocks;
};
// The grids in block order: new picks, old picks, marks.
using Grids = std::array<pf::FlexGridModel*, 3>;
using ConstGrids = std::array<const pf::FlexGridModel*, 3>;

Contents FromGrids(const ConstGrids& grids);
void Write(const QString& path, const Contents& contents);
// Reads a file made for grids of these shapes, completely; throws pf::RuntimeError with
// the description of the failure (a missing file, too few values, more values than the
// grids hold, bytes that are no text of the program).
Contents Read(const QString& path, const ConstGrids& shapes);
// The refusal of a file with more values than the grids hold.
QString TooManyValuesText();
// Writes the contents into the grids, cell by cell (they have the shapes they were read
// for).
void Apply(const Grids& grids, const Contents& contents);

} // namespace EvaluationFile
