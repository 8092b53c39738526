// The data cube read from the data sheet and the cumulative cube built from it.
#include <gtest/gtest.h>

#include "datasheet/basDateInput.h"
#include "platform/app.h"
#include "platform/flexgrid.h"

namespace {

void shapeSheet(pf::FlexGridModel& sheet, int cols)
{
    sheet.setRows(18);
    sheet.setCols(cols);
    sheet.setFixedRows(2);
    sheet.setFixedCols(1);
}

} // namespace

TEST(DataCube, OuterLevelBlocksOfTheSheet)
{
    basDateInput::state.reset();
    // Measured data, 2 repetitions, R at 3 levels: m = 3, outer level 2 in columns 4..6.
    pf::FlexGridModel sheet;
    shapeSheet(sheet, 10);
    for (int row = 2; row <= 17; ++row)
        for (int col = 1; col <= 9; ++col) sheet.setTextMatrix(row, col, QString::number(row * 100 + col));
    sheet.setTextMatrix(0, 4, "999");  // header rows are not read
    basDateInput::GridToDataCube(sheet, 1, 2, 2);
    EXPECT_EQ(basDateInput::DataCube.levels(), 3);
    EXPECT_EQ(basDateInput::DataCube.columns(), 3);
    for (int i = 1; i <= 16; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(basDateInput::DataCube.at(2, i, c), (i + 1) * 100 + 3 + c);
    EXPECT_EQ(basDateInput::DataCube.at(1, 1, 1), 201);
    EXPECT_EQ(basDateInput::DataCube.at(3, 16, 3), 1709);
}

TEST(DataCube, CellsReadByTheLeadingNumber)
{
    basDateInput::state.reset();
    pf::FlexGridModel sheet;
    shapeSheet(sheet, 4);
    const std::pair<const char*, double> cells[] = {
        {"", 0}, {"***", 0}, {"abc", 0}, {"1 2.5", 12.5}, {"3.5kg", 3.5}, {"&H10", 16}, {"-2", -2},
    };
    int run = 1;
    for (auto [text, value] : cells) {
        sheet.setTextMatrix(run + 1, 1, QString::fromUtf8(text));
        basDateInput::GridToDataCube(sheet, 2, 0, 0);
        EXPECT_EQ(basDateInput::DataCube.at(1, run, 1), value) << text;
        ++run;
    }
    // Two-class counts: the count, then the sample count.
    sheet.setTextMatrix(2, 2, "50");
    basDateInput::GridToDataCube(sheet, 2, 0, 0);
    EXPECT_EQ(basDateInput::DataCube.at(1, 1, 2), 50);
}

TEST(DataCube, SheetOfAnotherShapeIsRefusedAndTheCubeKept)
{
    basDateInput::state.reset();
    pf::FlexGridModel sheet;
    shapeSheet(sheet, 4);
    sheet.setTextMatrix(2, 1, "7");
    basDateInput::GridToDataCube(sheet, 1, 0, 2);
    ASSERT_EQ(basDateInput::DataCube.at(1, 1, 1), 7);
    // Three outer levels need 10 columns.
    try {
        basDateInput::GridToDataCube(sheet, 1, 2, 2);
        FAIL() << "no error";
    } catch (const pf::RuntimeError& e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_EQ(basDateInput::DataCube.at(1, 1, 1), 7);
    EXPECT_EQ(basDateInput::DataCube.levels(), 1);
    // No plan (kind 0): nothing is read.
    basDateInput::GridToDataCube(sheet, 0, 0, 2);
    EXPECT_EQ(basDateInput::DataCube.levels(), 0);
}

// A number beyond the range of a Double ("1e400") cannot be read: the message names the cell
// by its run, its outer level and its column, with the text as typed.
TEST(DataCube, ACellTooLargeToReadIsNamed)
{
    struct Case {
        int kind, outerDf, reps, row, col;
        const char* heading;
        QString message;
    };
    const auto text = [](const char* where) {
        return QString::fromUtf8(where) + QStringLiteral("「1e400」は大きすぎて数として扱えません。値を確かめてください。");
    };
    const Case cases[] = {
        // Measured, 2 repetitions, R at 3 levels: run 2 (row 3), R1, the second repetition.
        {1, 2, 2, 3, 2, "2", text("実験 2、Ｒ1、2回目のデータ")},
        // The same in the block of R3 (columns 7..9), run 16.
        {1, 2, 2, 17, 7, "1", text("実験 16、Ｒ3、1回目のデータ")},
        // No outer factor: no level named; the sample-count column.
        {1, 0, 3, 5, 4, "サンプル数", text("実験 4、サンプル数")},
        // Two-class counts: the count's column by its heading.
        {2, 1, 0, 2, 3, "データ", text("実験 1、Ｒ2、データ")},
    };
    for (const Case& c : cases) {
        basDateInput::state.reset();
        pf::FlexGridModel sheet;
        shapeSheet(sheet, 12);
        sheet.setTextMatrix(1, c.col, QString::fromUtf8(c.heading));
        sheet.setTextMatrix(c.row, c.col, QStringLiteral("1e400"));
        try {
            basDateInput::GridToDataCube(sheet, int16_t(c.kind), int16_t(c.outerDf), c.reps);
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), c.message);
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST(CumulativeCube, RunningSumsOrCopyAndClassTotals)
{
    basDateInput::state.reset();
    basDateInput::DimensionDataCube(4, 1, 0);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 16; ++i)
            for (int c = 1; c <= 4; ++c) basDateInput::DataCube.set(j, i, c, c);
    basDateInput::BuildCumulativeCube(4, 1, 0);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(basDateInput::CumulativeCube.at(2, 7, c), c * (c + 1) / 2);
    EXPECT_EQ(basDateInput::CumulativeClassTotal(2, 1), 3 * 32);
    basDateInput::BuildCumulativeCube(4, 1, -1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(basDateInput::CumulativeCube.at(1, 16, c), c);
    EXPECT_EQ(basDateInput::CumulativeClassTotal(2, 1), 2 * 32);
    // Any other flag leaves the classes 0.
    basDateInput::BuildCumulativeCube(4, 1, 1);
    EXPECT_EQ(basDateInput::CumulativeClassTotal(4, 1), 0);
    // Two-class counts: the second element is the count plus the sample count.
    basDateInput::DimensionDataCube(2, 0, 0);
    basDateInput::DataCube.set(1, 1, 1, 3);
    basDateInput::DataCube.set(1, 1, 2, 10);
    basDateInput::BuildCumulativeCube(2, 0, 0);
    EXPECT_EQ(basDateInput::CumulativeCube.at(1, 1, 2), 13);
}
