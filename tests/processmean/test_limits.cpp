// Effective replication and the confidence limits of the process mean.
#include <gtest/gtest.h>

#include <cmath>

#include "anova/mdlITensha.h"
#include "array/basBnksDeclare.h"
#include "classified/basKRBnRui.h"
#include "common/recordnumbers.h"
#include "datasheet/basDateInput.h"
#include "platform/runtime.h"
#include "pmsupport.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "shell/mdlDeclare.h"

using pmtest::Grid;
using pmtest::kF10;
using pmtest::kF15;
using pmtest::Row;
using pmtest::Settings;

namespace {

QString text(double v) { return pf::Format(v, QStringLiteral("###0.00")); }

// A process-mean grid with the given estimates in column 0.
std::unique_ptr<pf::FlexGridModel> Means(std::vector<QString> estimates)
{
    auto g = Grid(int(estimates.size()) + 1, 2, {{"工程平均", "信頼限界(±)"}});
    for (size_t i = 0; i < estimates.size(); ++i) g->setTextMatrix(int(i) + 1, 0, estimates[i]);
    return g;
}

} // namespace

TEST(Replication, StarredSumsAndDataCount)
{
    Settings(1, 1);
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "1", true);
    Row(*f.levels, *f.marks, 2, "A2", "1", false);
    Row(*f.levels, *f.marks, 3, "B2", "1", true);
    Row(*f.levels, *f.marks, 4, "A1B2", "1", true);
    Row(*f.levels, *f.marks, 5, "平均", "", false);
    const auto m = f.at(3);
    EXPECT_EQ(mdlShinraiGen::DataCount(3), 48);
    EXPECT_EQ(mdlPrt::SumStarredDf(m), 4);
    EXPECT_EQ(mdlPrt::SumStarredFactorDf(m), 3);
    EXPECT_EQ(recordtest::EffectiveReplication(m), 12);
    EXPECT_FALSE(mdlShinraiGen::SumStarredRDf(m));
    EXPECT_FALSE(recordtest::EffectiveReplicationR(m));
    // The samples box is made whole, halves to even.
    EXPECT_EQ(mdlShinraiGen::DataCount(2.5), 32);
    EXPECT_EQ(mdlShinraiGen::DataCount(3.5), 64);
    // A star in no column that the check box selects counts nothing.
    EXPECT_EQ(mdlPrt::SumStarredDf(f.at(3, 0)), 1);
    // Varying repetitions: 16 x L x e whatever the box holds; another setting: no data.
    mdlDeclare::RepetitionsVary = 1;
    EXPECT_EQ(mdlShinraiGen::DataCount(7), 16);
    mdlDeclare::RepetitionsVary = 2;
    EXPECT_EQ(mdlShinraiGen::DataCount(7), 0);
    EXPECT_EQ(recordtest::EffectiveReplication(m), 0);
}

TEST(Replication, OuterFactorRows)
{
    // R at 3 levels: N = 144; a starred R1 row with df 2 gives neR = 72 and stays out of
    // the factor sum.
    Settings(1, 3);
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "1", true);
    Row(*f.levels, *f.marks, 2, "R1", "2", true);
    const auto m = f.at(3);
    EXPECT_EQ(mdlShinraiGen::DataCount(3), 144);
    EXPECT_EQ(mdlPrt::SumStarredDf(m), 2);
    EXPECT_EQ(*mdlShinraiGen::SumStarredRDf(m), 2);
    EXPECT_EQ(*recordtest::EffectiveReplicationR(m), 72);
    // Half degrees of freedom add up as they are: 0.5 + 0.5 is 1.
    Row(*f.levels, *f.marks, 2, "R1A1", "0.5", true);
    Row(*f.levels, *f.marks, 3, "R2A1", "0.5", true);
    EXPECT_EQ(*mdlShinraiGen::SumStarredRDf(m), 1);
    EXPECT_EQ(*recordtest::EffectiveReplicationR(m), 144);
    // No starred R row: -1.
    f.marks->setTextMatrix(2, 1, "");
    f.marks->setTextMatrix(3, 1, "");
    EXPECT_EQ(*recordtest::EffectiveReplicationR(m), -1);
}

