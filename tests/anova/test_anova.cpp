// The construction of the analysis-of-variance table on the grid model: layouts, the
// fixed rows, degrees of freedom, variances, candidates, pseudo-factor marks, run counts,
// the split-plot stage rows and the stops on data the sums cannot divide.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "anova/AnovaRows.h"
#include "anova/AnovaBuild.h"
#include "anova/anovacase.h"
#include "anova/basGandS2Pseudo.h"
#include "anova/frm5DBfAnova.h"
#include "anova/mdlFnctn.h"
#include "anova/mdlITensha.h"
#include "anova/mdlKurankankei.h"
#include "assignment/basGandS2.h"
#include "platform/app.h"
#include "platform/runtime.h"
#include "estimates/basBSto7.h"

using anovatest::AnovaCase;
using anovatest::AnovaSetup;
using anovatest::rowOf;

namespace {

// Random measured data (or counts) for the symbols given.
AnovaCase randomCase(int kind, int outer, int perRun, const QStringList& symbols, unsigned seed = 1)
{
    // Fills just the fields the tests need; the others keep their defaults, so there is no
    // split-plot pattern, no relabelled columns and no varying counts, and dropped stays -1, which
    // lets the set-up choose by kind.
    AnovaCase c;
    c.kind = kind;
    c.outer = outer;
    c.perRun = perRun;
    // Symbols may be fewer than 15; the columns past the end of the list are left empty, that is
    // unassigned.
    for (int i = 0; i < 15; ++i) c.symbols[size_t(i)] = i < symbols.size() ? symbols[i] : QString();
    // A fixed seed gives the same data on every run, and two cases built with the same arguments
    // hold identical values.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(20, 80);
    // The width of a line: the samples, the one count, or the classes, plus one closing column
    // that is filled with "0" below.
    const int m = kind == 1 ? perRun + 1 : kind == 2 ? 2 : kind + 1;
    // The outer blocks are stacked: run i of outer level j lands at index (j - 1) * 16 + i - 1,
    // which is where AnovaSetup looks it up.
    for (int j = 1; j <= outer; ++j)
        for (int i = 1; i <= 16; ++i) {
            QStringList row;
            for (int col = 1; col <= m; ++col) {
                // Measured values lie between 20 and 80 with two decimals, and counts between 0
                // and perRun. From kind 3 on nothing is random: the items are shared evenly and
                // the last class takes the remainder, so 10 items in 3 classes give 3, 3, 4.
                if (kind == 1) row << (col <= perRun ? QString::number(std::round(dist(gen) * 100) / 100) : "0");
                else if (kind == 2) row << (col == 1 ? QString::number(int(dist(gen)) % (perRun + 1)) : "0");
                else row << (col <= kind ? QString::number(col == kind ? perRun - (kind - 1) * (perRun / kind) : perRun / kind) : "0");
            }
            c.data.push_back(row);
        }
    return c;
}

// In kWithErrors columns 6, 10 and 14 are error columns, which leaves 12 assigned; kFull assigns
// all 15 and so leaves no column for error. Several expected degrees of freedom below rest on
// these counts.
const QStringList kWithErrors = {"A", "B", "AB", "C", "AC", "e", "D", "F", "AF", "e", "G", "CF", "H", "e", "I"};
const QStringList kFull = {"A", "B", "AB", "C", "AC", "BC", "D", "F", "AF", "BF", "G", "CF", "H", "J", "I"};

// The texts of one grid column from row first to row last, both included.
QStringList column(const pf::FlexGridModel& g, int col, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r) out << g.TextMatrix(r, col);
    return out;
}

} // namespace

