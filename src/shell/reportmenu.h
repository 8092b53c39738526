#pragma once
// What the screens that show results give a report: their tables copied (Ctrl+C and
// "表をコピー(&C)") and saved as CSV files, one a table ("CSVで保存(&V)"), their graphs copied
// ("画像をコピー(&C)") and saved as a PNG or SVG picture ("画像として保存(&I)"). A screen
// adds the items to its ファイル menu at its design, or the graph items as the context
// menu of its window at its load, naming its tables or the drawing of its graph; the
// cells and pictures are made by the platform (tableexport, picturefile), and every file
// is written by the save's one writer: a file the program keeps is refused, an old file
// is replaced only by a whole new one, and a failure is told as a save's is.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/picturefile.h"
#include "platform/tableexport.h"

class QWidget;

namespace pf {
class Control;
class Form;
class Label;
class MenuItem;
class MSFlexGrid;
}

namespace reportmenu {

// One table of a screen: its grid, its title, and the headings that stand over its
// columns outside the grid (one text per grid column, tableexport::HeadingOver).
struct ScreenTable {
    const pf::MSFlexGrid* grid = nullptr;
    QString title;
    std::vector<QStringList> above;
    // The name a copy marks the table with for the grid's own paste (tableexport::Table's
    // source); empty: none.
    QString source = QString();
};
using Tables = std::function<std::vector<ScreenTable>()>;

// A table's title: the study's name, three blanks and the table's name, as the ANOVA
// screen's title line joins them ("溶接強度   分散分析表"); the name alone without a study
// name.
QString TitleOf(const QString& name);
// The group labels over a grid's columns as a row of headings (tableexport::HeadingOver):
// the captions of the shown labels, each at its left edge in the grid's columns; none when
// no label shows.
std::vector<QStringList> GroupHeadings(const pf::MSFlexGrid& grid, const pf::Control& frame,
                                       const std::vector<const pf::Label*>& labels);

// "表をコピー(&C)" (also Ctrl+C, unless `ctrlC` is false: a screen whose grid copies its own
// block with it) and "CSVで保存(&V)" in `menu`, in front of `before` (at the end when it is
// null); the items act on the tables as `tables` names them at the click. Called at every
// design of the screen.
void AddTableItems(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before, Tables tables, bool ctrlC = true);

// What the copy takes: the table whose grid has the keyboard focus, its selected block
// when more than one cell is selected, else the whole table; every table when no grid of
// them has the focus.
std::vector<pf::tableexport::Table> TablesToCopy(const std::vector<ScreenTable>& tables);
// Puts them on the clipboard (tab-separated text and an HTML table).
void CopyTables(const std::vector<ScreenTable>& tables);
// Each table as a CSV file of its own (tableexport::Csv: its header row first, nothing
// above it), through the save dialog of the screen's window: a lone table under the chosen
// name; several, each beside it under the chosen name and the table's name
// ("結果_分散分析表.csv"), the files that exist asked about once before any is written;
// true when every file was written.
bool SaveCsv(pf::Form& form, const std::vector<ScreenTable>& tables);
// The same for tables already made, through the save dialog over `window`, which owns every
// box of the save (the refusal, the replace question, a failed write).
bool SaveCsv(QWidget* window, const std::vector<pf::tableexport::Table>& tables);
// A table's name in a file name: its title without the study's name, the characters a file
// name cannot hold as "_".
QString TableName(const QString& title);
// The files of the tables of these titles for the chosen name.
std::vector<QString> CsvFiles(const QString& chosen, const QStringList& titles);

// "CSV ファイル(*.csv)|*.csv|すべて(*.*)|*.*" and "PNG 画像(*.png)|*.png|SVG 画像(*.svg)|*.svg".
QString CsvFilter();
QString PictureFilter();

// A graph's picture, made when an item is chosen (pf::picturefile::Render).
using Picture = pf::picturefile::Picture;
using Pictures = std::function<Picture()>;

// "画像をコピー(&C)" and "画像として保存(&I)" in `menu`, in front of `before`.
void AddPictureItems(pf::Form& form, pf::MenuItem& menu, const pf::MenuItem* before, Pictures picture);
// The same two items as the context menu of the screen's window: a right click anywhere on
// it opens them, but on a place `clickable` names (a label the user clicks to pick). Called
// at every load of the screen.
void AttachPictureMenu(pf::Form& form, Pictures picture,
                       std::function<bool(QWidget* widget, const QPoint& at)> clickable = {});
// The picture on the clipboard (its image at twice the screen's pixels, and its SVG).
void CopyPicture(const Picture& picture);
// The title of a graph's SVG file: the study's name and the graph's ("溶接強度   折れ線グラフ").
QString PictureTitle(const QString& graph);
// The picture saved through the save dialog: an SVG file under a name ending in ".svg",
// else a PNG image at twice the screen's pixels; a name ending in neither gets the ending
// of the kind the filter chose before the refusal and the replace question ("graph.jpg"
// under the PNG filter is written as "graph.jpg.png"); true when the file was written.
bool SavePicture(pf::Form& form, const Picture& picture);
// The same through the save dialog over `window` (a window that is not a form), which owns
// every box of the save.
bool SavePicture(QWidget* window, const Picture& picture);

} // namespace reportmenu
