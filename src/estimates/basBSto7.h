#pragma once
// The level-mean tables: from the marked rows of the analysis-of-variance table to blocks
// of level means with their 95 % half-widths in the evaluation screen's level grid, and
// the effective degrees of freedom of the level rows in the mark grid beside it. Besides,
// the bridge that calls a screen's print routine with a print target and a scale.
//
// A block is a run of rows begun at the grid's next free row: one labelled row per level
// (A1, A2, A1B2, R1, R2A1 ...) and a row "平均". Values are written as their full text
// (pf::CStr), read back where a later step needs them (pf::Val; an empty cell reads 0)
// and formatted once, "###0.00", at the end of the block (times 100 for counts and
// classes). An empty cell is "no value". Measured and two-class blocks hold the mean in
// column 1 and the half-width in column 3; a block of k >= 3 classes holds class c in
// column c + 2, cumulative class c in column k + 2 + c and its half-width in column S + c,
// S = mdlDeclare::SharedColIndex = 2k + 3 - d (the "±" column of the class layout).
//
// The routines work on the ANOVA table and the data of the study as the ANOVA build had
// them (anova::AnovaContext: the ANOVA grid, the plan, the settings, the data cube and
// the array's level table) and on the grids they are given; the final error terms come
// from mdlDeclare and basBnksDeclare as the evaluation left them.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "anova/mdlITensha.h"

namespace pf {
class Form;
class PrintTarget;
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}
namespace AnovaConstruction {
struct Inputs;
}

namespace basBSto7 {

// Calls the screen's Smartprint(target, ratio) (bas5BfPrt::TargetPrintable); a screen
// without one raises error 438.
void CallSmartprint(pf::Form& form, pf::PrintTarget& target, double ratio);

// ---------------------------------------------------------------- the level tables

// What one build of the level tables works on.
struct LevelTables {
    const anova::AnovaContext& a;  // the ANOVA table, the plan and the data
    pf::FlexGridModel& grid;       // LevelMeanGrid
    pf::FlexGridModel& marks;      // PickMarkGrid, row r beside row r of the level grid
};

// ---- Cells and shared look-ups of the routines below.
// The number of a cell (its leading number; an empty cell is 0).
double CellValue(const pf::FlexGridModel& grid, int row, int col);
// The array column 0..14 of an ANOVA row, and its symbol on the array screen.
int ColumnOf(const anova::AnovaContext& a, int row);
QString ColumnSymbol(const anova::AnovaContext& a, int row);
// The levels of the factor on an ANOVA row: used levels, and the largest level (0 for
// a row without one).
int UsedLevels(const anova::AnovaContext& a, int row);
int LargestLevel(const anova::AnovaContext& a, int row);
// S, the "±" column of the class layout: 2k + 3 - d.
int SharedCol(const anova::AnovaContext& a);
// The rows of the two factors of the interaction on an ANOVA row; false when a factor is
// not on the array screen or has no row of its own (the interaction then gets no block).
bool InteractionRows(const anova::AnovaContext& a, int row, int& rowA, int& rowB);
// The cumulative columns k + 2 + c of one row of a class block: classes 1 .. c added up
// (d = 1, ordered classes) or class c again (d = 0), an empty cell counting 0.
void CumulateRow(pf::FlexGridModel& grid, int row, int k, int d);
// Columns first .. last of rows top .. bottom as "###0.00" of scale x the value; an empty
// cell stays empty.
void FormatRows(pf::FlexGridModel& grid, int top, int bottom, int first, int last, double scale);
// Grows a grid so that rows up to lastRow exist, the new rows as high as its last one.
void GrowRows(pf::FlexGridModel& grid, int lastRow);
// The level means v(1 .. L) of a 3- or 7-level factor (L = 3 or 7) from its two component
// columns (the first holds levels 1 .. (L + 1) / 2, the second 1 and the rest): level 1
// the mean of both level-1 means, every other level its own column's mean shifted by that
// column's distance from it; class c, at outer level q (0: over every outer level). A
// level no run has counts 0. Element 0 is not used.
std::array<double, 8> CombinedLevels(const anova::AnovaContext& a, int col1, int col2, int L, int c, int q);

// ---- Row bounds and look-ups (FactorRowsEnd, which reads the ANOVA table's rows, is in
// anova/mdlITensha.h).
// The last factor row whose symbol is row's symbol without its first character (RA ->
// A, RAB -> AB); 0 when the symbol is empty or no factor row matches.
int SplitRowLabel(const anova::AnovaContext& a, int row);
// 1 + the number of labelled rows (column 0 not empty) among rows 1 .. Rows - 1.
int NextFreeRow(const pf::FlexGridModel& grid);
// Grows the level grid and the mark grid together so that rows up to lastRow exist; the
// new rows take the height of the last one. Both grids keep the same number of rows.
void ReserveRows(const LevelTables& t, int lastRow);

// ---- Labels and means of a block. rowA, rowB: the ANOVA rows of two factors.
void WriteTwoWayLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB);
void WriteOuterTwoWayLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB);
void WriteOuterLevelLabels(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid);
// Cell means (class 1) in column 1, the grand mean in the row "平均".
void WriteTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB);
// Class means of every cell in columns 3 .. k + 2; the row "平均" untouched.
void WriteTwoWayClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB);
// The mean of each outer level in column 1, the grand mean in the row "平均".
void WriteOuterLevelMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid);
// Class means of each outer level in columns 3 .. k + 2.
void WriteOuterClassMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid);
// Cell means (class 1) of an outer level x pair block, the grand mean in the row "平均".
void WriteOuterTwoWayMeans(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB);