TEST(AnovaGrid, LayoutHeadingsAndOrderNumbers)
{
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9600);
    EXPECT_EQ(g.Rows(), 200);
    // The headings, the order numbers and no column beside them: the rows' numbers are
    // held by the rows, not in a hidden column of texts.
    EXPECT_EQ(g.Cols(), 11);
    EXPECT_EQ(g.FixedCols(), 2);
    QStringList heads;
    for (int c = 0; c <= 9; ++c) heads << g.TextMatrix(0, c);
    EXPECT_EQ(heads, QStringList({"因子名", "記号", "自由度", "変動", "分散", "分散比", "評価", "寄与率", "選択", "擬因子"}));
    EXPECT_EQ(g.ColWidth(0), 927);  // (9600 - 325.458) / 10
    // The order numbers in column 10 are kept out of sight by a zero width. They stand on rows up
    // to 49 and stop before row 50.
    EXPECT_EQ(g.ColWidth(10), 0);
    EXPECT_EQ(g.RowHeight(150), 300);
    EXPECT_EQ(g.TextMatrix(49, 10), "49");
    EXPECT_EQ(g.TextMatrix(50, 10), "");
}

// Without R, array column n stands on row n + 1, followed by e1, e2 and St. With a two-level outer
// factor, R takes row 19 and the R interaction of column n row 19 + n, which moves St from row 21
// to row 40.
TEST(AnovaGrid, RowsOfBothPlainLayouts)
{
    {
        AnovaSetup s(randomCase(1, 1, 2, kWithErrors));
        // Factor names count from 0 by array column, so entry 0 belongs to column 1 and appears on
        // row 2.
        s.ctx->plan.factorNames[0] = "温度";
        frm5DBfAnova::BuildAnovaTable(*s.ctx);
        const pf::FlexGridModel& g = s.grid;
        EXPECT_EQ(g.TextMatrix(1, 1), "(m)");
        EXPECT_EQ(g.TextMatrix(2, 0), "温度");
        EXPECT_EQ(column(g, 1, 2, 6), QStringList({"A", "B", "AB", "C", "AC"}));
        EXPECT_EQ(g.TextMatrix(7, 1), "");  // an error column, blanked
        EXPECT_EQ(g.RowHeight(7), 0);
        EXPECT_EQ(column(g, 1, 17, 22), QStringList({"e1", "", "e2", "", "St", ""}));
        // St is looked up by two separate functions, which have to agree on the row.
        EXPECT_EQ(frm5DBfAnova::StL(g), 21);
        EXPECT_EQ(mdlKurankankei::StRow(g), 21);
        EXPECT_EQ(mdlITensha::LastErrorRow(g), 19);
    }
    {
        QStringList symbols = kWithErrors;
        symbols[4] = "";  // column 5 without a symbol
        AnovaSetup s(randomCase(1, 2, 2, symbols));
        frm5DBfAnova::BuildAnovaTable(*s.ctx);
        const pf::FlexGridModel& g = s.grid;
        EXPECT_EQ(g.TextMatrix(19, 1), "R");
        EXPECT_EQ(column(g, 1, 20, 24), QStringList({"RA", "RB", "RAB", "RC", ""}));
        // Column 5 has two rows, 6 in the inner block and 24 = 19 + 5 in the outer one; both must
        // disappear.
        EXPECT_EQ(g.RowHeight(6), 0);
        EXPECT_EQ(g.RowHeight(24), 0);
        EXPECT_EQ(g.TextMatrix(25, 1), "");  // "Re", blanked
        EXPECT_EQ(column(g, 1, 35, 41), QStringList({"e2", "", "", "e3", "", "St", ""}));
        // The outer block reaches to the row just above St, which stands on row 40 here.
        EXPECT_EQ(mdlITensha::state.OuterBlockEndRow, 39);
    }
}

