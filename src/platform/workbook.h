#pragma once
// A screen's tables as a spreadsheet's workbook (.xlsx): a sheet for each page of the screen
// (a tab of a window, or the screen itself), its tables one under another, each under its
// title with an empty row between them. Every cell that shows a number is written as that
// number with the format that shows it as the screen does (tableexport::NumberOf: "0.0000"
// stays 0.0000, "±9.65" is 9.65 in "±"0.00), an F with its mark as its number with the
// mark a literal of its format ("23.11**" is 23.11 in 0.00"**"); the heading rows and the
// titles are text. The workbook is written by libxlsxwriter into a temporary folder of its
// own and handed back as bytes, for the program's one writer to put in place.
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/tableexport.h"

namespace pf::workbook {

struct Sheet {
    QString name;  // its tab's caption
    std::vector<tableexport::Table> tables;
};

// The number a cell shows as a workbook writes it: tableexport::CellNumber.
using tableexport::CellNumber;

// A sheet's name as a workbook takes it: the characters it cannot hold ([]:*?/\) as "_",
// at most 31 characters, "Sheet" for an empty one, and " (2)" .. after a name taken
// already (as the spreadsheets compare them, case aside).
QString SheetName(const QString& name, const std::vector<QString>& taken);

// The workbook's bytes (a zip of the Office Open XML parts). A sheet without tables is
// left out; a workbook without any sheet has one empty sheet. Throws RuntimeError when the
// temporary file cannot be written (a full disk said as a save says it).
QByteArray Xlsx(const std::vector<Sheet>& sheets);

} // namespace pf::workbook
