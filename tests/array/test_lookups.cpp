// Lookups between ANOVA rows and array columns, level counts, and the effective degrees
// of freedom per level: over a grid model, the column symbols and a level table filled
// here, with no screen loaded.
#include <gtest/gtest.h>

#include <QStringList>

#include "array/basBnksDeclare.h"
#include "array/basCyk16.h"
#include "datasheet/basDatIpt2.h"
#include "classified/basKRBnRui.h"
#include "conditions/basJKD2.h"
#include "datasheet/frm5DatIptB.h"
#include "platform/flexgrid.h"
#include "shell/mdlDeclare.h"

namespace {

// The 4-level factor of L16 columns 1 and 2; the 8-level factor of columns 1, 2 and 4.
const QString kFourLevels = QStringLiteral("1111222233334444");
const QString kEightLevels = QStringLiteral("1122334455667788");

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRows(200);
        grid.setCols(12);
        grid.setTextMatrix(0, 1, QStringLiteral("記号"));
        basKRBnRui::ClassifiedMode = 0;
        mdlDeclare::DataKind = 1;
        // The standard L16 array until a test lays its own columns.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 15; ++c) levels[size_t(r)][size_t(c)] = QString::number(basCyk16::StandardLevel(r, c));
    }
    void Row(int r, const QString& symbol, const QString& pseudo = QString())
    {
        grid.setTextMatrix(r, 1, symbol);
        grid.setTextMatrix(r, 9, pseudo);
    }
    void Symbols(const QStringList& s)
    {
        for (int c = 0; c < 15; ++c) lookup.symbols[size_t(c)] = c < s.size() ? s[c] : QString();
    }
    // Writes 16 level texts into column c ("." = empty).
    void SetColumn(int c, const QString& text)
    {
        for (int r = 0; r < 16; ++r) {
            const QString t = text.mid(r, 1);
            levels[size_t(r)][size_t(c)] = t == QLatin1String(".") ? QString() : t;
        }
    }
    float Df(int row, int level) { return basJKD2::EffectiveLevelDf(lookup, levels, row, level); }
    pf::FlexGridModel grid;
    basBnksDeclare::AnovaLookup lookup{grid, {}};
    basDateInput::LevelTable levels{};
};

} // namespace

TEST_F(LookupTest, ColumnOfRowFollowsTheSymbolBoxes)
{
    Symbols({"", "", "", "", "A", "e", "", "", "", "", "", "", "e", "B", "C"});
    Row(2, "A");
    Row(3, "RA");
    Row(4, "e");
    Row(5, "(m)");
    Row(6, "St");
    Row(7, "");
    Row(8, "R");
    Row(9, "e");
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 2), 4);
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 3), 4);
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 4), 12);  // the last matching box
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 5), 0);
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 6), 0);
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 7), 0);
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 8), 11);  // "R" alone: the last empty box
    EXPECT_EQ(basBnksDeclare::AnovaRowOfColumn(lookup, 5), 9);
    EXPECT_EQ(basBnksDeclare::AnovaRowOfColumn(lookup, 12), 9);
    EXPECT_EQ(basBnksDeclare::AnovaRowOfColumn(lookup, 4), 2);
    EXPECT_EQ(basBnksDeclare::AnovaRowOfColumn(lookup, 0), 0);   // empty box
    EXPECT_EQ(basBnksDeclare::AnovaRowOfColumn(lookup, 14), 0);  // no row
    Symbols({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"});
    EXPECT_EQ(basBnksDeclare::ColumnOfAnovaRow(lookup, 8), 0);   // every box holds a symbol
}

TEST_F(LookupTest, LevelCountsOfTheRowsColumn)
{
    Symbols({"A", "", "", "B", "C", "D"});
    Row(1, "A");
    Row(2, "A");
    Row(3, "B");
    Row(4, "C");
    Row(5, "D");
    Row(6, "e1");
    SetColumn(0, kFourLevels);
    SetColumn(3, QStringLiteral("1111222244441111"));
    SetColumn(4, QStringLiteral("................"));
    SetColumn(5, QStringLiteral("1ア2.11221122112"));
    EXPECT_FALSE(basDatIpt2::LevelCountOfRow(lookup, levels, 0).has_value());
    EXPECT_FALSE(basDatIpt2::LevelCountOfRow(lookup, levels, 1).has_value());
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 0), 1);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 1), 1);
    EXPECT_EQ(basDatIpt2::LevelCountOfRow(lookup, levels, 2), 4);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 2), 4);
    EXPECT_EQ(basDatIpt2::LevelCountOfRow(lookup, levels, 3), 4);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 3), 3);
    EXPECT_EQ(basDatIpt2::LevelCountOfRow(lookup, levels, 4), 1);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 4), 1);
    EXPECT_EQ(basDatIpt2::LevelCountOfRow(lookup, levels, 5), 2);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 5), 2);
    // "e1" finds no box: column 1, a standard two-level column.
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 6), 4);
    // Numbers count as their texts do.
    levels[0][3] = pf::Variant(3);
    EXPECT_EQ(basDatIpt2::UsedLevelCountOfRow(lookup, levels, 3), 4);
}

