#pragma once
// The counts a study's conditions give (the classes, the levels of the outer factor R, the
// samples per run or their maximum) and the ranges the later screens hold them in:
//   - at most 50 outer levels and 50 classes: the pick grids of the evaluation screen give
//     each outer level (each class) a row of their own, and hold rows 1..50 below their
//     heading row;
//   - a data sheet of at most 32767 columns: the sheet's editor addresses its column by a
//     16-bit number, and the samples per run (or their maximum) widen the sheet of
//     measured values and of the classified kinds with each outer level.
// The lower bounds are those the conditions screen's "確定" asks for. The conditions
// screen refuses a count outside its range on "確定", and the plan file's reader refuses a
// file that gives one, so a plan the program writes is always one it reads back.
#include <QString>
#include <optional>

namespace countlimits {

constexpr int kMaxOuterLevels = 50;
constexpr int kMaxClasses = 50;
constexpr int kMaxSheetColumns = 32767;
constexpr int kMaxCount16 = 32767;

// The kind of data as the conditions screen's six options give it.
enum class Kind { None, Measured, Counted, ClassMeasured, ClassCounted, MultiMeasured, MultiCounted };

// The conditions as the screen's options and boxes hold them; the counts are the boxes'
// texts.
struct Conditions {
    Kind kind = Kind::None;
    bool outer = false;    // "外側因子有り"
    bool constant = false; // the samples per run are constant ("一定")
    bool varying = false;  // they are not ("一定でない")
    QString classes, levels, samples, maximum;
};

// The number a box's text begins with, as Val reads it; nothing when it is beyond a Double.
std::optional<double> LeadingNumber(const QString& text);
// That number when it is whole and fits a 16-bit count; nothing else ("2.5" is no count:
// rounded, it would silently become another one).
std::optional<int> Whole16(const QString& text);

// Whether the class box is asked for (the four classified kinds).
bool TakesClasses(Kind kind);
// The number of classes, of outer levels (1 without the outer factor), as the sheet counts
// them: the whole number the text begins with, 0 when it is no whole 16-bit count.
int WholeCount(const QString& text);
// The most samples per run (or the most as the maximum when they vary) that keep the data
// sheet within its columns, for `outerLevels` blocks (1 without the outer factor) and
// `classes` classes.
int MaxSamples(Kind kind, int outerLevels, int classes);

// The first count out of its range, in the order of the conditions screen's checks: its
// name as the screen's messages call it ("外側因子の水準数"), the text as given, the range.
// Without a kind of data only the classes and levels are looked at; with neither "一定" nor
// "一定でない" chosen, only the most samples.
struct OutOfRange {
    QString name;
    QString text;
    int lowest = 0, highest = 0;
};
std::optional<OutOfRange> FirstOutOfRange(const Conditions& c);

// The refusal of the file at `path` that gives such a count, in the form of the readers'
// other refusals: "「name」は外側因子の水準数が 1000 で、2～50 の範囲にないため、読み込めま
// せん。".
QString RefusalText(const QString& path, const OutOfRange& r);

} // namespace countlimits
