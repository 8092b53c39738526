// The grand mean and the outer-level means of the data cube, for every kind of data.
#include <gtest/gtest.h>

#include "datasheet/basDateInput.h"
#include "processmean/mdlKoteiHei.h"
#include "shell/mdlDeclare.h"

namespace {

// A study: kind k, outer levels L, repetitions n per run and outer level (measured), data
// per run P over all outer levels.
void study(int k, int L, int n, int P)
{
    mdlDeclare::DataKind = int16_t(k);
    mdlDeclare::OuterFactorDf = int16_t(L - 1);
    mdlDeclare::DataPerRun = P;
    basDateInput::RepetitionCount = n;
}

} // namespace

TEST(LevelMean, MeasuredGrandMeanIsTheTotalOverAllData)
{
    // 2 repetitions, no outer factor: the 32 values 1..32 average 16.5.
    study(1, 1, 2, 2);
    for (int i = 1; i <= 16; ++i) {
        basDateInput::DataCube.set(1, i, 1, 2 * i - 1);
        basDateInput::DataCube.set(1, i, 2, 2 * i);
    }
    // The sample-count column beyond the repetitions is not data.
    basDateInput::DataCube.set(1, 1, 3, 1000);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 16.5);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::OuterLevelTotal(1, 1), 528);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 1), 16.5);
    // p and q are ignored by the grand mean; any r other than 0 and 1 gives 0.
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(7, 3, 0), 16.5);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 2), 0);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, -1), 0);
}

TEST(LevelMean, OuterLevelMeansOfMeasuredData)
{
    // R at 3 levels, 2 repetitions: P = 6; level j holds the value 10 j + run in both columns.
    study(1, 3, 2, 6);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 16; ++i)
            for (int c = 1; c <= 2; ++c) basDateInput::DataCube.set(j, i, c, 10 * j + i);
    // Level 2: 2 x (16 x 20 + 136) = 912 over 16 x 2 = 32 data.
    EXPECT_DOUBLE_EQ(mdlKoteiHei::OuterLevelTotal(2, 1), 912);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(2, 1, 1), 28.5);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 1), 18.5);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(3, 1, 1), 38.5);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(2, 1, 0), 28.5);
    // A level outside the cube has no data.
    EXPECT_EQ(mdlKoteiHei::OuterLevelTotal(4, 1), 0);
}

TEST(LevelMean, TwoClassCountsGiveTheFractionOfTheCountedClass)
{
    // 120 counted items over 16 runs of 20 samples: 0.375.
    study(2, 1, 0, 20);
    for (int i = 1; i <= 16; ++i) {
        basDateInput::DataCube.set(1, i, 1, i <= 8 ? 8 : 7);
        basDateInput::DataCube.set(1, i, 2, 20);
    }
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 0.375);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::OuterLevelTotal(1, 1), 120);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 2), 0);

    // With R at 2 levels (P = 40): level 2 counts 2 per run, 32 of 320 samples.
    study(2, 2, 0, 40);
    for (int i = 1; i <= 16; ++i) basDateInput::DataCube.set(2, i, 1, 2);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(2, 1, 1), 0.1);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 1), 0.375);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 0), (120.0 + 32.0) / 640.0);
}

TEST(LevelMean, ClassDataGiveTheShareOfEachCumulativeClass)
{
    // Three ordered classes, 10 samples per run: 2, 3 and 5 per run; the cumulative cube
    // holds 2, 5 and 10.
    study(3, 1, 0, 10);
    basDateInput::DroppedClassCount = 1;
    for (int i = 1; i <= 16; ++i) {
        basDateInput::DataCube.set(1, i, 1, 2);
        basDateInput::DataCube.set(1, i, 2, 3);
        basDateInput::DataCube.set(1, i, 3, 5);
        basDateInput::DataCube.set(1, i, 4, 10);
    }
    basDateInput::BuildCumulativeCube(3, 0, 0);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 0.2);
    // Classes 1 and 2 together among all counted data.
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 2, 0), 0.5);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::OuterLevelTotal(1, 2), 80);
    EXPECT_DOUBLE_EQ(mdlKoteiHei::LevelMean(1, 2, 1), 0.5);
}

TEST(LevelMean, ADivisorOfZeroGivesZero)
{
    // No data per run (the conditions not confirmed) and class data with no counts.
    study(1, 1, 1, 0);
    basDateInput::DataCube.set(1, 1, 1, 5);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 0);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 1), 0);
    study(3, 1, 0, 10);
    basDateInput::DataCube.clear();
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 0);
    // No data kind yet.
    study(0, 1, 0, 10);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 0), 0);
    EXPECT_EQ(mdlKoteiHei::LevelMean(1, 1, 1), 0);
}
