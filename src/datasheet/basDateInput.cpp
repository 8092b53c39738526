// The data cube and the cumulative cube built from the data sheet.
#include "datasheet/basDateInput.h"

#include <algorithm>
#include <cmath>

#include "conditions/basKRBnRuiSwitches.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace basDateInput {

// The references below are bound to members of this one object, so DataCube and state.DataCube are
// the same cube. State::reset therefore empties the members in place.
State state;
const pf::RegisteredState registered(state, pf::StateScope::Study);
Cube& DataCube = state.DataCube;
Cube& CumulativeCube = state.CumulativeCube;
int32_t& RepetitionCount = state.RepetitionCount;

void State::reset()
{
    DataCube.clear();
    CumulativeCube.clear();
    RepetitionCount = 0;
}

// ---- Cube ----

void Cube::resize(int levels, int runs, int columns)
{
    levels_ = std::max(0, levels);
    runs_ = std::max(0, runs);
    columns_ = std::max(0, columns);
    // Column 0 is stored too, hence columns_ + 1: 2 levels, 16 runs and 4 columns take 2 * 16 * 5
    // = 160 values. Whatever the cube held before is lost.
    values_.assign(size_t(levels_) * size_t(runs_) * size_t(columns_ + 1), 0.0);
}

void Cube::set(int level, int run, int column, double value)
{
    // A level or run below 1, or a negative column, is dropped without an error; only indexes
    // beyond the upper ends make the cube grow.
    if (level < 1 || run < 1 || column < 0) return;
    if (level > levels_ || run > runs_ || column > columns_) {
        // Grow, keeping what is there.
        Cube bigger;
        // Each dimension takes the larger of the old and the needed size, so the copying calls to
        // set below stay inside bigger and do not grow it again. Setting (2, 1, 1) in a 1 x 16 x 3
        // cube gives 2 x 16 x 3.
        bigger.resize(std::max(level, levels_), std::max(run, runs_), std::max(column, columns_));
        for (int l = 1; l <= levels_; ++l)
            for (int r = 1; r <= runs_; ++r)
                for (int c = 0; c <= columns_; ++c) bigger.set(l, r, c, at(l, r, c));
        *this = std::move(bigger);
    }
    // The column varies fastest, then the run, as in Cube::at; the two formulas must stay alike.
    // With 16 runs and 4 columns, (2, 3, 1) lies at (16 + 2) * 5 + 1 = 91.
    values_[(size_t(level - 1) * size_t(runs_) + size_t(run - 1)) * size_t(columns_ + 1) + size_t(column)] = value;
}

void Cube::clear()
{
    levels_ = runs_ = columns_ = 0;
    values_.clear();
}

// ---- SumsMemo ----

void SumsMemo::readLevels(const LevelTable& levels)
{
    // The memo arrays have 17 rows and 16 columns, so the table may not be larger than that.
    for (size_t r = 0; r < levels.size(); ++r)
        for (size_t c = 0; c < levels[r].size(); ++c) {
            const pf::Variant& v = levels[r][c];
            levelValues[r][c] = LevelValue(v);
            // The same test as basGandS2::IsCounted. The sums use either one, depending on whether
            // a memo is set, so both must agree.
            counted[r][c] = !v.isEmpty() && !(v.isText() && v.text().isEmpty());
        }
    // -1 can mark "not yet asked for" because a real count is at least 1. The maps of remembered
    // sums are not emptied here.
    levelCounts.fill(-1);
    usedLevelCounts.fill(-1);
}

// ---- ClassCube ----

void ClassCube::resize(int levels, int samples, int classes)
{
    levels_ = std::max(0, levels);
    samples_ = std::max(0, samples);
    classes_ = std::max(0, classes);
    values_.assign(size_t(levels_) * size_t(samples_) * size_t(classes_) * 16, 0.0);
}

