// The mouse-over candidates of the six graphs on the module: each row is a state of the
// boxes, the box hovered and the exact tooltip (see candidaterows.h).
#include "assignment/graphcandidates.h"
#include "candidaterows.h"
#include "fakegraph.h"

using namespace assigntest;

namespace {

class CandidateTest : public RulesTest {
protected:
    void Check(const std::vector<CandidateRow>& rows)
    {
        for (const CandidateRow& r : rows) {
            graphcandidates::state.reset();
            FakeGraph g(r.graph, false);
            g.chain = false;
            for (const auto& [b, t] : r.boxes) g.Fill({{b, QString::fromUtf8(t)}});
            for (int b : r.hidden) g.SetVisible(b, false);
            g.SetToolTip(r.hovered, kKept);
            graphcandidates::SetCandidateTip(g, r.hovered);
            QString state;
            for (const auto& [b, t] : r.boxes) state += QStringLiteral("%1=%2 ").arg(b).arg(QString::fromUtf8(t));
            EXPECT_EQ(g.ToolTip(r.hovered), QString::fromUtf8(r.tip))
                << "graph " << r.graph << " [" << state.toStdString() << "] box " << r.hovered;
        }
    }
};

} // namespace

TEST_F(CandidateTest, EmptyGraphs) { Check(EmptyGraphRows()); }
TEST_F(CandidateTest, GraphOne) { Check(GraphOneRows()); }
TEST_F(CandidateTest, GraphTwo) { Check(GraphTwoRows()); }
TEST_F(CandidateTest, GraphThree) { Check(GraphThreeRows()); }
TEST_F(CandidateTest, GraphFour) { Check(GraphFourRows()); }
TEST_F(CandidateTest, GraphFive) { Check(GraphFiveRows()); }
TEST_F(CandidateTest, GraphSix) { Check(GraphSixRows()); }

// The 8-level group test reads the texts of the group's seven boxes only.
TEST_F(CandidateTest, EightLevelGroupTest)
{
    FakeGraph g(1, false);
    g.Fill({{12, QStringLiteral("A")}});
    EXPECT_EQ(graphcandidates::ArukaBlank8(g, 1), -1);
    EXPECT_EQ(graphcandidates::ArukaBlank8(g, 2), -1);
    g.Fill({{9, QStringLiteral("B")}});
    EXPECT_EQ(graphcandidates::ArukaBlank8(g, 1), -1);
    EXPECT_EQ(graphcandidates::ArukaBlank8(g, 2), 0);
}
