// The data sheet's modules without a screen: the layout for every kind of data, the
// block clipboard commands, the data file, and the printed pages on the recording
// surface.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>

#include "common/testsupport.h"
#include "datasheet/DataSheetFile.h"
#include "datasheet/DataSheetGrid.h"
#include "datasheet/bas5BfPrt.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/grideditor.h"
#include "platform/printsurface.h"
#include "platform/quotedfile.h"

namespace {

using DataSheetGrid::SheetSettings;

// Builds settings for measured data with n repetitions. With varying counts the sampling text is
// set to "1" and n goes only into the maximum, so a layout that read the wrong text would come out
// with one repetition column instead of n. outerDf is one less than the number of outer levels,
// and 0 means no outer factor.
SheetSettings Measured(int n, bool varying = false, int outerDf = 0)
{
    SheetSettings s;
    s.dataKind = 1;
    s.outerFactorDf = outerDf;
    s.repetitionsVary = varying ? 1 : 0;
    s.samplingText = varying ? QStringLiteral("1") : QString::number(n);
    s.maximumText = QString::number(n);
    s.constantChosen = !varying;
    s.varyingChosen = varying;
    return s;
}

QStringList Headings(const DataSheetGrid::SheetLayout& l) { return l.headings; }

} // namespace

// ---------------------------------------------------------------- layout

TEST(DataSheetLayout, MeasuredDataWithConstantSamples)
{
    // Five repetitions give 1 run column + 5 + 1 closing "***" column = 7. The grid width is 7 x
    // 1000 plus an allowance of 350, hence 7350.
    auto l = DataSheetGrid::ComputeSheetLayout(Measured(5));
    EXPECT_EQ(l.cols, 7);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "1", "2", "3", "4", "5", "***"}));
    EXPECT_EQ(l.colWidth, 1000);
    EXPECT_EQ(l.row0Height, 0);
    EXPECT_DOUBLE_EQ(l.gridWidth, 7350);
    EXPECT_DOUBLE_EQ(l.gridHeight, 3600);
    EXPECT_EQ(l.repetitionCount, 5);
    EXPECT_FALSE(l.runDataCount.has_value());
    EXPECT_TRUE(l.statusText.isEmpty());

    // An eighth column no longer widens the grid: the width stays at 7350 and the height grows by
    // 250 instead, from 3600 to 3850.
    l = DataSheetGrid::ComputeSheetLayout(Measured(6));
    EXPECT_EQ(l.cols, 8);
    EXPECT_DOUBLE_EQ(l.gridWidth, 7350);
    EXPECT_DOUBLE_EQ(l.gridHeight, 3850);
}

TEST(DataSheetLayout, VaryingSampleCountsAreTypedOnTheSheet)
{
    // The four columns come from the maximum, since the sampling text is "1" here. The last column
    // asks for the sample count in place of "***", and the wider columns give 6 x 1200 + 350 =
    // 7550.
    const auto l = DataSheetGrid::ComputeSheetLayout(Measured(4, true));
    EXPECT_EQ(l.cols, 6);
    EXPECT_EQ(l.colWidth, 1200);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "1", "2", "3", "4", "サンプル数"}));
    EXPECT_DOUBLE_EQ(l.gridWidth, 7550);
    EXPECT_DOUBLE_EQ(l.gridHeight, 3600);
    EXPECT_EQ(l.statusText, QStringLiteral("サンプリング数も入力して下さい"));
    // The per-run count is present only when counts vary, and it starts at the maximum. The
    // constant layout in the test above must leave it empty, which is why it is an optional.
    ASSERT_TRUE(l.runDataCount.has_value());
    EXPECT_EQ(*l.runDataCount, 4);
}

TEST(DataSheetLayout, ClassesTwoClassCountsAndNoPlan)
{
    // Neither a class count nor a sampling text is set here; kind 3 is still expected to show
    // three class columns, and kind 2 a single data column.
    SheetSettings s;
    s.dataKind = 3;
    auto l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "1組", "2組", "3組", "***"}));

    s.dataKind = 2;
    l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "データ", "***"}));

    // No plan yet: the grid keeps its 10 columns.
    s.dataKind = 0;
    // With kind 0 there is nothing to derive a column count from, so the caller passes in the
    // present one. The first and last headings are still set, and the size matches that of a sheet
    // with more than seven columns.
    s.currentCols = 10;
    l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(l.cols, 10);
    EXPECT_EQ(l.headings[0], QStringLiteral("実験ＮＯ"));
    EXPECT_EQ(l.headings[9], QStringLiteral("***"));
    EXPECT_DOUBLE_EQ(l.gridWidth, 7350);
    EXPECT_DOUBLE_EQ(l.gridHeight, 3850);
}

