// Totals, weights, degrees of freedom and variations over the data cube.
#include "datasheet/frm5DBfSums.h"

#include <array>
#include <cmath>
#include <vector>

#include "datasheet/basDatIpt2.h"
#include "datasheet/basGandS2Sums.h"
#include "datasheet/basKRBnRuiSums.h"
#include "platform/app.h"
#include "platform/runtime.h"

namespace frm5DBfSums {

using basDateInput::AddRunData;
using basDateInput::value0;
using basGandS2::IsCounted;

namespace {

// The switch is on at -1, not 1. Nearly every sum below asks this first, because classified data
// live in their own cube (cumClassData) and take their weights and correction terms from
// basKRBnRui.
bool classified(const SumsContext& ctx)
{
    return ctx.study.ClassifiedMode == -1;
}

// The class factor g; empty for plain data below kind 1.
Df classFactor(const SumsContext& ctx)
{
    // The factor multiplies every degree of freedom below. Kinds 1 and 2 give 1, and kind 5 gives
    // 4. In classified mode with ClassCount 4 it is 3 when the classes are measured and 4 when
    // they are not.
    const basDateInput::Study& s = ctx.study;
    if (s.ClassifiedMode == -1) {
        if (s.IsClassifiedMeasured == -1) return int64_t(s.ClassCount) - 1;
        return int64_t(s.ClassCount);
    }
    if (s.DataKind < 1) return std::nullopt;
    if (s.DataKind <= 2) return 1;
    return int64_t(s.DataKind) - 1;
}

// Last cumulative class that enters a weighted sum for kinds 3 and up: kind 5 with one class
// dropped gives classes 1 to 4. Classes past it never reach W from these loops, which matters
// because W raises an error for a cumulative class whose total equals the grand total.
int classRangeEnd(const SumsContext& ctx)
{
    return ctx.study.DataKind - ctx.study.DroppedClassCount;
}

// The level a run holds in col, when it is one of 1..S.
int levelOf(const SumsContext& ctx, int run, int col, int S)
{
    // Run and col count from 0 here, while the data cubes take runs from 1, hence the i + 1 in the
    // callers. With a memo the level comes ready as a number; without one the cell is converted on
    // each call.
    const double v = ctx.memo ? ctx.memo->levelValues[size_t(run)][size_t(col)]
                              : basDateInput::LevelValue(ctx.levels[size_t(run)][size_t(col)]);
    // A blank, fractional or out-of-range level becomes 0, which the callers read as "in no cell",
    // so the run drops out of the sum. With S = 3, a level of 2 is kept while 4 and 2.5 both give
    // 0.
    if (v >= 1 && v <= S && v == std::floor(v)) return int(v);
    return 0;
}

using basDateInput::RunSet;

RunSet allRuns()
{
    return RunSet::all();
}

// Reads the shared list basGandS2::RunList, whose entries start at index 1. The result is right
// only while the list still holds the pair the caller means, so FillRunList must have run for that
// pair and lx must be the count it returned.
RunSet listedRuns(int lx)
{
    RunSet runs;
    for (int x = 1; x <= lx && x <= 16; ++x) runs.push_back(basGandS2::RunList[size_t(x)]);
    return runs;
}

// What a sum computes, for the message when it meets no data: a text, with the column
// number in place of %1 when col is above 0. Made into a text only for the message.
struct What {
    // Kept as a plain pointer, so that passing a What on every sum costs no string building; the
    // pointer must outlive the call, which string literals do.
    const char* utf8;
    int col = 0;
    QString text() const
    {
        const QString t = QString::fromUtf8(utf8);
        return col > 0 ? t.arg(col) : t;
    }
};

// Being declared noreturn, it relies on ZeroDivisor raising an error and not coming back.
[[noreturn]] void noData(const What& what)
{
    basDateInput::ZeroDivisor(QStringLiteral("データ数が 0 のため、%1を計算できません。").arg(what.text()));
}

// The sum over cells of total^2 / (count x per), cells with no data skipped.
double sumOfSquares(const std::vector<double>& totals, const std::vector<int64_t>& counts, int64_t per,
                    const What& what)
{
    // With totals 12 and 18, counts 3 and 3 and per 2, the sum is 144/6 + 324/6 = 78. Slot 0 of
    // the callers' vectors is never filled, so its zero count makes it fall out here. A per of 0
    // is an error only once a cell that has data is met.
    double s = 0;
    for (size_t x = 0; x < totals.size(); ++x) {
        if (counts[x] == 0) continue;
        if (per == 0) noData(what);
        s += totals[x] * totals[x] / double(counts[x] * per);
    }
    return s;
}

// The classified branch: every sample of a cell is one datum.
double classifiedLevelSquares(const SumsContext& ctx, int col, int S, const RunSet& runs)
{
    // The class cube is a pointer that may be absent, so it is checked before the reference is
    // taken.
    if (!ctx.cumClassData) throw pf::RuntimeError(QStringLiteral("分類値データがありません。"), 5);
    const basDateInput::ClassCube& q = *ctx.cumClassData;
    // Levels are looked up once per run rather than inside the loops below; runs outside the given
    // set are not read.
    std::array<int, 16> lv{};
    for (int i : runs) lv[size_t(i)] = levelOf(ctx, i, col, S);
    double v = 0;
    for (int c = 1; c <= basKRBnRui::ClassRangeEnd(ctx.study); ++c) {
        std::vector<double> t(size_t(S) + 1, 0.0);
        std::vector<int64_t> n(size_t(S) + 1, 0);
        for (int l = 1; l <= S; ++l)
            for (int smp = 1; smp <= ctx.study.SampleCount; ++smp)
                for (int r = 1; r <= ctx.study.outerLevels(); ++r)
                    for (int i : runs)
                        if (lv[size_t(i)] == l) {
                            t[size_t(l)] += q.at(r, smp, c, i + 1);
                            ++n[size_t(l)];
                        }
        // Each class is squared on its own and then weighted, since W differs from class to class.
        // The per of 1 fits because n already counts every sample. The message shows the column
        // counted from 1.
        v += W(ctx, c) * sumOfSquares(t, n, 1, What{"列 %1 の変動", col + 1});
    }
    return v;
}

// The between-level variation of col over the runs given (before the correction term).
double computeLevelSquares(const SumsContext& ctx, int col, int S, const RunSet& runs);

// Looks the sum up by column, level count and run set before computing it. The key says nothing
// about the data or the level table, so a memo is good only while both stay unchanged. When
// RunsKey gives no key the sum is simply computed each time.
double levelSquares(const SumsContext& ctx, int col, int S, const RunSet& runs)
{
    const std::optional<uint64_t> key = ctx.memo ? basDateInput::RunsKey(col, S, runs) : std::nullopt;
    if (key) {
        const auto it = ctx.memo->levelSquares.find(*key);
        if (it != ctx.memo->levelSquares.end()) return it->second;
    }
    const double v = computeLevelSquares(ctx, col, S, runs);
    if (key) ctx.memo->levelSquares.emplace(*key, v);
    return v;
}

// Squares the total of each level and divides by the number of data behind it. The result still
// contains the correction term, which Sx_A and Sx_Aab take off.
double computeLevelSquares(const SumsContext& ctx, int col, int S, const RunSet& runs)
{
    if (classified(ctx)) return classifiedLevelSquares(ctx, col, S, runs);
    const int k = ctx.study.DataKind;
    const int64_t nR = ctx.study.outerLevels();
    const int64_t f = ctx.study.perRunAndLevel();
    const What what{"列 %1 の変動", col + 1};
    std::array<int, 16> lv{};
    for (int i : runs) lv[size_t(i)] = levelOf(ctx, i, col, S);
    if (k == 1 || k == 2) {
        std::vector<double> t(size_t(S) + 1, 0.0);
        std::vector<int64_t> n(size_t(S) + 1, 0);
        for (int l = 1; l <= S; ++l)
            for (int r = 1; r <= nR; ++r)
                for (int i : runs)
                    if (lv[size_t(i)] == l) AddRunData(ctx, r, i + 1, t[size_t(l)], n[size_t(l)]);
        // For kind 1 the count from AddRunData is the whole divisor, while for kind 2 each count
        // is multiplied by the f samples of a run at one outer level.
        return sumOfSquares(t, n, k == 1 ? 1 : f, what);
    }
    if (k >= 3) {
        double v = 0;
        for (int c = 1; c <= classRangeEnd(ctx); ++c) {
            std::vector<double> t(size_t(S) + 1, 0.0);
            std::vector<int64_t> n(size_t(S) + 1, 0);
            for (int l = 1; l <= S; ++l)
                for (int r = 1; r <= nR; ++r)
                    for (int i : runs)
                        if (lv[size_t(i)] == l) {
                            t[size_t(l)] += ctx.cum.at(r, i + 1, c);
                            // Counts one per run and outer level, not per sample, so f supplies
                            // the samples: 8 runs at 2 outer levels with f = 3 divide by 48.
                            ++n[size_t(l)];
                        }
            v += W(ctx, c) * sumOfSquares(t, n, f, what);
        }
        return v;
    }
    return 0;
}

// The sum over cells of one block per outer level (or per level and outer level): the
// two-way sums of the outer-factor routines. cellOf gives the cell of a run (0 = none).
template <typename CellOf>
double outerSquares(const SumsContext& ctx, const RunSet& runs, int cellsPerLevel, CellOf cellOf,
                    const What& what, bool skipEmpty)
{
    // Builds one table with a block of cells for each outer level, then sums total squared over
    // count. With skipEmpty off, a cell without data raises the message; with it on, the cell is
    // passed over, as column levels or pairs may be missing at some outer level.
    const int k = ctx.study.DataKind;
    const int64_t nR = ctx.study.outerLevels();
    const int64_t f = ctx.study.perRunAndLevel();
    const size_t cells = size_t(nR) * size_t(cellsPerLevel) + 1;
    // Outer levels and cells both count from 1, so slot 0 stays unused: with 4 cells per level,
    // cell 3 of outer level 2 lands in slot 7. The vectors are one longer than the cell count for
    // this reason.
    auto index = [&](int j, int cell) { return size_t(j - 1) * size_t(cellsPerLevel) + size_t(cell); };
    std::array<int, 16> cellOfRun{};
    for (int i : runs) cellOfRun[size_t(i)] = cellOf(i);
    auto squares = [&](const std::vector<double>& t, const std::vector<int64_t>& n, int64_t per) {
        double s = 0;
        for (size_t x = 1; x < cells; ++x) {
            // Tested before the divisor so that an allowed empty cell does not raise the error; a
            // per of 0 still does for a filled cell.
            if (n[x] == 0 && skipEmpty) continue;
            if (n[x] * per == 0) noData(what);
            s += t[x] * t[x] / double(n[x] * per);
        }
        return s;
    };
    if (k == 1 || k == 2) {
        std::vector<double> t(cells, 0.0);
        std::vector<int64_t> n(cells, 0);
        for (int j = 1; j <= nR; ++j)
            for (int i : runs) {
                const int cell = cellOfRun[size_t(i)];
                if (cell != 0) AddRunData(ctx, j, i + 1, t[index(j, cell)], n[index(j, cell)]);
            }
        return squares(t, n, k == 1 ? 1 : f);
    }
    if (k >= 3) {
        double s2 = 0;
        for (int c = 1; c <= classRangeEnd(ctx); ++c) {
            std::vector<double> t(cells, 0.0);
            std::vector<int64_t> n(cells, 0);
            for (int j = 1; j <= nR; ++j)
                for (int i : runs) {
                    const int cell = cellOfRun[size_t(i)];
                    if (cell == 0) continue;
                    t[index(j, cell)] += ctx.cum.at(j, i + 1, c);
                    ++n[index(j, cell)];
                }
            s2 += W(ctx, c) * squares(t, n, f);
        }
        return s2;
    }
    return 0;
}

} // namespace

// ---- Totals ----

double SGokei(const SumsContext& ctx, int C)
{
    // Sums one column of the data cube over the 16 runs and all outer levels. What C selects
    // depends on the data kind: a repetition for kind 1, a class for kind 3 and up, and only
    // column 1 is asked for with kind 2.
    double t = 0;
    for (int j = 1; j <= ctx.study.outerLevels(); ++j)
        for (int i = 1; i <= 16; ++i) t += ctx.data.at(j, i, C);
    return t;
}

double CumulativeClassTotal(const SumsContext& ctx, int C)
{
    // Same walk as SGokei but over the cumulated cube, so it gives the total of classes as
    // accumulated, which W and Sm_A need.
    double t = 0;
    for (int j = 1; j <= ctx.study.outerLevels(); ++j)
        for (int i = 1; i <= 16; ++i) t += ctx.cum.at(j, i, C);
    return t;
}

Stat AllGokei(const SumsContext& ctx)
{
    // Runs to DataKind and not to classRangeEnd, so dropped classes still count in the grand total
    // that W compares each class with.
    if (ctx.study.DataKind < 3) return std::nullopt;
    double t = 0;
    for (int c = 1; c <= ctx.study.DataKind; ++c) t += SGokei(ctx, c);
    return t;
}

Stat AllGokeiT(const SumsContext& ctx)
{
    const int k = ctx.study.DataKind;
    // The counterpart of AllGokei: it answers for kinds below 3 and is empty for the others. A
    // kind below 1 gives 0, not an empty value.
    if (k >= 3) return std::nullopt;
    if (k == 2) return SGokei(ctx, 1);
    double t = 0;
    if (k == 1)
        for (int64_t c = 1; c <= ctx.study.RepetitionCount; ++c) t += SGokei(ctx, int(c));
    return t;
}

double DateGokei(const SumsContext& ctx)
{
    // Covers all kinds in one call and never returns an empty value; a kind below 1 leaves last at
    // 0 and the total is 0.
    const int k = ctx.study.DataKind;
    int64_t last = 0;
    if (k == 1) last = ctx.study.RepetitionCount;
    else if (k == 2) last = 1;
    else if (k >= 3) last = k;
    double t = 0;
    for (int j = 1; j <= ctx.study.outerLevels(); ++j)
        for (int i = 1; i <= 16; ++i)
            for (int64_t c = 1; c <= last; ++c) t += ctx.data.at(j, i, int(c));
    return t;
}

// ---- Weights, correction term, degrees of freedom ----

double W(const SumsContext& ctx, int C)
{
    // The weight of a class grows as its cumulative total nears nothing or everything. For kinds 3
    // and up, a grand total of 48 and a class total of 12 give 48 x 48 / (36 x 12) = 5.33.
    if (classified(ctx)) {
        const double tc = basKRBnRui::CumClassTotal(ctx, C);
        const QString cause =
            QStringLiteral("累積分類 %1 の合計が 0 か全体と同じため、重みを計算できません。").arg(C);
        if (ctx.study.IsClassifiedMeasured == -1) {
            // N: 100 for every sample of every run at every outer level.
            const double m = 1600.0 * double(ctx.study.outerLevels()) * double(ctx.study.SampleCount);
            const double denominator = (m - tc) * tc;
            if (denominator == 0) basDateInput::ZeroDivisor(cause);
            return m * m / denominator;
        }
        // Unmeasured classes use a plain ratio with no "rest" part, so only an empty class is
        // refused: 2 outer levels and a class total of 8 give 16 x 2 / 8 = 4.
        if (tc == 0) basDateInput::ZeroDivisor(cause);
        return 16.0 * double(ctx.study.outerLevels()) / tc;
    }
    const double t = value0(AllGokei(ctx));
    const double tc = CumulativeClassTotal(ctx, C);
    const double denominator = (t - tc) * tc;
    // A class holding nothing or everything makes the divisor zero, so it is stopped here with a
    // message naming the class before the division.
    if (denominator == 0)
        basDateInput::ZeroDivisor(
            QStringLiteral("累積分類 %1 の度数が 0 か総数と同じため、重みを計算できません（全データが一つの分類に入っています）。")
                .arg(C));
    return t * t / denominator;
}

// The correction term: grand total squared over the number of data, or, for classes, the weighted
// sum of the squared class totals over that number. OuterVariation subtracts it.
Stat Sm_A(const SumsContext& ctx)
{
    if (classified(ctx)) {
        const double n = 16.0 * double(ctx.study.outerLevels()) * double(ctx.study.SampleCount);
        if (n == 0) noData(What{"一般平均の変動"});
        double s = 0;
        for (int c = 1; c <= basKRBnRui::ClassRangeEnd(ctx.study); ++c) {
            const double tc = basKRBnRui::CumClassTotal(ctx, c);
            s += tc * tc * W(ctx, c);
        }
        return s / n;
    }
    const int k = ctx.study.DataKind;
    if (k < 1) return std::nullopt;
    // DataPerRun covers a run's data, so n is the full count: 2 per run and a total of 64 give 64
    // x 64 / 32 = 128. A zero is refused before any total is taken.
    const double n = 16.0 * double(ctx.study.DataPerRun);
    if (n == 0) noData(What{"一般平均の変動"});
    if (k == 1) {
        // The repetition count comes from the input box as a floating value and is rounded to a
        // whole number before it bounds the loop.
        const int64_t reps = int64_t(std::nearbyint(ctx.study.RepetitionsBox));
        double t = 0;
        for (int64_t c = 1; c <= reps; ++c) t += SGokei(ctx, int(c));
        return t * t / n;
    }
    if (k == 2) {
        const double t = SGokei(ctx, 1);
        return t * t / n;
    }
    double s = 0;
    for (int c = 1; c <= classRangeEnd(ctx); ++c) {
        const double tc = CumulativeClassTotal(ctx, c);
        s += tc * tc * W(ctx, c);
    }
    return s / n;
}

Df SmF_A(const SumsContext& ctx)
{
    return classFactor(ctx);
}

Df SxF_A(const SumsContext& ctx, int64_t S)
{
    const Df g = classFactor(ctx);
    if (!g) return std::nullopt;
    // Levels less one, times the class factor: 3 levels of kind 1 data give 2, and 2 levels of
    // kind 5 data give 4.
    return (S - 1) * *g;
}

// All data times the class factor, less the degrees of freedom of the mean. Plain data of kind 1
// with 3 per run and no outer factor give 16 x 3 - 1 = 47.
int64_t StF_A(const SumsContext& ctx)
{
    const basDateInput::Study& s = ctx.study;
    int64_t g2 = 1, v = 0, c = 1;
    if (s.ClassifiedMode == -1) {
        g2 = s.IsClassifiedMeasured == -1 ? int64_t(s.ClassCount) - 1 : int64_t(s.ClassCount);
        // Classified data with 4 measured classes, 2 samples and 1 outer level give 16 x 3 x 2 x 1
        // - 3 = 93.
        return 16 * g2 * int64_t(s.SampleCount) * s.outerLevels() - SmF_A(ctx).value_or(0);
    }
    g2 = s.DataKind >= 3 ? int64_t(s.DataKind) - 1 : 1;
    // Without an outer factor the run's data are taken whole; with one they are counted as samples
    // per outer level times outer levels.
    if (s.OuterFactorDf == 0) {
        v = s.DataPerRun;
        c = 1;
    } else {
        v = s.perRunAndLevel();
        c = s.outerLevels();
    }
    return 16 * g2 * v * c - SmF_A(ctx).value_or(0);
}

// ---- Outer factor ----

Stat OuterVariation(const SumsContext& ctx)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    if (classified(ctx)) return basKRBnRui::OuterFactorSum(ctx);
    // Every run goes to cell 1, so each outer level is a single cell, and a level with no data is
    // an error rather than being skipped.
    const double s2 = outerSquares(ctx, allRuns(), 1, [](int) { return 1; }, What{"R の変動"}, false);
    return s2 - value0(Sm_A(ctx));
}

