#pragma once
// The level-mean tables: from the marked rows of the analysis-of-variance table to blocks
// of level means with their 95 % half-widths in the evaluation screen's level grid, and
// the effective degrees of freedom of the level rows in the mark grid beside it.
//
// A block is a run of rows begun at the grid's next free row: one labelled row per level
// (A1, A2, A1B2, R1, R2A1 ...) and a row "平均". Each value is kept with its row as a
// number with the form its cell is drawn by (basBSto7::WriteLevelValue; its full text
// while the block is built), taken as that number where a later step needs it
// (LevelNumber; no value counts 0), and drawn once more at the end of the block by the
// form "###0.00" (LevelForm::Hundredths; times 100 for counts and classes, the number
// kept then the value the cell shows, unrounded); no block hands its cells a text. An
// empty cell is "no value". Measured and two-class blocks hold the mean in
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
#include <vector>

#include "anova/PlanDesign.h"
#include "anova/basBSto7Lookups.h"

namespace pf {
class FlexGridModel;
}
namespace anova {
struct AnovaContext;
}
namespace AnovaConstruction {
struct Inputs;
}

namespace basBSto7 {

// ---------------------------------------------------------------- a plain study

// The engine's design and responses of a plain study (anova::PlanDesignOf: measured data,
// no outer factor, split plot, classes, pseudo factor or varying repetitions): its level
// and two-way means are the engine's (analysis::ResponseTableOf, analysis::CellMean).
struct PlainStudy {
    anova::PlanDesign plan;
    analysis::Responses responses;
    // The design's factor on a row of the ANOVA table; none for a row that is no factor.
    const analysis::DesignFactor* factorOfRow(int row) const;
};
// None for a special design, or responses the engine refuses.
std::optional<PlainStudy> PlainStudyOf(const anova::AnovaContext& a);
// The means (class 1) of levels 1..levels of the factor on an ANOVA row: the engine's
// response table for a plain study, the table's own over the data cube (frm5DatIptB::KxSx)
// for the special designs; none for a level without data.
std::vector<std::optional<double>> LevelMeansOf(const anova::AnovaContext& a, int row, int levels);

// ---------------------------------------------------------------- the level tables

// ---- Cells (the look-ups of the ANOVA context, the rows, labels, error stages and
// effective degrees of freedom are in anova/basBSto7Lookups.h).
// The cumulative columns k + 2 + c of one row of a class block: classes 1 .. c added up
// (d = 1, ordered classes) or class c again (d = 0), an empty cell counting 0.
void CumulateRow(pf::FlexGridModel& grid, int row, int k, int d);
// Columns first .. last of rows top .. bottom drawn as "###0.00" of scale x the value
// (LevelForm::Hundredths, the number kept scale x the value); an empty cell stays empty.
void FormatRows(pf::FlexGridModel& grid, int top, int bottom, int first, int last, double scale);

// ---- Means of a block. rowA, rowB: the ANOVA rows of two factors.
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

// ---- Half-widths: √(F(0.05; 1, φ) · Ve / ne), for classes times p(1 - p) with
// p = 1 / (2 ne) in place of a proportion of 0 or 1. Factor rows take the first error
// (or the split-plot stage of their column) with ne = DataPerRun · n; rows of the outer
// block the second error (or the outer block's stage) with ne = d_R · n, d_R = DataPerRun
// / (R + 1) made whole, halves to even. No value when n = 0 or the error's F has none
// (degrees of freedom below 1, an outer block without error row).
std::optional<double> LevelHalfWidth(const anova::AnovaContext& a, int row, int n);
std::optional<double> OuterLevelHalfWidth(const anova::AnovaContext& a, int row, int n);
std::optional<double> ClassLevelHalfWidth(const anova::AnovaContext& a, int row, int n, double p);
std::optional<double> OuterClassLevelHalfWidth(const anova::AnovaContext& a, int row, int n, double p);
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

// ---- Class columns, mean rows and formats.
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

// ---- Whole blocks. Each appends at the level grid's next free row.
// Two-way tables of an interaction: labels, means, df, half-widths, format.
void BuildTwoWayTable(const LevelTables& t, int rowA, int rowB, int rowAB);
void BuildTwoWayTableTwoClass(const LevelTables& t, int rowA, int rowB, int rowAB);
void BuildTwoWayTableMultiClass(const LevelTables& t, int rowA, int rowB, int rowAB);
// A factor with a one-letter symbol, 2-, 4- and 8-level factors alike.
void WriteMainEffectTable(const LevelTables& t, int row);
// A 3- or 7-level factor from one of its component rows X12/X13 or X14/X17;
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

// ---- The six drivers, run by the ANOVA screen's next button in this order; each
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