TEST(DataSheetLayout, OuterFactorGivesOneBlockPerLevel)
{
    // A value of 2 means three outer levels. Each block is one data column plus "***", so the
    // sheet has 1 + 3 x 2 = 7 columns. The sampling text of 10 must not widen a block for this
    // kind of data.
    SheetSettings s;
    s.dataKind = 2;
    s.outerFactorDf = 2;
    s.samplingText = "10";
    auto l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(l.cols, 7);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "データ", "***", "データ", "***", "データ", "***"}));
    EXPECT_EQ(l.outerCaptions, QStringList({"R1", "R2", "R3"}));
    EXPECT_EQ(l.row0Height, 360);
    EXPECT_EQ(l.blockWidth, 2);
    EXPECT_DOUBLE_EQ(l.gridWidth, 7100);  // no allowance with the outer factor
    EXPECT_DOUBLE_EQ(l.gridHeight, 3600);

    // Measured, 3 outer levels, 2 samples: blocks of 3 columns.
    l = DataSheetGrid::ComputeSheetLayout(Measured(2, false, 2));
    // 1 + 3 x (2 + 1) = 10 columns. Levels are counted from 1, so block 2 begins at 1 + (2 - 1) x
    // 3 = 4, just where its heading "1" is found.
    EXPECT_EQ(l.cols, 10);
    EXPECT_EQ(l.headings[4], "1");
    EXPECT_EQ(l.headings[5], "2");
    EXPECT_EQ(l.headings[6], "***");
    EXPECT_EQ(DataSheetGrid::BlockFirstColumn(l, 2), 4);

    // Eleven outer levels: a caption for every one.
    l = DataSheetGrid::ComputeSheetLayout(Measured(1, false, 10));
    ASSERT_EQ(l.outerCaptions.size(), 11);
    EXPECT_EQ(l.outerCaptions[10], "R11");
}

TEST(DataSheetLayout, CountsThatAreNoNumbersGiveNoRepetitionColumns)
{
    // Text that is not a number and a negative count both leave only the run column and "***". The
    // text "2.5" rounds to 2 and gives 1 + 2 + 1 = 4 columns; rounding half up would give 5.
    auto s = Measured(0);
    s.samplingText = QStringLiteral("abc");
    EXPECT_EQ(DataSheetGrid::ComputeSheetLayout(s).cols, 2);
    s.samplingText = QStringLiteral("-3");
    EXPECT_EQ(DataSheetGrid::ComputeSheetLayout(s).cols, 2);
    s.samplingText = QStringLiteral("2.5");  // half to even
    EXPECT_EQ(DataSheetGrid::ComputeSheetLayout(s).cols, 4);
}

TEST(DataSheetLayout, ClassInputGridGroupsClassesBySampleAndOuterLevel)
{
    // Here the classes repeat once for every sample: 1 + 2 x 3 + 1 = 8 columns, the last one with
    // an empty heading rather than "***". The boxes are the captions above the headings, and the
    // second sample's box starts at 1 + 3 = 4.
    SheetSettings s;
    s.classified = true;
    s.dataKind = 3;
    s.classCount = 3;
    s.sampleCount = 2;
    s.samplingText = "2";
    auto l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(l.cols, 8);
    EXPECT_EQ(l.colWidth, 900);
    EXPECT_EQ(Headings(l), QStringList({"実験ＮＯ", "1組", "2組", "3組", "1組", "2組", "3組", ""}));
    EXPECT_DOUBLE_EQ(l.gridWidth, 7300);
    EXPECT_DOUBLE_EQ(l.gridHeight, 3700);
    ASSERT_EQ(l.boxes.size(), 2u);
    EXPECT_EQ(l.boxes[1].caption, "2回");
    EXPECT_EQ(l.boxes[1].firstColumn, 4);
    EXPECT_EQ(l.boxes[1].span, 3);

    // Two outer levels double the class columns: 1 + 2 x 2 x 3 + 1 = 14. The box list holds the
    // four sample boxes first and then the two level boxes in band 1. Sample numbers restart
    // within each level, so box 2 reads "1回" at column 7, where the second level's box also
    // begins. The grid width stays below the columns' total of 14 x 900 = 12600.
    s.outerFactorDf = 1;
    l = DataSheetGrid::ComputeSheetLayout(s);
    EXPECT_EQ(l.cols, 14);
    EXPECT_DOUBLE_EQ(l.gridWidth, 9135);
    ASSERT_EQ(l.boxes.size(), 6u);
    EXPECT_EQ(l.boxes[2].caption, "1回");
    EXPECT_EQ(l.boxes[2].firstColumn, 7);
    EXPECT_EQ(l.boxes[5].caption, "Ｒ2");
    EXPECT_EQ(l.boxes[5].firstColumn, 7);
    EXPECT_EQ(l.boxes[5].span, 6);
    EXPECT_EQ(l.boxes[5].band, 1);
}

