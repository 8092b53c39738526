// The undo history of the boxes, clearing, and the linear-graph file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/testsupport.h"
#include "fakegraph.h"
#include "platform/quotedfile.h"

namespace {

// Exercises the undo slots, ClearAll and the graph file of basStzLandSave. Each typed key moves
// undoDepth up one slot and stores the box texts there; StepBack moves down one and puts that slot
// back on the screen. That history is shared by all graphs, hence the reset in SetUp. The file
// tests save one FakeGraph and load into another, using a temporary folder that is deleted with
// the fixture.
class UndoFile : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphModules(); }
    int depth() const { return basStzLandSave::state().undoDepth; }
    QTemporaryDir dir;
};

} // namespace

TEST_F(UndoFile, StepBackWalksTheSlotsAndStopsAtZero)
{
    FakeGraph g(1);
    g.type(0, "A");
    EXPECT_EQ(depth(), 1);
    // The slot at the current depth holds the state after the key, and slot 0 the blank start.
    EXPECT_EQ(basStzLandSave::state().undoTexts[1][0], "A");
    basStzLandSave::StepBack(g);
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(g.Text(0), "");
    basStzLandSave::StepBack(g);
    EXPECT_EQ(depth(), 0);

    // Three keys fill slots 1 to 3 with A, AB and ABC, so two steps back land on slot 1.
    g.type(3, "ABC");
    basStzLandSave::StepBack(g);
    basStzLandSave::StepBack(g);
    EXPECT_EQ(g.Text(3), "A");
    EXPECT_EQ(depth(), 1);
    // Shift alone does not count, but its release stores the boxes.
    basStzLandSave::CountKey(16);
    EXPECT_EQ(depth(), 1);
}

