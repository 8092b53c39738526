// Runs with varying sample counts: reduction to run values, the within-run variation and
// the closing rows of the table.
#include "anova/basMltiR16.h"
#include "anova/AnovaRows.h"

#include <algorithm>
#include <cmath>

#include "anova/frm5DBfAnova.h"
#include "anova/mdlITensha.h"
#include "datasheet/frm5DBfSums.h"
#include "platform/flexgrid.h"
#include "platform/app.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace basMltiR16 {

State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);

void State::reset()
{
    RawRunData.clear();
    RawCumulativeCounts.clear();
}

int SampleCountColumn(int16_t dataKind, int32_t repetitionCount)
{
    if (dataKind == 1) return int(repetitionCount) + 1;
    if (dataKind == 2) return 2;
    if (dataKind >= 3) return dataKind + 1;
    return 0;
}

void ReduceRunsToMeans(basDateInput::Cube& cube, int16_t dataKind, int16_t outerFactorDf, int32_t& repetitionCount,
                       int16_t repetitionsVary)
{
    if (repetitionsVary != 1) return;
    const int w = SampleCountColumn(dataKind, repetitionCount);
    if (w == 0) return;
    const int nR = int(outerFactorDf) + 1;
    // Every count is checked before anything changes.
    for (int r = 1; r <= nR; ++r)
        for (int run = 1; run <= 16; ++run)
            if (!(cube.at(r, run, w) >= 1))
                throw pf::RuntimeError(QStringLiteral("サンプリング数の入力が必要です（１以上）"), 11);
    basDateInput::Cube& raw = state.RawRunData;
    raw.resize(nR, 16, w);
    for (int r = 1; r <= nR; ++r)
        for (int run = 1; run <= 16; ++run)
            for (int c = 1; c <= w; ++c) raw.set(r, run, c, cube.at(r, run, c));
    for (int r = 1; r <= nR; ++r)
        for (int run = 1; run <= 16; ++run) {
            const double n = raw.at(r, run, w);
            if (dataKind == 1) {
                double t = 0;
                for (int c = 1; c <= w - 1; ++c) t += raw.at(r, run, c);
                cube.set(r, run, 1, t / n);
                cube.set(r, run, 2, 1);
            } else {
                for (int c = 1; c <= w; ++c) cube.set(r, run, c, raw.at(r, run, c) / n);
            }
        }
    if (dataKind == 1) repetitionCount = 1;
}

void ReduceRunsToMeans()
{
    ReduceRunsToMeans(basDateInput::DataCube, mdlDeclare::DataKind, mdlDeclare::OuterFactorDf,
                      basDateInput::RepetitionCount, mdlDeclare::RepetitionsVary);
}

void BuildCumulativeCounts(int16_t dataKind, int16_t outerFactorDf, int16_t repetitionsVary)
{
    if (repetitionsVary != 1) return;
    const int nR = int(outerFactorDf) + 1;
    basDateInput::Cube& cum = state.RawCumulativeCounts;
    cum.resize(nR, 16, std::max<int>(0, dataKind));
    for (int r = 1; r <= nR; ++r)
        for (int run = 1; run <= 16; ++run) {
            double s = 0;
            for (int c = 1; c <= dataKind - 1; ++c) {
                s += state.RawRunData.at(r, run, c);
                cum.set(r, run, c, s);
            }
        }
}

void BuildCumulativeCounts()
{
    BuildCumulativeCounts(mdlDeclare::DataKind, mdlDeclare::OuterFactorDf, mdlDeclare::RepetitionsVary);
}

namespace {

int outerLevels(const anova::AnovaContext& a)
{
    return int(a.study().outerLevels());
}

// The raw column of the sample count.
int countColumn(const anova::AnovaContext&)
{
    return state.RawRunData.columns();
}

int64_t dfSum(const pf::FlexGridModel& g, int first, int last)
{
    double f = 0;
    for (int r = first; r <= last; ++r) f = std::nearbyint(f + anova::DfOf(g, r));
    return int64_t(f);
}

double ssSum(const pf::FlexGridModel& g, int first, int last)
{
    double q = 0;
    for (int r = first; r <= last; ++r) q += anova::VariationOf(g, r);
    return q;
}

} // namespace