Df OuterDf(const SumsContext& ctx, int64_t L)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    const Df g = classFactor(ctx);
    if (!g) return std::nullopt;
    return (L - 1) * *g;
}

Stat OuterByColumnVariation(const SumsContext& ctx, int col, int S)
{
    if (ctx.study.OuterFactorDf == 0 || S <= 1) return std::nullopt;
    if (classified(ctx)) return basKRBnRui::OuterByColumnSum(ctx, col, S);
    // The cells are column level by outer level. Runs whose level lies outside 1..S fall in no
    // cell, and the terms subtracted afterwards are therefore those of the column, not of the
    // whole table.
    const double s2 = outerSquares(
        ctx, allRuns(), S, [&](int run) { return levelOf(ctx, run, col, S); },
        What{"R×列 %1 の変動", col + 1}, true);
    // Taking off the column's correction, its own variation and the outer variation for that
    // column leaves the interaction alone.
    return ((s2 - value0(basGandS2::ColumnCorrection(ctx, col))) - value0(Sx_A(ctx, col, S))) -
           value0(basGandS2::ColumnOuterVariation(ctx, col));
}

Df OuterByColumnDf(const SumsContext& ctx, int64_t S, int64_t L)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    const Df g = classFactor(ctx);
    if (!g) return std::nullopt;
    // 3 column levels and 2 outer levels with a class factor of 1 give 2 x 1 x 1 = 2.
    return (S - 1) * (L - 1) * *g;
}