TEST(Replication, ClassTermAndWideCounts)
{
    // k = 4 ordered classes: e = 3, a factor of N and the class term of the sum.
    Settings(4, 1, 1);
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "3", true);
    EXPECT_EQ(mdlShinraiGen::ClassTerm(), 3);
    EXPECT_EQ(mdlShinraiGen::DataCount(10), 480);
    EXPECT_EQ(mdlPrt::SumStarredDf(f.at(10)), 6);
    // n = 250, R at 3 levels, 4 ordered classes: 36000, past a 16-bit count.
    Settings(4, 3, 1);
    EXPECT_EQ(mdlShinraiGen::DataCount(250), 36000);
    // Unordered classes analyse all k; classified data take their own counts.
    Settings(4, 1, 0);
    EXPECT_EQ(mdlShinraiGen::ClassTerm(), 4);
    basKRBnRui::ClassifiedMode = -1;
    basKRBnRui::ClassCount = 5;
    basKRBnRui::SampleCount = 20;
    basDateInput::DroppedClassCount = 1;
    EXPECT_EQ(mdlShinraiGen::ClassTerm(), 5);
    basKRBnRui::IsClassifiedMeasured = -1;
    EXPECT_EQ(mdlShinraiGen::ClassTerm(), 4);
    EXPECT_EQ(mdlShinraiGen::DataCount(3), 20 * 16 * 4);
}

TEST(Replication, EachSideTakesItsOwnStarsAtEachCall)
{
    // New picks A1, B2 (df 1 each) and R1, old picks A2 alone: ne = N / 3 and N / 2, neR
    // N / 1 and -1 (no R row starred on the old side), whichever was computed last.
    Settings(1, 2);
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "1", true);
    Row(*f.levels, *f.marks, 2, "A2", "1", false, true);
    Row(*f.levels, *f.marks, 3, "B2", "1", true);
    Row(*f.levels, *f.marks, 4, "R1", "1", true);
    const auto fresh = f.at(3);
    const auto old = f.at(3, 2);
    const double N = 96;
    EXPECT_EQ(recordtest::EffectiveReplication(fresh), N / 3);
    EXPECT_EQ(recordtest::EffectiveReplication(old), N / 2);
    EXPECT_EQ(recordtest::EffectiveReplication(fresh), N / 3);
    EXPECT_EQ(*recordtest::EffectiveReplicationR(fresh), N / 1);
    EXPECT_EQ(*recordtest::EffectiveReplicationR(old), -1);
    // Without an outer factor no R replication.
    Settings(1, 1);
    EXPECT_FALSE(recordtest::EffectiveReplicationR(fresh).has_value());
}

