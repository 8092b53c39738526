#pragma once
// The tables of a screen as a report takes them: the cells as the screen shows them, put
// on the clipboard twice over (tab-separated text for a spreadsheet, an HTML table for a
// word processor) and written as comma-separated values. Any screen with grids uses it:
// it names its tables (a grid and a title, and the group headings over its columns where
// the screen shows some), and the shell's report menu (src/shell/reportmenu.h) copies
// and saves them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace pf::tableexport {

// One table: its title and its rows of cell texts, the first `headingRows` of them its
// headings.
struct Table {
    QString title;
    int headingRows = 1;
    std::vector<QStringList> rows;
    // The leading columns that are the grid's fixed columns (its row headings).
    int headingCols = 0;
    // The first heading rows that stand over the grid outside it (`above`, each heading over
    // the column it names); the heading rows after them and over the last are a grid's
    // group rows, each heading written in the first column of its group and standing over
    // the columns up to the next heading of its row.
    int aboveRows = 0;
    // The grid the table was copied from, named for that grid's own paste (PastedCells);
    // empty: none.
    QString source = QString();
};

// A grid as the screen shows it: every row and column the grid shows (a row of height 0
// and a column of width 0 are not shown), the rows and columns after the last one that
// holds a text left out; its fixed rows that hold a text are its heading rows, under the
// rows of `above` (headings over its columns that stand outside the grid, one text per grid
// column).
// The cells are the grid's texts exactly.
Table GridTable(const FlexGridModel& grid, const QString& title, const std::vector<QStringList>& above = {});
// The selected block of a grid, under the headings of its columns (the fixed rows and
// `above`) unless it holds them itself; its rows and columns that are not shown, and its
// fixed rows without a text, left out.
Table SelectedTable(const FlexGridModel& grid, const QString& title, const std::vector<QStringList>& above = {});
// True when the grid shows more than one cell selected (cells of rows and columns it does
// not show, and the selection of a grid that never highlights it, count as none).
bool HasBlock(const FlexGridModel& grid);

// Headings that stand over a grid's columns outside it (the group labels over a level
// table): each caption at the left edge of its label, in twips from the grid's left edge
// as the grid is scrolled now; a row of one text per grid column with each caption in the
// first shown column at or right of that edge.
struct Span {
    double left = 0;
    QString caption;
};
QStringList HeadingOver(const FlexGridModel& grid, const std::vector<Span>& spans);

// Tab-separated text: one line per row (LF at its end), the cells separated by tabs; a
// cell holding a tab, a line break or a leading '"' in double quotes, a '"' in it doubled.
// Several tables: each preceded by a line holding its title, an empty line between them.
QString Text(const std::vector<Table>& tables);

// The number a cell shows and the format that shows it so: "503.00" is 503 in "0.00",
// "-1.5" is -1.5 in "0.0", "12" is 12 in "0", "1.2E-05" is 0.000012 in "0.0E+00", and
// "±9.65" is 9.65 in "\"±\"0.00" (the sign a literal of the format). A text that is no such
// number (a name, "007", "+3", "1,234", an empty cell) is none.
struct ShownNumber {
    bool isNumber = false;
    double value = 0;
    QString format;  // in the spreadsheets' number-format codes
};
ShownNumber NumberOf(const QString& cell);
// The number a cell shows as a spreadsheet takes it (the workbook and the copy's HTML):
// NumberOf, or a number followed by the marks of a test ("*", "**", after a blank or not),
// the marks a literal at the end of its format ("23.11**" is 23.11 in "0.00\"**\""). A text
// that is neither is none.
ShownNumber CellNumber(const QString& cell);

// An HTML document of the tables: a table element, its heading rows of th cells, the others
// of td cells (texts escaped, a line break as br); several tables: parts of one table
// element, each with its title as a row of its own over its headings (one cell across
// the part), an empty row between them, so that a spreadsheet puts each part's columns
// side by side from the first, with no empty column inside. A body cell that
// shows a number carries it with the format the workbook gives it (CellNumber) for a
// spreadsheet that takes the table, so that the pasted cell computes and shows the decimals
// the screen shows: the format as a class of the document's style sheet and in the cell's
// own style (mso-number-format), the value as x:num, and both as sdval and sdnum.
QString Html(const std::vector<Table>& tables);
// A table as a file of comma-separated values (RFC 4180) that a reader with its defaults
// (R's read.csv, pandas.read_csv) takes whole: UTF-8 with a byte-order mark, CR LF at the
// end of each line, a field holding a comma, a '"', CR or LF in double quotes with a '"'
// doubled; its header row first with nothing above it (the table's heading rows joined
// into one: each column's headings from the top down, separated by a blank, a group row's
// heading over each column of its group ("ＳＮ比 η 第1水準", "ＳＮ比 η 第2水準"), a repeated
// or empty one left out; empty fields where it has none), then its other rows, each as
// wide as the table.
QByteArray Csv(const Table& table);

// Puts the tables on the clipboard: Text as plain text and Html as HTML. The HTML of a
// table with a source marks it (data-source, data-heading-rows and data-heading-cols on
// its table element), so that a paste into that grid knows its headings.
void Copy(const std::vector<Table>& tables);

// What a paste into the grid named `source` writes of the clipboard's text: the text
// without its heading rows and columns where the clipboard's HTML marks it as one table of
// that grid (Copy); otherwise the text as it is, whatever its first row reads (another
// program's copy, another grid's, a grid's own block copied as text alone). The cells are
// joined by tabs and the rows by CR, as a grid's clip text.
QString PastedCells(const QString& text, const QString& html, const QString& source);

} // namespace pf::tableexport
