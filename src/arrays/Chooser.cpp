#include "arrays/Chooser.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <tuple>

#include "arrays/SplitPlot.h"
#include "platform/fieldtext.h"

namespace arrays {

namespace {

const QString kNoErrorColumn = QStringLiteral("誤差の列がありません。繰り返すかプールしてください。");

// Where a factor may stand: one column, or three of the 2-level series; the levels they make.
struct Place {
    std::vector<int> columns;
    int levels = 0;
};

std::vector<std::array<int, 3>> Lines(const OrthogonalArray& a)
{
    std::vector<std::array<int, 3>> out;
    if (a.series != Series::TwoLevel) return out;
    for (int x = 1; x <= a.columns; ++x)
        for (int y = x + 1; y <= a.columns; ++y)
            if (const int z = x ^ y; z > y) out.push_back({x, y, z});
    return out;
}

// The places of a factor of `levels` levels, those of its own levels first, then (with
// dummy levels allowed) those of more levels, the fewest first, each in column order.
std::vector<Place> PlacesOf(const OrthogonalArray& a, int levels, bool dummy)
{
    std::vector<Place> out;
    const bool lines = a.series == Series::TwoLevel && (levels == 4 || (levels == 3 && dummy));
    for (int m = levels; m <= kMostLevels && (m == levels || dummy); ++m) {
        for (int c = 1; c <= a.columns; ++c)
            if (a.levelsOf(c) == m) out.push_back({{c}, m});
        if (m == 4 && lines)
            for (const auto& l : Lines(a)) out.push_back({{l[0], l[1], l[2]}, 4});
    }
    return out;
}

// What one search on an array may visit, and what it did.
struct Allowance {
    long nodes = 0;
    const std::atomic<bool>* cancel = nullptr;
    long used = 0;
    bool cut = false;  // stopped at its nodes, or cancelled
};

// The nodes the searches of one request visit at most, on all its arrays together.
constexpr long kRequestNodes = 1500000;

struct Search {
    Search(const OrthogonalArray& array, const std::vector<std::pair<int, int>>& interactions)
        : a(array), pairs(interactions), used(size_t(array.columns) + 1, 0),
          apart(size_t(array.columns + 1) * size_t(array.columns + 1), -1)
    {
    }
    const OrthogonalArray& a;
    std::vector<int> levels;                  // each factor's
    std::vector<std::pair<int, int>> pairs;   // the interactions by factor index
    // Each factor's candidates: the places of its level count, made once for each count.
    std::array<std::vector<Place>, kMostLevels + 1> placesOfLevels;
    std::vector<const std::vector<Place>*> places;
    std::vector<int> order;                   // the factors placed by search, in order
    std::vector<int> rest;                    // the factors placed first-fit after them
    std::vector<char> used;
    std::vector<std::optional<Place>> at;
    std::vector<std::vector<int>> pairColumns;
    // Whether the interaction of two columns of a mixed array is apart from every other
    // column (-1 not yet asked): the search asks it of the same pairs again and again.
    mutable std::vector<signed char> apart;
    long nodes = 0;
    // The nodes this search may visit (its share of the request's), and whether it stopped
    // there or was cancelled.
    long mostNodes = 0;
    bool cut = false;
    const std::atomic<bool>* cancel = nullptr;
    // 分割法: the stage of each column (0 for none), and each factor's stage; empty without.
    std::vector<int> columnStage;
    std::vector<int> factorStage;

    bool Staged() const { return !columnStage.empty(); }
    // Whether the columns lie in the stage (always without stages).
    bool InStage(const std::vector<int>& columns, int stage) const
    {
        if (!Staged()) return true;
        for (int c : columns)
            if (columnStage[size_t(c)] != stage) return false;
        return true;
    }
    bool Fits(int f, const Place& p) const { return !Staged() || InStage(p.columns, factorStage[size_t(f)]); }
    // For each stage but the last, the elements of W (by their index in `spanned`) that take
    // the column x into the columns of the stages up to it.
    std::vector<std::uint64_t> StagedKey(int x, const std::vector<int>& spanned) const
    {
        const int stages = *std::max_element(columnStage.begin(), columnStage.end());
        std::vector<std::uint64_t> key(size_t(std::max(0, stages - 1)), 0);
        for (size_t i = 0; i < spanned.size(); ++i) {
            const int y = x ^ spanned[i];
            if (y == 0 || y > a.columns) continue;
            for (int k = columnStage[size_t(y)]; k < stages; ++k) key[size_t(k - 1)] |= std::uint64_t(1) << i;
        }
        return key;
    }