TEST(Replication, SplitPlotStages)
{
    // Stage 1 from the mean row to its error row 4, stage 2 to row 7; a three-level factor X
    // has its component rows X12 and X13.
    Settings(1, 1);
    pmtest::Evaluation f;
    const char* symbols[] = {"", "(m)", "A", "X12", "e1", "B", "AB", "e2", "X13"};
    for (int r = 1; r <= 7; ++r) f.anova->setTextMatrix(r, 1, QString::fromUtf8(symbols[r]));
    mdlITensha::state.SplitStageRows[1] = 4;
    mdlITensha::state.SplitStageRows[2] = 7;
    basBnksDeclare::GroupSize[1] = 4;
    basBnksDeclare::GroupSize[2] = 11;
    EXPECT_EQ(mdlShinraiGen::AnovaRowOfLevelLabel(*f.anova, "A1"), 2);
    EXPECT_EQ(mdlShinraiGen::AnovaRowOfLevelLabel(*f.anova, "A1B2"), 6);
    EXPECT_EQ(mdlShinraiGen::AnovaRowOfLevelLabel(*f.anova, "X3"), 3);
    EXPECT_EQ(mdlShinraiGen::AnovaRowOfLevelLabel(*f.anova, "C1"), 0);
    EXPECT_EQ(mdlShinraiGen::AnovaRowOfLevelLabel(*f.anova, ""), 0);  // not the last row without symbol
    Row(*f.levels, *f.marks, 1, "A1", "1", true);
    Row(*f.levels, *f.marks, 2, "X3", "2", true);
    Row(*f.levels, *f.marks, 3, "A1B2", "1", true);
    Row(*f.levels, *f.marks, 4, "平均", "7", true);
    Row(*f.levels, *f.marks, 5, "R1", "1", true);
    basBnksDeclare::SplitPlotFlag = -1;
    const auto m = f.at(2);
    EXPECT_EQ(recordtest::StarredStageDf(m, 1), 3);
    EXPECT_EQ(recordtest::StarredStageDf(m, 1) + 1, 4);  // with the class term of stage 1
    EXPECT_EQ(recordtest::StarredStageDf(m, 2), 1);
    EXPECT_EQ(recordtest::EffectiveReplicationStage(m, 1), 8);
    EXPECT_EQ(recordtest::EffectiveReplicationStage(m, 2), 32);
    EXPECT_EQ(recordtest::StarredSplitDf(m), 4);
    // Stage 1 begins after the mean row, and the study record writes no setting to say so.
    EXPECT_EQ(mdlITensha::state.SplitStageRows[0], 0);
    // A stage without starred rows: -1.
    f.marks->setTextMatrix(3, 1, "");
    EXPECT_EQ(recordtest::EffectiveReplicationStage(m, 2), -1);
    EXPECT_EQ(recordtest::StarredSplitDf(m), 3);
    // With an outer factor the R rows join the split sum.
    Settings(1, 2);
    EXPECT_EQ(recordtest::StarredSplitDf(m), 4);
}

TEST(Limits, MeasuredData)
{
    Settings(1, 1);
    mdlDeclare::IsPercentData = 0;
    mdlDeclare::ErrorVariance1 = 2;
    mdlDeclare::ErrorDf1 = 10;
    pmtest::Evaluation f;
    for (int r = 1; r <= 3; ++r) Row(*f.levels, *f.marks, r, QStringLiteral("A%1").arg(r), "1", true);
    auto means = Means({"50.00", "", "48.00"});
    means->setTextMatrix(2, 1, "kept");
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "0.91");  // sqrt(4.9646 x 2 / 12) = 0.9096
    EXPECT_EQ(means->TextMatrix(2, 1), "kept");  // no estimate in column 0
    EXPECT_EQ(means->TextMatrix(3, 1), "0.91");

    // With R: a starred R row adds F2 Ve2 / neR inside the root; no starred R row, nothing.
    Settings(1, 2);
    mdlDeclare::ErrorVariance2 = 3;
    mdlDeclare::ErrorDf2 = 15;
    Row(*f.levels, *f.marks, 4, "R1", "1", false);
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(kF10 * 2 / 24)));
    f.marks->setTextMatrix(4, 1, "*");
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(kF10 * 2 / 24 + kF15 * 3 / 96)));

    // No F (an error without df), no data count: the half-width is left empty.
    mdlDeclare::ErrorDf1 = 0;
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "");
    mdlDeclare::ErrorDf1 = 10;
    recordtest::FillConfidenceLimits(*means, f.at(0), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "");
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(kF10 * 2 / 24 + kF15 * 3 / 96)));
    mdlDeclare::ErrorDf2 = 0;
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "");
}