TEST(AnovaRows, DegreesOfFreedomOfTheClosingRows)
{
    // Measured data, 2 samples, no R, all 15 columns used.
    AnovaSetup s(randomCase(1, 1, 2, kFull));
    // 16 runs of 2 samples give 32 values and 31 degrees of freedom in total. The samples within
    // runs take 16 * (2 - 1) = 16 and the 15 columns one each, so 31 - 16 - 15 = 0 is left for e1.
    frm5DBfAnova::BuildAnovaTable(*s.ctx);
    EXPECT_EQ(s.grid.TextMatrix(21, 2), "31");
    EXPECT_EQ(s.grid.TextMatrix(19, 2), "16");
    EXPECT_EQ(s.grid.TextMatrix(17, 2), "0");
    EXPECT_EQ(s.grid.TextMatrix(17, 4), "");  // no variance over 0 df
    // A two-level R and one sample: the rows above use up all 31.
    AnovaSetup r(randomCase(1, 2, 1, kFull));
    // 16 runs at 2 outer levels are again 32 values. The columns take 15, R takes 1 and its
    // interactions 15, so both e2 on row 35 and e3 on row 38 end at 0.
    frm5DBfAnova::BuildAnovaTable(*r.ctx);
    EXPECT_EQ(r.grid.TextMatrix(40, 2), "31");
    EXPECT_EQ(r.grid.TextMatrix(38, 2), "0");
    EXPECT_EQ(r.grid.TextMatrix(35, 2), "0");
    // With no degrees of freedom left, the variation of e3 is a mere remainder of rounding, hence
    // a bound and not an exact zero.
    EXPECT_LE(std::fabs(pf::Val(r.grid.TextMatrix(38, 3))), 0.001);
}

TEST(AnovaRows, VariancesWithTheirFormats)
{
    AnovaSetup s(randomCase(1, 1, 2, kWithErrors));
    pf::FlexGridModel& g = s.grid;
    g.setTextMatrix(2, 1, "A");
    g.setTextMatrix(2, 2, "3");
    g.setTextMatrix(2, 3, "10.000");
    g.setTextMatrix(3, 2, "0");
    g.setTextMatrix(3, 3, "5.000");
    g.setTextMatrix(4, 2, "");
    g.setTextMatrix(6, 1, "St");
    g.setTextMatrix(6, 2, "47");
    // The cells were written by hand, so the numbers held by the rows have to be taken from the
    // texts before the variances are worked out from them.
    anova::NumbersFromCells(g);
    frm5DBfAnova::WriteVariances(*s.ctx);
    EXPECT_EQ(g.TextMatrix(2, 4), "3.33");
    EXPECT_EQ(g.TextMatrix(3, 4), "");
    EXPECT_EQ(g.TextMatrix(4, 4), "");
    EXPECT_EQ(g.TextMatrix(6, 4), "");  // the St row gets none
    // The same 10 / 3 is written again over the earlier text: two decimals for equal sample
    // counts, four when they vary.
    s.ctx->plan.RepetitionsVary = 1;
    frm5DBfAnova::WriteVariances(*s.ctx);
    EXPECT_EQ(g.TextMatrix(2, 4), "3.3333");
    // Two "St" rows: the lower one ends the table.
    g.setTextMatrix(9, 1, "St");
    EXPECT_EQ(frm5DBfAnova::StL(g), 9);
}

