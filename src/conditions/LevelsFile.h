#pragma once
// The level-value file of the level screen as a record: the texts of the table's cells
// right of its two heading columns, row by row, one a line in the quoted write form,
// CP932, CR LF. The file has no count: what it means depends on the table of the study
// at hand, so reading is two steps, each free of screens and files: Parse takes the
// bytes to the values they hold, Fit takes those to the cells of a table of a shape.
#include <QByteArray>
#include <QString>
#include <vector>

namespace LevelsFile {

struct Record {
    std::vector<QString> values;  // every value in file order, as its text
    // The file ends inside a quoted text after the values above.
    bool cutShort = false;
    friend bool operator==(const Record&, const Record&) = default;
};
// cells[row][column] of a table: columns 0 and 1 are its headings, never in the file.
using Cells = std::vector<std::vector<QString>>;

// The values of the bytes; pf::RuntimeError with the screen's text for bytes that are
// no text of the program's (too large, not CP932).
Record Parse(const QByteArray& bytes, const QString& name);
// The cells of a table of `rows` x `cols` from the file of `name`, or pf::RuntimeError
// with the text the screen shows: fewer values (or a file cut short) are another
// screen's file; values left over that are not empty belong to a table of another
// shape. Empty ones are the empty rows of a taller table and lose nothing.
Cells Fit(const Record& record, int rows, int cols, const QString& name);
// The file of a table's cells (columns 2 on); throws pf::RuntimeError (5) on a
// character CP932 lacks.
QByteArray Image(const Cells& cells);
// The record of a table's cells, as Image writes them.
Record RecordOf(const Cells& cells);

} // namespace LevelsFile