TEST(DataSheetLayout, AppliedToTheGrid)
{
    pf::FlexGridModel g;
    // Two levels with three repetitions give 1 + 2 x 4 = 9 columns. The 18 rows are two fixed
    // heading rows and 16 runs, so run n stands in grid row n + 1.
    const auto l = DataSheetGrid::ComputeSheetLayout(Measured(3, false, 1));
    DataSheetGrid::ApplySheetLayout(g, l);
    EXPECT_EQ(g.Rows(), 18);
    EXPECT_EQ(g.Cols(), 9);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.RowHeight(0), 360);
    EXPECT_EQ(g.RowHeight(17), 360);
    EXPECT_EQ(g.TextMatrix(1, 0), "実験ＮＯ");
    EXPECT_EQ(g.TextMatrix(1, 4), "***");
    EXPECT_EQ(g.TextMatrix(1, 5), "1");
    EXPECT_EQ(g.TextMatrix(2, 0), "1");
    EXPECT_EQ(g.TextMatrix(17, 0), "16");
    EXPECT_EQ(g.FixedAlignment(3), pf::flexAlignCenterCenter);

    // Without R row 0 is hidden.
    DataSheetGrid::ApplySheetLayout(g, DataSheetGrid::ComputeSheetLayout(Measured(3)));
    // The same grid is laid out a second time on purpose: the row 0 height and the column count
    // left by the wider layout must both be replaced.
    EXPECT_EQ(g.RowHeight(0), 0);
    EXPECT_EQ(g.Cols(), 5);
}

// ---------------------------------------------------------------- clipboard

namespace {
// Selects the block from (r1, c1) to (r2, c2). The far corner is set last because in the FlexGrid
// control assigning Row or Col collapses the selection to that cell.
void Select(pf::FlexGridModel& g, int r1, int c1, int r2, int c2)
{
    g.setRow(r1);
    g.setCol(c1);
    g.setRowSel(r2);
    g.setColSel(c2);
}
} // namespace

TEST(DataSheetClip, CopyCutAndPasteAreClippedToTheSelection)
{
    pf::FlexGridModel g;
    DataSheetGrid::ApplySheetLayout(g, DataSheetGrid::ComputeSheetLayout(Measured(5)));
    g.setTextMatrix(2, 1, "1");
    g.setTextMatrix(2, 2, "2");
    g.setTextMatrix(3, 1, "3");
    g.setTextMatrix(3, 2, "4");
    Select(g, 2, 1, 3, 2);
    // The clip text separates columns with a tab and rows with a bare CR, without a line end after
    // the last row.
    const QString text = g.Clip();
    EXPECT_EQ(text, QStringLiteral("1\t2\r3\t4"));

    // One selected cell takes only the first value.
    Select(g, 5, 3, 5, 3);
    // The return value counts cells, and the selection limits the paste: four values over one
    // selected cell change only that cell, and the neighbours to the right and below must stay
    // empty.
    EXPECT_EQ(pf::PasteSelection(g, text), 1);
    EXPECT_EQ(g.TextMatrix(5, 3), "1");
    EXPECT_EQ(g.TextMatrix(5, 4), "");
    EXPECT_EQ(g.TextMatrix(6, 3), "");

    // A 2 x 2 block takes all four; a spreadsheet's CR LF rows and final line end too.
    Select(g, 8, 1, 9, 2);
    EXPECT_EQ(pf::PasteSelection(g, QStringLiteral("5\t6\r\n7\t8\r\n")), 4);
    EXPECT_EQ(g.TextMatrix(9, 2), "8");
    // Pasting the same values again returns 0, because the result counts cells whose text changed
    // and not cells written. A caller can therefore tell whether the sheet was altered.
    EXPECT_EQ(pf::PasteSelection(g, QStringLiteral("5\t6\r\n7\t8\r\n")), 0);

    // Cut leaves the text and empties the block; it reports the changed cells.
    Select(g, 2, 1, 3, 2);
    QString cut;
    EXPECT_EQ(pf::CutSelection(g, cut), 4);
    EXPECT_EQ(cut, QStringLiteral("1\t2\r3\t4"));
    for (int r = 2; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(g.TextMatrix(r, c), "");
    // The fill style must be back at single after a cut. In the repeat style, setting the text of
    // one cell would fill the whole selection.
    EXPECT_EQ(g.FillStyle(), pf::flexFillSingle);
}

// ---------------------------------------------------------------- data file

namespace {
// Gives every cell from row 2 on its own text, r x 10 + c followed by ".5", so that swapped rows
// and columns show up; cell (2, 0) holds "20.5". The texts are unique only up to ten columns. The
// two heading rows stay empty apart from the first and last headings in row 1.
void FillSheet(pf::FlexGridModel& g, int cols)
{
    g.setRows(18);
    g.setCols(cols);
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, r < 2 ? QString() : QString::number(r * 10 + c) + ".5");
    g.setTextMatrix(1, 0, QStringLiteral("実験ＮＯ"));
    g.setTextMatrix(1, cols - 1, QStringLiteral("***"));
}
} // namespace