TEST_F(UndoFile, StepBackRestoresHiddenBoxesWithoutAsking)
{
    FakeGraph g(1);
    g.assist = true;
    g.type(2, "4A");
    g.type(3, "B");
    basStzLandSave::StepBack(g);
    // Three keys gave depth 3, and slot 2 was stored before the B. Box 2 still holds 4A there, so
    // boxes 0 and 1 have to stay hidden.
    EXPECT_EQ(g.Text(3), "");
    EXPECT_EQ(g.Text(2), "4A");
    EXPECT_EQ(g.hidden(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(pf::DialogScript::records().empty());
    EXPECT_FALSE(g.inputChanged);
    // The assist is on again afterwards, yet the count of 3 below shows that the restore ran with
    // it held off.
    EXPECT_TRUE(g.assist);
    EXPECT_EQ(g.changesWithAssist, 3);  // only the typed keys ran with the assist
}

TEST_F(UndoFile, ManyKeysKeepTheDepthOnTheLastSlot)
{
    FakeGraph g(1);
    // Even k types A and odd k sends a backspace (character 8). The last key, k = 199, leaves the
    // box blank, and k = 198 had left an A, which is what one step back must show.
    for (int k = 0; k < 200; ++k) g.type(0, k % 2 ? QString(QChar(8)) : QStringLiteral("A"));
    EXPECT_EQ(depth(), basStzLandSave::kLastSlot);
    // The slot before the last holds the state one key earlier.
    basStzLandSave::StepBack(g);
    EXPECT_EQ(g.Text(0), "A");
    EXPECT_EQ(depth(), basStzLandSave::kLastSlot - 1);
}

TEST_F(UndoFile, ClearAllThenStepBackRestoresTheBoxes)
{
    FakeGraph g(1);
    basStzLandSave::ClearAll(g);  // at depth 0 the depth stays
    EXPECT_EQ(depth(), 0);
    g.type(0, "AB");
    g.type(3, "CDE");
    // Two keys for AB and three for CDE.
    ASSERT_EQ(depth(), 5);
    basStzLandSave::ClearAll(g);
    // Above depth 0 clearing takes a slot of its own, so one step back undoes it and slot 5
    // returns with both texts.
    EXPECT_EQ(depth(), 6);
    EXPECT_EQ(g.Text(0), "");
    basStzLandSave::StepBack(g);
    EXPECT_EQ(depth(), 5);
    EXPECT_EQ(g.Text(0), "AB");
    EXPECT_EQ(g.Text(3), "CDE");
    // Clearing put the standard array back.
    g.type(2, "4A");
    basStz::ConfirmGraph(g, 1);
    basStzLandSave::ClearAll(g);
    for (int c = 0; c <= 14; ++c)
        for (int r = 0; r <= 15; ++r) EXPECT_EQ(g.labels[size_t(r)][size_t(c)], QString::number(basCyk16::StandardLevel(r, c)));
}

TEST_F(UndoFile, SavedGraphLoadsBackTheSame)
{
    const QString path = dir.filePath("graph.txt");
    FakeGraph g(1);
    g.type(2, "4A");
    g.SetText(3, "B");
    g.grid.setTextMatrix(0, 0, QStringLiteral("列番号"));
    g.grid.setTextMatrix(3, 2, QStringLiteral("温度"));
    ASSERT_TRUE(basStzLandSave::SaveGraphFile(g, path));
    const std::vector<pf::Variant> v = pf::QuotedReader::readAll(path);
    // Each of the 15 boxes writes its text and then its visibility, 30 values, followed by the 17
    // rows of 3 grid cells. Box b therefore has its text at v[2b] and its visibility at v[2b + 1]:
    // v[4] is the text of box 2, and v[1] says that box 0 is hidden by the 4A.
    ASSERT_EQ(v.size(), 30u + 17u * 3u);
    EXPECT_EQ(v[4].toText(), "4A");
    EXPECT_FALSE(v[1].toBool());
    EXPECT_EQ(pf::loadFileBytes(path).left(10), QByteArray("\"\"\r\n#FALSE"));

    ResetGraphModules();
    FakeGraph h(1);
    // A leftover text in a box that is blank in the file: loading must overwrite it for the texts
    // to match.
    h.SetText(9, "Q");
    ASSERT_TRUE(basStzLandSave::LoadGraphFile(h, path));
    EXPECT_EQ(h.texts, g.texts);
    EXPECT_EQ(h.visible, g.visible);
    EXPECT_EQ(h.grid.TextMatrix(3, 2), QStringLiteral("温度"));
    EXPECT_EQ(h.grid.TextMatrix(3, 1), "A");
    EXPECT_TRUE(pf::DialogScript::records().empty());
    // Saved again, the file is the same byte for byte.
    const QString again = dir.filePath("again.txt");
    ASSERT_TRUE(basStzLandSave::SaveGraphFile(h, again));
    EXPECT_EQ(pf::loadFileBytes(again), pf::loadFileBytes(path));
}

TEST_F(UndoFile, DamagedFileChangesNothing)
{
    const QString path = dir.filePath("graph.txt");
    FakeGraph g(1);
    g.SetText(0, "A");
    ASSERT_TRUE(basStzLandSave::SaveGraphFile(g, path));
    const QByteArray whole = pf::loadFileBytes(path);

    struct Case { const char* name; QByteArray bytes; };
    // Every case is made from a good file. The replace works on a copy because QByteArray::replace
    // changes its object, and whole is needed intact.
    const Case cases[] = {
        {"cut inside the grid", whole.left(whole.size() - 40)},
        {"cut after the boxes", whole.left(whole.indexOf("\"列番号\"") > 0 ? whole.indexOf("\"列番号\"") : 200)},
        {"a number for a visibility", QByteArray(whole).replace("#TRUE#", "3")},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        pf::DialogScript::clear();
        pf::saveFileAtomically(path, c.bytes);
        FakeGraph h(3);
        h.SetText(4, "Z");
        h.grid.setTextMatrix(5, 2, "name");
        // Set beforehand to show that a refused load still clears the flag, while the texts and
        // the grid keep their contents.
        h.inputChanged = true;
        EXPECT_FALSE(basStzLandSave::LoadGraphFile(h, path)) << c.name;
        EXPECT_EQ(h.Text(4), "Z") << c.name;
        EXPECT_EQ(h.grid.TextMatrix(5, 2), "name") << c.name;
        ASSERT_EQ(pf::DialogScript::records().size(), 1u) << c.name;
        EXPECT_FALSE(h.inputChanged) << c.name;
    }
    EXPECT_FALSE(basStzLandSave::LoadGraphFile(g, dir.filePath("missing.txt")));
}

TEST_F(UndoFile, LoadingHoldsTheAssistOffAndHidesTheScreensOwnGroup)
{
    const QString path = dir.filePath("graph3.txt");
    FakeGraph g(3);
    g.type(2, "8A");
    g.SetText(3, "B");
    g.SetText(4, "C");
    ASSERT_TRUE(basStzLandSave::SaveGraphFile(g, path));
    FakeGraph h(3);
    h.assist = true;
    ASSERT_TRUE(basStzLandSave::LoadGraphFile(h, path));
    EXPECT_EQ(h.changesWithAssist, 0);
    EXPECT_TRUE(h.assist);
    EXPECT_EQ(h.Text(3), "B");
    EXPECT_EQ(h.Text(4), "C");
    // The 8A in box 2 hides six boxes on graph 3. B and C lie outside that group and keep their
    // texts.
    EXPECT_EQ(h.hidden(), (std::vector<int>{0, 1, 7, 8, 9, 10}));
}

TEST_F(UndoFile, AFileFromALargerGridLoadsAndKeepsItsRows)
{
    const QString path = dir.filePath("big.txt");
    FakeGraph g(1);
    // Two rows more than the usual 17, so the file holds 30 + 19 * 3 = 87 values and loading has
    // to enlarge the grid of h.
    g.grid.setRows(19);
    g.grid.setTextMatrix(18, 2, "note");
    ASSERT_TRUE(basStzLandSave::SaveGraphFile(g, path));
    FakeGraph h(1);
    ASSERT_TRUE(basStzLandSave::LoadGraphFile(h, path));
    EXPECT_EQ(h.grid.Rows(), 19);
    EXPECT_EQ(h.grid.TextMatrix(18, 2), "note");
}