// ---- Half-widths (8.211): √(F(0.05; 1, φ) · Ve / ne), for classes times p(1 - p) with
// p = 1 / (2 ne) in place of a proportion of 0 or 1. Factor rows take the first error
// (or the split-plot stage of their column) with ne = DataPerRun · n; rows of the outer
// block the second error (or the outer block's stage) with ne = d_R · n, d_R = DataPerRun
// / (R + 1) made whole, halves to even. No value when n = 0 or the error's F has none
// (degrees of freedom below 1, an outer block without error row).
// What stands for p (1 - p) (for the multi kinds, for the average itself) when an average
// over n data is exactly 0, or a proportion exactly 1: q (1 - q), q = 1 / (2n). The level
// tables and the half-widths of the process means take it alike.
double ZeroAverageTerm(double n);
std::optional<double> LevelHalfWidth(const anova::AnovaContext& a, int row, int n);
std::optional<double> OuterLevelHalfWidth(const anova::AnovaContext& a, int row, int n);
std::optional<double> ClassLevelHalfWidth(const anova::AnovaContext& a, int row, int n, double p);
std::optional<double> OuterClassLevelHalfWidth(const anova::AnovaContext& a, int row, int n, double p);
// The split-plot stage of the outer block's error: the digit that ends the symbol of its
// last "e" row; none when the block has no error row.
std::optional<double> OuterErrorStage(const anova::AnovaContext& a);
// The split-plot stage whose group of columns holds the column of ANOVA row `row`; none
// when no stage holds it.
std::optional<double> ColumnStage(const anova::AnovaContext& a, int row);
void WriteTwoWayHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB,
                           int rowAB);
void WriteOuterTwoWayHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int rowA, int rowB,
                                int rowRAB);
// Column 3 of `count` outer-level rows: one level of R rests on all 16 runs.
void WriteOuterLevelHalfWidths(const anova::AnovaContext& a, int count, int start, pf::FlexGridModel& grid, int row);
void WriteTwoWayClassHalfWidths(const anova::AnovaContext& a, int start, int rowAB, pf::FlexGridModel& grid, int rowA,
                                int rowB);
void WriteOuterTwoWayClassHalfWidths(const anova::AnovaContext& a, int start, int rowRAB, pf::FlexGridModel& grid,
                                     int rowA, int rowB);
// The class half-widths of the level rows of an outer-level block (its caller passes 16).
void WriteOuterClassHalfWidths(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int row, int n);

// ---- Class columns, mean rows and formats (8.212).
// The classes of the block being filled: k and d, or those of the classified data.
struct ClassRange {
    int count = 0;    // ClassRangeCount
    int dropped = 0;  // ClassRangeDropped
};
ClassRange SetClassRange(const anova::AnovaContext& a);
// The cumulative columns of the block's cell rows (start .. the row before its "平均"):
// classes 1 .. c added up (ordered classes) or class c again (unordered), then the row
// "平均" (WriteClassMeanRow).
void AccumulateClassColumns(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid);
// Row start + offset from the grand means G(c) = LevelMean(0, c, 0): cumulative columns
// G(c); class columns G(1), G(c) - G(c - 1) (ordered) or G(c) (unordered).
void WriteClassMeanRow(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid, int offset);
// A factor nested in one level of a parent (column 9 "A1" or "RA1"): the row "平均"
// (start + nLevels) shows the parent's mean at that level instead of the grand mean.
void WritePseudoFactorBaseMean(const anova::AnovaContext& a, pf::FlexGridModel& grid, int row, int nLevels,
                               int start);