TEST(DataSheetFileTest, EveryCellQuotedOnePerLineInCp932)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    pf::FlexGridModel g;
    FillSheet(g, 5);
    // An embedded quote would end a quoted value early if the writer did not handle it, and the
    // second character checks that the encoder covers the CP932 extensions. Both must survive the
    // round trip below.
    g.setTextMatrix(5, 2, QStringLiteral("3\"5㎝"));  // a quote and a character of CP932 only
    DataSheetFile::Write(path, g);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is opened without text mode, so each piece after splitting at LF still ends in CR.
    // There are 18 x 5 = 90 values, row by row: index 5 is cell (1, 0) and index 10 is cell (2,
    // 0).
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(bytes.count("\r\n"), 90);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(lines[0], QByteArray("\"\"\r"));
    EXPECT_EQ(lines[5], pf::encodeCp932(QStringLiteral("\"実験ＮＯ\"\r")));
    EXPECT_EQ(lines[10], QByteArray("\"20.5\"\r"));

    // The receiving grid is sized before Apply, and Read is told the same shape, since the file
    // itself holds only a flat run of values without any row or column count.
    pf::FlexGridModel back;
    back.setRows(18);
    back.setCols(5);
    DataSheetFile::Apply(back, DataSheetFile::Read(path, 18, 5));
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(back.TextMatrix(r, c), g.TextMatrix(r, c)) << r << "," << c;
}

TEST(DataSheetFileTest, FilesOfAnotherShapeAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    pf::FlexGridModel g;
    FillSheet(g, 5);
    DataSheetFile::Write(path, g);

    try {
        // 18 x 6 = 108 values are asked of a file with 90, which ends in error 62, reading past
        // the end. The opposite case below, 72 cells for 90 values, is refused with a text that
        // names the file.
        DataSheetFile::Read(path, 18, 6);  // more cells than the file holds
        FAIL() << "a short file was read";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.number(), 62);
        EXPECT_EQ(e.description(), QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"));
    }
    try {
        DataSheetFile::Read(path, 18, 4);  // the file holds more values than the sheet's cells
        FAIL() << "a long file was read";
    } catch (const pf::RuntimeError& e) {
        EXPECT_EQ(e.description(), DataSheetFile::TooManyValuesText(path));
    }
    // Blank lines at the end are no values; values written by hand without quotes read as written.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\r\n\r\n");
    f.close();
    EXPECT_EQ(DataSheetFile::Read(path, 18, 5).size(), 90u);
    // A comma and a line end both separate values, so these two lines fill a sheet of one row and
    // three columns. The text "12.50" must keep its trailing zero, which shows that values are
    // read as text and not as numbers.
    pf::saveFileAtomically(path, "12.50,abc\r\n\"x\"\r\n");
    EXPECT_EQ(DataSheetFile::Read(path, 1, 3), std::vector<QString>({"12.50", "abc", "x"}));
}

