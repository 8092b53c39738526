// The graph-choice file and the comment grid's layout.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/testsupport.h"
#include "lineargraph/GraphSelectionFile.h"
#include "lineargraph/basStz.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/quotedfile.h"

TEST(GraphSelectionFile, WritesSixIntegersAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("choice.txt");
    GraphSelectionFile::Write(path, {false, false, true, false, false, false});
    EXPECT_EQ(pf::loadFileBytes(path), QByteArray("0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n"));
    EXPECT_EQ(GraphSelectionFile::Read(path), (GraphSelectionFile::Choice{false, false, true, false, false, false}));
}

TEST(GraphSelectionFile, RefusesShortDamagedAndEmptyChoices)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("choice.txt");
    // Fewer values, or values that are no choice: a file of another screen.
    const std::string other = pf::OtherScreensFileText(path, QStringLiteral("線点図選択")).toStdString();
    struct Case { const char* bytes; std::string description; } cases[] = {
        {"0\r\n0\r\n0\r\n-1\r\n0\r\n", other},
        {"0\r\n0\r\n\"x\"\r\n-1\r\n0\r\n0\r\n", other},
        {"0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "このファイルでは線点図が選択されていません。"},
    };
    for (const auto& c : cases) {
        pf::saveFileAtomically(path, QByteArray(c.bytes));
        try {
            GraphSelectionFile::Read(path);
            ADD_FAILURE() << c.bytes;
        } catch (const pf::RuntimeError& e) {
            EXPECT_EQ(e.description(), QString::fromStdString(c.description));
        }
    }
    // Two chosen lines are read as they stand (the screen applies them in order).
    pf::saveFileAtomically(path, "-1\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n");
    EXPECT_EQ(GraphSelectionFile::Read(path), (GraphSelectionFile::Choice{true, false, false, true, false, false}));
}

TEST(CommentGrid, HasTheHeaderAndSixteenRowsWhateverTheDisplay)
{
    pf::FlexGridModel g;
    basStz::LayoutCommentGrid(g, 3645, 0);
    EXPECT_EQ(g.Rows(), 17);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.FixedCols(), 2);
    // The name column ends at the grid's inner edge (3645 less the border each side).
    EXPECT_EQ(g.ColWidth(2), int(2095 - 2 * g.borderTwipsX()));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("因子記号"));
    EXPECT_EQ(g.TextMatrix(15, 0), "15");
    EXPECT_EQ(g.TextMatrix(16, 0), "");
    basStz::LayoutCommentGrid(g, 3645, 2);
    EXPECT_EQ(g.TextMatrix(16, 0), QStringLiteral("外側因子"));
    EXPECT_EQ(g.TextMatrix(16, 1), "R");
}