namespace {

// A sum over the listed runs of a pair, remembered by col, S and the runs while a memo stands.
template <typename Compute>
Stat rememberedOuterPair(const SumsContext& ctx, int col, int S, int Lx, Compute compute)
{
    // The listed runs are part of the key because RunList changes from pair to pair while col and
    // S may stay the same.
    const std::optional<uint64_t> key = ctx.memo ? basDateInput::RunsKey(col, S, listedRuns(Lx)) : std::nullopt;
    if (key) {
        const auto it = ctx.memo->outerPairs.find(*key);
        if (it != ctx.memo->outerPairs.end()) return it->second;
    }
    const Stat v = compute();
    // The compute step may itself add to this map, as PairOuterByColumnVariation asks for
    // PairOuterVariation, so the value is inserted afresh and no iterator from the lookup is
    // reused.
    if (key) ctx.memo->outerPairs.emplace(*key, v);
    return v;
}

} // namespace

Stat PairOuterVariation(const SumsContext& ctx, int col, int Lx)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    if (classified(ctx)) return basKRBnRui::OuterFactorSumInPair(ctx, col, Lx);
    // The 0 in place of a level count keeps this entry apart from those of
    // PairOuterByColumnVariation, which shares the map but turns away any S of 1 or less.
    return rememberedOuterPair(ctx, col, 0, Lx, [&]() -> Stat {
        // Empty cells are not skipped, so for kinds 1 and up an Lx of 0 ends in the no-data error.
        const double s2 = outerSquares(ctx, listedRuns(Lx), 1, [](int) { return 1; }, What{"R の変動"}, false);
        return s2 - value0(basGandS2::PairCorrection(ctx, col, Lx));
    });
}

