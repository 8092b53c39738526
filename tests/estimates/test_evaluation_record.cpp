// The evaluation record's effective replications: of the starred rows of one side alone,
// whatever else the marks hold.
#include <gtest/gtest.h>

#include "estimates/EvaluationRecord.h"

namespace {

using evaluationrecord::StudyRecord;

StudyRecord Study(std::initializer_list<std::pair<const char*, const char*>> rows, int outerLevels, long long N)
{
    StudyRecord s;
    for (const auto& [label, df] : rows) s.levels.push_back({QString::fromUtf8(label), {}, {}, QString::fromUtf8(df)});
    s.outerLevels = outerLevels;
    s.dataCount = N;
    return s;
}

} // namespace

TEST(EvaluationRecord, EffectiveReplicationCountsTheStarredRowsOfTheSide)
{
    // Three samples a run, 16 runs: N = 48; A, B and AB starred, C not.
    const StudyRecord s = Study({{"A1", "1"}, {"A2", "1"}, {"平均", ""}, {"B1", "1"}, {"A1B1", "1"}, {"C1", "1"}}, 1, 48);
    EXPECT_DOUBLE_EQ(evaluationrecord::EffectiveReplication(s, {"*", "", "", "*", "*", ""}), 12);
    // No starred row: the mean alone.
    EXPECT_DOUBLE_EQ(evaluationrecord::EffectiveReplication(s, {"", "", "", "", "", ""}), 48);
    EXPECT_FALSE(evaluationrecord::EffectiveReplicationR(s, {"*", "", "", "", "", ""}).has_value());
    // A df that is no number counts as none; no data, no replication.
    const StudyRecord odd = Study({{"A1", "abc"}, {"B1", "1"}}, 1, 48);
    EXPECT_DOUBLE_EQ(evaluationrecord::EffectiveReplication(odd, {"*", "*"}), 24);
    EXPECT_DOUBLE_EQ(evaluationrecord::EffectiveReplication(Study({{"A1", "1"}}, 1, 0), {"*"}), 0);
}

TEST(EvaluationRecord, TheOuterFactorsRowsHaveAReplicationOfTheirOwn)
{
    // R at three levels: N = 144; a starred R1 of 2 df goes to the second error only.
    const StudyRecord s = Study({{"R1", "2"}, {"A1", "1"}, {"R1A1", "2"}}, 3, 144);
    EXPECT_DOUBLE_EQ(evaluationrecord::EffectiveReplication(s, {"*", "*", ""}), 72);
    EXPECT_EQ(evaluationrecord::EffectiveReplicationR(s, {"*", "*", ""}), std::optional<double>(72));
    EXPECT_EQ(evaluationrecord::EffectiveReplicationR(s, {"*", "*", "*"}), std::optional<double>(36));
    EXPECT_EQ(evaluationrecord::EffectiveReplicationR(s, {"", "*", ""}), std::optional<double>(-1));
}