TEST(Limits, PercentageAndTwoClassData)
{
    mdlDeclare::ErrorVariance1 = 2;
    mdlDeclare::ErrorDf1 = 10;
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "1", true);
    const double V = kF10 * 2 / 24;  // n = 3: N = 48, ne = 24

    // Percentage data, grand mean 50 %, estimate 20 %: g = 0.64, in percent as it stands.
    Settings(1, 1);
    mdlDeclare::IsPercentData = 1;
    mdlDeclare::DataPerRun = 1;
    basDateInput::RepetitionCount = 1;
    for (int i = 1; i <= 16; ++i) basDateInput::DataCube.set(1, i, 1, i <= 8 ? 40 : 60);
    auto means = Means({"20.00"});
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(V * 0.64)));

    // Step mode: the step table gives 0.1234 (12.34 %): g = 0.16 / (0.8766 x 0.1234) = 1.4791.
    f.levels->setTextMatrix(5, 0, "B1");
    f.levels->setTextMatrix(5, 1, "12.34");
    recordtest::FillConfidenceLimits(*means, f.at(3), "B1");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(V * 0.16 / (0.8766 * 0.1234))));
    EXPECT_NEAR(0.16 / (0.8766 * 0.1234), 1.4791, 5e-5);

    // A grand mean of 0 %: no half-width (the old text is not kept).
    for (int i = 1; i <= 16; ++i) basDateInput::DataCube.set(1, i, 1, 0);
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "");

    // Two-class counts: the grand mean as a fraction (0.375), the half-width times 100.
    Settings(2, 1);
    mdlDeclare::DataPerRun = 20;
    for (int i = 1; i <= 16; ++i) basDateInput::DataCube.set(1, i, 1, i <= 8 ? 8 : 7);
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(100 * std::sqrt(V * 0.16 / (0.375 * 0.625))));
    // All counted (100 %): empty.
    for (int i = 1; i <= 16; ++i) basDateInput::DataCube.set(1, i, 1, 20);
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "");
}

TEST(Limits, ClassData)
{
    // Three ordered classes (e = 2), n = 5: N = 160, one starred df 8: ne = 16; then an
    // estimate of 0 % or 100 % takes p(1 - p) at half of 1 / ne.
    Settings(3, 1, 1);
    mdlDeclare::ErrorVariance1 = 2;
    mdlDeclare::ErrorDf1 = 10;
    pmtest::Evaluation f;
    Row(*f.levels, *f.marks, 1, "A1", "8", true);
    const double V = kF10 * 2 / 16;
    auto means = Means({"20.00", "0.50", "0.00", "100.00"});
    recordtest::FillConfidenceLimits(*means, f.at(5), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(100 * std::sqrt(V * 0.2 * 0.8)));
    EXPECT_EQ(means->TextMatrix(2, 1), text(100 * std::sqrt(V * 0.005 * 0.995)));
    const double m = 1.0 / 16;
    const QString extreme = text(100 * std::sqrt(kF10 * 2 * m * (m / 2) * (1 - m / 2)));
    EXPECT_EQ(means->TextMatrix(3, 1), extreme);
    EXPECT_EQ(means->TextMatrix(4, 1), extreme);

    // The worked case: F1 Ve1 = 4.9646 x 2, ne = 12 (N = 96 over 6 + 2), estimate 0 %.
    Row(*f.levels, *f.marks, 1, "A1", "6", true);
    auto zero = Means({"0.00"});
    recordtest::FillConfidenceLimits(*zero, f.at(3), "Total");
    EXPECT_EQ(zero->TextMatrix(1, 1), "18.18");

    // With R: both errors, or the one pooled error over both replications.
    Settings(3, 2, 1);
    mdlDeclare::ErrorVariance2 = 3;
    mdlDeclare::ErrorDf2 = 15;
    Row(*f.levels, *f.marks, 2, "R1", "4", true);  // N = 192: ne = 24, neR = 48
    auto t = [](double x) { return x * (x / 2) * (1 - x / 2); };
    recordtest::FillConfidenceLimits(*zero, f.at(3), "Total");
    EXPECT_EQ(zero->TextMatrix(1, 1), text(100 * std::sqrt(kF10 * 2 * t(1.0 / 24) + kF15 * 3 * t(1.0 / 48))));
    mdlDeclare::ErrorVariance2 = 2;
    mdlDeclare::ErrorDf2 = 10;
    recordtest::FillConfidenceLimits(*zero, f.at(3), "Total");
    EXPECT_EQ(zero->TextMatrix(1, 1), text(100 * std::sqrt(kF10 * 2 * t(1.0 / 24 + 1.0 / 48))));
}

