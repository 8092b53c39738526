#pragma once
// The level-value table: built from the plan (one row per L16 column with the symbol
// and factor name of the linear graph, one column per level and a note column), its
// cells kept for the plan file, the move on to the data screen, the refresh of the
// working array before the analysis, and the landscape printout of the table.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/variant.h"

namespace pf {
class FlexGridModel;
class Form;
class MSFlexGrid;
} // namespace pf
class frm2SujHyokiForm;
class GraphBoxView;

namespace basSuj {

constexpr int kSavedCells = 51;

// The level-value table as it stands: the text of every cell of the table's rows and
// columns, the symbols, names and headings with the typed level values and notes.
struct LevelTable {
    int rows = 0;
    int cols = 0;
    std::vector<QString> cells;  // row by row
    // The text of a cell; empty outside the table.
    QString text(int row, int col) const;
};

// The module's variables with their start-up values; reset() puts them back.
struct State {
    int16_t LevelGridRows = 0;
    int16_t LevelGridCols = 0;
    std::array<std::array<pf::Variant, kSavedCells>, kSavedCells> SavedLevelCells{};
    int16_t HiddenRowCount = 0;
    std::array<double, 51> PrintColumnX{};
    std::array<double, 201> PrintRowY{};
    LevelTable TableInForce{};
    void reset() { *this = State(); }
};
extern State state;

// Row and column count set by the last build, before the filler rows (19 or 20, L + 3).
extern int16_t& LevelGridRows;
extern int16_t& LevelGridCols;
// Rows 0..50 x columns 0..50: the kept cells of rows 0..LevelGridRows - 1 and columns
// 2..LevelGridCols - 1 (empty or a text). Columns 0 and 1 are rebuilt from the graph.
extern std::array<std::array<pf::Variant, kSavedCells>, kSavedCells>& SavedLevelCells;
// Column rows hidden by the last build (their symbol is empty).
extern int16_t& HiddenRowCount;

// Print positions in twips: the vertical lines (0..50) and horizontal lines (0..200).
extern std::array<double, 51>& PrintColumnX;
extern std::array<double, 201>& PrintRowY;

// Sizes in twips.
constexpr int kRowHeight = 270;        // 2 / 4.2 cm
constexpr int kSymbolColWidth = 850;   // 1.5 cm

// Lays out the level-value screen (its load handler calls it).
void LayoutLevelScreen();
// Builds the table from the plan; loads the screen on first use.
void BuildLevelGrid();
void FillFactorRows();
// Rows 1..count with an empty symbol get height 0 (counted in HiddenRowCount).
void HideEmptyRows(pf::FlexGridModel& grid, int16_t count);
// Empty rows below the table until the grid is filled, plus one per hidden row.
void AddFillerRows(pf::MSFlexGrid& grid);
// The largest level number in array column 0..14, at least 1.
int16_t MaxFactorLevels(int column);
// The width every column but the first gets for L levels (0: the width stays).
int LevelColumnWidth(int levels);

void SaveLevelCells(const pf::FlexGridModel& grid);
void RestoreLevelCells(pf::FlexGridModel& grid);

// The level values in force: the table as the level-value screen last built, edited, read
// or had restored, and as the plan was last collected; an empty table while the screen
// holds none (before its first build, after it was unloaded). Whoever must know the level
// values reads them here, never off the screen.
const LevelTable& TableInForce();
// The screen's table taken as the one in force, at each moment its texts may have changed.
void TakeTable(const pf::FlexGridModel& grid);
// The table in force forgotten with the screen that held it.
void ForgetTable();

// Leaves the level-value screen for the data screen.
void ProceedToNextStep(frm2SujHyokiForm& from, pf::Form& to);
// Refreshes the working array from the array screen and the linear graph before the
// analysis of variance is built.
void RebuildPlanScreens();

// The linear graph in use as the table reads it: its symbols and factor names, and its
// boxes for the multi-level rules. The linear-graph screens' folder enters it when the
// program starts (lineargraph/shellentries.cpp).
struct GraphInUse {
    // Makes the graph chosen on the selection screen the one in use (the selection
    // screen is loaded when needed); with none chosen the graph in use stays.
    std::function<void()> select;
    // The rules' view of the graph screen in use, the screen loaded first when it is not;
    // nullptr when no graph was ever chosen.
    std::function<GraphBoxView*()> view;
};
// Enters the graph in use; a later entry replaces it.
struct EnterGraphInUse {
    explicit EnterGraphInUse(GraphInUse graph);
};
// The graph in use as entered (its parts empty before the start-up has entered them).
const GraphInUse& EnteredGraphInUse();
// True when the start-up has entered both parts (asking never raises).
bool GraphInUseIsSet();

// ---- Printing (one landscape page, centred).
void PrintLevelTable(pf::MSFlexGrid& grid, const QString& title, double topOffset);
void PrintLevelCells(pf::MSFlexGrid& grid, float& xShift, float& yShift);
int16_t CharsThatFit(const pf::FlexGridModel& grid, int row, int column);
void PrintLevelTitle(const QString& title, float& yShift);
float PrintLeftMargin(pf::MSFlexGrid& grid);
float PrintTopMargin(pf::MSFlexGrid& grid);
void ShadeFixedCells(float& xShift, pf::MSFlexGrid& grid, float& yShift);

// Page constants in twips.
constexpr double kPageLong = 16839.9;   // 29.7 cm
constexpr double kPageShort = 12020.4;  // 21.2 cm
constexpr double kPrintableWidth = 15138.9;  // 26.7 cm
constexpr double kDotStep = 28.35;      // 0.05 cm

} // namespace basSuj