TEST(DataSheetFileTest, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    pf::FlexGridModel g;
    FillSheet(g, 3);
    DataSheetFile::Write(path, g);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // The encoding fails on one cell in the middle of the sheet. The old bytes must remain
    // complete, so no part of the new contents may reach the file before every cell has been
    // encoded.
    g.setTextMatrix(4, 1, QStringLiteral("😀"));  // no CP932 character
    EXPECT_THROW(DataSheetFile::Write(path, g), pf::RuntimeError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    EXPECT_THROW(DataSheetFile::Write(dir.filePath("no/such/folder/data.txt"), g), pf::RuntimeError);
}

TEST(DataSheetFileTest, CaseStudyFilesLieInTheProgramFolder)
{
    const QString p2 = DataSheetFile::CaseStudyPath(2);
    EXPECT_TRUE(p2.endsWith(QStringLiteral("データファイル/KS16-2_4溶接強度-データ.txt"))) << p2.toStdString();
    EXPECT_TRUE(DataSheetFile::CaseStudyPath(1).endsWith(QStringLiteral("KS16-1_4溶接外観-データ.txt")));
    // A number without a case study gives an empty path rather than an error, so callers have to
    // test for it.
    EXPECT_TRUE(DataSheetFile::CaseStudyPath(3).isEmpty());
}

// ---------------------------------------------------------------- printing

namespace {

// Sets up a sheet and a recording page for the printing tests. The printing state is shared by the
// whole program, so it is reset before each test; otherwise shifts and column edges from an
// earlier drawing would carry over.
struct PrintFixture : ::testing::Test {
    void SetUp() override
    {
        bas5BfPrt::state().reset();
        page.startRecording();
    }
    // A sheet of `cols` columns of `width` twips (column 0 too), rows as the data sheet.
    void makeSheet(int cols, int width, int outerDf = 0, int kind = 1, int n = 0)
    {
        // Sets the grid and the basic sheet fields only; paper orientation and offsets are left as
        // they were, so tests set those themselves. Row 1 holds the bare column number and row 2
        // the text "v" plus that number, which lets a test find any column on the page by its
        // text.
        grid.setRows(18);
        grid.setCols(cols);
        grid.setFixedRows(2);
        for (int r = 0; r < 18; ++r) grid.setRowHeight(r, 360);
        grid.setRowHeight(0, outerDf ? 360 : 0);
        for (int c = 0; c < cols; ++c) {
            grid.setColWidth(c, width);
            grid.setTextMatrix(1, c, QString::number(c));
            grid.setTextMatrix(2, c, QStringLiteral("v%1").arg(c));
        }
        sheet.grid = &grid;
        sheet.gridLeft = 800;
        sheet.title = QStringLiteral("溶接強度の改善");
        sheet.outerFactorDf = outerDf;
        sheet.dataKind = kind;
        sheet.repetitionCount = n;
        for (int j = 1; j <= outerDf + 1; ++j) sheet.outerCaptions << QStringLiteral("R%1").arg(j);
    }
    // Returns the recorded rules of one direction. A line counts as vertical when both ends share
    // the same x within a small tolerance; every other line is returned as horizontal.
    std::vector<pf::PrintOp> lines(bool vertical) const
    {
        std::vector<pf::PrintOp> v;
        for (const auto& op : page.opsOfKind(pf::PrintOp::Line))
            if ((std::abs(op.tx - op.tx2) < 1e-6) == vertical) v.push_back(op);
        return v;
    }
    // ColumnLeft is measured within the table and ShiftX moves the table on the paper, so only
    // their sum is a position on the page. Both describe the most recent drawing.
    double leftEdge() const { return bas5BfPrt::state().ColumnLeft[0] + bas5BfPrt::state().ShiftX; }
    pf::FlexGridModel grid;
    bas5BfPrt::Sheet sheet;
    pf::RecordingTarget page;
};

} // namespace

TEST_F(PrintFixture, PageChoiceByWidth)
{
    // The choice follows the total column width: 10 x 1000 fits upright paper, 11000 to 15000 fits
    // landscape, and 16000 needs several pages.
    struct Case { int cols, width; bas5BfPrt::Fit fit; int pages; };
    for (const Case c : {Case{10, 1000, bas5BfPrt::Fit::Portrait, 1}, Case{11, 1000, bas5BfPrt::Fit::Landscape, 1},
                         Case{15, 1000, bas5BfPrt::Fit::Landscape, 1}, Case{16, 1000, bas5BfPrt::Fit::Pages, 2},
                         Case{23, 1200, bas5BfPrt::Fit::Pages, 2}, Case{40, 1000, bas5BfPrt::Fit::Pages, 3}}) {
        makeSheet(c.cols, c.width);
        const auto plan = bas5BfPrt::PlanPages(sheet);
        EXPECT_EQ(plan.fit, c.fit) << c.cols;
        EXPECT_EQ(plan.pageCount(), c.pages) << c.cols;
    }
    EXPECT_EQ(bas5BfPrt::FitOf(10376), bas5BfPrt::Fit::Portrait);
    EXPECT_EQ(bas5BfPrt::FitOf(10377), bas5BfPrt::Fit::Landscape);
    EXPECT_EQ(bas5BfPrt::FitOf(15139), bas5BfPrt::Fit::Pages);

    makeSheet(16, 1000);
    EXPECT_EQ(bas5BfPrt::ColumnsPerPage(grid), 15);
    EXPECT_EQ(bas5BfPrt::ContinuationPages(grid, 15), 1);
    makeSheet(23, 1200);
    // Twelve columns of 1200 make 14400 and fit, while a thirteenth would make 15600. The second
    // page covers columns 12 up to but not including 23 and repeats column 0, so it also carries
    // twelve columns.
    EXPECT_EQ(bas5BfPrt::ColumnsPerPage(grid), 12);
    auto plan = bas5BfPrt::PlanPages(sheet);
    EXPECT_EQ(plan.firstCount, 12);
    ASSERT_EQ(plan.following.size(), 1u);
    EXPECT_EQ(plan.following[0], std::make_pair(12, 23));
    // A column wider than a page still moves on (no endless count).
    makeSheet(3, 9000);
    plan = bas5BfPrt::PlanPages(sheet);
    EXPECT_EQ(plan.pageCount(), 2);
}

TEST_F(PrintFixture, TwentyThreeColumnsPrintOnTwoLandscapePages)
{
    makeSheet(23, 1200);
    // The sheet starts out upright on purpose: printing must switch it to landscape itself and
    // leave that choice in the sheet.
    sheet.YosiMuki = 1;
    bas5BfPrt::PrintSheet(sheet, page, 1.0);
    EXPECT_EQ(sheet.YosiMuki, 2);
    EXPECT_EQ(page.documents(), 1);
    int lastPage = 0;
    for (const auto& op : page.ops()) {
        lastPage = std::max(lastPage, op.page);
        if (op.kind == pf::PrintOp::Text || op.kind == pf::PrintOp::Line) {
            EXPECT_EQ(op.orientation, 2);
        }
    }
    EXPECT_EQ(lastPage, 2);
    // Page 1 shows grid columns 0..11, page 2 column 0 and 12..22.
    auto onPage = [&](const QString& t) {
        // A text that was not printed gives page 0, which matches neither expected page, so a lost
        // column fails as surely as a misplaced one.
        for (const auto& op : page.opsOfKind(pf::PrintOp::Text))
            if (op.text == t) return op.page;
        return 0;
    };
    EXPECT_EQ(onPage("v11"), 1);
    EXPECT_EQ(onPage("v12"), 2);
    EXPECT_EQ(onPage("v22"), 2);
}

TEST_F(PrintFixture, OffsetsPlaceTheTableAndTheTitleStaysCentred)
{
    makeSheet(7, 1000);
    auto& st = bas5BfPrt::state();
    st.PrintTarget = 2;
    sheet.JyouGe = 0;
    bas5BfPrt::PrintFirstPage(sheet, 7, page, 1.0);
    // Centred.
    EXPECT_NEAR(leftEdge(), (210 * 56.7 - 7000) / 2, 0.01);
    EXPECT_NEAR(st.RowTop[0], 567, 1e-9);
    const pf::PrintOp* title = page.findText(sheet.title);
    ASSERT_NE(title, nullptr);
    // The position is kept as a number because the recorded operations are cleared before the
    // second drawing, after which the title is looked up afresh.
    const double titleX = title->tx;
    EXPECT_NEAR(title->ty + title->textHeight, 567 - 113.4, 1e-6);
    EXPECT_NEAR(titleX + title->textWidth / 2, 210 * 56.7 / 2, 0.5);

    // "3㎝": the shift is 3 cm less the centring offset of the last drawing.
    sheet.SheetShift = 3 - st.PageWidth / 567;
    sheet.JyouGe = 9;
    page.clearOps();
    bas5BfPrt::PrintFirstPage(sheet, 7, page, 1.0);
    EXPECT_NEAR(leftEdge(), 1701, 0.01);
    EXPECT_NEAR(st.RowTop[0], 5670, 1e-9);
    title = page.findText(sheet.title);
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->tx, titleX, 1e-6);
    // The leftmost rule lies on the left edge.
    double minX = 1e9;
    for (const auto& op : lines(true)) minX = std::min(minX, op.tx);
    EXPECT_NEAR(minX, 1701, 0.01);
}