Stat PairOuterByColumnVariation(const SumsContext& ctx, int col, int S, int Lx)
{
    // Like OuterByColumnVariation but limited to the runs in RunList, so every term subtracted is
    // also the pair's: correction, column and outer variation.
    if (ctx.study.OuterFactorDf == 0 || S <= 1) return std::nullopt;
    if (classified(ctx)) return basKRBnRui::OuterByPairSum(ctx, col, S, Lx);
    return rememberedOuterPair(ctx, col, S, Lx, [&]() -> Stat {
        const double s2 = outerSquares(
            ctx, listedRuns(Lx), S, [&](int run) { return levelOf(ctx, run, col, S); },
            What{"R×列 %1 の変動", col + 1}, true);
        return ((s2 - value0(basGandS2::PairCorrection(ctx, col, Lx))) - value0(Sx_Aab(ctx, col, S, Lx))) -
               value0(PairOuterVariation(ctx, col, Lx));
    });
}

// ---- Factors ----

Stat Sx_A(const SumsContext& ctx, int col, int S)
{
    // One level or fewer cannot vary, so the answer is empty rather than 0.
    if (S <= 1) return std::nullopt;
    const double v = levelSquares(ctx, col, S, allRuns());
    if (classified(ctx)) return v - value0(basKRBnRui::WeightedColumnCorrection(ctx, col));
    return v - value0(basGandS2::ColumnCorrection(ctx, col));
}