size_t ClassCube::index(int level, int sample, int cls, int run) const
{
    // The run varies fastest, in blocks of 16. With 2 samples and 3 classes, level 1, sample 2,
    // class 1, run 5 lies at ((0 + 1) * 3 + 0) * 16 + 4 = 52.
    return ((size_t(level - 1) * size_t(samples_) + size_t(sample - 1)) * size_t(classes_) + size_t(cls - 1)) * 16 +
           size_t(run - 1);
}

double ClassCube::at(int level, int sample, int cls, int run) const
{
    if (level < 1 || level > levels_ || sample < 1 || sample > samples_ || cls < 1 || cls > classes_ || run < 1 ||
        run > 16)
        return 0;
    return values_[index(level, sample, cls, run)];
}

void ClassCube::set(int level, int sample, int cls, int run, double value)
{
    // Unlike Cube::set, this never grows the model: resize must come first, and an index outside
    // raises error 9.
    if (level < 1 || level > levels_ || sample < 1 || sample > samples_ || cls < 1 || cls > classes_ || run < 1 ||
        run > 16)
        throw pf::RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);
    values_[index(level, sample, cls, run)] = value;
}

// ---- Building the cubes ----

int DataColumnsPerLevel(int16_t dataKind, int32_t repetitionCount)
{
    // The added column is the sample count: 3 repetitions give 4 columns, and 4 classes give 5.
    if (dataKind == 1) return std::max(0, repetitionCount) + 1;
    if (dataKind == 2) return 2;
    if (dataKind >= 3) return dataKind + 1;
    return 0;
}

void DimensionDataCube(int16_t dataKind, int16_t outerFactorDf, int32_t repetitionCount)
{
    // Cleared before the test, so that a data kind below 1 does not keep the cube of an earlier
    // study.
    DataCube.clear();
    if (dataKind < 1) return;
    DataCube.resize(outerFactorDf + 1, 16, DataColumnsPerLevel(dataKind, repetitionCount));
}

void GridToDataCube(const pf::FlexGridModel& sheet, int16_t dataKind, int16_t outerFactorDf,
                    int32_t repetitionCount)
{
    const int m = DataColumnsPerLevel(dataKind, repetitionCount);
    const int levels = outerFactorDf + 1;
    if (dataKind < 1) {
        DimensionDataCube(dataKind, outerFactorDf, repetitionCount);
        return;
    }
    // Two rows above the 16 runs make 18, and one column precedes the blocks: 2 levels of 4
    // columns need 9. The product is taken in 64 bits so that it cannot overflow.
    if (sheet.Rows() < 18 || int64_t(sheet.Cols()) < 1 + int64_t(levels) * m)
        throw pf::RuntimeError(QStringLiteral("データシートの行数または列数が実験の条件と合いません。"), 9);
    // Filled apart and moved into DataCube only after the last cell is read; an error on the way
    // leaves the old cube standing.
    Cube cube;
    cube.resize(levels, 16, m);
    for (int j = 1; j <= levels; ++j)
        for (int i = 1; i <= 16; ++i)
            for (int c = 1; c <= m; ++c) {
                // The blocks of the outer levels lie side by side: with m = 4, level 2, column 1
                // is grid column 5.
                const int col = (j - 1) * m + c;
                // The heading is looked up only when a cell fails. With a single outer level 0 is
                // passed, which keeps the level out of the message.
                cube.set(j, i, c, CellNumber(sheet.TextMatrix(i + 1, col), i, levels > 1 ? j : 0, [&] {
                             return DataColumnName(dataKind, c, m, sheet.TextMatrix(1, col));
                         }));
            }
    DataCube = std::move(cube);
}

QString DataColumnName(int16_t dataKind, int column, int columnsPerLevel, const QString& heading)
{
    // Tested before the data kind, since the last column of a block is the sample count for each
    // kind.
    if (column == columnsPerLevel) return QStringLiteral("サンプル数");
    if (dataKind == 1) return QStringLiteral("%1回目のデータ").arg(column);
    return heading.trimmed().isEmpty() ? QStringLiteral("%1 列目").arg(column) : heading.trimmed();
}