    // The columns of the interaction of two placed factors, or none where it cannot be.
    std::optional<std::vector<int>> ColumnsOf(int i, int j) const
    {
        const Place& p = *at[size_t(i)];
        const Place& q = *at[size_t(j)];
        if (p.levels != levels[size_t(i)] || q.levels != levels[size_t(j)]) return std::nullopt;
        if (p.columns.size() == 3 || q.columns.size() == 3) {
            const Place& four = p.columns.size() == 3 ? p : q;
            const Place& two = p.columns.size() == 3 ? q : p;
            if (two.columns.size() != 1 || two.levels != 2) return std::nullopt;
            std::vector<int> out;
            for (int c : four.columns) out.push_back(c ^ two.columns[0]);
            std::sort(out.begin(), out.end());
            return out;
        }
        if (a.series == Series::Mixed) {
            const int x = std::min(p.columns[0], q.columns[0]), y = std::max(p.columns[0], q.columns[0]);
            signed char& known = apart[size_t(x) * size_t(a.columns + 1) + size_t(y)];
            if (known < 0) known = InteractionApart(a, x, y) ? 1 : 0;
            if (!known) return std::nullopt;
            return std::vector<int>{};
        }
        return InteractionColumns(a, p.columns[0], q.columns[0]);
    }

    bool Free(const std::vector<int>& columns) const
    {
        for (int c : columns)
            if (used[size_t(c)]) return false;
        // No column twice among them.
        for (size_t x = 0; x < columns.size(); ++x)
            for (size_t y = x + 1; y < columns.size(); ++y)
                if (columns[x] == columns[y]) return false;
        return true;
    }
    void Mark(const std::vector<int>& columns, char v)
    {
        for (int c : columns) used[size_t(c)] = v;
    }

    // The interactions completed by factor f, marked; false (nothing left marked) where one
    // cannot be.
    bool PlaceInteractions(int f)
    {
        std::vector<size_t> done;
        for (size_t k = 0; k < pairs.size(); ++k) {
            const auto [i, j] = pairs[k];
            if ((i != f && j != f) || !at[size_t(i)] || !at[size_t(j)]) continue;
            const std::optional<std::vector<int>> cols = ColumnsOf(i, j);
            const bool placed = cols && (!Staged() || InStage(*cols, std::max(factorStage[size_t(i)], factorStage[size_t(j)])));
            if (!placed || !Free(*cols)) {
                for (size_t d : done) Mark(pairColumns[d], 0);
                return false;
            }
            Mark(*cols, 1);
            pairColumns[k] = *cols;
            done.push_back(k);
        }
        return true;
    }
    void TakeInteractions(int f)
    {
        for (size_t k = 0; k < pairs.size(); ++k) {
            const auto [i, j] = pairs[k];
            if ((i == f || j == f) && at[size_t(i)] && at[size_t(j)]) Mark(pairColumns[k], 0);
        }
    }

    // The rest first-fit, the most levels first onto the fewest levels that take them (which
    // finds room for them wherever there is); nothing left marked where there is none.
    bool PlaceRest()
    {
        std::vector<int> placed;
        for (int f : rest) {
            const Place* found = nullptr;
            for (const Place& p : *places[size_t(f)])
                if (Fits(f, p) && Free(p.columns)) {
                    found = &p;
                    break;
                }
            if (!found) {
                for (int g : placed) {
                    Mark(at[size_t(g)]->columns, 0);
                    at[size_t(g)].reset();
                }
                return false;
            }
            Mark(found->columns, 1);
            at[size_t(f)] = *found;
            placed.push_back(f);
        }
        return true;
    }

