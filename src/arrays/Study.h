#pragma once
// The record of a study on any standard array: the array, the assignment of factors and
// interactions to its columns, the observations, the characteristic analysed, the rows
// pooled into the error, the levels chosen for the prediction and the confirmation's
// observations. Plain values; the actions that change the assignment check it and refuse
// with the message to show, changing nothing.
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "analysis/Loss.h"
#include "arrays/Catalogue.h"
#include "arrays/OuterArray.h"
#include "arrays/ToleranceStudy.h"

namespace arrays {

// What each run's response is.
enum class Response {
    Mean,              // データ（平均）: the observations themselves
    Smaller,           // 望小特性: η
    Larger,            // 望大特性: η
    Nominal,           // 望目特性: η
    NominalVariation,  // 望目特性（ばらつきのみ）: η
    Sensitivity,       // 感度: the sensitivity S of 望目特性
    DynamicZero,       // 動特性（ゼロ点比例）: η of the slope over the signal factor
    DynamicReference,  // 動特性（基準点比例）: the same about the first signal level
    Percent,           // ％データ（オメガ変換）: percentages, predicted on the omega scale
    ClassCounts,       // 計数分類値: each run's count of items in each of K ordered classes
    ClassPercent       // 計量分類値: each run's percentage in each class, adding to 100
};
inline constexpr std::array<Response, 11> kResponses = {
    Response::Mean,        Response::Smaller,          Response::Larger,     Response::Nominal,
    Response::NominalVariation, Response::Sensitivity, Response::DynamicZero, Response::DynamicReference,
    Response::Percent, Response::ClassCounts, Response::ClassPercent};
// "データ（平均）", "望小特性", "望大特性", "望目特性", "望目特性（ばらつきのみ）", "感度",
// "動特性（ゼロ点比例）", "動特性（基準点比例）", "％データ（オメガ変換）", "計数分類値", "計量分類値".
QString NameOf(Response r);
std::optional<Response> ResponseNamed(const QString& name);
// Classified data: a run's observations are its amounts in the classes (ClassifiedData.h).
inline bool IsClassified(Response r) { return r == Response::ClassCounts || r == Response::ClassPercent; }
// η and S are one value a run; the mean and the percentages are every observation.
inline bool IsRatio(Response r) { return r != Response::Mean && r != Response::Percent && !IsClassified(r); }
inline bool IsDynamic(Response r) { return r == Response::DynamicZero || r == Response::DynamicReference; }

inline constexpr int kMostRepeats = 50;
inline constexpr int kMostLevels = 6;
// The observations of each side of the confirmation.
inline constexpr int kMostConfirmations = 50;

struct Factor {
    QString symbol;            // one capital letter A..Z
    QString name;              // 因子名
    // One column; on an array of the 2-level series a factor of 3 or 4 levels three: a, b
    // and their interaction column, which run as one 4-level column (level 2a + b).
    std::vector<int> columns;
    int levels = 2;            // 2 .. 6
    // 擬水準: on a column of more levels than the factor, the level its column's level
    // levels + 1 runs as (0: none), and the levels its levels + 2, .. run as (1 where not named).
    int dummyAs = 0;
    std::vector<int> moreDummies;
    std::vector<QString> levelValues;  // 第1水準 .. as many as the factor has levels
    friend bool operator==(const Factor&, const Factor&) = default;
};

struct Interaction {
    QString first, second;     // the two factors' symbols
    std::vector<int> columns;  // the columns that carry it; none for L18's columns 1 and 2
    QString label() const { return first + QStringLiteral("×") + second; }
    friend bool operator==(const Interaction&, const Interaction&) = default;
};

struct Confirmation {
    std::vector<double> newObservations, oldObservations;
    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};

inline constexpr int kMostCharacteristics = 10;

// Several characteristics (Characteristics.h): each one's own parts of a study, and what the
// study keeps of them all.
// A characteristic's own parts of a study.
struct Characteristic {
    QString name, unit;
    std::optional<double> target;             // m (望目), β0 (動特性)
    std::optional<analysis::LossData> loss;  // Δ0, A0 (for 望目 per side where they differ)
    // Its layout and analysis (stale for the one shown: the study's fields are its own).
    int repeats = 1;
    std::vector<QString> signalValues;
    std::vector<QString> observationNames;
    std::vector<std::vector<std::optional<double>>> data;
    Response response = Response::Mean;
    std::set<QString> pooled;
    std::map<QString, int> newLevels, oldLevels;
    Confirmation confirmation;
    SecondKind second = SecondKind::Mean;
    SecondPoolings secondPooled;
    QString adjustment;
    std::optional<double> adjustmentTarget;
    friend bool operator==(const Characteristic&, const Characteristic&) = default;
};

struct Characteristics {
    std::vector<Characteristic> list;  // empty: one characteristic, no name or loss data
    int shown = 0;                     // the one whose parts are the study's fields
    QString moneyUnit = QStringLiteral("円");
    std::optional<long long> unitsPerYear;  // 年間生産数
    std::map<QString, int> current;  // 現行条件: a level of each factor
    std::map<QString, int> chosen;   // the levels chosen in 総合評価
    double conflictPercent = 5;      // ρ above which differing best levels are a conflict
    friend bool operator==(const Characteristics&, const Characteristics&) = default;
};

struct Study {
    ArrayId array = ArrayId::L8;
    std::vector<Factor> factors;             // in the order they were assigned
    std::vector<Interaction> interactions;
    int repeats = 1;                         // 繰り返し数 n, the same for every run
    // The signal factor of the dynamic characteristics: its level values M1..Mk as typed
    // (k of them, k ≥ 2), or none. With k levels a run's n observations are k × j0, the j0
    // at M1 first, then those at M2, ...
    std::vector<QString> signalValues;
    std::vector<QString> observationNames;   // each observation's heading ("N1", or empty), n of them
    std::vector<std::vector<std::optional<double>>> data;  // [run - 1][k - 1]; no value: missing
    Response response = Response::Mean;
    std::set<QString> pooled;                // the rows pooled into the error: "A", "A×B"
    std::map<QString, int> newLevels;        // the levels to predict at, by factor symbol
    std::map<QString, int> oldLevels;        // 旧水準
    Confirmation confirmation;
    Robust robust;  // the outer side and the second characteristic; default: none
    Characteristics characteristics;  // several characteristics; default: one, as before
    // 分割法: the last group of each stage, ascending (arrays/SplitPlot.h); empty: none.
    std::vector<int> splitStages;
    ToleranceStudy tolerance;  // 許容差設計; default: not a tolerance study
    friend bool operator==(const Study&, const Study&) = default;
};

// A study on the array with no factors and n empty observations a run.
Study NewStudy(ArrayId array, int repeats = 1);

// The factor of a symbol, or none.
const Factor* FactorOf(const Study& s, const QString& symbol);
// What occupies a column: the factor's symbol or the interaction's label; empty when free.
QString ColumnOwner(const Study& s, int column);
// The columns no factor or interaction occupies (the error columns "e").
std::vector<int> EmptyColumns(const Study& s);
// The level of the factor in run `run` (1..runs): 1..levels.
int LevelOf(const Study& s, const Factor& f, int run);
// The levels of the column (or the three columns, as one) the factor stands on.
int ColumnLevelsOf(const Study& s, const Factor& f);
// The factor's 擬水準, each extra level of its column and the level it runs as: {3, 1}, ...
std::vector<std::pair<int, int>> DummyLevels(const Study& s, const Factor& f);

// ---- Actions: on refusal the message, and the study unchanged.

// A factor on its columns: a symbol of one capital letter not yet used, columns free and of
// the array; a factor of 2 to 6 levels on a column of as many levels, or of more by dummy
// levels (dummyAs and moreDummies each 1..levels); 3 or 4 levels on three columns a, b,
// a XOR b of the 2-level series.
QString AssignFactor(Study& s, const Factor& f);
// The factor of the symbol and whatever interaction names it taken off (with the robust
// design's rows, terms and adjustment that name it).
void RemoveFactor(Study& s, const QString& symbol);
// A text typed for the study (a name, a level value, a heading): "改行は使えません。" for
// one holding a line feed, else empty.
QString TextRefusal(const QString& text);
// The 因子名 of the factor of the symbol: a text of one line that no other factor has
// ("因子名「{name}」はすでに使われています。").
QString NameFactor(Study& s, const QString& symbol, const QString& name);
// The value of the level (1..levels) of the factor of the symbol: a text of one line.
QString SetLevelValue(Study& s, const QString& symbol, int level, const QString& text);
// The interaction of two assigned factors on the columns the interaction table gives: the
// 2-level series' a XOR b (a 4-level factor's columns a, b, a XOR b with a 2-level factor's c:
// a XOR c, b XOR c, a XOR b XOR c), the s − 1 columns of the 3-, 4- and 5-level series, and on
// a mixed array no column where the pair's contrasts stand apart from every other column
// (InteractionApart); refused on a mixed array otherwise, and for a factor with dummy levels.
QString AddInteraction(Study& s, const QString& first, const QString& second);
void RemoveInteraction(Study& s, const QString& label);
// The interaction of the two factors (in either order) taken off, its columns freed; the
// factors, their level values, the levels chosen and the data stay. Refused when none is
// assigned between them.
QString RemoveInteractionOf(Study& s, const QString& first, const QString& second);
// The 4-level factors the columns a and b can carry: the third column, when all three are
// free 2-level columns of the 2-level series.
std::optional<int> FourLevelThirdColumn(const Study& s, int a, int b);
// Every set of three free columns a < b < c of the 2-level series with c the interaction
// column of a and b, where a 4-level factor can go; none on another array.
std::vector<std::array<int, 3>> FreeFourLevelColumns(const Study& s);
// The observations a run: 1..50 (with a signal factor of k levels, a multiple of k: the
// count rounded up to one, as far as 50 allows; with an outer side a multiple of k × its
// outer runs, as far as kMostObservations allows); the data kept where it fits.
void SetRepeats(Study& s, int repeats);
inline constexpr int kMostSignalLevels = 10;
// The signal factor of k levels (2..10; 0 or 1: none), its values kept where they fit.
// Without an outer side the observations a run are rounded up to a multiple of k (the data
// kept, grouped anew); with one the repeats at each outer run stay and each observation
// keeps its place (signal level, outer run, repeat), refused beyond the observations' limit
// ("1回の実験のデータは 100 個までです（{n} 個になります）。", the study unchanged).
QString SetSignalLevels(Study& s, int levels);
// The observations a run laid out anew for `signalLevels` levels (1: none) and `repeats` at
// each outer run: each observation (and its heading) kept at its place, signal level, outer
// run and repeat, where the new layout has that place.
void LayOutObservations(Study& s, int signalLevels, int repeats);
// How many observations of `before` the change to `after` drops: those it holds beyond the
// ones `after` holds.
int ObservationsDropped(const Study& before, const Study& after);
// The observations a run at each signal level (j0); n without a signal factor.
int PerSignalLevel(const Study& s);
// Every term of the ANOVA in order: factors, then interactions, by their labels.
std::vector<QString> TermLabels(const Study& s);

} // namespace arrays
