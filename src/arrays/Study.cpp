/*
 * Keeps a study's assignment of factors and interactions to array columns consistent while it is
 * edited, and keeps the table of observations in step with the signal levels and outer runs. No
 * occupancy is stored: ColumnOwner works it out from the column lists, and the assigning actions
 * and the searches for free columns ask it. Interactions, pooled rows and chosen levels refer to
 * factors by symbol, so a factor must be assigned before its interactions, and its removal has to
 * clear whatever names it. AssignFactor and AddInteraction make every check before they append, so
 * a refusal leaves the study as it was.
 */
#include "arrays/Study.h"

#include <algorithm>

#include "arrays/SplitPlot.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

// Indexed by the value of the Response enumerator, so the order here must stay that of the enum; a
// name out of place would label another response.
const std::array<const char*, 11> kResponseNames = {"データ（平均）", "望小特性", "望大特性",
                                                   "望目特性", "望目特性（ばらつきのみ）", "感度",
                                                   "動特性（ゼロ点比例）", "動特性（基準点比例）",
                                                   "％データ（オメガ変換）", "計数分類値", "計量分類値"};

// The size is tested first, so an empty string never reaches s[0]. Lower-case and full-width
// letters do not pass.
bool IsSymbol(const QString& s) { return s.size() == 1 && s[0] >= QLatin1Char('A') && s[0] <= QLatin1Char('Z'); }

// The outer side's noise factors share the one set of letters with the factors on the array, so a
// symbol used there is refused here too.
bool SymbolTakenOutside(const Study& s, const QString& symbol)
{
    for (const NoiseFactor& n : s.robust.outer.factors)
        if (n.symbol == symbol) return true;
    return false;
}

QString ColumnTaken(int column, const QString& owner)
{
    return QStringLiteral("列%1は%2に割り付けられています。").arg(column).arg(owner);
}

// The levels of the column or three columns, or 0 where they do not make one.
int LevelsOfColumns(const OrthogonalArray& a, const std::vector<int>& columns)
{
    if (columns.size() == 1) return a.levelsOf(columns[0]);
    // Only a triple whose third column is the interaction of the first two counts as one 4-level
    // column: 1, 2, 3 passes as 1 XOR 2 = 3, while 1, 2, 4 gives 0.
    if (columns.size() == 3 && a.series == Series::TwoLevel && TwoLevelInteraction(a, columns[0], columns[1]) == columns[2])
        return 4;
    return 0;
}

// Why the factor's columns and levels do not fit the array, or empty.
QString ShapeRefusal(const Study& s, const Factor& f)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    // The range is checked before LevelsOfColumns looks the columns up in the array.
    for (int c : f.columns)
        if (c < 1 || c > a.columns) return QStringLiteral("列%1は%2にありません。").arg(c).arg(a.name);
    if (f.levels < 2 || f.levels > kMostLevels) return QStringLiteral("因子の水準数は 2〜%1 です。").arg(kMostLevels);
    const int column = LevelsOfColumns(a, f.columns);
    // Three columns give four levels, so a 2-level factor there would waste two of them; it
    // belongs on one column.
    if (f.columns.size() == 3 && f.levels < 3) return QStringLiteral("因子は1列に割り付けます。");
    const bool fourLevelColumns = a.series == Series::TwoLevel && (f.levels == 4 || f.columns.size() == 3);
    // Column 0 means a wrong number of columns or a triple that is not closed. A 4-level factor on
    // a single 2-level column also stops here and gets the message on the two columns and their
    // interaction. A 3-level factor on a single 2-level column passes on and is refused below,
    // since 3 > 2.
    if (column == 0 || (fourLevelColumns && column != 4) || (a.series == Series::TwoLevel && f.levels == 4 && f.columns.size() != 3))
        return fourLevelColumns ? QStringLiteral("4水準の因子は2水準系の直交表の2列とその交互作用列に割り付けます。")
                                : QStringLiteral("因子は1列に割り付けます。");
    const QString misfit = QStringLiteral("%1水準の因子は列%2（%3水準）に割り付けられません。").arg(f.levels).arg(f.columns[0]).arg(column);
    if (f.levels > column) return misfit;
    // With as many levels as the column there is no extra level to map, so a dummy given anyway is
    // refused rather than ignored.
    if (f.levels == column) return f.dummyAs == 0 && f.moreDummies.empty() ? QString() : misfit;
    // The column has more levels than the factor from here on, so the subtraction cannot go below
    // 0. A 3-level factor on a 6-level column has the extra levels 4, 5 and 6: dummyAs serves 4,
    // and moreDummies may name at most 6 - 3 - 1 = 2 more.
    if (f.dummyAs < 1 || f.dummyAs > f.levels || f.moreDummies.size() > size_t(column - f.levels - 1)) return misfit;
    for (int d : f.moreDummies)
        if (d < 1 || d > f.levels) return misfit;
    return {};
}

} // namespace