std::optional<double> BuildRunTotals(const anova::AnovaContext& a)
{
    if (a.plan.RepetitionsVary == 0) return std::nullopt;
    const int w = countColumn(a);
    const int nR = outerLevels(a);
    double inv = 0;
    for (int r = 1; r <= nR; ++r)
        for (int run = 1; run <= 16; ++run) {
            const double n = state.RawRunData.at(r, run, w);
            if (n == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプリング数が 0 の実験があるため、調和平均を計算できません。"));
            inv += 1 / n;
        }
    return 16.0 * nR / inv;
}

double ClassTotal(const anova::AnovaContext& a, int c)
{
    double t = 0;
    for (int r = 1; r <= outerLevels(a); ++r)
        for (int run = 1; run <= 16; ++run) t += state.RawRunData.at(r, run, c);
    return t;
}

std::optional<double> AllClassesTotal(const anova::AnovaContext& a)
{
    const int k = a.study().DataKind;
    if (k <= 2) return std::nullopt;
    double t = 0;
    for (int c = 1; c <= k; ++c) t += ClassTotal(a, c);
    return t;
}

int64_t TotalDfVarying(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    const int64_t smf = frm5DBfSums::SmF_A(a.sums).value_or(0);
    // The number of samples is kept wide: a study may hold more than 32767 of them.
    if (s.DataKind == 1 || s.DataKind == 2) {
        int64_t n = 0;
        const int w = countColumn(a);
        for (int r = 1; r <= outerLevels(a); ++r)
            for (int run = 1; run <= 16; ++run) n += int64_t(std::llround(state.RawRunData.at(r, run, w)));
        return n - smf;
    }
    if (s.DataKind >= 3) return (int64_t(s.DataKind) - 1) * int64_t(std::llround(*AllClassesTotal(a))) - smf;
    return -smf;
}

double WithinRunVariation(const anova::AnovaContext& a)
{
    const basDateInput::Study& s = a.study();
    const int nR = outerLevels(a);
    const int w = countColumn(a);
    const basDateInput::Cube& raw = state.RawRunData;
    double ss = 0;
    if (s.DataKind == 1) {
        for (int r = 1; r <= nR; ++r)
            for (int run = 1; run <= 16; ++run) {
                double t = 0, q = 0;
                for (int c = 1; c <= w - 1; ++c) {
                    const double x = raw.at(r, run, c);
                    t += x;
                    q += x * x;
                }
                ss += q - t * t / raw.at(r, run, w);
            }
    } else if (s.DataKind == 2) {
        for (int r = 1; r <= nR; ++r)
            for (int run = 1; run <= 16; ++run) {
                const double c = raw.at(r, run, 1);
                ss += c - c * c / raw.at(r, run, 2);
            }
    } else if (s.DataKind >= 3) {
        // The classes of the cube's own basis: cumulative for ordered classes, the class
        // counts for unordered ones.
        const bool ordered = s.DroppedClassCount == 1;
        const basDateInput::Cube& basis = ordered ? state.RawCumulativeCounts : raw;
        for (int c = 1; c <= s.DataKind - s.DroppedClassCount; ++c) {
            double sc = 0;
            for (int r = 1; r <= nR; ++r)
                for (int run = 1; run <= 16; ++run) {
                    const double k = basis.at(r, run, c);
                    sc += k - k * k / raw.at(r, run, w);
                }
            ss += frm5DBfSums::W(a.sums, c) * sc;
        }
    }
    return ss / *BuildRunTotals(a);
}

namespace {

void writeClosingRows(anova::AnovaContext& a, int errorRow, int stRow, int dfLast, const QString& symbol)
{
    pf::FlexGridModel& g = a.grid;
    const int64_t total = TotalDfVarying(a);
    g.setTextMatrix(stRow, 1, QStringLiteral("St"));
    const int64_t f = dfSum(g, 2, dfLast);
    if (!symbol.isEmpty()) g.setTextMatrix(errorRow, 1, symbol);
    const double within = WithinRunVariation(a);
    anova::WriteDfAndVariation(g, errorRow, double(total - f), within);
    const double q = ssSum(g, 2, errorRow);
    anova::WriteDfAndVariation(g, stRow, double(total), q);
}

} // namespace

void WriteStAndWithinError(anova::AnovaContext& a)
{
    if (a.plan.RepetitionsVary != 1) return;
    const bool outer = a.study().OuterFactorDf != 0;
    const int e = outer ? a.plan.AnovaEndRow + 3 : a.plan.AnovaBaseRow + 2;
    writeClosingRows(a, e, e + 2, a.plan.AnovaEndRow, outer ? QStringLiteral("e3") : QStringLiteral("e2"));
}

void WriteStTransferred(anova::AnovaContext& a)
{
    if (a.plan.RepetitionsVary != 1) return;
    const int l = mdlITensha::LastErrorRow(a.grid);
    writeClosingRows(a, l, l + 3, l - 3, QString());
}

} // namespace basMltiR16