TEST(AnovaCandidates, HalfTheDegreesOfFreedomAndTheOrderKept)
{
    struct Case {
        QStringList symbols;
        int marks;
    };
    // The number of marks is M = H - e1, where D is the sum of the factor and e1 degrees of
    // freedom and H is half of D. D is 15 in all three cases, because an error column moves its
    // degree of freedom to e1; 7.5 rounds to 8, so M is 8, 8 - 3 = 5 and 8 - 11 = -3.
    const Case cases[] = {
        {kFull, 8},                                                                      // D 15, H 8, e1 0
        {kWithErrors, 5},                                                                // e1 3: M 5
        {{"A", "e", "e", "e", "e", "e", "e", "e", "e", "B", "e", "C", "e", "D", "e"}, 0}, // e1 11: M <= 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        AnovaSetup s(randomCase(1, 1, 2, c.symbols, 17));
        frm5DBfAnova::BuildAnovaTable(*s.ctx);
        const pf::FlexGridModel& g = s.grid;
        int marks = 0;
        std::vector<double> marked, unmarked;
        for (int r = 2; r <= 16; ++r) {
            if (g.TextMatrix(r, 8) == "○") {
                ++marks;
                marked.push_back(pf::Val(g.TextMatrix(r, 4)));
            } else if (!g.TextMatrix(r, 1).isEmpty()) {
                unmarked.push_back(pf::Val(g.TextMatrix(r, 4)));
            }
            // Transcription order again, order numbers kept.
            EXPECT_EQ(g.TextMatrix(r, 10), QString::number(r));
            // The symbol must still belong to its column: marking by variance may not leave the
            // rows reordered, nor separate a symbol from its order number.
            if (!g.TextMatrix(r, 1).isEmpty()) { EXPECT_EQ(g.TextMatrix(r, 1), c.symbols[r - 2]); }
        }
        EXPECT_EQ(marks, c.marks);
        // The marked rows are those with the smallest variances.
        for (double m : marked)
            for (double u : unmarked) EXPECT_LE(m, u);
    }
    // With R: the outer block is marked as well, unless "外側因子無し" is chosen.
    AnovaSetup r(randomCase(1, 2, 2, kWithErrors, 3));
    frm5DBfAnova::BuildAnovaTable(*r.ctx);
    EXPECT_EQ(column(r.grid, 8, 19, 34).count("○"), 5);
    // The same seed gives the same data as above, so the option alone accounts for the difference,
    // and the five marks of the inner block must survive it.
    AnovaSetup off(randomCase(1, 2, 2, kWithErrors, 3));
    off.ctx->plan.outerFactorAbsentOption = true;
    frm5DBfAnova::BuildAnovaTable(*off.ctx);
    EXPECT_EQ(column(off.grid, 8, 19, 34).count("○"), 0);
    EXPECT_EQ(column(off.grid, 8, 2, 16).count("○"), 5);
}

TEST(AnovaRows, PseudoFactorMarks)
{
    const QStringList symbols = {"A", "B", "AB", "C", "AC", "BC", "e", "D", "e", "e", "e", "e", "e", "e", "e"};
    for (int outer : {1, 2}) {
        SCOPED_TRACE(outer);
        AnovaSetup s(randomCase(1, outer, 2, symbols));
        // A is the parent and gets "#". The boxes are matched without regard to the case of the
        // letter, as "aB2C2" still leads to A; B, named first there, is marked A1 and C is marked
        // A2. The interaction BC is expected under A1, and D, which no box names, stays unmarked.
        s.ctx->plan.graphBoxes[0] = "A";
        s.ctx->plan.graphBoxes[1] = "aB2C2";
        s.ctx->plan.graphBoxes[2] = "3A";
        frm5DBfAnova::BuildAnovaTable(*s.ctx);
        const pf::FlexGridModel& g = s.grid;
        EXPECT_EQ(g.TextMatrix(rowOf(g, "A"), 9), "#");
        EXPECT_EQ(g.TextMatrix(rowOf(g, "B"), 9), "A1");
        EXPECT_EQ(g.TextMatrix(rowOf(g, "BC"), 9), "A1");
        EXPECT_EQ(g.TextMatrix(rowOf(g, "C"), 9), "A2");
        EXPECT_EQ(g.TextMatrix(rowOf(g, "D"), 9), "");
        if (outer == 2) {
            // The outer block repeats the marks with R before the parent's letter, so RB points to
            // RA and not to A.
            EXPECT_EQ(g.TextMatrix(rowOf(g, "RA"), 9), "#");
            EXPECT_EQ(g.TextMatrix(rowOf(g, "RB"), 9), "RA1");
            EXPECT_EQ(g.TextMatrix(rowOf(g, "RC"), 9), "RA2");
        }
        // A significant parent is collected for the estimates.
        anovatest::AnovaSetup& t = s;
        // The star goes into the evaluation column by hand, so that the check does not depend on
        // how the random data turn out.
        t.grid.setTextMatrix(rowOf(g, "A"), 6, "*");
        basGandS2::PseudoParentList list;
        basGandS2::CollectSignificantPseudoParents(*t.ctx, list);
        // The list is filled from index 1. With two outer levels RA carries "#" as well, yet A
        // alone is expected in the list.
        EXPECT_EQ(list.FactorRowCount, 1);
        EXPECT_EQ(list.FactorLabelList[1], "A");
        EXPECT_EQ(list.FactorItemList[1], 2);
    }
}