QString NameOf(Response r) { return QString::fromUtf8(kResponseNames[size_t(r)]); }

// The inverse of NameOf by exact comparison; a name that differs in one character gives none.
std::optional<Response> ResponseNamed(const QString& name)
{
    for (Response r : kResponses)
        if (NameOf(r) == name) return r;
    return std::nullopt;
}

Study NewStudy(ArrayId array, int repeats)
{
    Study s;
    s.array = array;
    s.repeats = std::clamp(repeats, 1, kMostRepeats);
    // One row for each run of the array, run r at index r - 1, with each cell empty, which means
    // missing and not zero.
    s.data.assign(size_t(ArrayOf(array).runs), std::vector<std::optional<double>>(size_t(s.repeats)));
    s.observationNames.assign(size_t(s.repeats), QString());
    return s;
}

// The pointer goes into s.factors, so it holds only until a factor is added or removed.
const Factor* FactorOf(const Study& s, const QString& symbol)
{
    for (const Factor& f : s.factors)
        if (f.symbol == symbol) return &f;
    return nullptr;
}

// An interaction that stands on no column owns none, so its columns list being empty never makes a
// column look taken.
QString ColumnOwner(const Study& s, int column)
{
    for (const Factor& f : s.factors)
        if (std::count(f.columns.begin(), f.columns.end(), column)) return f.symbol;
    for (const Interaction& i : s.interactions)
        if (std::count(i.columns.begin(), i.columns.end(), column)) return i.label();
    return {};
}

std::vector<int> EmptyColumns(const Study& s)
{
    std::vector<int> out;
    for (int c = 1; c <= ArrayOf(s.array).columns; ++c)
        if (ColumnOwner(s, c).isEmpty()) out.push_back(c);
    return out;
}

int LevelOf(const Study& s, const Factor& f, int run)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    // The first two columns fix the level and the third follows from them, so it is not read.
    // Levels 2 and 1 give (2 - 1) * 2 + 1 = 3.
    const int level = f.columns.size() == 3 ? (a.level(run, f.columns[0]) - 1) * 2 + a.level(run, f.columns[1])
                                            : a.level(run, f.columns[0]);
    if (level <= f.levels) return level;
    // For a 3-level factor on three 2-level columns with dummyAs 1, column level 4 runs as level
    // 1.
    if (level == f.levels + 1) return f.dummyAs;
    // Extra levels after the first index moreDummies from 0: with 3 levels on a 6-level column,
    // level 5 reads entry 0 and level 6 entry 1. An entry not named runs as 1.
    const size_t more = size_t(level - f.levels - 2);
    return more < f.moreDummies.size() ? f.moreDummies[more] : 1;
}

int ColumnLevelsOf(const Study& s, const Factor& f) { return LevelsOfColumns(ArrayOf(s.array), f.columns); }

std::vector<std::pair<int, int>> DummyLevels(const Study& s, const Factor& f)
{
    std::vector<std::pair<int, int>> out;
    const int column = ColumnLevelsOf(s, f);
    // The same mapping as in LevelOf, so a change to one must be made in the other. No pair
    // results where the column has as many levels as the factor.
    for (int l = f.levels + 1; l <= column; ++l)
        out.emplace_back(l, l == f.levels + 1 ? f.dummyAs : size_t(l - f.levels - 2) < f.moreDummies.size() ? f.moreDummies[size_t(l - f.levels - 2)] : 1);
    return out;
}