Stat Sx_Aab(const SumsContext& ctx, int col, int S, int Lx)
{
    if (S <= 1) return std::nullopt;
    // Same sum as Sx_A over the listed runs only; FillRunList must have been called for the pair
    // first, as both PairTableVariation routines do.
    const double v = levelSquares(ctx, col, S, listedRuns(Lx));
    if (classified(ctx)) return v - value0(basKRBnRui::WeightedPairCorrection(ctx, col, Lx));
    return v - value0(basGandS2::PairCorrection(ctx, col, Lx));
}

// ---- Interactions ----

namespace {

// Used level counts of the two columns, and the number of entries FillRunList put in the run list;
// lx stays 0 until the caller fills it.
struct Pair {
    int nA = 0, nB = 0, lx = 0;
};

Pair preparePair(const SumsContext& ctx, const basBnksDeclare::AnovaLookup& lookup, int colA, int colB)
{
    Pair p;
    p.nA = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, basBnksDeclare::AnovaRowOfColumn(lookup, int16_t(colA)));
    p.nB = basDatIpt2::UsedLevelCountOfRow(lookup, ctx, basBnksDeclare::AnovaRowOfColumn(lookup, int16_t(colB)));
    return p;
}

// The cell (1..nA nB) of a run, 0 when it belongs to none.
int pairCell(const SumsContext& ctx, int run, int colA, int colB, const Pair& p)
{
    // Numbers the cells row by row: with nB = 3, level 2 of the first column and level 1 of the
    // second give cell 4. A run lacking a usable level in either column belongs to no cell.
    const int a = levelOf(ctx, run, colA, p.nA);
    const int b = levelOf(ctx, run, colB, p.nB);
    if (a == 0 || b == 0) return 0;
    return (a - 1) * p.nB + b;
}