TEST_F(PrintFixture, RulesCellsAndDotScreen)
{
    makeSheet(20, 1000);
    auto& st = bas5BfPrt::state();
    st.PrintTarget = 1;
    sheet.YosiMuki = 2;
    page.setOrientation(1);
    bas5BfPrt::PrintFirstPage(sheet, 10, page, 1.0);
    EXPECT_EQ(page.Orientation(), 2);  // printing sets the paper first
    // Ten columns have 11 edges and 18 rows have 19; the hidden row 0 still contributes its rule.
    EXPECT_EQ(lines(true).size(), 11u);
    EXPECT_EQ(lines(false).size(), 19u);
    // Column 0 and row 1 centred; other cells right-aligned on the cell's bottom edge.
    const pf::PrintOp* head = page.findText("3");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->tx, st.ShiftX + st.ColumnLeft[3] + (1000 - head->textWidth) / 2, 1e-3);
    const pf::PrintOp* cell = page.findText("v3");
    ASSERT_NE(cell, nullptr);
    // Data cells end 38 twips before the right edge of their column. The text "v3" stands in grid
    // row 2, so its bottom lies on the top of row 3.
    EXPECT_NEAR(cell->tx, st.ShiftX + st.ColumnLeft[3] + 1000 - cell->textWidth - 38, 1e-3);
    EXPECT_NEAR(cell->ty + cell->textHeight, st.RowTop[3], 1e-6);
    // Light cyan dots over column 0 and the two header rows.
    const auto dots = page.opsOfKind(pf::PrintOp::Point);
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front().color, pf::RGB(0, 255, 255));
    // Dots lie 28.35 twips apart. Column 0 is 1000 wide and 17 visible rows of 360 high, giving 35
    // x 215 = 7525 dots; the header strip over the other nine columns gives 317 x 12 = 3804. The
    // strip leaves column 0 out, so nothing is counted twice. The small addend keeps an exact
    // multiple from being rounded down.
    const size_t column0 = size_t(std::floor(1000 / 28.35 + 1e-9)) * size_t(std::floor(6120 / 28.35 + 1e-9));
    const size_t header = size_t(std::floor(9000 / 28.35 + 1e-9)) * size_t(std::floor(360 / 28.35 + 1e-9));
    EXPECT_EQ(dots.size(), column0 + header);

    // A following page for start 10 and end 19: grid column 0, then 10..18 at page columns 1..9.
    page.clearOps();
    // The end column is exclusive: "v18" is printed and "v19" is not. Column 0 is repeated, so
    // nine data columns again need 11 vertical rules.
    bas5BfPrt::PrintNextPage(sheet, 10, 19, page, 1.0);
    EXPECT_EQ(lines(true).size(), 11u);
    const pf::PrintOp* c10 = page.findText("v10");
    ASSERT_NE(c10, nullptr);
    EXPECT_NEAR(c10->tx, st.ShiftX + st.ColumnLeft[1] + 1000 - c10->textWidth - 38, 1e-3);
    EXPECT_NE(page.findText("v18"), nullptr);
    EXPECT_EQ(page.findText("v19"), nullptr);
    EXPECT_NE(page.findText("v0"), nullptr);
}

