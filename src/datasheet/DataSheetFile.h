#pragma once
// The data file of the data sheet: every cell of the grid, fixed rows and the run
// numbers included, one quoted value per line (CR LF, CP932), rows outer and columns
// inner; no header, so the file's shape is the sheet's shape at the time of writing.
//
// A save is atomic (a failed save keeps the previous file); a read takes exactly the
// sheet's number of values and is complete before anything reaches the grid: a short
// file, a longer one or one that cannot be decoded changes nothing.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/quotedfile.h"

namespace pf {
class FlexGridModel;
}

namespace DataSheetFile {

// Writes every cell of the grid to the file; throws pf::RuntimeError (with the
// description the user is shown) and then leaves any previous file as it was.
void Write(const QString& path, const pf::FlexGridModel& grid);
// Every cell's text of the grid, row-major: the values the file holds.
std::vector<QString> Cells(const pf::FlexGridModel& grid);

// The file's bytes for the cells of a sheet, row-major; throws pf::RuntimeError (5) on a
// character CP932 lacks.
QByteArray Image(const std::vector<QString>& cells);

// Reads rows x cols values (row-major, quotes removed, a bare value as written);
// throws pf::RuntimeError when the file is missing, shorter (error 62) or holds more
// values than the sheet has cells. Blank lines after the last value are no values.
std::vector<QString> Read(const QString& path, int rows, int cols);
// The same, telling `going` how far the read is (done of total) every few thousand values;
// nothing when `going` answers false (the read stops there).
using Going = std::function<bool(qint64 done, qint64 total)>;
std::optional<std::vector<QString>> Read(const QString& path, int rows, int cols, const Going& going);
// The two steps of Read, free of screens and files: the values of the bytes (refused
// when they are no text of the program), then the cells they give a sheet of rows x
// cols (refused as Read refuses) of the file of `name`.
using Record = pf::QuotedFields;
Record Parse(const QByteArray& bytes);
std::vector<QString> Fit(const Record& record, int rows, int cols, const QString& name);

// Refuses values read by Read whose heading row (grid row 1: "実験ＮＯ", the data
// headings and the sample-count heading) differs from the sheet's: a file of another
// plan with as many cells would put its values under the wrong headings.
void RequireSameHeadings(const pf::FlexGridModel& grid, const std::vector<QString>& cells);
// The same check against the heading row of a sheet of headings.size() columns.
void RequireSameHeadings(const std::vector<QString>& headings, const std::vector<QString>& cells);
QString HeadingsDifferText();

// Copies values read by Read into the grid, row-major.
void Apply(pf::FlexGridModel& grid, const std::vector<QString>& cells);

// The description of the file at `path` with more values than the sheet has cells.
QString TooManyValuesText(const QString& path);

// The case-study data file of demonstration case 1 or 2 below the program folder;
// empty for any other case.
QString CaseStudyPath(int demoCase);

} // namespace DataSheetFile