// Column indexes run from 0 to 14, the 15 columns of the L16 array; anything else means there is
// no such column to pair.
bool found(int col)
{
    return col >= 0 && col <= 14;
}

// Classified mode: the weighted sum over the cells of T(c, cell)^2 / N(c, cell), the cells
// split by outer level when byOuterLevel; every sample is one datum.
double classifiedPairSquares(const SumsContext& ctx, const std::array<int, 16>& cellOfRun, int cells, bool byOuterLevel)
{
    if (!ctx.cumClassData) throw pf::RuntimeError(QStringLiteral("分類値データがありません。"), 5);
    const basDateInput::ClassCube& q = *ctx.cumClassData;
    const int nR = int(ctx.study.outerLevels());
    const size_t size = size_t(byOuterLevel ? nR : 1) * size_t(cells) + 1;
    double total = 0;
    for (int c = 1; c <= basKRBnRui::ClassRangeEnd(ctx.study); ++c) {
        std::vector<double> t(size, 0.0);
        std::vector<int64_t> n(size, 0);
        for (int r = 1; r <= nR; ++r)
            for (int smp = 1; smp <= ctx.study.SampleCount; ++smp)
                for (int i = 0; i <= 15; ++i) {
                    const int cell = cellOfRun[size_t(i)];
                    if (cell == 0) continue;
                    // Split by outer level, the cells of level r follow those of level r - 1;
                    // otherwise all levels add into the same block. Cell numbers start at 1, so
                    // slot 0 stays empty.
                    const size_t x = (byOuterLevel ? size_t(r - 1) * size_t(cells) : 0) + size_t(cell);
                    t[x] += q.at(r, smp, c, i + 1);
                    ++n[x];
                }
        total += W(ctx, c) * sumOfSquares(t, n, 1, What{"交互作用の変動"});
    }
    return total;
}

} // namespace