// The heading "実験ＮＯ" stands within its cell, clear of both rules: at the sheet's size
// where the first column is wide enough, smaller (not below 6 pt) where it is not.
TEST_F(PrintFixture, TheRunHeadingFitsItsCell)
{
    struct Case {
        int width;
        bool sheetSize;
    };
    for (const Case c : {Case{1400, true}, Case{900, false}, Case{700, false}}) {
        SCOPED_TRACE(c.width);
        makeSheet(8, 1000);
        grid.setColWidth(0, c.width);
        grid.setTextMatrix(1, 0, QStringLiteral("実験ＮＯ"));
        page.clearOps();
        bas5BfPrt::PrintFirstPage(sheet, 8, page, 1.0);
        const pf::PrintOp* h = page.findText(QStringLiteral("実験ＮＯ"));
        ASSERT_NE(h, nullptr);
        const double left = leftEdge();
        // The heading must keep 38 twips clear on both sides, which leaves 900 - 76 = 824 twips in
        // the second case, and it must stay centred even when it is made smaller.
        EXPECT_GE(h->tx, left + 38 - 1e-6);
        EXPECT_LE(h->tx + h->textWidth, left + c.width - 38 + 1e-6);
        EXPECT_NEAR(h->tx + h->textWidth / 2, left + c.width / 2.0, 1e-3);
        EXPECT_GE(h->fontSize, 6);
        if (c.sheetSize) EXPECT_EQ(h->fontSize, sheet.fontSize);
        else EXPECT_LT(h->fontSize, sheet.fontSize);
        // The cells after it at the sheet's size.
        const pf::PrintOp* v = page.findText(QStringLiteral("v3"));
        ASSERT_NE(v, nullptr);
        // Shrinking applies to the heading alone. If the smaller font stayed in force, the cells
        // drawn afterwards would come out small as well.
        EXPECT_EQ(v->fontSize, sheet.fontSize);
    }
}

// On paper the fixed cells carry separate light-cyan dots on white, not a solid fill.
TEST_F(PrintFixture, TheFixedCellsCarrySeparateCyanDotsOnWhite)
{
    makeSheet(10, 1000);
    bas5BfPrt::state().PrintTarget = 1;
    // This drawing goes to the printer object instead of the fixture's recording page, and it is
    // handed over as a callable for the shared check to run.
    testsupport::expectSeparateDots([&] { bas5BfPrt::PrintFirstPage(sheet, 10, pf::Printer(), 1.0); });
}