QString TooLargeValueText(int run, int outerLevel, const QString& column, const QString& text)
{
    return QStringLiteral("実験 %1、").arg(run) + (outerLevel > 0 ? QStringLiteral("Ｒ%1、").arg(outerLevel) : QString())
           + QStringLiteral("%1「%2」は大きすぎて数として扱えません。値を確かめてください。").arg(column, text);
}

double CellNumber(const QString& text, int run, int outerLevel, const std::function<QString()>& column)
{
    try {
        return pf::Val(text);
    } catch (const pf::RuntimeError& e) {
        // Only error 6 is reworded; other errors pass through unchanged.
        if (e.number() != 6) throw;
        // A number beyond the range of a Double: the cell is named, as typed.
        throw pf::RuntimeError(TooLargeValueText(run, outerLevel, column(), text), 6);
    }
}

QString SampleCountRangeText(int most)
{
    return QStringLiteral("サンプル数は 1～") + QString::number(most) + QStringLiteral(" の範囲で入力してください。");
}

void GridToDataCube(const pf::FlexGridModel& sheet)
{
    GridToDataCube(sheet, mdlDeclare::DataKind, mdlDeclare::OuterFactorDf, RepetitionCount);
}

void BuildCumulativeCube(int16_t dataKind, int16_t outerFactorDf, int16_t unorderedClasses)
{
    // DataCube must be filled first. Only classes 1..k are taken, so the sample count in column k
    // + 1 stays out. Class counts 3, 1, 4 become 3, 4, 8 for ordered classes and stay 3, 1, 4 for
    // unordered ones.
    const int levels = outerFactorDf + 1;
    const int k = std::max<int>(0, dataKind);
    CumulativeCube.clear();
    CumulativeCube.resize(levels, 16, k);
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= levels; ++j)
            for (int c = 1; c <= k; ++c) {
                if (unorderedClasses == -1) {
                    CumulativeCube.set(j, i, c, DataCube.at(j, i, c));
                } else if (unorderedClasses == 0) {
                    double sum = 0;
                    for (int l = 1; l <= c; ++l) sum += DataCube.at(j, i, l);
                    CumulativeCube.set(j, i, c, sum);
                }
            }
}

void BuildCumulativeCube()
{
    BuildCumulativeCube(mdlDeclare::DataKind, mdlDeclare::OuterFactorDf, basKRBnRui::UnorderedClasses);
}

double CumulativeClassTotal(int p, int16_t outerFactorDf)
{
    double total = 0;
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= outerFactorDf + 1; ++j) total += CumulativeCube.at(j, i, p);
    return total;
}

// ---- Settings ----

int64_t Study::perRunAndLevel() const
{
    // With the default rounding mode a half goes to the even number: 5 data over 2 levels give 2,
    // and 7 give 4.
    if (OuterFactorDf == 0) return DataPerRun;
    return int64_t(std::nearbyint(double(DataPerRun) / double(outerLevels())));
}

Study CurrentStudy(double repetitionsBox)
{
    // The settings are copied, so a later change to the globals does not reach a Study already
    // taken.
    Study s;
    s.DataKind = mdlDeclare::DataKind;
    s.OuterFactorDf = mdlDeclare::OuterFactorDf;
    s.DataPerRun = mdlDeclare::DataPerRun;
    s.RepetitionCount = RepetitionCount;
    s.RepetitionsBox = repetitionsBox;
    s.DroppedClassCount = DroppedClassCount;
    s.ClassifiedMode = basKRBnRui::ClassifiedMode;
    s.IsClassifiedMeasured = basKRBnRui::IsClassifiedMeasured;
    s.IsMultiMeasured = basKRBnRui::IsMultiMeasured;
    s.IsMultiCount = basKRBnRui::IsMultiCount;
    s.ClassCount = basKRBnRui::ClassCount;
    s.SampleCount = basKRBnRui::SampleCount;
    return s;
}

void ZeroDivisor(const QString& what)
{
    // Callers test the divisor themselves, because a floating-point division by 0 would yield
    // infinity or NaN without raising anything.
    throw pf::RuntimeError(what, 11);
}

} // namespace basDateInput
