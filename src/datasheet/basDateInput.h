#pragma once
// The data behind the analysis: the typed values of the data sheet as numbers (the data
// cube) and the per-class values prepared for class data (the cumulative cube), with
// the settings and the level table that every sum over them reads.
//
// The cube is indexed (outer level j, run i, data column c): j = 1..nR, i = 1..16,
// c = 1..m. Grid cell (i + 1, (j - 1) * m + c) of the data sheet holds element (j, i, c).
// m is the number of data columns of one outer-level block: repetitions 1..n and the
// sample count (measured data), the count and the sample count (two-class counts), or
// classes 1..k and the sample count (k classes).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "array/basDateInputLevels.h"
#include "conditions/basKRBnRuiSwitches.h"
#include "platform/variant.h"

namespace pf {
class FlexGridModel;
}

namespace basDateInput {

class Cube {
public:
    // Outer levels 1..levels, runs 1..runs, columns 0..columns, every element 0.
    void resize(int levels, int runs, int columns);
    // An element outside the cube (or with an index 0) reads as 0, an empty cell.
    double at(int level, int run, int column) const
    {
        if (level < 1 || level > levels_ || run < 1 || run > runs_ || column < 0 || column > columns_) return 0;
        return values_[(size_t(level - 1) * size_t(runs_) + size_t(run - 1)) * size_t(columns_ + 1) + size_t(column)];
    }
    // Grows the cube when the element lies outside it.
    void set(int level, int run, int column, double value);
    void add(int level, int run, int column, double value) { set(level, run, column, at(level, run, column) + value); }
    void clear();
    int levels() const { return levels_; }
    int runs() const { return runs_; }
    int columns() const { return columns_; }

    friend bool operator==(const Cube&, const Cube&) = default;
    // The reset check of the module states moves a cube off its start value so.
    friend void moveOffStart(Cube& c) { c.set(1, 1, 0, 1); }

private:
    int levels_ = 0, runs_ = 0, columns_ = 0;
    std::vector<double> values_;
};

// The classified-data model: class values by outer level r (1..nR), sample s (1..nS),
// class c (1..nC) and run (1..16). Filled by the classified-data analysis in place of the
// data cube; an element outside it reads 0.
class ClassCube {
public:
    void resize(int levels, int samples, int classes);
    double at(int level, int sample, int cls, int run) const;
    void set(int level, int sample, int cls, int run, double value);
    int levels() const { return levels_; }
    int samples() const { return samples_; }
    int classes() const { return classes_; }

    friend bool operator==(const ClassCube&, const ClassCube&) = default;
    // The reset check of the module states moves a cube off its start value so.
    friend void moveOffStart(ClassCube& c) { c.resize(1, 1, 1); }

private:
    size_t index(int level, int sample, int cls, int run) const;
    int levels_ = 0, samples_ = 0, classes_ = 0;
    std::vector<double> values_;
};

struct State {
    // Typed values and sample counts; rebuilt from the sheet at every analysis command.
    Cube DataCube;
    // Class c (unordered classes) or classes 1..c added up (ordered classes).
    Cube CumulativeCube;
    // Data columns per run and outer level of measured data (repetitions, or the largest
    // sample count when it varies by run).
    int32_t RepetitionCount = 0;
    void reset();
};
extern State state;
extern Cube& DataCube;
extern Cube& CumulativeCube;
extern int32_t& RepetitionCount;
// DroppedClassCount, the top cumulative classes the class loops leave out, is kept with
// the classified-data switches (conditions/basKRBnRuiSwitches.h).

// m: the data columns of one outer-level block for data kind k; 0 below kind 1.
int DataColumnsPerLevel(int16_t dataKind, int32_t repetitionCount);

// Dimensions the data cube afresh to (0..nR, 0..16, 0..m), every element 0; a data kind
// below 1 leaves it empty.
void DimensionDataCube(int16_t dataKind, int16_t outerFactorDf, int32_t repetitionCount);
// Fills the data cube from the data sheet by the leading-number scan of every cell of the
// outer-level blocks (rows 2..17). The cube is dimensioned here for the settings given.
// A sheet smaller than the blocks raises pf::RuntimeError and leaves the cube unchanged; so
// does a cell whose number is beyond the range of a Double (error 6, TooLargeValueText).
void GridToDataCube(const pf::FlexGridModel& sheet, int16_t dataKind, int16_t outerFactorDf,
                    int32_t repetitionCount);
// How a message names data column `column` (1..m) of an outer-level block: "2回目のデータ"
// for a repetition of measured data, "サンプル数" for the sample-count column, else the
// column's heading ("データ", "1組").
QString DataColumnName(int16_t dataKind, int column, int columnsPerLevel, const QString& heading);
// The message for a cell too large to read: its run, its outer level (0: none), its column
// as DataColumnName gives it and its text as typed.
QString TooLargeValueText(int run, int outerLevel, const QString& column, const QString& text);
// The leading number of a sheet cell's text (pf::Val); a number beyond the range of a Double
// raises error 6 with TooLargeValueText, the column named by `column` (asked only then).
double CellNumber(const QString& text, int run, int outerLevel, const std::function<QString()>& column);
// The refusal of a sampling number above the most samples a run may have:
// "サンプル数は 1～{most} の範囲で入力してください。"
QString SampleCountRangeText(int most);
// The same with the settings of the study in force.
void GridToDataCube(const pf::FlexGridModel& sheet);
// Dimensions the cumulative cube to (0..nR, 0..16, 0..k) and fills it from the data
// cube: running sums of classes 1..c (unorderedClasses 0), a copy (-1), zeros otherwise.
void BuildCumulativeCube(int16_t dataKind, int16_t outerFactorDf, int16_t unorderedClasses);
void BuildCumulativeCube();
// The total of cumulative class p over every run and outer level.
double CumulativeClassTotal(int p, int16_t outerFactorDf);

// ---- What the sums read ----
// (The level table of the array, LevelTable, and Stat are declared in
// array/basDateInputLevels.h.)

// The settings of a study as plain values.
struct Study {
    int16_t DataKind = 0;          // k: 1 measured, 2 two-class counts, 3.. classes
    int16_t OuterFactorDf = 0;     // nR - 1
    int64_t DataPerRun = 0;        // P: data per run over all outer levels
    int64_t RepetitionCount = 0;   // r: repetition columns per outer level
    double RepetitionsBox = 0;     // the numeric value of the conditions screen's sampling number
    int16_t DroppedClassCount = 0; // d
    // The classified-data switches (-1 set).
    int16_t ClassifiedMode = 0, IsClassifiedMeasured = 0, IsMultiMeasured = 0, IsMultiCount = 0;
    int16_t ClassCount = 0;        // nC
    int16_t SampleCount = 0;       // nS: samples per run and outer level (classified)

