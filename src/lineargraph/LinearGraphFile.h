#pragma once
// The linear-graph file of a graph screen: its 15 boxes with their visibility, then every
// cell of its comment grid; one value a line in the quoted write form, CP932, CR LF:
//   15 x (box text as "text", visibility as #TRUE#/#FALSE#), then the grid's cells row
//   by row ("text" each). The file has no count: the reader takes the number of grid
//   rows from the file's length, which must give whole rows of the grid's columns and at
//   least the header row and the rows of the 15 columns.
// Parse reads bytes alone (no screen, no file); the graph screen applies the record
// (basStzLandSave).
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace LinearGraphFile {

struct Data {
    std::array<QString, 15> texts;
    std::array<bool, 15> visible{};
    std::vector<std::vector<QString>> grid;  // rows x columns
    friend bool operator==(const Data&, const Data&) = default;
};

// The file's bytes; throws pf::RuntimeError (5) on a character CP932 lacks.
QByteArray Image(const Data& data);
// What the bytes of the file of `name` say for a comment grid of `cols` columns; throws
// pf::RuntimeError with the text the screen shows (a file that is no linear-graph file is
// another screen's, named by `name`).
Data Parse(const QByteArray& bytes, const QString& name, int cols);

} // namespace LinearGraphFile