TEST(AnovaRows, InteractionWithAMissingLetterAndOneLevelColumns)
{
    QStringList symbols = kWithErrors;
    symbols[11] = "CZ";  // Z is on no column
    AnovaSetup s(randomCase(1, 2, 2, symbols));
    // Column 11 (G) holds one level only: its rows are emptied and hidden.
    for (int r = 0; r <= 15; ++r) s.levels[size_t(r)][10] = "1";
    // The levels must be changed before this call, since the build decides from them which columns
    // are emptied.
    frm5DBfAnova::BuildAnovaTable(*s.ctx);
    const pf::FlexGridModel& g = s.grid;
    const int cz = rowOf(g, "CZ");
    // rowOf returns 0 when the symbol is absent, and the checks below would then read the heading
    // row; the assertion ends the test before that.
    ASSERT_GT(cz, 0);
    EXPECT_EQ(g.TextMatrix(cz, 2), "");
    EXPECT_EQ(g.TextMatrix(cz, 3), "");
    EXPECT_EQ(g.TextMatrix(rowOf(g, "RCZ"), 3), "");
    EXPECT_EQ(rowOf(g, "G"), 0);
    // Rows 12 and 30 are column 11 in the inner block (11 + 1) and in the outer block (19 + 11).
    EXPECT_EQ(g.RowHeight(12), 0);
    EXPECT_EQ(g.RowHeight(30), 0);
}

TEST(AnovaRows, ADivisorOfZeroStopsTheBuildWithItsCause)
{
    // Three ordered classes and every item in class 3: class 1 holds nothing.
    AnovaCase c = randomCase(3, 1, 10, kWithErrors);
    // Each run holds its 10 items in class 3, followed by the closing "0" column. With class 1
    // empty in all 16 runs, its cumulative total is zero and no weight can be formed from it.
    for (QStringList& row : c.data) row = QStringList({"0", "0", "10", "0"});
    AnovaSetup s(c);
    // The error is caught by hand because its number and its message are both checked; the last
    // case of this test needs just the type.
    try {
        frm5DBfAnova::BuildAnovaTable(*s.ctx);
        FAIL() << "no error";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_TRUE(e.description().contains(QStringLiteral("重みを計算できません")));
    }
    // Counts without a sample number: no data behind e1.
    AnovaCase k2 = randomCase(2, 1, 10, kWithErrors);
    AnovaSetup z(k2);
    // The set-up has already put perRun = 10 here, so the zero is written afterwards into the
    // study that the context reads.
    z.sums->study.RepetitionsBox = 0;
    EXPECT_THROW(frm5DBfAnova::BuildAnovaTable(*z.ctx), pf::RuntimeError);
}

