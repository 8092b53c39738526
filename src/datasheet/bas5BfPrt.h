#pragma once
// The printed data sheet: one page of the data screen's grid drawn on a print surface
// (the printer's page or the preview picture, both in twips of the paper), as the grid
// shows it: the cell texts by the grid's own column widths and row heights, a light
// cyan dot screen over the fixed cells, black ruling and the study title centred above
// the table. A sheet wider than a landscape page is cut into pages by grid columns; every
// following page repeats column 0 (the run numbers).
//
// Two families: the sheet without outer factor, and the sheet with the outer factor R
// (one block of columns per outer level, the captions "R1".."Rn" in the band of row 0).
//
// The page routines never clear the target, start a page or end the document; the
// sheet printing (PrintSheet) and the screen's preview do that.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace pf {
class FlexGridModel;
class PrintTarget;
}

namespace bas5BfPrt {

// A screen whose print routine draws on any print target (the printer, or a preview
// picture) at a scale ratio: the data screen.
class TargetPrintable {
public:
    virtual ~TargetPrintable() = default;
    virtual void Smartprint(pf::PrintTarget& objPrint, double Ratio) = 0;
};

// Paper and page constants (twips).
constexpr double kPortraitLimit = 10376.1;    // widest sheet across a portrait page
constexpr double kLandscapeLimit = 15138.9;   // widest sheet across a landscape page
constexpr double kSplitMargin = 850.5;        // left start when a page's columns are counted
constexpr double kSplitLimit = 15989.4;       // 297 mm less the margin
constexpr double kTitleGap = 113.4;
constexpr double kTextMargin = 38;
constexpr double kDotPitch = 28.35;
constexpr int kRowsDrawn = 18;

// Prints text with its top left corner at (x, y), in the target's font; an empty text
// prints nothing.
void PrintAt(pf::PrintTarget& target, double x, double y, const QString& text);

// Prints text centred across the cell from x to x + width, its bottom at `bottom`, in the
// target's font; a text wider than the cell less kTextMargin on each side (the heading
// "実験ＮＯ" over a narrow first column) is printed as much smaller as it needs, not below
// 6 pt (or the target's font size when that is smaller, as on the preview), as the screen's
// cell shows it whole. The font size is kept.
void PrintCentred(pf::PrintTarget& target, double x, double width, double bottom, const QString& text);

// What a page is drawn from: the data screen's grid and the values around it.
struct Sheet {
    const pf::FlexGridModel* grid = nullptr;
    double gridLeft = 0;          // the grid's left edge on the screen (Fgrid(0).Left)
    double fontSize = 12;         // the grid's font size
    int16_t JyouGe = 0;           // vertical offset: the first row starts JyouGe + 1 cm down
    int16_t YosiMuki = 1;         // 1 portrait, 2 landscape
    double SheetShift = 0;        // horizontal offset from the centred position, cm
    QString title;                // the study title
    // The title's extent measured with the data screen's own font; when empty it is
    // measured on the target.
    std::function<QSizeF(const QString&)> titleExtent;
    int outerFactorDf = 0;        // 0: the sheet without R
    QStringList outerCaptions;    // the captions of the outer-level boxes, R1..Rn
    QStringList sampleCaptions;   // the class sheet's sample boxes, "1回".."n回"
    // Block width and block boundaries of the sheet with R.
    int dataKind = 0;
    int repetitionCount = 0;
    bool classified = false;      // basKRBnRui::ClassifiedMode
    int classCount = 0, sampleCount = 0;
    bool multiKind = false;       // IsMultiCount or IsMultiMeasured

    // w: the grid columns of one outer level.
    int blockWidth() const;
};

// The module's values, kept from one call to the next (a following page draws at the
// column positions of the last first page).
struct State {
    int16_t PrintTarget = 0;            // 1 the printer, 2 the preview picture
    std::vector<double> ColumnLeft = std::vector<double>(101); // page column edges, grid x (twips)
    std::vector<double> RowTop = std::vector<double>(201);     // row edges on the paper, 0..18
    double PageWidth = 0;               // the centring offset of the last first page
    double RowTopCm0 = 0;               // the class sheet's first band edge, cm from the top
    float ShiftX = 0;                   // grid x -> paper x
    void reset() { *this = State(); }
};
State& state();

// Element i of a table of page edges (ColumnLeft, RowTop, and the class sheet's own),
// the table grown with zeros to reach it.
double& PageEdge(std::vector<double>& edges, int i);

// The four page routines (count, start, end are grid column numbers).
void PrintFirstPage(const Sheet& sheet, int count, pf::PrintTarget& target, double ratio);
void PrintNextPage(const Sheet& sheet, int start, int end, pf::PrintTarget& target, double ratio);
void PrintFirstPageR(const Sheet& sheet, int count, pf::PrintTarget& target, double ratio);
void PrintNextPageR(const Sheet& sheet, int start, int end, pf::PrintTarget& target, double ratio);

// Leading grid columns (column 0 included) that fit across a landscape page between
// the split margins; with R the page ends after the last whole block that fits.
int16_t ColumnsPerPage(const pf::FlexGridModel& grid);
int16_t ColumnsPerPageR(const Sheet& sheet);

// The centring offset of the first `count` columns (ColumnLeft must hold them); sets
// the target's orientation to YosiMuki when printing (PrintTarget 1).
float CentredLeft(const Sheet& sheet, int count, pf::PrintTarget& target);

// ---- The whole sheet (the data screen's Smartprint).

// Sum of the widths of grid columns 0..cols-1, in single precision.
float SheetWidth(const pf::FlexGridModel& grid, int cols);
// The continuation pages of a sheet of several pages: the sheet prints on n + 1 pages.
// cpp below 2 is taken as 2 (a page shows at least one column besides the run numbers).
// widthCols: the columns whose width is the sheet's (all when below 0; the class sheet
// leaves out its last column).
int16_t ContinuationPages(const pf::FlexGridModel& grid, int cpp, int widthCols = -1);

enum class Fit { Portrait, Landscape, Pages };
Fit FitOf(float width);

// The pages of a sheet: page 1 shows grid columns 0..firstCount-1, page k >= 2 column 0
// and columns start..end-1. The class sheet (classified) is planned and drawn by
// basKR5DBfPrint.
struct PagePlan {
    Fit fit = Fit::Portrait;
    float width = 0;
    int columnsPerPage = 0;   // CPP
    int continuation = 0;     // n
    int firstCount = 0;
    std::vector<std::pair<int, int>> following;  // (start, end) of pages 2..n+1
    int pageCount() const { return 1 + int(following.size()); }
};
PagePlan PlanPages(const Sheet& sheet);

// Draws page `page` (1-based) of the plan on the target.
void DrawPage(const Sheet& sheet, const PagePlan& plan, int page, pf::PrintTarget& target, double ratio);

// Prints the whole sheet on the printer: the orientation chosen by its width (YosiMuki
// is set to 2 when it does not fit across a portrait page), every page after a new
// page with the orientation set again, and the document ended.
void PrintSheet(Sheet& sheet, pf::PrintTarget& printer, double ratio);

} // namespace bas5BfPrt

namespace bas5BfPrt {
// One step of the preview's page timer over a sheet of pageCount pages: unless
// keepPage is set the page moves on; keepPage is cleared. Returns the page to draw
// (1..pageCount), or 0 past the last page, where previewPage goes back to 0 so that the
// next step shows page 1 again.
int PreviewStep(int16_t& previewPage, bool& keepPage, int pageCount);
} // namespace bas5BfPrt
