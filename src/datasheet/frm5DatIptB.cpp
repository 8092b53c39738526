// Class means over the data cube.
#include "datasheet/frm5DatIptB.h"

#include "platform/app.h"

namespace frm5DatIptB {

void ArrayLevelsToNumbers(basDateInput::LevelTable& levels)
{
    for (int i = 0; i <= 15; ++i)
        for (int c = 0; c <= 14; ++c) {
            // The reference writes back into the caller's table, so later calls meet numbers
            // already converted. A Single is still converted once more; other numeric types are
            // skipped.
            pf::Variant& cell = levels[size_t(i)][size_t(c)];
            // A level already made a number (every mean asks again) stays as it is.
            if (cell.isNumber() && !cell.isSingle()) continue;
            if (!cell.toText().isEmpty()) cell = basDateInput::LevelValue(cell);
        }
}

namespace {

// The mean over the selected runs (select(run)) and outer levels firstR..lastR.
// column: the data column read for counts (measured data read every repetition).
template <typename Select>
Stat mean(const SumsContext& ctx, Select select, int firstR, int lastR, int column)
{
    // Must come before any select(i) call, since the selectors read this table. ctx is const, yet
    // its levels are changed for every later reader.
    ArrayLevelsToNumbers(ctx.levels);
    const int k = ctx.study.DataKind;
    double sum = 0;
    int64_t count = 0;
    if (ctx.study.ClassifiedMode == -1) {
        // The raw class values of every sample; the divisor is the number of values.
        if (!ctx.classData) throw pf::RuntimeError(QStringLiteral("分類値データがありません。"), 5);
        for (int i = 0; i <= 15; ++i) {
            if (!select(i)) continue;
            for (int smp = 1; smp <= ctx.study.SampleCount; ++smp)
                for (int r = firstR; r <= lastR; ++r) {
                    // Outer level, sample and run count from 1 in the cube, while the level table
                    // counts runs from 0, hence i + 1.
                    sum += ctx.classData->at(r, smp, column, i + 1);
                    ++count;
                }
        }
        if (count == 0) return std::nullopt;
        return sum / double(count);
    }
    for (int i = 0; i <= 15; ++i) {
        if (!select(i)) continue;
        for (int r = firstR; r <= lastR; ++r) {
            if (k == 1) {
                basDateInput::AddRepetitions(ctx, r, i + 1, sum, count);
            } else if (k >= 2) {
                sum += ctx.data.at(r, i + 1, column);
                ++count;
            }
        }
    }
    // Tested before the sample count, so an empty selection returns empty instead of raising the
    // zero-divisor error. A data kind below 1 adds nothing above and ends here too.
    if (count == 0) return std::nullopt;
    if (k != 1) {
        // Each cell of count data holds a number of samples, so the cells are scaled to samples.
        // With 8 runs, 2 outer levels and m = 10, count goes from 16 to 160, and a sum of 40 gives
        // 0.25. Measured data were already counted value by value.
        const int64_t m = ctx.study.perRunAndLevel();
        if (m == 0) basDateInput::ZeroDivisor(QStringLiteral("サンプル数が 0 のため、平均を計算できません。"));
        count *= m;
    }
    return sum / double(count);
}

bool atLevel(const SumsContext& ctx, int run, int col, int level)
{
    return basDateInput::LevelValue(ctx.levels[size_t(run)][size_t(col)]) == level;
}

} // namespace

Stat KxSx(const SumsContext& ctx, int col, int kno, int Sno)
{
    // Two-class counts outside the classified mode read column 1 whatever kno is.
    const int column = ctx.study.DataKind == 2 && ctx.study.ClassifiedMode != -1 ? 1 : kno;
    return mean(ctx, [&](int i) { return atLevel(ctx, i, col, Sno); }, 1, int(ctx.study.outerLevels()), column);
}

Stat KxRx(const SumsContext& ctx, int kno, int Rno)
{
    // Passing Rno as both first and last level makes the outer loop run once.
    return mean(ctx, [](int) { return true; }, Rno, Rno, kno);
}

Stat KxRxSx(const SumsContext& ctx, int col, int Sno, int Rno, int kno)
{
    return mean(ctx, [&](int i) { return atLevel(ctx, i, col, Sno); }, Rno, Rno, kno);
}

Stat KxAxBx(const SumsContext& ctx, int colA, int colB, int SnoA, int SnoB, int kno)
{
    // Both levels must hold in the same run: two two-level columns of the L16 leave 4 of the 16
    // runs. A pair that occurs in no run gives an empty result.
    return mean(
        ctx, [&](int i) { return atLevel(ctx, i, colA, SnoA) && atLevel(ctx, i, colB, SnoB); }, 1,
        int(ctx.study.outerLevels()), kno);
}

Stat KxRxAxBx(const SumsContext& ctx, int colA, int colB, int SnoA, int SnoB, int kno, int Rno)
{
    return mean(
        ctx, [&](int i) { return atLevel(ctx, i, colA, SnoA) && atLevel(ctx, i, colB, SnoB); }, Rno, Rno, kno);
}

} // namespace frm5DatIptB