QString AssignFactor(Study& s, const Factor& f)
{
    if (!IsSymbol(f.symbol)) return QStringLiteral("因子記号は A〜Z の1文字です。");
    if (FactorOf(s, f.symbol) || SymbolTakenOutside(s, f.symbol))
        return QStringLiteral("因子記号 %1 はすでに使われています。").arg(f.symbol);
    if (f.columns.empty()) return QStringLiteral("因子を割り付ける列がありません。");
    // The shape is settled before the owners are asked, so a column the array does not have is
    // reported as absent and not taken for a free one.
    if (const QString shape = ShapeRefusal(s, f); !shape.isEmpty()) return shape;
    for (int c : f.columns)
        if (const QString owner = ColumnOwner(s, c); !owner.isEmpty()) return ColumnTaken(c, owner);
    // The split-plot refusal counts only where the study has stages.
    if (const QString split = SplitFactorRefusal(s, s.splitStages, f); !s.splitStages.empty() && !split.isEmpty())
        return split;
    Factor added = f;
    // SetLevelValue writes only within this size, so the list must be as long as the factor has
    // levels.
    added.levelValues.resize(size_t(f.levels));
    // Dummies left unnamed are written out as 1: {2} on a 6-level column for a 3-level factor
    // becomes {2, 1}. ShapeRefusal lets a nonzero dummyAs through only with fewer levels than the
    // column, so the size is not negative.
    if (f.dummyAs) added.moreDummies.resize(size_t(LevelsOfColumns(ArrayOf(s.array), f.columns) - f.levels - 1), 1);
    s.factors.push_back(added);
    return {};
}

void RemoveFactor(Study& s, const QString& symbol)
{
    std::erase_if(s.factors, [&](const Factor& f) { return f.symbol == symbol; });
    // The pooled rows are erased while the interaction still exists, since their key is the label
    // made from its two symbols.
    std::erase_if(s.interactions, [&](const Interaction& i) {
        const bool names = i.first == symbol || i.second == symbol;
        if (names) {
            s.pooled.erase(i.label());
            s.robust.secondPooled.erase(i.label());
            s.robust.crossedPooled.erase(i.label());
        }
        return names;
    });
    s.pooled.erase(symbol);
    // The robust design's rows and choices that name it go with it.
    s.robust.secondPooled.erase(symbol);
    s.robust.crossedPooled.erase(symbol);
    // Symbols are one letter, so the prefix with the × sign matches the terms of this factor
    // alone.
    const auto crossed = [&](const QString& label) { return label.startsWith(symbol + QStringLiteral("×")); };
    std::erase_if(s.robust.crossedTerms, crossed);
    std::erase_if(s.robust.crossedPooled, crossed);
    if (s.robust.adjustment == symbol) s.robust.adjustment.clear();
    // Left in place, these levels would pass to a later factor given the same symbol, which may
    // not even have that many levels.
    s.newLevels.erase(symbol);
    s.oldLevels.erase(symbol);
}

QString TextRefusal(const QString& text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return QStringLiteral("改行は使えません。");
    return {};
}

QString NameFactor(Study& s, const QString& symbol, const QString& name)
{
    if (const QString refusal = TextRefusal(name); !refusal.isEmpty()) return refusal;
    // The factor is only remembered in the loop and named after it, because a factor further on
    // may hold the same name and bring a refusal. Names are compared trimmed but stored as typed,
    // and blank names may repeat.
    Factor* named = nullptr;
    for (Factor& f : s.factors) {
        if (f.symbol == symbol) named = &f;
        else if (!name.trimmed().isEmpty() && f.name.trimmed() == name.trimmed())
            return QStringLiteral("因子名「%1」はすでに使われています。").arg(pf::QuotedInMessage(name.trimmed()));
    }
    if (named) named->name = name;
    return {};
}

QString SetLevelValue(Study& s, const QString& symbol, int level, const QString& text)
{
    if (const QString refusal = TextRefusal(text); !refusal.isEmpty()) return refusal;
    // An unknown symbol or a level out of range changes nothing and gives no message.
    for (Factor& f : s.factors)
        if (f.symbol == symbol && level >= 1 && size_t(level) <= f.levelValues.size()) f.levelValues[size_t(level - 1)] = text;
    return {};
}

