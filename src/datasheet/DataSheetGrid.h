#pragma once
// The data sheet's layout (the data-input screen's grid Fgrid(0)): 18 rows, row 0 the
// outer-level band (hidden without an outer factor), row 1 the headings, rows 2..17 the
// runs 1..16; column 0 the run numbers, then the data columns by kind of data, one
// block per outer level, each block ending in its sample-count column.
//
// The layout is computed from the settings as a plain value (ComputeSheetLayout) and
// applied to the grid model by the screen (ApplySheetLayout).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace pf {
class FlexGridModel;
}

namespace DataSheetGrid {

constexpr int kRows = 18;
constexpr int kRowHeight = 360;
constexpr double kFontSize = 12;

// What the layout reads: the settings of the study and the sampling boxes of the
// conditions screen (as texts, read with the leading-number scan).
struct SheetSettings {
    int dataKind = 0;          // mdlDeclare::DataKind: 0 no plan, 1 measured, 2 two-class, k classes
    int outerFactorDf = 0;     // mdlDeclare::OuterFactorDf
    int repetitionsVary = 0;   // mdlDeclare::RepetitionsVary
    QString samplingText;      // frm4RYN.Text4: samples per run and outer level
    QString maximumText;       // frm4RYN.Text5: the maximum when the count varies
    bool constantChosen = true;  // frm4RYN.Option3(0)
    bool varyingChosen = false;  // frm4RYN.Option3(1)
    int currentCols = 10;        // the grid's columns now (kept when there is no plan)
    int repetitionCount = 0;     // basDateInput::RepetitionCount now (kept for other kinds)
    // The class input grid (classified mode): classes C and samples nS.
    bool classified = false;
    int classCount = 0;
    int sampleCount = 0;
};

// A heading box laid over the sheet: over grid row 0 (band 0: the outer levels of the
// plain sheet, the samples of the classified sheet) or right above the grid (band 1: the
// outer levels of the classified sheet). It spans `span` columns from `firstColumn`.
struct HeadingBox {
    int firstColumn = 1;
    int span = 1;
    QString caption;
    int band = 0;
};

struct SheetLayout {
    int rows = kRows;
    int cols = 10;
    int fixedRows = 2;
    int fixedCols = 1;
    int colWidth = 1000;           // every column
    int row0Height = 0;            // 0 without, 360 with the outer factor
    bool outer = false;            // laid out with the outer factor
    int outerLevels = 1;           // nR
    int blockWidth = 0;            // w: columns of one outer-level block (outer sheets)
    QStringList headings;          // row 1, columns 0..cols-1 ("" where the layout writes none)
    QStringList outerCaptions;     // "R1".."Rn" over the blocks (outer sheets)
    std::vector<HeadingBox> boxes; // the heading boxes, in creation order
    bool classified = false;       // the class input grid
    double gridWidth = 0, gridHeight = 0;  // twips
    int repetitionCount = 0;       // n, for basDateInput::RepetitionCount
    std::optional<int16_t> runDataCount;  // basMltiR16::RunDataCount, when the layout sets it
    bool varying = false;          // the sample counts are typed on the sheet
    // The status bar: the single text when counts vary, else the panels stay.
    QString statusText;
};

// The texts of the heading boxes as rows over the grid's columns (one text per column of
// `cols`, each caption in its first column): the boxes above the grid (band 1), then those
// over its row 0 (band 0); none without boxes.
std::vector<QStringList> HeadingBoxRows(const SheetLayout& layout, int cols);

// The status text when the sample counts are typed on the sheet.
QString VaryingStatusText();
// The status bar's tooltip when the counts were entered on the conditions screen.
QString ConstantStatusTip();

// The layout for the settings: the plain sheet, or in classified mode the class input
// grid (one 900-wide column per outer level, sample and class; "n回" boxes over the
// sample groups, "Ｒn" boxes above the outer-level blocks).
SheetLayout ComputeSheetLayout(const SheetSettings& s);

// Shapes the grid model: rows, columns, fixed rows and columns, sizes, alignments,
// headings and run numbers. Cells outside the headings keep their texts where they
// remain (the screen loads empty).
void ApplySheetLayout(pf::FlexGridModel& grid, const SheetLayout& layout);

// The first grid column of outer-level block j (1-based) of a layout.
int BlockFirstColumn(const SheetLayout& layout, int j);

} // namespace DataSheetGrid