    bool Run(size_t step)
    {
        if (step == order.size()) return PlaceRest();
        if (cut) return false;
        if (++nodes > mostNodes || ((nodes & 0xfff) == 0 && cancel && cancel->load())) {
            cut = true;
            return false;
        }
        // Columns enough for the factors left.
        size_t need = rest.size(), free = 0;
        for (size_t k = step; k < order.size(); ++k) need += places[size_t(order[k])]->front().columns.size();
        for (int c = 1; c <= a.columns; ++c) free += !used[size_t(c)];
        if (need > free) return false;
        const int f = order[step];
        // On a series array every column (and every three columns) is alike at first; on
        // the 2-level series every single column outside the span of those taken is alike
        // (the columns taken all lie in the span of the factors' own).
        // Under stages the columns differ by their groups: two single columns outside the
        // span W are alike where, for each stage's end, the same elements w of W take them
        // into the groups up to it (x + w there): a map of the columns fixing W and each
        // stage's groups then takes the one to the other.
        const bool first = step == 0 && a.series != Series::Mixed && !Staged();
        std::vector<char> span;
        std::vector<int> spanned;  // the elements of W, under stages
        if (a.series == Series::TwoLevel) {
            span.assign(size_t(a.columns) + 1, 0);
            span[0] = 1;
            for (int c = 1; c <= a.columns; ++c)
                if (used[size_t(c)] && !span[size_t(c)])
                    for (int x = 0; x <= a.columns; ++x)
                        if (span[size_t(x)]) span[size_t(x ^ c)] = 2;
            for (char& x : span) x = x ? 1 : 0;
            if (Staged())
                for (int x = 0; x <= a.columns; ++x)
                    if (span[size_t(x)]) spanned.push_back(x);
        }
        bool outsideTried = false;
        std::vector<std::vector<std::uint64_t>> triedKeys;
        int lastSize = 0;
        for (const Place& p : *places[size_t(f)]) {
            if (first && int(p.columns.size() * 10 + p.levels) == lastSize) continue;
            if (!Fits(f, p) || !Free(p.columns)) continue;
            lastSize = int(p.columns.size() * 10 + p.levels);
            if (!span.empty() && p.columns.size() == 1 && !span[size_t(p.columns[0])]) {
                if (Staged()) {
                    std::vector<std::uint64_t> key = StagedKey(p.columns[0], spanned);
                    if (std::find(triedKeys.begin(), triedKeys.end(), key) != triedKeys.end()) continue;
                    triedKeys.push_back(std::move(key));
                } else {
                    if (outsideTried) continue;
                    outsideTried = true;
                }
            }
            Mark(p.columns, 1);
            at[size_t(f)] = p;
            if (PlaceInteractions(f)) {
                if (Run(step + 1)) return true;
                TakeInteractions(f);
            }
            at[size_t(f)].reset();
            Mark(p.columns, 0);
        }
        return false;
    }
};

QString CountsText(const ChooserRequest& r, int interactions)
{
    QStringList parts;
    for (int l = 2; l <= kMostLevels; ++l)
        if (r.counts[size_t(l)] > 0) parts << QStringLiteral("%1水準の因子 %2").arg(l).arg(r.counts[size_t(l)]);
    if (interactions > 0) parts << QStringLiteral("交互作用 %1").arg(interactions);
    return parts.join(QStringLiteral("、"));
}

// The nodes a whole request's searches may visit together: each array is given an even share
// of what is left for the arrays still to search (what one leaves, the next may take), each
// search on it an even share of the array's left for its searches still to run.
class RequestBudget {
public:
    RequestBudget(size_t arrays, const std::function<bool(double)>& progress, const std::atomic<bool>* cancel)
        : arrays_(std::max<size_t>(arrays, 1)), progress_(progress), cancel_(cancel)
    {
    }
    void BeginArray()
    {
        arrayLeft_ = left_ / long(arrays_ - std::min(begun_, arrays_ - 1));
        ++begun_;
    }
    // A search on the array, `searches` of them left on it counting this one.
    Allowance Next(size_t searches) const { return {std::max(1L, arrayLeft_ / long(std::max<size_t>(searches, 1))), cancel_}; }
    void Spent(const Allowance& a)
    {
        left_ -= a.used;
        arrayLeft_ -= a.used;
        if (cancel_ && cancel_->load()) cancelled_ = true;
        cut_ = cut_ || (a.cut && !cancelled_);
    }
    // The array done; false once the request is cancelled.
    bool EndArray()
    {
        if (progress_ && !progress_(double(begun_) / double(arrays_))) cancelled_ = true;
        if (cancel_ && cancel_->load()) cancelled_ = true;
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }
    bool cut() const { return cut_; }

private:
    size_t arrays_, begun_ = 0;
    long left_ = kRequestNodes, arrayLeft_ = 0;
    bool cancelled_ = false, cut_ = false;
    const std::function<bool(double)>& progress_;
    const std::atomic<bool>* cancel_;
};

// The order the search places the factors in: those of an interaction first, then those on
// three columns; the rest go first-fit after, the most levels first onto the fewest levels
// that take them.
void OrderFactors(Search& s, const std::vector<std::pair<QString, int>>& factors, const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<char> searched(factors.size(), 0);
    for (const auto& [i, j] : pairs)
        for (int f : {i, j})
            if (!searched[size_t(f)]) {
                searched[size_t(f)] = 1;
                s.order.push_back(f);
            }
    for (size_t f = 0; f < factors.size(); ++f)
        if (!searched[f] && s.a.series == Series::TwoLevel && factors[f].second >= 3) {
            searched[f] = 1;
            s.order.push_back(int(f));
        }
    for (size_t f = 0; f < factors.size(); ++f)
        if (!searched[f]) s.rest.push_back(int(f));
    std::stable_sort(s.rest.begin(), s.rest.end(),
                     [&](int x, int y) { return factors[size_t(x)].second > factors[size_t(y)].second; });
}

// The assignment a finished search found: each factor on its place (a dummy level where the
// place has more levels), the interactions on their columns, the columns left free.
Proposal ProposalOf(ArrayId id, const Search& s, const std::vector<std::pair<QString, int>>& factors,
                    const std::vector<std::pair<int, int>>& pairs, const std::vector<int>& ends)
{
    const OrthogonalArray& a = ArrayOf(id);
    Proposal out;
    out.array = id;
    for (size_t f = 0; f < factors.size(); ++f) {
        Factor factor;
        factor.symbol = factors[f].first;
        factor.levels = factors[f].second;
        factor.columns = s.at[f]->columns;
        if (s.at[f]->levels > factor.levels) {
            out.dummy = true;
            factor.dummyAs = 1;
            factor.moreDummies.assign(size_t(s.at[f]->levels - factor.levels - 1), 1);
        }
        factor.levelValues.resize(size_t(factor.levels));
        out.factors.push_back(factor);
    }
    for (size_t k = 0; k < pairs.size(); ++k)
        out.interactions.push_back({factors[size_t(pairs[k].first)].first, factors[size_t(pairs[k].second)].first, s.pairColumns[k]});
    for (int c = 1; c <= a.columns; ++c)
        if (!s.used[size_t(c)]) {
            out.freeColumns.push_back(c);
            out.freeDf += a.levelsOf(c) - 1;
        }
    if (out.freeColumns.empty()) out.note = kNoErrorColumn;
    out.splitStages = ends;
    return out;
}

// The assignment on one array, or none.
// Under stages (`ends` the last group of each, `factorStage` each factor's) each factor lies
// in its stage's groups and each interaction in the groups of the higher stage.
std::optional<Proposal> ProposeOn(ArrayId id, const std::vector<std::pair<QString, int>>& factors,
                                  const std::vector<std::pair<int, int>>& pairs, bool dummy, Allowance& allowance,
                                  const std::vector<int>& ends = {}, const std::vector<int>& factorStage = {})
{
    const OrthogonalArray& a = ArrayOf(id);
    Search s(a, pairs);
    s.mostNodes = allowance.nodes;
    s.cancel = allowance.cancel;
    struct Spent {
        Search& s;
        Allowance& a;
        ~Spent()
        {
            a.used += s.nodes;
            a.cut = a.cut || s.cut;
        }
    } spent{s, allowance};
    if (!ends.empty()) {
        s.columnStage.assign(size_t(a.columns) + 1, 0);
        for (int c = 1; c <= a.columns; ++c) {
            const int g = GroupOfColumn(id, c);
            for (size_t k = 0; k < ends.size() && !s.columnStage[size_t(c)]; ++k)
                if (g <= ends[k]) s.columnStage[size_t(c)] = int(k) + 1;
        }
        s.factorStage = factorStage;
    }
    for (const auto& f : factors) {
        s.levels.push_back(f.second);
        std::vector<Place>& of = s.placesOfLevels[size_t(f.second)];
        if (of.empty()) of = PlacesOf(a, f.second, dummy);
        if (of.empty()) return std::nullopt;
        s.places.push_back(&of);
    }
    // Columns enough at all: each factor one, or three, each interaction its table's.
    size_t least = 0;
    for (const auto& f : factors) least += a.series == Series::TwoLevel && f.second >= 3 ? 3 : 1;
    for (const auto& [i, j] : pairs)
        if (a.series != Series::Mixed)
            least += a.series == Series::TwoLevel && std::max(factors[size_t(i)].second, factors[size_t(j)].second) >= 3
                         ? 3
                         : size_t(std::max(1, a.fieldOrder - 1));
    if (least > size_t(a.columns)) return std::nullopt;
    if (s.Staged()) {
        // Each stage's columns enough for its factors (each on a place within it) and for the
        // interactions that fall in it.
        std::vector<size_t> room(ends.size() + 1, 0), need(ends.size() + 1, 0);
        for (int c = 1; c <= a.columns; ++c) ++room[size_t(s.columnStage[size_t(c)])];
        for (size_t f = 0; f < factors.size(); ++f) {
            size_t fewest = 0;
            for (const Place& p : *s.places[f])
                if (s.Fits(int(f), p) && (!fewest || p.columns.size() < fewest)) fewest = p.columns.size();
            if (!fewest) return std::nullopt;
            need[size_t(factorStage[f])] += fewest;
        }
        for (const auto& [i, j] : pairs)
            need[size_t(std::max(factorStage[size_t(i)], factorStage[size_t(j)]))] +=
                a.series == Series::TwoLevel && std::max(factors[size_t(i)].second, factors[size_t(j)].second) >= 3
                    ? 3
                    : size_t(std::max(1, a.fieldOrder - 1));
        for (size_t k = 1; k <= ends.size(); ++k)
            if (need[k] > room[k]) return std::nullopt;
    }
    s.at.assign(factors.size(), std::nullopt);
    s.pairColumns.assign(pairs.size(), {});
    OrderFactors(s, factors, pairs);
    if (!s.Run(0)) return std::nullopt;
    return ProposalOf(id, s, factors, pairs, ends);
}

// The stages without a free column of their own, the last (whose error the repetitions may
// give) counted too.
int StagesWithoutError(const Proposal& p)
{
    int n = 0;
    for (size_t k = 0; k < p.splitStages.size(); ++k) {
        const int first = k == 0 ? 1 : p.splitStages[k - 1] + 1;
        const auto own = [&](int c) {
            const int g = GroupOfColumn(p.array, c);
            return g >= first && g <= p.splitStages[k];
        };
        n += std::none_of(p.freeColumns.begin(), p.freeColumns.end(), own);
    }
    return n;
}

// Of each stage but with no free column of its own where others have one: that its units
// have no error and its terms are tested against an error pooled with others, as the
// table of the study says.
QString StagesNoteOf(const Proposal& p)
{
    if (p.splitStages.empty() || p.freeColumns.empty()) return {};
    const auto stageOf = [&](int c) {
        const int g = GroupOfColumn(p.array, c);
        for (size_t k = 0; k < p.splitStages.size(); ++k)
            if (g <= p.splitStages[k]) return int(k) + 1;
        return 0;
    };
    QStringList notes;
    for (int k = 1; k <= int(p.splitStages.size()); ++k) {
        if (std::any_of(p.freeColumns.begin(), p.freeColumns.end(), [&](int c) { return stageOf(c) == k; })) continue;
        QStringList terms;
        for (const Factor& f : p.factors)
            if (!f.columns.empty() && stageOf(f.columns.front()) == k) terms << f.symbol;
        for (const Interaction& i : p.interactions)
            if (std::any_of(i.columns.begin(), i.columns.end(), [&](int c) { return stageOf(c) == k; })) terms << i.label();
        notes << analysis::StageUnitsWithoutErrorText(k) +
                     QStringLiteral("第%1段の %2 は、ほかの誤差とプールした誤差で検定します。").arg(k).arg(terms.join(QStringLiteral("、")));
    }
    return notes.join(QString());
}

int ThreeColumnFactors(const Proposal& p)
{
    int n = 0;
    for (const Factor& f : p.factors) n += f.columns.size() == 3;
    return n;
}

} // namespace

std::vector<std::pair<QString, int>> RequestedFactors(const ChooserRequest& r)
{
    std::vector<std::pair<QString, int>> out;
    for (int l = 2; l <= kMostLevels; ++l)
        for (int k = 0; k < r.counts[size_t(l)]; ++k) out.emplace_back(QString(QChar(char16_t(u'A' + out.size() % 26))), l);
    return out;
}

std::vector<std::pair<QString, QString>> RequestedInteractions(const ChooserRequest& r, QString* refusal)
{
    const auto factors = RequestedFactors(r);
    const auto levelsOf = [&](const QString& symbol) {
        for (const auto& f : factors)
            if (f.first == symbol) return f.second;
        return 0;
    };
    std::vector<std::pair<QString, QString>> out;
    const auto named = [&](const QString& x, const QString& y) {
        for (const auto& p : out)
            if ((p.first == x && p.second == y) || (p.first == y && p.second == x)) return true;
        return false;
    };
    for (const auto& [x, y] : r.interactions) {
        for (const QString& s : {x, y})
            if (!levelsOf(s)) {
                if (refusal) *refusal = QStringLiteral("交互作用 %1×%2 の %3 は因子にありません。").arg(x, y, s);
                return {};
            }
        if (x == y) {
            if (refusal) *refusal = QStringLiteral("交互作用は2つの因子の間にとります。");
            return {};
        }
        if (!named(x, y)) out.emplace_back(x, y);
    }
    std::vector<QString> two;
    for (const auto& f : factors)
        if (f.second == 2) two.push_back(f.first);
    int more = r.twoLevelInteractions;
    for (size_t j = 1; j < two.size() && more > 0; ++j)
        for (size_t i = 0; i < j && more > 0; ++i)
            if (!named(two[i], two[j])) {
                out.emplace_back(two[i], two[j]);
                --more;
            }
    if (more > 0) {
        if (refusal) *refusal = QStringLiteral("2水準の因子 %1 には交互作用を %2 とれません。").arg(two.size()).arg(r.twoLevelInteractions);
        return {};
    }
    return out;
}

QString TypedInteractions(const QString& text, std::vector<std::pair<QString, QString>>& out)
{
    // Full-width letters and signs as their ASCII forms, blanks around a sign dropped.
    QString t = text.normalized(QString::NormalizationForm_KC).toUpper();
    static const QRegularExpression aroundSign(QStringLiteral("\\s*([×*])\\s*"));
    t.replace(aroundSign, QStringLiteral("\\1"));
    // "A X B": an X between two symbols, blanks around it, is the sign.
    static const QRegularExpression spacedX(QStringLiteral("(?<=^|[\\s,、])([A-Z])\\s+X\\s+([A-Z])(?=$|[\\s,、])"));
    t.replace(spacedX, QStringLiteral("\\1X\\2"));
    static const QRegularExpression apart(QStringLiteral("[,、\\s]+"));
    static const QRegularExpression pair(QStringLiteral("^([A-Z])[×X*]([A-Z])$"));
    std::vector<std::pair<QString, QString>> typed;
    for (const QString& item : t.split(apart, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = pair.match(item);
        if (!m.hasMatch())
            return QStringLiteral("「%1」は交互作用ではありません。A×B のように入力してください。").arg(pf::QuotedInMessage(item));
        typed.emplace_back(m.captured(1), m.captured(2));
    }
    out.insert(out.end(), typed.begin(), typed.end());
    return {};
}

namespace {

// Each factor's stage (1..) as the request names them, those named in none a last stage of
// their own; empty with the refusal where the stages cannot be.
std::vector<int> FactorStages(const ChooserRequest& r, const std::vector<std::pair<QString, int>>& factors, QString& refusal)
{
    std::vector<int> stage(factors.size(), 0);
    for (size_t k = 0; k < r.stages.size(); ++k) {
        if (r.stages[k].empty()) {
            refusal = QStringLiteral("第%1段に因子がありません。").arg(k + 1);
            return {};
        }
        for (const QString& symbol : r.stages[k]) {
            const auto f = std::find_if(factors.begin(), factors.end(), [&](const auto& x) { return x.first == symbol; });
            if (f == factors.end()) {
                refusal = QStringLiteral("第%1段の %2 は因子にありません。").arg(k + 1).arg(symbol);
                return {};
            }
            int& s = stage[size_t(f - factors.begin())];
            if (s) {
                refusal = QStringLiteral("因子 %1 が第%2段と第%3段の両方にあります。").arg(symbol).arg(s).arg(k + 1);
                return {};
            }
            s = int(k) + 1;
        }
    }
    const bool rest = std::find(stage.begin(), stage.end(), 0) != stage.end();
    for (int& s : stage)
        if (!s) s = int(r.stages.size()) + 1;
    if (r.stages.size() + (rest ? 1 : 0) < 2) {
        refusal = QStringLiteral("分割法には２つ以上の段が要ります（第1段の因子のほかに、後の段の因子を残してください）。");
        return {};
    }
    return stage;
}

// "第1段 A、第2段 B・C".
QString StagesText(const std::vector<std::pair<QString, int>>& factors, const std::vector<int>& stage)
{
    const int count = stage.empty() ? 0 : *std::max_element(stage.begin(), stage.end());
    QStringList parts;
    for (int k = 1; k <= count; ++k) {
        QStringList of;
        for (size_t f = 0; f < factors.size(); ++f)
            if (stage[f] == k) of << factors[f].first;
        parts << QStringLiteral("第%1段 %2").arg(k).arg(of.join(QStringLiteral("・")));
    }
    return parts.join(QStringLiteral("、"));
}

// A search on the array within the budget, `searches` left on it counting this one.
std::optional<Proposal> ProposeWithin(RequestBudget& budget, size_t searches, ArrayId id,
                                      const std::vector<std::pair<QString, int>>& factors,
                                      const std::vector<std::pair<int, int>>& pairs, bool dummy,
                                      const std::vector<int>& ends = {}, const std::vector<int>& factorStage = {})
{
    Allowance a = budget.Next(searches);
    std::optional<Proposal> p = ProposeOn(id, factors, pairs, dummy, a, ends, factorStage);
    budget.Spent(a);
    return p;
}

Proposals ProposeStaged(const ChooserRequest& r, const std::vector<std::pair<QString, int>>& factors,
                        const std::vector<std::pair<int, int>>& pairs, const std::vector<ArrayId>& arrays,
                        RequestBudget& budget)
{
    Proposals out;
    const std::vector<int> stage = FactorStages(r, factors, out.refusal);
    if (stage.empty()) return out;
    const size_t count = size_t(*std::max_element(stage.begin(), stage.end()));
    for (ArrayId id : arrays) {
        budget.BeginArray();
        std::vector<std::vector<int>> patterns;
        if (SplitOffered(id))
            for (const std::vector<int>& ends : StagePatterns(id))
                if (ends.size() == count) patterns.push_back(ends);
        // Of the ways the array's groups make the stages, the one leaving the most stages an
        // error column of their own, then the most free degrees of freedom, then the first.
        std::optional<Proposal> best;
        const auto key = [](const Proposal& p) { return std::make_pair(StagesWithoutError(p), -p.freeDf); };
        for (size_t k = 0; k < patterns.size() && !budget.cancelled(); ++k) {
            const size_t searches = 2 * (patterns.size() - k);
            std::optional<Proposal> p = ProposeWithin(budget, searches, id, factors, pairs, false, patterns[k], stage);
            if (!p) p = ProposeWithin(budget, searches - 1, id, factors, pairs, true, patterns[k], stage);
            if (p && (!best || key(*p) < key(*best))) best = p;
        }
        if (!budget.EndArray()) {
            out.cancelled = true;
            return out;
        }
        if (best) {
            if (best->note.isEmpty()) best->note = StagesNoteOf(*best);
            out.proposals.push_back(*best);
        }
    }
    const auto key = [](const Proposal& p) {
        return std::make_tuple(ArrayOf(p.array).runs, p.dummy, StagesWithoutError(p), -p.freeDf, ThreeColumnFactors(p),
                               int(std::find(kArrays.begin(), kArrays.end(), p.array) - kArrays.begin()));
    };
    std::sort(out.proposals.begin(), out.proposals.end(), [&](const Proposal& x, const Proposal& y) { return key(x) < key(y); });
    if (out.proposals.empty())
        out.refusal = QStringLiteral("段ごとの因子（%1）を、それぞれの段の群に割り付けられる直交表がありません。分割法は２水準系と３水準系の直交表で、段の数は群の数までです。")
                          .arg(StagesText(factors, stage));
    return out;
}

} // namespace

QString TypedStages(const QString& text, std::vector<std::vector<QString>>& out)
{
    const QString t = text.normalized(QString::NormalizationForm_KC).toUpper();
    if (t.trimmed().isEmpty()) {
        out.clear();
        return {};
    }
    static const QRegularExpression between(QStringLiteral("[|/]"));
    static const QRegularExpression apart(QStringLiteral("[,、・\\s]+"));
    static const QRegularExpression symbol(QStringLiteral("^[A-Z]$"));
    std::vector<std::vector<QString>> typed;
    for (const QString& stage : t.split(between)) {
        std::vector<QString> of;
        for (const QString& item : stage.split(apart, Qt::SkipEmptyParts)) {
            if (!symbol.match(item).hasMatch())
                return QStringLiteral("「%1」は因子の記号ではありません。段ごとの因子は A｜B,C のように入力してください。").arg(pf::QuotedInMessage(item));
            of.push_back(item);
        }
        typed.push_back(of);
    }
    out = typed;
    return {};
}

Proposals ProposeArrays(const ChooserRequest& r) { return ProposeArrays(r, std::vector<ArrayId>(kArrays.begin(), kArrays.end())); }

Proposals ProposeArrays(const ChooserRequest& r, const std::function<bool(double)>& progress, const std::atomic<bool>* cancel)
{
    return ProposeArrays(r, std::vector<ArrayId>(kArrays.begin(), kArrays.end()), progress, cancel);
}

Proposals ProposeArrays(const ChooserRequest& r, const std::vector<ArrayId>& arrays, const std::function<bool(double)>& progress,
                        const std::atomic<bool>* cancel)
{
    Proposals out;
    const auto factors = RequestedFactors(r);
    if (factors.empty()) {
        out.refusal = QStringLiteral("因子の数を入力してください。");
        return out;
    }
    if (factors.size() > 26) {
        out.refusal = QStringLiteral("因子は A〜Z の 26 までです（%1 因子）。").arg(factors.size());
        return out;
    }
    QString refusal;
    const auto named = RequestedInteractions(r, &refusal);
    if (!refusal.isEmpty()) {
        out.refusal = refusal;
        return out;
    }
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [x, y] : named) pairs.emplace_back(x.at(0).unicode() - u'A', y.at(0).unicode() - u'A');
    RequestBudget budget(arrays.size(), progress, cancel);
    if (!r.stages.empty()) {
        out = ProposeStaged(r, factors, pairs, arrays, budget);
        out.cut = budget.cut();
        return out;
    }
    for (ArrayId id : arrays) {
        budget.BeginArray();
        std::optional<Proposal> p = ProposeWithin(budget, 2, id, factors, pairs, false);
        if (!p && !budget.cancelled()) p = ProposeWithin(budget, 1, id, factors, pairs, true);
        if (!budget.EndArray()) {
            out.proposals.clear();
            out.cancelled = true;
            return out;
        }
        if (p) out.proposals.push_back(*p);
    }
    out.cut = budget.cut();
    const auto key = [](const Proposal& p) {
        return std::make_tuple(ArrayOf(p.array).runs, p.dummy, -p.freeDf, ThreeColumnFactors(p),
                               int(std::find(kArrays.begin(), kArrays.end(), p.array) - kArrays.begin()));
    };
    std::sort(out.proposals.begin(), out.proposals.end(), [&](const Proposal& x, const Proposal& y) { return key(x) < key(y); });
    if (!out.proposals.empty()) return out;
    // An interaction that no array carries, whatever else is asked, is named as the reason.
    for (const auto& [x, y] : pairs) {
        const std::vector<std::pair<QString, int>> two = {factors[size_t(x)], factors[size_t(y)]};
        const bool carried = std::any_of(arrays.begin(), arrays.end(), [&](ArrayId id) {
            Allowance a{kRequestNodes, cancel};
            return ProposeOn(id, two, {{0, 1}}, false, a).has_value();
        });
        if (!carried) {
            out.refusal = QStringLiteral("%1水準の因子と%2水準の因子の交互作用 %3×%4 を割り付けられる直交表がありません。")
                              .arg(two[0].second)
                              .arg(two[1].second)
                              .arg(two[0].first, two[1].first);
            return out;
        }
    }
    out.refusal = out.cut ? QStringLiteral("%1 を割り付けられる直交表は、探せた範囲にありません。").arg(CountsText(r, int(named.size())))
                          : QStringLiteral("%1 を割り付けられる直交表がありません（L81 までの列に収まりません）。").arg(CountsText(r, int(named.size())));
    return out;
}

Study StudyOf(const Proposal& p, const Study& like)
{
    Study s = NewStudy(p.array, like.repeats);
    s.observationNames = like.observationNames;
    s.observationNames.resize(size_t(s.repeats));
    s.response = like.response;
    s.signalValues = like.signalValues;
    for (const Factor& f : p.factors) AssignFactor(s, f);
    for (const Interaction& i : p.interactions) AddInteraction(s, i.first, i.second);
    if (!p.splitStages.empty()) SetSplitStages(s, p.splitStages);
    return s;
}

QString ProposalText(const Proposal& p)
{
    const auto columns = [](const std::vector<int>& c) {
        QStringList t;
        for (int x : c) t << QString::number(x);
        return t.join(QLatin1Char(','));
    };
    QStringList parts;
    for (const Factor& f : p.factors) {
        QString t = f.symbol + QLatin1Char(' ') + columns(f.columns);
        if (f.dummyAs) t += QStringLiteral("（擬水準）");
        parts << t;
    }
    for (const Interaction& i : p.interactions)
        parts << i.label() + QLatin1Char(' ') + (i.columns.empty() ? QStringLiteral("列なし") : columns(i.columns));
    parts << QStringLiteral("e ") + (p.freeColumns.empty() ? QStringLiteral("なし") : columns(p.freeColumns));
    if (!p.splitStages.empty()) parts << QStringLiteral("分割 ") + StagePatternText(p.splitStages);
    return parts.join(QStringLiteral("　"));
}

} // namespace arrays