QString AddInteraction(Study& s, const QString& first, const QString& second)
{
    const OrthogonalArray& a = ArrayOf(s.array);
    const Factor* fa = FactorOf(s, first);
    const Factor* fb = FactorOf(s, second);
    if (!fa || !fb || first == second) return QStringLiteral("交互作用は割り付けた2つの因子の間にとります。");
    // A×B and B×A are the same interaction, so both orders are compared.
    for (const Interaction& i : s.interactions)
        if ((i.first == first && i.second == second) || (i.first == second && i.second == first))
            return QStringLiteral("%1はすでに割り付けられています。").arg(i.label());
    for (const Factor* f : {fa, fb})
        if (f->dummyAs) return QStringLiteral("%1は擬水準の因子のため、交互作用を割り付けられません。").arg(f->symbol);
    std::vector<int> columns;
    if (fa->columns.size() == 3 || fb->columns.size() == 3) {
        // A 4-level factor of the 2-level series by a 2-level factor: the three columns of
        // its columns a, b, a XOR b each with the 2-level factor's column.
        const Factor& four = fa->columns.size() == 3 ? *fa : *fb;
        const Factor& two = fa->columns.size() == 3 ? *fb : *fa;
        // Factors with dummies are refused above, so a factor on three columns has four levels
        // here. Two such factors together stop at this test, as the second is not on a single
        // column.
        if (two.columns.size() != 1 || two.levels != 2)
            return QStringLiteral("4水準の因子の交互作用は2水準の因子との間にだけ割り付けられます。");
        // With the 4-level factor on 1, 2, 3 and the other on 4 the columns are 5, 6 and 7.
        for (int c : four.columns) columns.push_back(c ^ two.columns[0]);
        std::sort(columns.begin(), columns.end());
    } else if (a.series == Series::Mixed) {
        // An accepted pair on a mixed array leaves the columns empty, so the interaction occupies
        // nothing and the loop below has nothing to check.
        if (!InteractionApart(a, fa->columns[0], fb->columns[0]))
            return QStringLiteral("%1 では交互作用を列に割り付けられません。").arg(a.name);
    } else {
        columns = InteractionColumns(a, fa->columns[0], fb->columns[0]);
    }
    for (int c : columns)
        if (const QString owner = ColumnOwner(s, c); !owner.isEmpty())
            return QStringLiteral("列%1は%2に割り付けられているため、%3×%4を割り付けられません。")
                .arg(c)
                .arg(owner, first, second);
    // The order of the arguments is kept in the label, which is the key of the pooled rows and
    // what RemoveInteraction compares.
    s.interactions.push_back({first, second, columns});
    return {};
}

// The label must have the symbols in their stored order; RemoveInteractionOf takes them in either
// order.
void RemoveInteraction(Study& s, const QString& label)
{
    std::erase_if(s.interactions, [&](const Interaction& i) { return i.label() == label; });
    s.pooled.erase(label);
    s.robust.secondPooled.erase(label);
    s.robust.crossedPooled.erase(label);
}

QString RemoveInteractionOf(Study& s, const QString& first, const QString& second)
{
    for (const Interaction& i : s.interactions)
        if ((i.first == first && i.second == second) || (i.first == second && i.second == first)) {
            // The loop must end here, as the call erases from the vector being walked. The label
            // is a fresh string, so it outlives the interaction.
            RemoveInteraction(s, i.label());
            return {};
        }
    return QStringLiteral("%1×%2の交互作用は割り付けられていません。")
        .arg(pf::QuotedInMessage(first), pf::QuotedInMessage(second));
}

std::optional<int> FourLevelThirdColumn(const Study& s, int a, int b)
{
    const OrthogonalArray& arr = ArrayOf(s.array);
    const std::optional<int> c = TwoLevelInteraction(arr, a, b);
    if (!c) return std::nullopt;
    for (int col : {a, b, *c})
        if (!ColumnOwner(s, col).isEmpty()) return std::nullopt;
    return c;
}

std::vector<std::array<int, 3>> FreeFourLevelColumns(const Study& s)
{
    std::vector<std::array<int, 3>> out;
    const OrthogonalArray& arr = ArrayOf(s.array);
    // Each column's owner asked once, not once for every pair it is in.
    std::vector<char> free(size_t(arr.columns) + 1, 0);
    for (int c = 1; c <= arr.columns; ++c) free[size_t(c)] = ColumnOwner(s, c).isEmpty();
    for (int a = 1; a <= arr.columns; ++a)
        for (int b = a + 1; b <= arr.columns; ++b) {
            if (!free[size_t(a)] || !free[size_t(b)]) continue;
            const std::optional<int> c = TwoLevelInteraction(arr, a, b);
            // Asking for c > b lists each triple once: 1, 2, 3 comes up from the pairs (1, 2), (1,
            // 3) and (2, 3), and only the first is kept.
            if (c && *c > b && free[size_t(*c)]) out.push_back({a, b, *c});
        }
    return out;
}

