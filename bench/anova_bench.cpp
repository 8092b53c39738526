// Builds the analysis-of-variance tables of the two largest layouts from fixed data sets
// many times, headless, and prints the time per build:
//   plain: R at 3 levels, 3 repetitions, all 15 columns used (errors of the runs and of
//          runs x R);
//   split: the same with the split pattern 1, 2, 4, 8 (four stage errors, the R-block
//          error and the within-run error).
// tools/anova_bench.R fits the same models with R's aov on the same data and prints its
// time per fit; tools/anova_bench.sh runs both in one go.
//
// The first line names the build type: only an optimised build gives figures worth
// comparing (tools/anova_bench.sh refuses a Debug build).
//
//   anova_bench [builds] [plain|split]
//   anova_bench --dump FILE    writes every cell of the tables of every reference study,
//                              to check that a change of speed changes no result
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "anova/anovacase.h"
#include "anova/frm5DBfAnova.h"
#include "platform/runtime.h"

namespace {

const anovatest::AnovaCase* findCase(const std::vector<anovatest::AnovaCase>& cases, const char* name)
{
    for (const auto& c : cases)
        if (c.name == QLatin1String(name)) return &c;
    return nullptr;
}

// Each build starts as the analysis command does: the cube read from the data sheet, a
// freshly laid-out grid (the ANOVA screen's load); then the table is constructed.
void run(const char* title, const anovatest::AnovaCase& study, int builds)
{
    using clock = std::chrono::steady_clock;
    double check = 0, setupSeconds = 0, buildSeconds = 0;
    pf::FlexGridModel sheet;
    anovatest::AnovaSetup::fillSheet(study, sheet);
    for (int i = 0; i < builds; ++i) {
        const auto t0 = clock::now();
        anovatest::AnovaSetup setup(study, -1, &sheet);
        const auto t1 = clock::now();
        frm5DBfAnova::BuildAnovaTable(*setup.ctx);
        const auto t2 = clock::now();
        setupSeconds += std::chrono::duration<double>(t1 - t0).count();
        buildSeconds += std::chrono::duration<double>(t2 - t1).count();
        check += pf::Val(setup.grid.TextMatrix(anovatest::rowOf(setup.grid, QStringLiteral("St")), 3));
    }
    std::printf("%s, %d builds:\n", title, builds);
    std::printf("  construction %.4f ms per build; whole build with cube and grid set-up %.4f ms (St %.3f)\n",
                buildSeconds * 1000 / builds, (buildSeconds + setupSeconds) * 1000 / builds, check / builds);
}

} // namespace

int dump(const char* path)
{
    FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    for (const char* file : {BENCH_DATA, BENCH_SPLIT_DATA})
        for (const auto& c : anovatest::readAnovaCases(QString::fromUtf8(file)))
            for (int dropped : {0, 1}) {
                if (dropped == 0 && c.kind < 3) continue;
                pf::FlexGridModel sheet;
                anovatest::AnovaSetup::fillSheet(c, sheet);
                anovatest::AnovaSetup setup(c, c.kind >= 3 ? dropped : -1, &sheet);
                frm5DBfAnova::BuildAnovaTable(*setup.ctx);
                std::fprintf(out, "case %s %d\n", c.name.toUtf8().constData(), dropped);
                for (int r = 0; r < setup.grid.Rows(); ++r) {
                    QStringList cells;
                    for (int col = 0; col < setup.grid.Cols(); ++col) cells << setup.grid.TextMatrix(r, col);
                    std::fprintf(out, "%d %d|%s\n", r, setup.grid.RowHeight(r), cells.join('|').toUtf8().constData());
                }
            }
    std::fclose(out);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--dump")) return dump(argv[2]);
    const int builds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
#ifdef NDEBUG
    const char* checks = "assertions off";
#else
    const char* checks = "assertions on";
#endif
    std::printf("build type: %s (%s)\n", BENCH_BUILD_TYPE, checks);
    const auto plain = anovatest::readAnovaCases(QStringLiteral(BENCH_DATA));
    const auto split = anovatest::readAnovaCases(QStringLiteral(BENCH_SPLIT_DATA));
    const anovatest::AnovaCase* p = findCase(plain, "measured_n3_R3_full");
    const anovatest::AnovaCase* s = findCase(split, "split1_measured_n3_R3_full");
    if (!p || !s) {
        std::fprintf(stderr, "data sets not found in %s and %s\n", BENCH_DATA, BENCH_SPLIT_DATA);
        return 1;
    }
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only.isEmpty() || only == QLatin1String("plain"))
        run("plain ANOVA table (R 3 levels, 3 repetitions, 15 columns)", *p, builds);
    if (only.isEmpty() || only == QLatin1String("split"))
        run("split-plot ANOVA table (pattern 1,2,4,8, R 3 levels, 3 repetitions, 15 columns)", *s, builds);
    return 0;
}