namespace {

Stat computePairTableVariation(const SumsContext& ctx, int colA, int colB, const Pair& p);

} // namespace

Stat PairTableVariation(const SumsContext& ctx, const basBnksDeclare::AnovaLookup& lookup, int colA, int colB)
{
    if (!found(colA) || !found(colB)) return std::nullopt;
    Pair p = preparePair(ctx, lookup, colA, colB);
    // Returns before the run list is filled, so a pair turned away here leaves the list as it was.
    if (p.nA <= 1 || p.nB <= 1) return std::nullopt;
    p.lx = basGandS2::FillRunList(ctx.levels, colA, colB);
    // The run list is filled whether or not the variation is remembered: callers read it.
    if (!ctx.memo) return computePairTableVariation(ctx, colA, colB, p);
    // Column order is part of the key, so (A, B) and (B, A) are kept apart. The run list needs no
    // place in it, as it follows from the level table and the two columns.
    const uint64_t key = (uint64_t(uint32_t(colA)) << 48) | (uint64_t(uint32_t(colB)) << 32) |
                         (uint64_t(uint16_t(p.nA)) << 16) | uint64_t(uint16_t(p.nB));
    const auto it = ctx.memo->pairs.find(key);
    if (it != ctx.memo->pairs.end()) return it->second;
    const Stat v = computePairTableVariation(ctx, colA, colB, p);
    ctx.memo->pairs.emplace(key, v);
    return v;
}