TEST(AnovaRunCounts, AtALevelAndALevelPair)
{
    AnovaSetup s(randomCase(1, 2, 1, kWithErrors));
    frm5DBfAnova::BuildAnovaTable(*s.ctx);
    const basBnksDeclare::AnovaLookup lookup = s.ctx->lookup();
    const int a = rowOf(s.grid, "A"), c = rowOf(s.grid, "C");
    // A two-level column splits the 16 runs into 8 and 8, and a level it does not have counts 0
    // and raises no error. Two different columns are balanced against each other, so each pair of
    // levels holds 4 runs.
    EXPECT_EQ(mdlFnctn::CountRunsAtLevel(lookup, s.levels, a, 1), 8);
    EXPECT_EQ(mdlFnctn::CountRunsAtLevel(lookup, s.levels, a, 2), 8);
    EXPECT_EQ(mdlFnctn::CountRunsAtLevel(lookup, s.levels, a, 3), 0);
    EXPECT_EQ(mdlFnctn::CountRunsAtLevelPair(lookup, s.levels, a, c, 2, 1), 4);
    // The count for an interaction with R follows column C alone: it is 8 of the 16 runs and is
    // not multiplied by the two outer levels.
    EXPECT_EQ(mdlFnctn::CountRunsAtLevel(lookup, s.levels, rowOf(s.grid, "RC"), 2), 8);
    // A four-level factor in column 3.
    for (int r = 0; r <= 15; ++r) s.levels[size_t(r)][2] = QString::number(r / 4 + 1);
    // r / 4 + 1 gives runs 0 to 3 level 1, runs 4 to 7 level 2 and so on, so each level holds 4
    // runs. AB is the symbol on column 3.
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(mdlFnctn::CountRunsAtLevel(lookup, s.levels, rowOf(s.grid, "AB"), l), 4);
}