TEST_F(LookupTest, EffectiveDegreesOfFreedomPerLevel)
{
    Symbols({"A", "", "", "B", "C", "D", "E2", "", "", "", "", "", "", "", "F"});
    Row(2, "A");
    Row(3, "B");
    Row(4, "C");
    Row(5, "D");
    Row(6, "E2");
    Row(7, "F");
    SetColumn(0, kFourLevels);
    SetColumn(3, kEightLevels);
    SetColumn(4, QStringLiteral("1111222233331111"));  // 3 levels on a 4-level column
    SetColumn(5, QStringLiteral("1111111111111111"));
    struct Case { int row, level; float df; };
    const Case cases[] = {
        {2, 1, 3}, {2, 4, 3}, {3, 1, 7}, {3, 8, 7}, {4, 1, 1}, {4, 2, 3}, {4, 3, 3},
        {5, 1, 0}, {5, 2, 0},                       // a single level
        {6, 1, 2}, {6, 2, 2},                       // symbol ending in 2: + 1
        {7, 1, 1}, {7, 2, 1},                       // standard two-level column
        {2, 5, 0}, {6, 3, 1},                       // a level no run carries
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(Df(k.row, k.level), k.df) << k.row << "/" << k.level;
    EXPECT_EQ(basJKD2::LevelDfClasses, 1);
}

// The component rows of a 3-level factor (X12, X13) and of a 7-level factor (Y14, Y17)
// hold their levels on half of the runs; a run without a level counts for neither the
// level nor the column, also once the table was turned into numbers for the means (as
// the level tables do before they ask) or holds the 0 an older conversion left there.
TEST_F(LookupTest, ComponentRowsCountOnlyTheRunsThatCarryALevel)
{
    Symbols({"X12", "X13", "Y14", "Y17"});
    Row(2, "X12");
    Row(3, "X13");
    Row(4, "Y14");
    Row(5, "Y17");
    SetColumn(0, QStringLiteral("11112222........"));
    SetColumn(1, QStringLiteral("........11113333"));
    SetColumn(2, QStringLiteral("11223344........"));
    SetColumn(3, QStringLiteral("........11556677"));
    struct Case { int row, level; float df; };
    // 3-level: 8 runs / 4 at the level - 1, + 1 = 2; 7-level: 8 / 2 - 1, + 1 = 4.
    const Case cases[] = {{2, 1, 2}, {2, 2, 2}, {3, 1, 2}, {3, 3, 2}, {4, 1, 4}, {4, 4, 4}, {5, 1, 4}, {5, 7, 4}};
    const auto check = [&](const char* state) {
        for (const Case& k : cases) EXPECT_FLOAT_EQ(Df(k.row, k.level), k.df) << state << " " << k.row << "/" << k.level;
    };
    const basDateInput::LevelTable texts = levels;
    check("texts");
    frm5DatIptB::ArrayLevelsToNumbers(levels);
    EXPECT_EQ(levels[9][0].toText(), QString());  // no level stays no level
    EXPECT_TRUE(levels[0][0].isNumber());
    check("numbers");
    basCyk16::ArrayLevels = texts;
    basCyk16::ArrayLevelsToNumbers();
    levels = basCyk16::ArrayLevels;
    EXPECT_EQ(levels[9][0].toText(), QString());
    EXPECT_TRUE(levels[0][0].isNumber());
    check("numbers of the array");
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 4; ++c)
            if (levels[size_t(r)][size_t(c)].toText().isEmpty()) levels[size_t(r)][size_t(c)] = pf::Variant(0.0);
    check("zeros");
}

TEST_F(LookupTest, PseudoFactorAddsItsParentsLevel)
{
    Symbols({"A", "", "", "B", "", "", "", "", "", "", "", "", "", "", "F"});
    Row(2, "A");
    Row(3, "B", "A2");
    Row(4, "F", "A");
    Row(5, "F", "ARX");
    Row(6, "F", "Z1");
    SetColumn(0, kFourLevels);
    // B's own value (2-level standard column: 1) + level 2 of A (4-level: 3).
    EXPECT_FLOAT_EQ(Df(3, 1), 4);
    EXPECT_EQ(basJKD2::PseudoParentRow, 2);
    EXPECT_EQ(basJKD2::PseudoParentLevel, 2);
    // One or three characters: no pseudo factor.
    EXPECT_FLOAT_EQ(Df(4, 1), 1);
    EXPECT_FLOAT_EQ(Df(5, 1), 1);
    // A parent that no row carries adds nothing, whatever was looked up before.
    EXPECT_FLOAT_EQ(Df(6, 1), 1);
    EXPECT_EQ(basJKD2::PseudoParentRow, 2);
    EXPECT_EQ(basJKD2::PseudoParentLevel, 1);
}

TEST_F(LookupTest, ClassMultiplierFollowsTheKindOfData)
{
    Symbols({"A"});
    Row(2, "A");
    struct Case { int16_t classified, measured, multiMeasured, multiCount, classes, kind; int16_t expected; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, 1},  {0, 0, 0, 0, 0, 2, 1},  {0, 0, 0, 0, 0, 3, 2},
        {-1, -1, 0, 0, 5, 1, 4}, {-1, 0, -1, 0, 5, 1, 5}, {-1, 0, 0, -1, 5, 1, 5},
        {-1, 0, 0, 0, 7, 1, 5},  // no kind flag: the value stays
    };
    for (const Case& k : cases) {
        basKRBnRui::ClassifiedMode = k.classified;
        basKRBnRui::IsClassifiedMeasured = k.measured;
        basKRBnRui::IsMultiMeasured = k.multiMeasured;
        basKRBnRui::IsMultiCount = k.multiCount;
        basKRBnRui::ClassCount = k.classes;
        mdlDeclare::DataKind = k.kind;
        Df(2, 1);
        EXPECT_EQ(basJKD2::LevelDfClasses, k.expected) << k.classified << " " << k.kind;
    }
    basKRBnRui::ClassifiedMode = 0;
    basKRBnRui::IsClassifiedMeasured = basKRBnRui::IsMultiMeasured = basKRBnRui::IsMultiCount = 0;
}