TEST(Limits, SplitPlotStages)
{
    // Measured data, three stages; stage 2 has no starred row and is left out of the sum.
    Settings(1, 1);
    mdlDeclare::IsPercentData = 0;
    pmtest::Evaluation f;
    const char* symbols[] = {"", "(m)", "A", "e1", "B", "e2", "C", "e3"};
    for (int r = 1; r <= 7; ++r) f.anova->setTextMatrix(r, 1, QString::fromUtf8(symbols[r]));
    basBnksDeclare::SplitPlotFlag = -1;
    for (int k = 1; k <= 3; ++k) {
        mdlITensha::state.SplitStageRows[size_t(k)] = int16_t(2 * k + 1);
        basBnksDeclare::GroupSize[size_t(k)] = 5;
        basBnksDeclare::SplitErrorDf[size_t(k)] = 10;
    }
    basBnksDeclare::SplitErrorVariance[1] = 2;
    basBnksDeclare::SplitErrorVariance[2] = 2.5;
    basBnksDeclare::SplitErrorVariance[3] = 3;
    Row(*f.levels, *f.marks, 1, "A1", "1", true);  // stage 1: 1 + 1, ne = 48 / 2 = 24
    Row(*f.levels, *f.marks, 2, "C1", "2", true);  // stage 3: ne = 24
    auto means = Means({"50.00"});
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(kF10 * 2 / 24 + kF10 * 3 / 24)));
    // With R: the outer error sits at the first empty group (4).
    Settings(1, 2);
    basBnksDeclare::SplitErrorVariance[4] = 4;
    basBnksDeclare::SplitErrorDf[4] = 15;
    Row(*f.levels, *f.marks, 3, "R1", "1", true);  // N = 96: ne 48, 48, neR 96
    recordtest::FillConfidenceLimits(*means, f.at(3), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), text(std::sqrt(kF10 * 2 / 48 + kF10 * 3 / 48 + kF15 * 4 / 96)));
}

TEST(Limits, SplitPlotExtremeFormCountsEachPooledRunOnce)
{
    // Class data (k = 3, D = 1, e = 2), n = 4: N = 128. F 4.9646 throughout.
    Settings(3, 1, 1);
    pmtest::Evaluation f;
    const char* symbols[] = {"", "(m)", "A", "e1", "B", "e2", "C", "e3"};
    for (int r = 1; r <= 7; ++r) f.anova->setTextMatrix(r, 1, QString::fromUtf8(symbols[r]));
    basBnksDeclare::SplitPlotFlag = -1;
    for (int k = 1; k <= 3; ++k) {
        mdlITensha::state.SplitStageRows[size_t(k)] = int16_t(2 * k + 1);
        basBnksDeclare::SplitErrorDf[size_t(k)] = 10;
    }
    basBnksDeclare::GroupSize[1] = 7;
    basBnksDeclare::GroupSize[2] = 8;
    // Two pooled stages, Ve 2, ne 8 and 16: m = 1/8 + 1/16 once ("48.05" counted stage 1 twice).
    basBnksDeclare::SplitErrorVariance[1] = 2;
    basBnksDeclare::SplitErrorVariance[2] = 2;
    Row(*f.levels, *f.marks, 1, "A1", "14", true);  // stage 1: 14 + 2, ne = 8
    Row(*f.levels, *f.marks, 2, "B1", "8", true);   // stage 2: ne = 16
    // Index 0 is no stage: what the settings hold there neither enters nor is written.
    basBnksDeclare::SplitErrorVariance[0] = 5;
    auto means = Means({"0.00"});
    recordtest::FillConfidenceLimits(*means, f.at(4), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "39.77");
    EXPECT_EQ(basBnksDeclare::SplitErrorVariance[0], 5);

    // Ve 2 / ne 8, then a stage without stars (Ve 2.5), then Ve 3 / ne 16: the empty stage
    // is skipped, not the end ("26.97" stopped there).
    basBnksDeclare::GroupSize[3] = 4;
    basBnksDeclare::SplitErrorVariance[2] = 2.5;
    basBnksDeclare::SplitErrorVariance[3] = 3;
    Row(*f.levels, *f.marks, 2, "C1", "8", true);
    recordtest::FillConfidenceLimits(*means, f.at(4), "Total");
    EXPECT_EQ(means->TextMatrix(1, 1), "31.77");
}