TEST(AnovaGrid, SplitPlotStageRows)
{
    struct Case {
        // Entry 0 is unused; the group sizes start at entry 1 and together cover the 15 columns.
        std::array<int16_t, 7> groups;
        int outer, gridRows, stRow;
        QStringList errors;  // symbols at the stage error rows
        std::vector<int> errorRows;
    };
    // Each group is closed by its error row, and the next group starts three rows further down.
    // For 1, 2, 4, 8 the columns take rows 2, 6 to 7, 11 to 14 and 18 to 25, with errors at 3, 8,
    // 15 and 26. R follows at 29, its 15 interactions at 30 to 44, then e5 at 45, e6 at 48 and St
    // at 51. The grid grows from 200 rows by three per group.
    const Case cases[] = {
        {{0, 3, 12, 0, 0, 0, 0}, 1, 206, 26, {"e1", "e2", "e3"}, {5, 20, 23}},
        {{0, 1, 2, 4, 8, 0, 0}, 2, 212, 51, {"e1", "e2", "e3", "e4", "R", "e5", "e6"}, {3, 8, 15, 26, 29, 45, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridRows);
        AnovaSetup s(randomCase(1, c.outer, 2, kFull));
        s.ctx->plan.SplitPlotFlag = -1;
        s.ctx->plan.GroupSize = c.groups;
        // These two steps place the symbols checked here; the transcription comes first, and the
        // sums and variances of the full build are not needed.
        mdlITensha::TranscribeRows(*s.ctx);
        frm5DBfAnova::WriteTotalAndWithinRowsSplit(*s.ctx);
        EXPECT_EQ(s.grid.Rows(), c.gridRows);
        for (size_t i = 0; i < c.errorRows.size(); ++i) EXPECT_EQ(s.grid.TextMatrix(c.errorRows[i], 1), c.errors[int(i)]);
        EXPECT_EQ(mdlKurankankei::StRow(s.grid), c.stRow);
    }
    // Pattern 3, 12: columns 1..3 on rows 2..4 and 4..15 on rows 8..19.
    AnovaSetup s(randomCase(1, 1, 2, kFull));
    s.ctx->plan.SplitPlotFlag = -1;
    s.ctx->plan.GroupSize = {0, 3, 12, 0, 0, 0, 0};
    mdlITensha::TranscribeRows(*s.ctx);
    EXPECT_EQ(column(s.grid, 1, 2, 4), QStringList({"A", "B", "AB"}));
    EXPECT_EQ(s.grid.TextMatrix(8, 1), "C");
    EXPECT_EQ(s.grid.TextMatrix(19, 1), "I");
    // The factor rows end at 19 in this pattern, and 20 is the row after them, where the error row
    // of the second group stands.
    EXPECT_EQ(basBSto7::FactorRowsEnd(*s.ctx), 20);
    // Varying sample counts need the cube reduced to run values first: refused before
    // anything is written.
    AnovaSetup t(randomCase(1, 1, 2, kFull));
    // The flag is raised on the plan alone. The set-up reduces the cube when the case itself has
    // vary set, which randomCase does not do, so the build meets unreduced data.
    t.ctx->plan.RepetitionsVary = 1;
    EXPECT_THROW(frm5DBfAnova::BuildAnovaTable(*t.ctx), pf::RuntimeError);
    EXPECT_EQ(t.grid.TextMatrix(1, 1), "");  // refused before anything is written
}

TEST(AnovaGrid, LastErrorRowAndBlankRows)
{
    pf::FlexGridModel g;
    mdlITensha::LayoutAnovaGrid(g, 9600);
    // 0 means that no error row was found.
    EXPECT_EQ(mdlITensha::LastErrorRow(g), 0);
    g.setTextMatrix(5, 1, "e1");
    g.setTextMatrix(6, 1, "(e1)");
    g.setTextMatrix(7, 1, "Re");
    g.setTextMatrix(8, 1, "St");
    // Neither "(e1)" nor "Re" counts as an error row, although both stand below e1.
    EXPECT_EQ(mdlITensha::LastErrorRow(g), 5);
    // A row is blank when its symbol is empty, whatever its other cells hold. Row 4 has a number
    // but no symbol, so it is hidden and its number is later cleared.
    g.setTextMatrix(4, 3, "1.000");
    mdlKurankankei::HideBlankRows(g);
    EXPECT_EQ(g.RowHeight(4), 0);
    // Row 9 is blank too, but it lies below St on row 8, where the hiding stops.
    EXPECT_EQ(g.RowHeight(9), 300);
    mdlKurankankei::ClearBlankRows(g);
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    // Shown rows are expected to take the height of row 1, so changing it to 400 tells a height
    // set by this call from the 300 of the layout.
    g.setRowHeight(1, 400);
    mdlKurankankei::ShowFilledRows(g);
    EXPECT_EQ(g.RowHeight(5), 400);
    EXPECT_EQ(g.RowHeight(4), 0);
}

TEST(AnovaRows, FixedFormatsAsTheDisplayFormats)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> mant(-1, 1);
    std::uniform_int_distribution<int> expo(-8, 9);
    std::vector<double> values = {0, -0.0, 0.0005, -0.0005, 0.00049999, 2.0005, 1.2345, -1.2345, 9.9995, 999.9995,
                                  12345678.123456, 1e15, 123456789012345678.0, 1e-20, -0.000001, 0.125, 2.5,
                                  // whole numbers (degrees of freedom), carries through every digit,
                                  // negatives that round to zero
                                  -5, 31, 999999999999999.0, -1e14, 1e16, 99.999999, 9999.99995, -0.0004, -0.4,
                                  0.99999999,
                                  // 16 significant digits whose last is a 5, exactly: the tie of the
                                  // decimal value, half away from zero
                                  1234567890123.125, -39978673745460.25, 1000000000000005.0,
                                  // the ends of the doubles and what is no number (an empty cell)
                                  1.7976931348623157e308, -4.9e-324, HUGE_VAL, -HUGE_VAL, NAN};
    // Adds values of both signs, from tiny fractions that round to zero up to magnitudes near 1e9.
    for (int i = 0; i < 3000; ++i) values.push_back(mant(gen) * std::pow(10.0, expo(gen)));
    // The display format is the reference: for each value the direct formatting must give the same
    // text, character by character. The assertion stops at the first difference, which keeps one
    // fault from printing thousands of lines.
    for (double v : values)
        for (auto [decimals, mask] : {std::pair{0, "###0"}, {2, "###0.00"}, {3, "###0.000"}, {4, "###0.0000"}, {5, "###0.00000"}})
            ASSERT_EQ(frm5DBfAnova::FormatFixed(v, decimals), pf::Format(v, QString::fromLatin1(mask))) << v << " " << mask;
    // Infinities and NaN give an empty text whatever number of decimals is asked for, including
    // one far beyond the masks above.
    for (double v : {HUGE_VAL, -HUGE_VAL, double(NAN)})
        for (int decimals : {0, 3, 5, 41})
            EXPECT_EQ(frm5DBfAnova::FormatFixed(v, decimals), QString()) << v << " " << decimals;
}

