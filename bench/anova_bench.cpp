// Builds the analysis-of-variance table of the largest plain layout (R at 3 levels,
// 3 repetitions, all 15 columns used) from a fixed data set many times, headless, and
// prints the time per build. tools/anova_bench.R fits the same model with R's aov on the
// same data and prints its time per fit.
//
//   anova_bench [builds]
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "anova/anovacase.h"
#include "anova/frm5DBfAnova.h"
#include "platform/runtime.h"

int main(int argc, char** argv)
{
    const int builds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const auto cases = anovatest::readAnovaCases(QStringLiteral(BENCH_DATA));
    const anovatest::AnovaCase* study = nullptr;
    for (const auto& c : cases)
        if (c.name == QLatin1String("measured_n3_R3_full")) study = &c;
    if (!study) {
        std::fprintf(stderr, "data set measured_n3_R3_full not found in %s\n", BENCH_DATA);
        return 1;
    }
    // Each build starts as the analysis command does: the cube from the data, a freshly
    // laid-out grid (the ANOVA screen's load); then the table is constructed.
    using clock = std::chrono::steady_clock;
    double check = 0, setupSeconds = 0, buildSeconds = 0;
    for (int i = 0; i < builds; ++i) {
        const auto t0 = clock::now();
        anovatest::AnovaSetup setup(*study);
        const auto t1 = clock::now();
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const auto t2 = clock::now();
        setupSeconds += std::chrono::duration<double>(t1 - t0).count();
        buildSeconds += std::chrono::duration<double>(t2 - t1).count();
        check += pf::Val(setup.grid.TextMatrix(40, 3));
    }
    std::printf("ANOVA table (R 3 levels, 3 repetitions, 15 columns), %d builds:\n", builds);
    std::printf("  construction %.3f ms per build; with cube and grid set-up %.3f ms (St %.3f)\n",
                buildSeconds * 1000 / builds, (buildSeconds + setupSeconds) * 1000 / builds, check / builds);
    return 0;
}