// Columns 1 .. 3 of rows start .. start + count as "###0.00" (times 100: Percent).
void FormatBlock(int count, int start, pf::FlexGridModel& grid);
void FormatBlockPercent(int count, int start, pf::FlexGridModel& grid);
// Columns 3 .. S + k - d of rows start .. the grid's last labelled row, times 100.
void FormatClassBlockPercent(const anova::AnovaContext& a, int start, pf::FlexGridModel& grid);

// ---- Effective degrees of freedom in the mark grid's column 0 (8.213): e(row, level)
// of basJKD2::EffectiveLevelDf times c = basJKD2::LevelDfClasses (times φR = R beside
// the tables crossed with the outer factor).
void WriteLevelDf(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
// Level 1's value on the 3 (4) or 7 (8) level rows of a 3- or 7-level factor.
void WriteLevelDf4(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
void WriteLevelDf8(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
void WriteLevelDfOuter(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
void WriteLevelDf4Outer(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
void WriteLevelDf8Outer(const anova::AnovaContext& a, int row, pf::FlexGridModel& marks, int start);
void WriteOuterLevelDf(const anova::AnovaContext& a, pf::FlexGridModel& marks, int start);
void WriteCellDf(const anova::AnovaContext& a, int start, pf::FlexGridModel& marks, int rowA, int rowB);
void WriteOuterCellDf(const anova::AnovaContext& a, int start, pf::FlexGridModel& marks, int rowA, int rowB);

// ---- Whole blocks. Each appends at the level grid's next free row.
// Two-way tables of an interaction (8.214): labels, means, df, half-widths, format.
void BuildTwoWayTable(const LevelTables& t, int rowA, int rowB, int rowAB);
void BuildTwoWayTableTwoClass(const LevelTables& t, int rowA, int rowB, int rowAB);
void BuildTwoWayTableMultiClass(const LevelTables& t, int rowA, int rowB, int rowAB);
// A factor with a one-letter symbol, 2-, 4- and 8-level factors alike (8.131).
void WriteMainEffectTable(const LevelTables& t, int row);
// A 3- or 7-level factor from one of its component rows X12/X13 or X14/X17 (8.140);
// written once, by whichever component row comes first.
void WriteThreeLevelTable(const LevelTables& t, int row);
void WriteSevenLevelTable(const LevelTables& t, int row);
// The block of the outer factor R itself: its levels R1 .. and "平均".
void OuterLevelTable(const LevelTables& t, int row);
// R crossed with a factor, with an interaction, with a 3- or 7-level factor.
void OuterByFactorTable(const LevelTables& t, int row);
void OuterInteractionTable(const LevelTables& t, int row);
void WriteOuterInteractionClassTable(const LevelTables& t, int start, int rowA, int rowB, int row);
void ThreeLevelOuterTable(const LevelTables& t, int row);
void SevenLevelOuterTable(const LevelTables& t, int row);

// ---- The six drivers (8.130), run by the ANOVA screen's next button in this order; each
// works only for its own data kind (and, the outer ones, with an outer factor), walking
// the factor rows or the outer block and appending a block for every marked row.
void BuildLevelTablesMeasured(const LevelTables& t);
void BuildLevelTablesMeasuredOuter(const LevelTables& t);
void BuildLevelTablesTwoClass(const LevelTables& t);
void BuildLevelTablesTwoClassOuter(const LevelTables& t);
void BuildLevelTablesMultiClass(const LevelTables& t);
void BuildLevelTablesMultiClassOuter(const LevelTables& t);
// The six in order.
void BuildLevelTables(const LevelTables& t);
// The same over the evaluated ANOVA table anovaGrid, the data and the plan as the ANOVA
// build read them (`in`: what it took from the planning screens).
void BuildLevelTables(pf::FlexGridModel& anovaGrid, const AnovaConstruction::Inputs& in, pf::FlexGridModel& grid,
                      pf::FlexGridModel& marks);

} // namespace basBSto7
