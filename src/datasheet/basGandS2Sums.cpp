// Level sums over the runs in which a column holds a level, and the run list of a pair.

#include <vector>

#include "datasheet/basGandS2Sums.h"
#include "datasheet/frm5DBfSums.h"
#include "platform/app.h"
#include "platform/modulestate.h"

namespace basGandS2 {

using basDateInput::Stat;
using basDateInput::SumsContext;

// FillRunList writes the run list here and the Pair functions read it, so their result depends on
// the latest fill. The Lx passed to them must be the one that fill returned.
SumsState sumsState;
const pf::RegisteredState registered(sumsState, pf::StateScope::Study);
std::array<int16_t, 17>& RunList = sumsState.RunList;

void SumsState::reset()
{
    // 0 is also a valid run number, so a zero entry does not mark the end of the list; only Lx
    // does.
    RunList.fill(0);
}

bool IsCounted(const basDateInput::LevelTable& levels, int run, int col)
{
    const pf::Variant& v = levels[size_t(run)][size_t(col)];
    if (v.isEmpty()) return false;
    return !v.isText() || !v.text().isEmpty();
}

int16_t FillRunList(const basDateInput::LevelTable& levels, int colA, int colB)
{
    // Entry 0 stays unused, and 16 runs fit entries 1..16. If both columns hold a level in runs 2,
    // 5 and 9 only, entries 1..3 become 2, 5, 9 and 3 is returned.
    int16_t lx = 0;
    for (int i = 0; i <= 15; ++i)
        if (IsCounted(levels, i, colA) && IsCounted(levels, i, colB)) RunList[size_t(++lx)] = int16_t(i);
    return lx;
}

namespace {

using basDateInput::RunSet;

RunSet allRuns()
{
    return RunSet::all();
}

// The runs of the set in which col holds a level, in the set's order.
RunSet countedRuns(const SumsContext& ctx, int col, const RunSet& runs)
{
    RunSet counted;
    for (int i : runs)
        if (ctx.memo ? ctx.memo->counted[size_t(i)][size_t(col)] : IsCounted(ctx.levels, i, col)) counted.push_back(i);
    return counted;
}

RunSet listedRuns(int lx)
{
    RunSet runs;
    // The bound of 16 keeps both RunList and the fixed-size RunSet within their arrays if lx is
    // larger.
    for (int x = 1; x <= lx && x <= 16; ++x) runs.push_back(RunList[size_t(x)]);
    return runs;
}

void requireClassicPlain(const SumsContext& ctx)
{
    // These sums read the data and cumulative cubes, not the class cubes of the classified mode,
    // so that mode is refused.
    if (ctx.study.ClassifiedMode == -1)
        throw pf::RuntimeError(QStringLiteral("分類値データの変動はこの集計では求められません。"), 5);
}

int64_t dataCount(const SumsContext& ctx, int col, const RunSet& runs)
{
    // The levels are not re-read here. With f = 3, 2 outer levels and 12 counted runs, the result
    // is 3 * 24 = 72.
    const int64_t cells = ctx.study.outerLevels() * int64_t(countedRuns(ctx, col, runs).size());
    return ctx.study.perRunAndLevel() * cells;
}

double classTotal(const SumsContext& ctx, int c, const RunSet& counted)
{
    double t = 0;
    // Runs are 0-based in the level table and 1-based in the cubes, hence i + 1.
    for (int j = 1; j <= ctx.study.outerLevels(); ++j)
        for (int i : counted) t += ctx.cum.at(j, i + 1, c);
    return t;
}

Stat computeCorrection(const SumsContext& ctx, int col, const RunSet& runs);

Stat correction(const SumsContext& ctx, int col, const RunSet& runs)
{
    // The level count in the key is 0 because a correction term does not depend on it. Runs that
    // are not ascending give no key, and the term is then computed afresh.
    const std::optional<uint64_t> key = ctx.memo ? basDateInput::RunsKey(col, 0, runs) : std::nullopt;
    if (key) {
        const auto it = ctx.memo->corrections.find(*key);
        // A hit also skips the re-reading of the levels, which is why the levels and cubes may not
        // change while a memo stands. An empty result is remembered as well.
        if (it != ctx.memo->corrections.end()) return it->second;
    }
    const Stat v = computeCorrection(ctx, col, runs);
    if (key) ctx.memo->corrections.emplace(*key, v);
    return v;
}

Stat computeCorrection(const SumsContext& ctx, int col, const RunSet& runs)
{
    requireClassicPlain(ctx);
    // Must come before countedRuns, which without a memo picks the runs from this table.
    ctx.reload();
    const int k = ctx.study.DataKind;
    const int64_t nR = ctx.study.outerLevels();
    const RunSet counted = countedRuns(ctx, col, runs);
    if (k == 1) {
        // The repetitions come from the sampling number of the conditions screen. A cell outside
        // the cube adds 0 to the total but still counts in n.
        const int64_t reps = int64_t(std::nearbyint(ctx.study.RepetitionsBox));
        double t = 0;
        int64_t n = 0;
        for (int j = 1; j <= nR; ++j)
            for (int64_t e = 1; e <= reps; ++e)
                for (int i : counted) {
                    t += ctx.data.at(j, i + 1, int(e));
                    ++n;
                }
        if (n == 0) basDateInput::ZeroDivisor(QStringLiteral("列 %1 に水準のある実験がないため、修正項を計算できません。").arg(col + 1));
        // A total of 40 over 32 data gives 1600 / 32 = 50.
        return t * t / double(n);
    }
    if (k == 2) {
        double t = 0;
        int64_t m = 0;
        for (int j = 1; j <= nR; ++j)
            for (int i : counted) {
                t += ctx.data.at(j, i + 1, 1);
                ++m;
            }
        // Each cell holds a count out of f data, so the divisor is f times the cells: f = 10 with
        // 32 cells gives 320.
        const int64_t divisor = ctx.study.perRunAndLevel() * m;
        if (divisor == 0) basDateInput::ZeroDivisor(QStringLiteral("列 %1 のデータ数が 0 のため、修正項を計算できません。").arg(col + 1));
        return t * t / double(divisor);
    }
    if (k >= 3) {
        double s = 0;
        // The top d cumulative classes are left out: k = 4 and d = 1 sum classes 1..3.
        // ColumnOuterVariation must use the same range, since it subtracts this term.
        for (int c = 1; c <= k - ctx.study.DroppedClassCount; ++c) {
            const double tc = classTotal(ctx, c, counted);
            s += frm5DBfSums::W(ctx, c) * tc * tc;
        }
        const int64_t n = ctx.study.perRunAndLevel() * nR * int64_t(counted.size());
        if (n == 0) basDateInput::ZeroDivisor(QStringLiteral("列 %1 のデータ数が 0 のため、修正項を計算できません。").arg(col + 1));
        return s / double(n);
    }
    return std::nullopt;
}

} // namespace

Stat ColumnCorrection(const SumsContext& ctx, int col)
{
    return correction(ctx, col, allRuns());
}

Stat PairCorrection(const SumsContext& ctx, int col, int Lx)
{
    return correction(ctx, col, listedRuns(Lx));
}

int64_t ColumnDataCount(const SumsContext& ctx, int col)
{
    return dataCount(ctx, col, allRuns());
}

int64_t PairDataCount(const SumsContext& ctx, int col, int Lx)
{
    return dataCount(ctx, col, listedRuns(Lx));
}

Stat ColumnOuterVariation(const SumsContext& ctx, int col)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    requireClassicPlain(ctx);
    ctx.reload();
    const int k = ctx.study.DataKind;
    const int64_t nR = ctx.study.outerLevels();
    const int64_t f = ctx.study.perRunAndLevel();
    // ZeroDivisor does not return, so the divisions after these checks are never reached with 0.
    auto noData = [col] {
        basDateInput::ZeroDivisor(QStringLiteral("列 %1 に水準のある実験がないため、R の変動を計算できません。").arg(col + 1));
    };
    const RunSet counted = countedRuns(ctx, col, allRuns());
    double v = 0;
    // Each outer level gives its squared total over its own number of data, and the correction
    // comes off at the end. Totals 10 and 14 over 4 data each give 25 + 49 = 74, less 24 * 24 / 8
    // = 72, so 2.
    if (k == 1) {
        for (int r = 1; r <= nR; ++r) {
            double t = 0;
            int64_t n = 0;
            for (int i : counted) basDateInput::AddRepetitions(ctx, r, i + 1, t, n);
            if (n == 0) noData();
            v += t * t / double(n);
        }
    } else if (k == 2) {
        for (int r = 1; r <= nR; ++r) {
            double t = 0;
            int64_t m = 0;
            for (int i : counted) {
                t += ctx.data.at(r, i + 1, 1);
                ++m;
            }
            // The product is 0 when no run is counted or when f is 0; both stop the build.
            if (m * f == 0) noData();
            v += t * t / double(m * f);
        }
    } else if (k >= 3) {
        for (int c = 1; c <= k - ctx.study.DroppedClassCount; ++c) {
            double vc = 0;
            for (int r = 1; r <= nR; ++r) {
                double t = 0;
                int64_t m = 0;
                for (int i : counted) {
                    t += ctx.cum.at(r, i + 1, c);
                    ++m;
                }
                if (m * f == 0) noData();
                vc += t * t / double(m * f);
            }
            // The weight is applied once per class, after the outer levels are added up, matching
            // the weighting in computeCorrection.
            v += frm5DBfSums::W(ctx, c) * vc;
        }
    }
    return v - basDateInput::value0(ColumnCorrection(ctx, col));
}

} // namespace basGandS2
