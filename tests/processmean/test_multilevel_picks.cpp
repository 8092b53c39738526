// A level of a 3- or 7-level factor picked alone, from the level tables as the ANOVA
// screen's next button builds them: the process mean is the level's mean, and its
// half-width rests on the degrees of freedom beside the level row, those of the factor
// (2 for 3 levels), not twice as many.
#include <gtest/gtest.h>

#include <cmath>

#include "common/recordnumbers.h"
#include "estimates/levelfixture.h"
#include "picksupport.h"
#include "platform/runtime.h"
#include "processmean/mdlKoteiHei.h"
#include "processmean/mdlPrt.h"
#include "processmean/mdlShinraiGen.h"
#include "common/multilevelcolumns.h"

namespace {

using leveltest::LevelStudy;
using leveltest::MakeCase;
using leveltest::Symbols;



struct Estimate {
    QString mean, half, df;
};

// Picks `label` alone for the new levels, finishes the selection and computes the process
// mean and its half-width; also the confirmation limit of `runs` runs.
Estimate PickAlone(LevelStudy& st, const QString& label, int samples, pf::FlexGridModel& confirmation, int runs)
{
    pickstest::Screen s(1, 1);
    const mdlF7GtoGsGr::PickGrids grids{st.grid, s.picksNew, st.marks, st.anova()};
    int row = 0;
    for (int i = 1; i < st.grid.Rows(); ++i)
        if (st.grid.cellText(i, 0) == label) row = i;
    EXPECT_GT(row, 0) << label.toStdString();
    EXPECT_TRUE(pickstest::Pick(row, grids, true, pickstest::NoClasses()));
    pf::FlexGridModel back;
    pickstest::FinishGrid(s.picksNew, true, st.grid, st.anova(), back, nullptr,
                          pickstest::SettingsInputs(QStringLiteral("Total"), QStringLiteral("R1")));
    pf::FlexGridModel means;
    means.setRows(2);
    means.setCols(2);
    recordtest::ProcessMeanNew(s.picksNew, means);
    const mdlShinraiGen::Marks m{st.grid, st.marks, 1, double(samples), &st.anova()};
    recordtest::FillConfidenceLimits(means, m, QStringLiteral("Total"));
    confirmation.setRows(2);
    confirmation.setCols(3);
    confirmation.setTextMatrix(1, 1, means.TextMatrix(1, 0));
    recordtest::ConfirmationLimits(confirmation, QString::number(runs), m);
    return {means.TextMatrix(1, 0), means.TextMatrix(1, 1), st.marks.TextMatrix(row, 0)};
}

} // namespace

TEST(MultiLevelPicks, HalfWidthRestsOnTheFactorsOwnDegreesOfFreedom)
{
    // Measured data, two samples a run (N = 32), Ve = 2 on 10 degrees of freedom:
    // F(0.05; 1, 10) = 4.964603 (R: qf(0.95, 1, 10)).
    const double F = 4.964603, Ve = 2, N = 32;
    struct Case { int levels; const char* label; double df; };
    // The 7-level factor takes e(X14, 1) = 8 / 2 - 1 + 1 = 4 from the rule of the effective
    // degrees of freedom per level, although the design gives it 6.
    const Case cases[] = {{3, "X1", 2}, {3, "X2", 2}, {3, "X3", 2}, {7, "X1", 4}, {7, "X5", 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 levels, %2").arg(k.levels).arg(QString::fromUtf8(k.label)).toStdString());
        const bool three = k.levels == 3;
        const auto c = MakeCase(1, 1, 2, three ? Symbols({"ア", "X12", "X13", "B", "", "e", "C"})
                                               : Symbols({"ア", "X14", "X17", "", "", "", "", "B", "e", "C"}),
                                [](int, int i, int e) { return e <= 2 ? 50 + (i * 5 + e * 3) % 7 + (i > 12 ? 4 : 0) : 0.0; });
        // The 3-level factor here lies on columns 2 and 3, as the 7-level one.
        LevelStudy st(c, -1, [three](basDateInput::LevelTable& t) {
            three ? multilevelcolumns::ThreeLevelColumnsAt(t, 1) : multilevelcolumns::SevenLevelColumns(t);
        });
        st.errors(Ve, 10);
        st.mark({three ? "X12" : "X14", "B"});
        st.build();
        pf::FlexGridModel confirmation;
        const Estimate e = PickAlone(st, QString::fromUtf8(k.label), 2, confirmation, 5);
        EXPECT_EQ(e.df, QString::number(k.df));
        // The estimate is the level's mean as the table shows it.
        int row = 0;
        for (int i = 1; i < st.grid.Rows(); ++i)
            if (st.grid.cellText(i, 0) == QString::fromUtf8(k.label)) row = i;
        EXPECT_EQ(e.mean, st.grid.TextMatrix(row, 1));
        const double ne = N / (1 + k.df);
        EXPECT_EQ(e.half, pf::Format(std::sqrt(F * Ve / ne), QStringLiteral("###0.00")));
        // Five confirmation runs: (1/ne + 1/5) F Ve.
        EXPECT_EQ(confirmation.TextMatrix(1, 2),
                  QStringLiteral("±") + pf::Format(std::sqrt((1 / ne + 1.0 / 5) * F * Ve), QStringLiteral("###0.00")));
    }
}