void SetRepeats(Study& s, int repeats)
{
    // The observations come in whole sets of the signal levels × the outer runs.
    const int k = std::max(1, int(s.signalValues.size())) * OuterRunsOf(s.robust.outer);
    const int most = s.robust.outer.kind == OuterKind::None ? kMostRepeats : kMostObservations;
    // Rounded up to whole sets, then cut to the sets that fit. With k = 3 and a limit of 50, 10
    // becomes 4 sets or 12 observations, and 50 would need 17 sets but gets 16, or 48.
    const int perLevel = std::clamp((std::max(1, repeats) + k - 1) / k, 1, std::max(1, most / k));
    s.repeats = std::max(1, perLevel * k);
    // Rows are cut or lengthened at their end only, so values keep their index, though their
    // signal level can change.
    for (auto& run : s.data) run.resize(size_t(s.repeats));
    s.observationNames.resize(size_t(s.repeats));
}

QString SetSignalLevels(Study& s, int levels)
{
    const int k = levels >= 2 ? std::min(levels, kMostSignalLevels) : 0;
    if (s.robust.outer.kind == OuterKind::None) {
        // SetRepeats takes the number of levels from signalValues, so the resize has to come
        // first.
        s.signalValues.resize(size_t(k));
        SetRepeats(s, s.repeats);
        return {};
    }
    // With an outer side the repeats at each outer run stay, and so does every observation's place.
    const int outer = OuterRunsOf(s.robust.outer);
    // s.repeats counts all of a run's observations: 24 with 2 signal levels and 4 outer runs are 3
    // repeats at each outer run.
    const int repeats = std::max(1, s.repeats / (std::max(1, int(s.signalValues.size())) * outer));
    const int per = std::max(1, k) * outer * repeats;
    if (per > kMostObservations)
        return QStringLiteral("1回の実験のデータは %1 個までです（%2 個になります）。").arg(kMostObservations).arg(per);
    // This must precede the resize of signalValues, from whose size the old layout is read.
    LayOutObservations(s, std::max(1, k), repeats);
    s.signalValues.resize(size_t(k));
    return {};
}

// The parameter repeats counts those at one outer run, while s.repeats holds the whole count of a
// run. signalValues is left for the caller to resize afterwards.
void LayOutObservations(Study& s, int signalLevels, int repeats)
{
    const int outer = OuterRunsOf(s.robust.outer);
    const int wasLevels = std::max(1, int(s.signalValues.size()));
    const int wasRepeats = std::max(1, s.repeats / (wasLevels * outer));
    const int n = std::max(1, signalLevels) * outer * std::max(1, repeats);
    // Where observation i (from 0) of the old layout goes in the new one, or -1.
    std::vector<int> to(size_t(s.repeats), -1);
    for (int i = 0; i < wasLevels * outer * wasRepeats && i < s.repeats; ++i) {
        // The repeat varies fastest, then the outer run, then the signal level. With 4 outer runs
        // and 2 repeats, i = 13 is level 1, run 2, repeat 1 (all from 0); with 3 repeats it moves
        // to (1 * 4 + 2) * 3 + 1 = 19.
        const int level = i / (outer * wasRepeats), run = (i / wasRepeats) % outer, repeat = i % wasRepeats;
        if (level < signalLevels && repeat < repeats) to[size_t(i)] = (level * outer + run) * repeats + repeat;
    }
    const auto moved = [&](const auto& old, auto empty) {
        // Places of the new layout that no old observation maps to stay empty, and a row shorter
        // than the old count is read only as far as it goes.
        std::vector<decltype(empty)> out(size_t(n), empty);
        for (size_t i = 0; i < old.size() && i < to.size(); ++i)
            if (to[i] >= 0) out[size_t(to[i])] = old[i];
        return out;
    };
    for (auto& run : s.data) run = moved(run, std::optional<double>());
    s.observationNames = moved(s.observationNames, QString());
    s.repeats = n;
}

int ObservationsDropped(const Study& before, const Study& after)
{
    const auto held = [](const Study& s) {
        int n = 0;
        for (const auto& run : s.data)
            for (const auto& y : run)
                if (y) ++n;
        return n;
    };
    // A net count: 16 values before and 12 after give 4, and a change that adds values gives 0.
    return std::max(0, held(before) - held(after));
}

// The division is exact as long as the count is a multiple of the levels, which SetRepeats and
// LayOutObservations see to.
int PerSignalLevel(const Study& s) { return s.signalValues.empty() ? s.repeats : s.repeats / int(s.signalValues.size()); }

std::vector<QString> TermLabels(const Study& s)
{
    std::vector<QString> out;
    for (const Factor& f : s.factors) out.push_back(f.symbol);
    for (const Interaction& i : s.interactions) out.push_back(i.label());
    return out;
}

} // namespace arrays