    int64_t outerLevels() const { return int64_t(OuterFactorDf) + 1; }
    // f: data per run and outer level, P / nR rounded half to even (P itself without R).
    int64_t perRunAndLevel() const;
};
// The settings in force; the sampling number of the conditions screen is passed in as
// its numeric value, since a module does not read a screen.
Study CurrentStudy(double repetitionsBox);

// Sums remembered while one construction of the table stands: the levels and the cubes do
// not change meanwhile, and the construction asks for the same correction terms and level
// sums again and again. Keyed by column, level count and the runs summed over; the
// variations of interaction pairs and of R over the runs of a pair by their columns,
// level counts and runs as well.
struct SumsMemo {
    std::unordered_map<uint64_t, std::optional<double>> corrections;
    std::unordered_map<uint64_t, double> levelSquares;
    std::unordered_map<uint64_t, std::optional<double>> pairs;
    std::unordered_map<uint64_t, std::optional<double>> outerPairs;
    // The level table read once: the numeric value of each cell and whether it holds a
    // level (is not the empty text); the level count and used level count of each column
    // (-1 until asked for).
    std::array<std::array<double, 16>, 17> levelValues{};
    std::array<std::array<bool, 16>, 17> counted{};
    std::array<double, 16> levelCounts{};
    std::array<int16_t, 16> usedLevelCounts{};
    // Reads the level table; the memo then stands for that table only.
    void readLevels(const LevelTable& levels);
};

// Everything a sum reads. The level table is the caller's working copy; reloadLevels,
// when set, reads the array screen's levels into it again at the points where the
// original routines re-read the screen.
struct SumsContext {
    Study study;
    const Cube& data;
    const Cube& cum;
    LevelTable& levels;
    std::function<void(LevelTable&)> reloadLevels;
    // The classified-data model, in the classified mode: class values and cumulative ones.
    const ClassCube* classData = nullptr;
    const ClassCube* cumClassData = nullptr;
    // Set only while a construction stands (see SumsMemo); sums are computed afresh otherwise.
    SumsMemo* memo = nullptr;
    void reload() const
    {
        if (reloadLevels) reloadLevels(levels);
    }
};

// Adds each repetition of run `run` (1..16) at outer level r of the data cube to total in
// turn, and counts it.
inline void AddRepetitions(const SumsContext& ctx, int r, int run, double& total, int64_t& count)
{
    for (int64_t e = 1; e <= ctx.study.RepetitionCount; ++e) {
        total += ctx.data.at(r, run, int(e));
        ++count;
    }
}

// Adds the data of run `run` (1..16) at outer level r as the sums over levels and cells
// take it: every repetition of measured data, the one value of two-class counts.
inline void AddRunData(const SumsContext& ctx, int r, int run, double& total, int64_t& count)
{
    if (ctx.study.DataKind == 1) {
        AddRepetitions(ctx, r, run, total, count);
    } else {
        total += ctx.data.at(r, run, 1);
        ++count;
    }
}

// A set of up to 16 runs (0-based), kept without a heap allocation.
struct RunSet {
    std::array<int, 16> runs{};
    int count = 0;
    void push_back(int i) { runs[size_t(count++)] = i; }
    const int* begin() const { return runs.data(); }
    const int* end() const { return runs.data() + count; }
    size_t size() const { return size_t(count); }
    // Runs 0..15.
    static RunSet all()
    {
        RunSet s;
        for (int i = 0; i <= 15; ++i) s.push_back(i);
        return s;
    }
};

// The memo key of a sum over `runs` (0-based, ascending) of column col with S levels;
// none when the runs are not ascending.
template <typename Runs>
std::optional<uint64_t> RunsKey(int col, int S, const Runs& runs)
{
    uint64_t mask = 0;
    int last = -1;
    for (int i : runs) {
        if (i <= last || i > 15) return std::nullopt;
        mask |= uint64_t(1) << i;
        last = i;
    }
    return (uint64_t(uint32_t(col)) << 40) | (uint64_t(uint16_t(S)) << 20) | mask;
}

// Raises the error that stops an analysis build with a message naming the cause: a
// divisor of 0 met in the sums.
[[noreturn]] void ZeroDivisor(const QString& what);

} // namespace basDateInput