TEST_F(PrintFixture, OuterFactorCaptionsAndBlockRules)
{
    // Measured with 3 repetitions (w = 4), three outer levels: 13 columns.
    makeSheet(13, 1000, 2, 1, 3);
    auto& st = bas5BfPrt::state();
    st.PrintTarget = 2;
    sheet.YosiMuki = 2;
    bas5BfPrt::PrintFirstPageR(sheet, 13, page, 1.0);
    for (int j : {1, 2, 3}) {
        const pf::PrintOp* cap = page.findText(QStringLiteral("R%1").arg(j));
        ASSERT_NE(cap, nullptr) << j;
        // Each block is four columns wide, so the captions start over columns 1, 5 and 9 and are
        // centred over 4000 twips.
        const int first = (j - 1) * 4 + 1;
        EXPECT_NEAR(cap->tx, st.ShiftX + st.ColumnLeft[first] + (4000 - cap->textWidth) / 2, 1e-3);
    }
    // Row 0 texts are not printed as cells; block edges run from row 0, inner ones from row 1.
    for (const auto& op : lines(true)) {
        // Takes the shift off to get a position within the table and finds the column edge it
        // belongs to. A rule that lies on no edge leaves -1 and stops the test.
        const double x = op.tx - st.ShiftX;
        int edge = -1;
        for (int j = 0; j <= 13; ++j)
            if (std::abs(st.ColumnLeft[j] - x) < 1e-3) edge = j;
        ASSERT_GE(edge, 0);
        // Edges 0, 1, 5, 9 and 13 run the full height. Edge 0 needs its own condition because (0 -
        // 1) % 4 is -1 and not 0.
        const bool full = edge == 0 || edge == 1 || (edge - 1) % 4 == 0;
        EXPECT_NEAR(op.ty, full ? st.RowTop[0] : st.RowTop[1], 1e-6) << edge;
    }
    EXPECT_EQ(lines(true).size(), 14u);

    // A sheet too wide for one page ends its first page after the last whole block.
    makeSheet(41, 1000, 9, 1, 3);
    sheet.outerFactorDf = 9;
    // Fifteen columns would fit by width, but a fourth block would need 1 + 4 x 4 = 17, so the
    // page stops at 1 + 3 x 4 = 13 and no block is split.
    EXPECT_EQ(bas5BfPrt::ColumnsPerPageR(sheet), 13);
    EXPECT_EQ(bas5BfPrt::ColumnsPerPage(grid), 15);
}

TEST(DataSheetPreview, ThreePagesStepAndWrapAround)
{
    // Both variables are passed in and updated by each step. The page advances up to the count and
    // then returns to 0, from where the next step starts at 1 again; a set keep flag repeats the
    // page once and is cleared by that call.
    int16_t page = 0;
    bool keep = false;
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 1);
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 2);
    keep = true;  // an offset changed: the same page again
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 2);
    EXPECT_FALSE(keep);
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 3);
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 0);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(bas5BfPrt::PreviewStep(page, keep, 3), 1);
}

#include <QProcess>
#include <QRegularExpression>

TEST(DataSheetPdf, AWideSheetPrintsOnTwoLandscapePages)
{
    pf::FlexGridModel grid;
    auto s = Measured(3, false, 4);  // five outer levels of 4 columns: 21 columns
    DataSheetGrid::SheetLayout l = DataSheetGrid::ComputeSheetLayout(s);
    DataSheetGrid::ApplySheetLayout(grid, l);
    grid.setGridFont(12, false);
    for (int r = 2; r < 18; ++r)
        for (int c = 1; c < grid.Cols(); ++c)
            if (grid.TextMatrix(1, c) != "***") grid.setTextMatrix(r, c, QString::number(10 + r * 0.25 + c, 'f', 2));
    // This test does not use the fixture, so it has to clear the shared printing state itself.
    bas5BfPrt::state().reset();
    bas5BfPrt::Sheet sheet;
    sheet.grid = &grid;
    sheet.gridLeft = 1300;
    sheet.title = QStringLiteral("溶接強度の改善");
    sheet.outerFactorDf = 4;
    sheet.outerCaptions = l.outerCaptions;
    sheet.dataKind = 1;
    sheet.repetitionCount = 3;
    sheet.JyouGe = 1;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    pf::PrinterTest::sendToPdf(pdf);
    bas5BfPrt::PrintSheet(sheet, pf::Printer(), 1.0);
    // Ends the redirection before the file is examined, so later tests do not print into this PDF.
    pf::PrinterTest::reset();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess info;
    info.start("pdfinfo", {pdf});
    // The check depends on the external pdfinfo program; if it cannot be started, the wait returns
    // false and the test fails rather than being skipped.
    ASSERT_TRUE(info.waitForFinished(testsupport::kDeadlineMs));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    // The line end in the pattern matters: without it a count such as 20 would match too. The size
    // 842 x 595 points is A4 in landscape.
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+2\\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains("842 x 595 pts")) << out.toStdString();
    // An environment variable can name a place for a copy of the PDF, because the temporary folder
    // is deleted at the end of the test. QFile::copy does not overwrite, so a file already there
    // stays as it is.
    if (const char* keep = getenv("DOVRANE_KEEP_PDF")) QFile::copy(pdf, QString::fromLocal8Bit(keep));
}