TEST(AnovaCandidates, SameMarksAsOrderingTheRowsAndPuttingThemBack)
{
    // The marking walks the rows in the order of their variance; ordering the block with
    // the grid's sort, marking from the top and sorting back by the order numbers leaves
    // the same grid. Ties, empty variances and 3-df rows included.
    std::mt19937 gen(11);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        AnovaSetup s(randomCase(1, 1, 2, kWithErrors));
        pf::FlexGridModel& g = s.grid;
        std::uniform_int_distribution<int> var(0, 6), df(0, 5);
        for (int r = 2; r <= 16; ++r) {
            // Rows 5, 10 and 15 get no symbol. They still take part in the order and use up
            // degrees of freedom, but receive no mark.
            g.setTextMatrix(r, 1, r % 5 == 0 ? QString() : QString(QLatin1Char('A' + r)));
            // 0 stands for an empty variance. With seven possible outcomes for 15 rows, each trial
            // is certain to contain ties.
            const int v = var(gen);
            g.setTextMatrix(r, 4, v == 0 ? QString() : QString::number(v * 1.5, 'f', 2));
            g.setTextMatrix(r, 2, QString::number(df(gen) == 0 ? 3 : 1));
        }
        // Row 17 is e1. Its degrees of freedom count towards the sum and are then taken off the
        // half, so large values can leave nothing to mark.
        g.setTextMatrix(17, 2, QString::number(df(gen)));
        anova::NumbersFromCells(g);
        pf::FlexGridModel ref;
        mdlITensha::LayoutAnovaGrid(ref, 9600);
        // The copy is taken before the marking, so both grids start from the same texts.
        for (int r = 0; r <= 20; ++r)
            for (int c = 0; c < ref.Cols(); ++c) ref.setTextMatrix(r, c, g.TextMatrix(r, c));

        frm5DBfAnova::MarkFactorCandidates(*s.ctx);
        frm5DBfAnova::RestoreRowOrder(*s.ctx);

        for (int r = 1; r <= 49; ++r) ref.setTextMatrix(r, 10, QString::number(r));
        ref.sortRows(2, 16, 4, pf::flexSortGenericAscending);
        // The sum runs to row 17 to include e1. Halves go to the even neighbour: a sum of 21 gives
        // 10.5 and then 10, while 15 gives 7.5 and then 8.
        double d = 0;
        for (int r = 2; r <= 17; ++r) d = std::nearbyint(d + pf::Val(ref.TextMatrix(r, 2)));
        const double m = std::nearbyint(std::nearbyint(d / 2) - pf::Val(ref.TextMatrix(17, 2)));
        double o = 0;
        // The limit is tested before a row is taken, so the last one may pass it: with m = 5 and
        // rows of 1, 3 and 3, the sum is 4 before the third row, which is still marked.
        for (int r = 2; r <= 16 && o < m; ++r) {
            o += pf::Val(ref.TextMatrix(r, 2));
            if (!ref.TextMatrix(r, 1).isEmpty()) ref.setTextMatrix(r, 8, "○");
        }
        ref.sortRows(2, 16, 10, pf::flexSortGenericAscending);
        for (int r = 1; r <= 20; ++r)
            for (int c = 0; c < ref.Cols(); ++c) ASSERT_EQ(g.TextMatrix(r, c), ref.TextMatrix(r, c)) << r << "," << c;
        // Sorting may also move the grid's current cell and selection, so the walk without sorting
        // has to leave these as the two sorts do.
        EXPECT_EQ(g.Row(), ref.Row());
        EXPECT_EQ(g.RowSel(), ref.RowSel());
        EXPECT_EQ(g.Col(), ref.Col());
    }
}