namespace {

Stat computePairTableVariation(const SumsContext& ctx, int colA, int colB, const Pair& p)
{
    if (classified(ctx)) {
        std::array<int, 16> cellOfRun{};
        for (int i = 0; i <= 15; ++i) cellOfRun[size_t(i)] = pairCell(ctx, i, colA, colB, p);
        const double q = classifiedPairSquares(ctx, cellOfRun, p.nA * p.nB, false);
        // What remains of the cell squares after the correction and both columns' own variations,
        // all taken over the pair's runs, is the interaction.
        return q - value0(basKRBnRui::WeightedPairCorrection(ctx, colA, p.lx)) - value0(Sx_Aab(ctx, colA, p.nA, p.lx)) -
               value0(Sx_Aab(ctx, colB, p.nB, p.lx));
    }
    // The two-way table over every outer level together: one block of nA nB cells.
    const int64_t nR = ctx.study.outerLevels();
    const int cells = p.nA * p.nB;
    const int k = ctx.study.DataKind;
    const int64_t f = ctx.study.perRunAndLevel();
    const What what{"交互作用の変動"};
    std::array<int, 16> cellOfRun{};
    for (int i = 0; i <= 15; ++i) cellOfRun[size_t(i)] = pairCell(ctx, i, colA, colB, p);
    double q = 0;
    if (k == 1 || k == 2) {
        std::vector<double> t(size_t(cells) + 1, 0.0);
        std::vector<int64_t> n(size_t(cells) + 1, 0);
        for (int r = 1; r <= nR; ++r)
            for (int i = 0; i <= 15; ++i) {
                const int cell = cellOfRun[size_t(i)];
                if (cell != 0) AddRunData(ctx, r, i + 1, t[size_t(cell)], n[size_t(cell)]);
            }
        q = sumOfSquares(t, n, k == 1 ? 1 : f, what);
    } else if (k >= 3) {
        for (int c = 1; c <= classRangeEnd(ctx); ++c) {
            std::vector<double> t(size_t(cells) + 1, 0.0);
            std::vector<int64_t> n(size_t(cells) + 1, 0);
            for (int r = 1; r <= nR; ++r)
                for (int i = 0; i <= 15; ++i) {
                    const int cell = cellOfRun[size_t(i)];
                    if (cell == 0) continue;
                    t[size_t(cell)] += ctx.cum.at(r, i + 1, c);
                    ++n[size_t(cell)];
                }
            q += W(ctx, c) * sumOfSquares(t, n, f, what);
        }
    }
    return q - value0(basGandS2::PairCorrection(ctx, colA, p.lx)) - value0(Sx_Aab(ctx, colA, p.nA, p.lx)) -
           value0(Sx_Aab(ctx, colB, p.nB, p.lx));
}

} // namespace

Stat PairTableVariationR(const SumsContext& ctx, const basBnksDeclare::AnovaLookup& lookup, int colA, int colB)
{
    if (ctx.study.OuterFactorDf == 0) return std::nullopt;
    if (!found(colA) || !found(colB)) return std::nullopt;
    Pair p = preparePair(ctx, lookup, colA, colB);
    p.lx = basGandS2::FillRunList(ctx.levels, colA, colB);
    // Keeps a negative product from turning into a huge size; with 0 cells the tables hold only
    // the unused slot and the cell sum is 0.
    const int cells = std::max(p.nA * p.nB, 0);
    if (classified(ctx)) {
        std::array<int, 16> cellOfRun{};
        for (int i = 0; i <= 15; ++i) cellOfRun[size_t(i)] = pairCell(ctx, i, colA, colB, p);
        const int lx = p.lx;
        double result = classifiedPairSquares(ctx, cellOfRun, cells, true);
        result -= value0(basKRBnRui::WeightedPairCorrection(ctx, colA, lx));
        result -= value0(Sx_Aab(ctx, colA, p.nA, lx));
        result -= value0(Sx_Aab(ctx, colB, p.nB, lx));
        result -= value0(PairTableVariation(ctx, lookup, colA, colB));
        result -= value0(basKRBnRui::OuterFactorSumInPair(ctx, colA, lx));
        result -= value0(basKRBnRui::OuterByPairSum(ctx, colA, p.nA, lx));
        result -= value0(basKRBnRui::OuterByPairSum(ctx, colB, p.nB, lx));
        return result;
    }
    // Every run is passed in, and pairCell keeps those outside the pair's cells out of the sum.
    const double q3 = outerSquares(
        ctx, allRuns(), cells, [&](int run) { return pairCell(ctx, run, colA, colB, p); },
        What{"R×交互作用の変動"}, true);
    const int lx = p.lx;
    double result = q3 - value0(basGandS2::PairCorrection(ctx, colA, lx));
    result -= value0(Sx_Aab(ctx, colA, p.nA, lx));
    result -= value0(Sx_Aab(ctx, colB, p.nB, lx));
    // This call refills the run list for the same two columns or leaves it alone, so lx still fits
    // the terms after it.
    result -= value0(PairTableVariation(ctx, lookup, colA, colB));
    // With the outer factor's own part and its interactions with each column gone as well, only
    // the interaction of all three is left.
    result -= value0(PairOuterVariation(ctx, colA, lx));
    result -= value0(PairOuterByColumnVariation(ctx, colA, p.nA, lx));
    result -= value0(PairOuterByColumnVariation(ctx, colB, p.nB, lx));
    return result;
}

} // namespace frm5DBfSums
