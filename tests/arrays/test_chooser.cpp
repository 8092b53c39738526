// 直交表を選ぶ: the proposals for the requests an engineer makes most, and for 10,000 seeded
// requests on the arrays up to 32 runs each proposal valid (the study's own actions take it,
// no column twice, each interaction on the columns its table gives, each factor on a column
// of enough levels) and no smaller array able to take the request, by a search of every
// assignment written here apart from the chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "arrays/Chooser.h"
#include "arrays/SplitPlot.h"

using namespace arrays;

namespace {

ChooserRequest Request(std::map<int, int> counts, std::vector<std::pair<const char*, const char*>> pairs = {}, int twoLevel = 0)
{
    ChooserRequest r;
    for (const auto& [l, n] : counts) r.counts[size_t(l)] = n;
    for (const auto& [x, y] : pairs) r.interactions.emplace_back(QString::fromUtf8(x), QString::fromUtf8(y));
    r.twoLevelInteractions = twoLevel;
    return r;
}

std::vector<int> ColumnsOf(const Proposal& p, const QString& symbol)
{
    for (const Factor& f : p.factors)
        if (f.symbol == symbol) return f.columns;
    for (const Interaction& i : p.interactions)
        if (i.label() == symbol) return i.columns;
    return {};
}

// ---- The search written apart: every factor on every place of enough levels.

const std::vector<ArrayId> kSmall = {ArrayId::L4,  ArrayId::L8,    ArrayId::L9,    ArrayId::L12,
                                     ArrayId::L16, ArrayId::L18,   ArrayId::L27,   ArrayId::L32,
                                     ArrayId::L16_4, ArrayId::L18_6, ArrayId::L25, ArrayId::L32_4};
bool IsSeries(ArrayId id)
{
    return id == ArrayId::L4 || id == ArrayId::L8 || id == ArrayId::L16 || id == ArrayId::L32 || id == ArrayId::L9 ||
           id == ArrayId::L27 || id == ArrayId::L16_4 || id == ArrayId::L25;
}
bool IsTwoLevel(ArrayId id) { return id == ArrayId::L4 || id == ArrayId::L8 || id == ArrayId::L16 || id == ArrayId::L32; }

struct Apart {
    ArrayId id;
    const OrthogonalArray& a;
    std::vector<std::vector<int>> places;  // single columns, and on the 2-level series the three columns that make a fourth
    std::map<std::vector<int>, std::vector<int>> determinedCache;

    explicit Apart(ArrayId which) : id(which), a(ArrayOf(which))
    {
        for (int c = 1; c <= a.columns; ++c) places.push_back({c});
        if (IsTwoLevel(id))
            for (int x = 1; x <= a.columns; ++x)
                for (int y = x + 1; y <= a.columns; ++y)
                    for (int z = y + 1; z <= a.columns; ++z)
                        if (Determined({x, y}) == std::vector<int>{z}) places.push_back({x, y, z});
    }
    int LevelsOf(const std::vector<int>& p) const { return p.size() == 3 ? 4 : a.levelsOf(p[0]); }
    // The other columns that are a function of the columns `from` in every run.
    std::vector<int> Determined(const std::vector<int>& from)
    {
        if (auto it = determinedCache.find(from); it != determinedCache.end()) return it->second;
        std::vector<int> out;
        for (int c = 1; c <= a.columns; ++c) {
            if (std::count(from.begin(), from.end(), c)) continue;
            std::map<std::vector<int>, int> seen;
            bool function = true;
            for (int r = 1; r <= a.runs && function; ++r) {
                std::vector<int> key;
                for (int f : from) key.push_back(a.level(r, f));
                const auto [it, fresh] = seen.emplace(key, a.level(r, c));
                function = fresh || it->second == a.level(r, c);
            }
            if (function) out.push_back(c);
        }
        determinedCache[from] = out;
        return out;
    }
    // Every other column balanced in each cell of the pair.
    bool BalancedApart(int x, int y) const
    {
        for (int c = 1; c <= a.columns; ++c) {
            if (c == x || c == y) continue;
            std::map<std::array<int, 3>, int> n;
            for (int r = 1; r <= a.runs; ++r) n[{a.level(r, x), a.level(r, y), a.level(r, c)}] += 1;
            const int cells = a.levelsOf(x) * a.levelsOf(y) * a.levelsOf(c);
            if (int(n.size()) != cells) return false;
            for (const auto& [k, v] : n)
                if (v * cells != a.runs) return false;
        }
        return true;
    }
    // The interaction's columns of two places, or none where there is no interaction.
    std::optional<std::vector<int>> Interaction(const std::vector<int>& p, int lp, const std::vector<int>& q, int lq)
    {
        if (LevelsOf(p) != lp || LevelsOf(q) != lq) return std::nullopt;
        if (p.size() == 3 || q.size() == 3) {
            if ((p.size() == 3) == (q.size() == 3) || (p.size() == 3 ? lq : lp) != 2) return std::nullopt;
            std::vector<int> all = p;
            all.insert(all.end(), q.begin(), q.end());
            std::sort(all.begin(), all.end());
            return Determined(all);
        }
        if (IsSeries(id)) return Determined(std::vector<int>{std::min(p[0], q[0]), std::max(p[0], q[0])});
        if (BalancedApart(p[0], q[0])) return std::vector<int>{};
        return std::nullopt;
    }

    std::vector<int> levels;
    std::vector<std::pair<int, int>> pairs;
    std::vector<char> used;
    std::vector<std::vector<int>> at;
    std::vector<int> order;    // the factors placed one by one: those of an interaction, those on three columns
    std::vector<int> singles;  // the levels of the others, each on one column

    bool Fits(const std::vector<int>& factorLevels, const std::vector<std::pair<int, int>>& interactions)
    {
        levels = factorLevels;
        pairs = interactions;
        used.assign(size_t(a.columns) + 1, 0);
        at.assign(levels.size(), {});
        order.clear();
        singles.clear();
        std::vector<char> inPair(levels.size(), 0);
        for (const auto& [x, y] : pairs) inPair[size_t(x)] = inPair[size_t(y)] = 1;
        for (size_t f = 0; f < levels.size(); ++f)
            if (inPair[f]) order.push_back(int(f));
        for (size_t f = 0; f < levels.size(); ++f)
            if (!inPair[f] && IsTwoLevel(id) && levels[f] >= 3) order.push_back(int(f));
        for (size_t f = 0; f < levels.size(); ++f)
            if (!inPair[f] && !(IsTwoLevel(id) && levels[f] >= 3)) singles.push_back(levels[f]);
        // A factor of more levels than any place has fits nowhere.
        for (int l : levels)
            if (std::none_of(places.begin(), places.end(), [&](const auto& p) { return LevelsOf(p) >= l; })) return false;
        return Place(0, 0);
    }
    // Room for the single-column factors: for every count of levels, no more factors of at
    // least that many levels than free columns of at least that many (the columns that take
    // a factor take every factor of fewer levels, so that is enough).
    bool SinglesFit() const
    {
        for (int l = 2; l <= 6; ++l) {
            int factors = 0, columns = 0;
            for (int s : singles) factors += s >= l;
            for (int c = 1; c <= a.columns; ++c) columns += !used[size_t(c)] && a.levelsOf(c) >= l;
            if (factors > columns) return false;
        }
        return true;
    }
    bool Place(size_t step, size_t from)
    {
        if (step == order.size()) return SinglesFit();
        // Columns enough for the factors left.
        size_t need = singles.size(), free = 0;
        for (size_t s = step; s < order.size(); ++s) need += IsTwoLevel(id) && levels[size_t(order[s])] >= 3 ? 3 : 1;
        for (int c = 1; c <= a.columns; ++c) free += !used[size_t(c)];
        if (need > free || !SinglesFit()) return false;
        const size_t f = size_t(order[step]);
        // Factors alike and of no interaction go in the order of their places; on a series
        // array the first factor's place is any one of its shape.
        const bool alikeBefore = step > 0 && levels[size_t(order[step - 1])] == levels[f] &&
                                 std::none_of(pairs.begin(), pairs.end(), [&](const auto& p) {
                                     return size_t(p.first) == f || size_t(p.second) == f ||
                                            p.first == order[step - 1] || p.second == order[step - 1];
                                 });
        std::set<size_t> shapesTried;
        for (size_t k = alikeBefore ? from : 0; k < places.size(); ++k) {
            const auto& p = places[k];
            if (LevelsOf(p) < levels[f]) continue;
            if (IsTwoLevel(id) && (p.size() == 3) != (levels[f] >= 3)) continue;
            bool free = true;
            for (int c : p) free = free && !used[size_t(c)];
            if (!free) continue;
            if (step == 0 && IsSeries(id) && !shapesTried.insert(p.size()).second) continue;
            std::vector<int> taken = p;
            for (int c : p) used[size_t(c)] = 1;
            at[f] = p;
            bool ok = true;
            for (const auto& [x, y] : pairs) {
                const size_t other = size_t(x) == f ? size_t(y) : size_t(y) == f ? size_t(x) : levels.size();
                if (!ok || other == levels.size() || at[other].empty()) continue;
                const auto cols = Interaction(at[size_t(x)], levels[size_t(x)], at[size_t(y)], levels[size_t(y)]);
                if (!cols) {
                    ok = false;
                    continue;
                }
                for (int c : *cols) {
                    if (used[size_t(c)]) {
                        ok = false;
                        break;
                    }
                    used[size_t(c)] = 1;
                    taken.push_back(c);
                }
            }
            if (ok && Place(step + 1, k + 1)) return true;
            for (int c : taken) used[size_t(c)] = 0;
            at[f].clear();
        }
        return false;
    }
};

} // namespace

TEST(Chooser, TheRequestsAnEngineerMakesMost)
{
    // Four 2-level factors with A×B, A×C, B×C: L8 with A 1, B 2, C 4, D 7 and nothing left.
    Proposals p = ProposeArrays(Request({{2, 4}}, {{"A", "B"}, {"A", "C"}, {"B", "C"}}));
    ASSERT_FALSE(p.proposals.empty());
    const Proposal& l8 = p.proposals.front();
    EXPECT_EQ(l8.array, ArrayId::L8);
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("A")), std::vector<int>{1});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("B")), std::vector<int>{2});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("C")), std::vector<int>{4});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("D")), std::vector<int>{7});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("A×B")), std::vector<int>{3});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("A×C")), std::vector<int>{5});
    EXPECT_EQ(ColumnsOf(l8, QStringLiteral("B×C")), std::vector<int>{6});
    EXPECT_EQ(l8.note, QStringLiteral("誤差の列がありません。繰り返すかプールしてください。"));
    EXPECT_EQ(ProposalText(l8), QStringLiteral("A 1　B 2　C 4　D 7　A×B 3　A×C 5　B×C 6　e なし"));
    // The same by a count of 2-level interactions.
    EXPECT_EQ(ProposeArrays(Request({{2, 4}}, {}, 3)).proposals.front().interactions, l8.interactions);
    const struct {
        std::map<int, int> counts;
        std::vector<std::pair<const char*, const char*>> pairs;
        ArrayId array;
        bool dummy;
    } cases[] = {
        {{{2, 1}, {3, 7}}, {}, ArrayId::L18, false},
        {{{2, 1}, {3, 6}}, {{"A", "B"}}, ArrayId::L18, false},
        {{{2, 11}, {3, 12}}, {}, ArrayId::L36_2_11, false},
        {{{4, 5}}, {}, ArrayId::L16_4, false},
        {{{4, 1}, {2, 4}}, {}, ArrayId::L8, false},
        {{{5, 6}}, {}, ArrayId::L25, false},
        {{{3, 4}}, {}, ArrayId::L9, false},
        {{{2, 1}, {3, 3}}, {}, ArrayId::L9, true},
        {{{6, 1}, {3, 6}}, {}, ArrayId::L18_6, false},
        {{{3, 26}}, {}, ArrayId::L81, false},
        {{{2, 26}}, {}, ArrayId::L32, false},
        {{{2, 1}, {5, 11}}, {}, ArrayId::L50, false},
        {{{2, 1}, {3, 25}}, {}, ArrayId::L54, false},
        {{{4, 21}}, {}, ArrayId::L64_4, false},
    };
    for (const auto& c : cases) {
        const Proposals got = ProposeArrays(Request(c.counts, c.pairs));
        ASSERT_FALSE(got.proposals.empty()) << ArrayOf(c.array).name.toStdString();
        EXPECT_EQ(got.proposals.front().array, c.array) << ArrayOf(got.proposals.front().array).name.toStdString();
        EXPECT_EQ(got.proposals.front().dummy, c.dummy) << ArrayOf(c.array).name.toStdString();
        for (size_t i = 1; i < got.proposals.size(); ++i)
            EXPECT_LE(ArrayOf(got.proposals[i - 1].array).runs, ArrayOf(got.proposals[i].array).runs);
    }
    // Eight 2-level factors with every interaction of two: L64.
    EXPECT_EQ(ProposeArrays(Request({{2, 8}}, {}, 28)).proposals.front().array, ArrayId::L64);
    // One 2-level and six 3-level with A×B: L18, A on 1, B on 2, their interaction apart.
    const Proposal l18 = ProposeArrays(Request({{2, 1}, {3, 6}}, {{"A", "B"}})).proposals.front();
    EXPECT_EQ(ColumnsOf(l18, QStringLiteral("A")), std::vector<int>{1});
    EXPECT_EQ(ColumnsOf(l18, QStringLiteral("B")), std::vector<int>{2});
    EXPECT_EQ(l18.freeColumns, std::vector<int>{8});
    // Nothing fits, or nothing asked.
    EXPECT_EQ(ProposeArrays(Request({{6, 3}})).refusal,
              QStringLiteral("6水準の因子 3 を割り付けられる直交表がありません（L81 までの列に収まりません）。"));
    EXPECT_EQ(ProposeArrays(Request({{2, 20}, {3, 7}})).refusal, QStringLiteral("因子は A〜Z の 26 までです（27 因子）。"));
    EXPECT_EQ(ProposeArrays(Request({})).refusal, QStringLiteral("因子の数を入力してください。"));
    EXPECT_EQ(ProposeArrays(Request({{2, 2}}, {{"A", "C"}})).refusal, QStringLiteral("交互作用 A×C の C は因子にありません。"));
    // The proposal taken: the study's own actions hold it.
    Study like = NewStudy(ArrayId::L4, 3);
    const Study s = StudyOf(l8, like);
    EXPECT_EQ(s.array, ArrayId::L8);
    EXPECT_EQ(s.repeats, 3);
    EXPECT_EQ(s.factors.size(), 4u);
    EXPECT_EQ(s.interactions.size(), 3u);
    EXPECT_TRUE(EmptyColumns(s).empty());
}

// The 10,000 seeded requests in blocks of 250, a test each: one stream of requests from one
// seed, each block checking its own 250, so that no test of a loaded machine runs long (a
// block of 1,000 took up to 77 s on two cores beside four busy processes, ctest's limit 120 s).
constexpr int kRequests = 10000;
constexpr int kRequestsABlock = 250;

class ChooserBlocks : public testing::TestWithParam<int> {};

TEST_P(ChooserBlocks, SeededRequestsAreTakenValidlyByTheSmallestArray)
{
    const int first = GetParam() * kRequestsABlock;
    const int last = first + kRequestsABlock;
    std::mt19937 random(20261216);
    std::map<ArrayId, Apart> searches;
    for (ArrayId id : kSmall) searches.emplace(id, Apart(id));
    for (int n = 0; n < last; ++n) {
        ChooserRequest r;
        const int kinds = int(random() % 4);
        r.counts[2] = int(random() % 9);
        if (kinds >= 1) r.counts[3] = int(random() % 4);
        if (kinds >= 2) r.counts[4] = int(random() % 2);
        if (kinds >= 3) {
            r.counts[5] = int(random() % 2);
            r.counts[6] = int(random() % 2);
        }
        const auto factors = RequestedFactors(r);
        if (factors.empty()) continue;
        const int interactions = factors.size() >= 2 ? int(random() % 3) : 0;
        std::set<std::pair<int, int>> chosen;
        for (int k = 0; k < interactions; ++k) {
            int x = int(random() % factors.size()), y = int(random() % factors.size());
            if (x == y) continue;
            chosen.insert({std::min(x, y), std::max(x, y)});
        }
        for (const auto& [x, y] : chosen) r.interactions.emplace_back(factors[size_t(x)].first, factors[size_t(y)].first);
        std::vector<int> levels;
        for (const auto& f : factors) levels.push_back(f.second);
        const std::vector<std::pair<int, int>> pairs(chosen.begin(), chosen.end());
        if (n < first) continue;

        const Proposals got = ProposeArrays(r, kSmall);
        SCOPED_TRACE(testing::Message() << "request " << n);
        for (const Proposal& p : got.proposals) {
            // Valid: the study's actions take it as it stands, each factor on enough levels,
            // each interaction on the columns its table gives.
            Study s = NewStudy(p.array);
            for (const Factor& f : p.factors) {
                ASSERT_EQ(AssignFactor(s, f), QString()) << ArrayOf(p.array).name.toStdString();
                EXPECT_GE(ColumnLevelsOf(s, f), f.levels);
            }
            Apart& apart = searches.at(p.array);
            for (const Interaction& i : p.interactions) {
                const Factor& a = *FactorOf(s, i.first);
                const Factor& b = *FactorOf(s, i.second);
                const auto cols = apart.Interaction(a.columns, a.levels, b.columns, b.levels);
                ASSERT_TRUE(cols) << i.label().toStdString();
                EXPECT_EQ(i.columns, *cols);
                ASSERT_EQ(AddInteraction(s, i.first, i.second), QString());
            }
            std::set<int> columns;
            size_t count = 0;
            for (const Factor& f : s.factors) count += f.columns.size(), columns.insert(f.columns.begin(), f.columns.end());
            for (const Interaction& i : s.interactions) count += i.columns.size(), columns.insert(i.columns.begin(), i.columns.end());
            EXPECT_EQ(columns.size(), count);
            EXPECT_EQ(EmptyColumns(s), p.freeColumns);
        }
        // The smallest: no array of fewer runs takes the request, and every array that
        // takes it is listed.
        int smallest = 0;
        std::set<ArrayId> takers;
        for (ArrayId id : kSmall)
            if (searches.at(id).Fits(levels, pairs)) {
                takers.insert(id);
                if (!smallest || ArrayOf(id).runs < smallest) smallest = ArrayOf(id).runs;
            }
        std::set<ArrayId> listed;
        for (const Proposal& p : got.proposals) listed.insert(p.array);
        EXPECT_EQ(listed, takers);
        if (takers.empty()) {
            EXPECT_FALSE(got.refusal.isEmpty());
            continue;
        }
        ASSERT_FALSE(got.proposals.empty());
        EXPECT_EQ(ArrayOf(got.proposals.front().array).runs, smallest);
    }
}

INSTANTIATE_TEST_SUITE_P(TenThousand, ChooserBlocks, testing::Range(0, kRequests / kRequestsABlock));

// The interactions typed for the chooser: each pair matched whole, so that X names a factor,
// blanks around the sign and full-width letters taken; a text that is no pair refused whole.
TEST(Chooser, TypedInteractionsArePairsMatchedWhole)
{
    using Pairs = std::vector<std::pair<QString, QString>>;
    const auto P = [](const char* x, const char* y) { return std::pair{QString::fromUtf8(x), QString::fromUtf8(y)}; };
    const struct {
        const char* typed;
        Pairs pairs;
    } good[] = {
        {"A×B", {P("A", "B")}},
        {"A×X", {P("A", "X")}},
        {"X×A、BxX", {P("X", "A"), P("B", "X")}},
        {"XXY", {P("X", "Y")}},
        {"A × B, C*D", {P("A", "B"), P("C", "D")}},
        {"Ａ×Ｂ　ａ＊ｃ", {P("A", "B"), P("A", "C")}},
        {"a x b", {P("A", "B")}},
        {"", {}},
    };
    for (const auto& c : good) {
        Pairs out;
        EXPECT_EQ(TypedInteractions(QString::fromUtf8(c.typed), out), QString()) << c.typed;
        EXPECT_EQ(out, c.pairs) << c.typed;
    }
    for (const char* bad : {"A×", "AB", "A×BC", "A××B", "A+B"}) {
        Pairs out;
        EXPECT_EQ(TypedInteractions(QString::fromUtf8(bad), out),
                  QStringLiteral("「%1」は交互作用ではありません。A×B のように入力してください。").arg(QString::fromUtf8(bad)))
            << bad;
        EXPECT_TRUE(out.empty());
    }
    // With 24 factors X is one of them.
    Pairs named;
    ASSERT_EQ(TypedInteractions(QStringLiteral("A×X"), named), QString());
    ChooserRequest r = Request({{2, 24}});
    r.interactions = named;
    const Proposals p = ProposeArrays(r);
    ASSERT_FALSE(p.proposals.empty()) << p.refusal.toStdString();
    EXPECT_FALSE(ColumnsOf(p.proposals.front(), QStringLiteral("A×X")).empty());
}

// An interaction that no array carries is named as the reason, not the count of columns.
TEST(Chooser, AnInteractionNoArrayCarriesIsTheRefusalsReason)
{
    EXPECT_EQ(ProposeArrays(Request({{2, 1}, {6, 1}}, {{"A", "B"}})).refusal,
              QStringLiteral("2水準の因子と6水準の因子の交互作用 A×B を割り付けられる直交表がありません。"));
    EXPECT_EQ(ProposeArrays(Request({{3, 1}, {4, 1}}, {{"A", "B"}})).refusal,
              QStringLiteral("3水準の因子と4水準の因子の交互作用 A×B を割り付けられる直交表がありません。"));
    // Pairs each carried somewhere that no array takes together keep the columns' reason.
    EXPECT_EQ(ProposeArrays(Request({{6, 3}})).refusal,
              QStringLiteral("6水準の因子 3 を割り付けられる直交表がありません（L81 までの列に収まりません）。"));
}

// ---- 分割法: the proposals by stages, checked by the rules of the stages written here apart:
// the groups of the 2-level series are the columns of one highest bit (1, 2-3, 4-7, ...), of
// the 3-level series 1, 2-4, 5-13, 14-40; each factor lies in its stage's groups; an
// interaction lies on the columns whose runs part as x + k·y (mod the levels) of its factors'
// columns, in the groups of the higher stage; no column twice, the rest free.

namespace {

int GroupApart(ArrayId id, int column)
{
    if (ArrayOf(id).fieldOrder == 2) {
        int g = 0;
        while (column >> g) ++g;
        return g;
    }
    int g = 1;
    for (int last = 1; column > last; last = last * 3 + 1) ++g;
    return g;
}

int StageApart(const Proposal& p, int column)
{
    const int g = GroupApart(p.array, column);
    for (size_t k = 0; k < p.splitStages.size(); ++k)
        if (g <= p.splitStages[k]) return int(k) + 1;
    return 0;
}

// Whether two columns part the runs alike (the same runs share a level in each).
bool SamePartition(const OrthogonalArray& a, const std::vector<int>& x, const std::vector<int>& y)
{
    std::map<int, int> to, from;
    for (int run = 1; run <= a.runs; ++run) {
        const int u = x[size_t(run - 1)], v = y[size_t(run - 1)];
        if (to.emplace(u, v).first->second != v) return false;
        if (from.emplace(v, u).first->second != u) return false;
    }
    return true;
}

// The columns carrying the interaction of single columns x and y.
std::set<int> InteractionColumnsApart(const OrthogonalArray& a, int x, int y)
{
    const int s = a.levelsOf(x);
    std::set<int> out;
    for (int k = 1; k < s; ++k) {
        std::vector<int> combined;
        for (int run = 1; run <= a.runs; ++run) combined.push_back((a.level(run, x) - 1 + k * (a.level(run, y) - 1)) % s);
        for (int c = 1; c <= a.columns; ++c) {
            std::vector<int> z;
            for (int run = 1; run <= a.runs; ++run) z.push_back(a.level(run, c));
            if (SamePartition(a, combined, z)) out.insert(c);
        }
    }
    return out;
}

void ExpectHeldByStages(const Proposal& p, const std::map<QString, int>& stageOf)
{
    SCOPED_TRACE(ProposalText(p).toStdString());
    const OrthogonalArray& a = ArrayOf(p.array);
    ASSERT_FALSE(p.splitStages.empty());
    ASSERT_EQ(p.splitStages.back(), GroupApart(p.array, a.columns));
    std::map<int, int> taken;
    for (const Factor& f : p.factors) {
        for (int c : f.columns) {
            ++taken[c];
            EXPECT_EQ(StageApart(p, c), stageOf.at(f.symbol)) << f.symbol.toStdString() << " on " << c;
        }
    }
    for (const Interaction& i : p.interactions) {
        const Factor* x = nullptr;
        const Factor* y = nullptr;
        for (const Factor& f : p.factors) {
            if (f.symbol == i.first) x = &f;
            if (f.symbol == i.second) y = &f;
        }
        ASSERT_TRUE(x && y);
        ASSERT_EQ(x->columns.size(), 1u);
        ASSERT_EQ(y->columns.size(), 1u);
        EXPECT_EQ(std::set<int>(i.columns.begin(), i.columns.end()), InteractionColumnsApart(a, x->columns[0], y->columns[0])) << i.label().toStdString();
        for (int c : i.columns) {
            ++taken[c];
            EXPECT_EQ(StageApart(p, c), std::max(stageOf.at(x->symbol), stageOf.at(y->symbol))) << i.label().toStdString() << " on " << c;
        }
    }
    for (const auto& [c, n] : taken) EXPECT_EQ(n, 1) << "column " << c;
    for (int c : p.freeColumns) EXPECT_EQ(taken.count(c), 0u);
    EXPECT_EQ(taken.size() + p.freeColumns.size(), size_t(a.columns));
    // The study of the proposal takes the stages.
    Study like = NewStudy(ArrayId::L8, 1);
    EXPECT_EQ(StudyOf(p, like).splitStages, p.splitStages);
}

} // namespace

TEST(Chooser, ProposalsByStagesHoldEachFactorInItsStage)
{
    struct Case {
        const char* name;
        std::map<int, int> counts;
        std::vector<std::pair<const char*, const char*>> pairs;
        const char* stages;             // as typed
        ArrayId first;                  // the smallest array that holds them
        std::vector<int> ends;          // its stages, the last group of each
    };
    const std::vector<Case> cases = {
        // A, B and the rest: three stages need three groups; A×B = column 1 xor 2 = 3, the 2群.
        {"L8 three stages", {{2, 4}}, {{"A", "B"}}, "A｜B", ArrayId::L8, {1, 2, 3}},
        // Two stages on L4: A alone on column 1, B and C on 2 and 3.
        {"L4 two stages", {{2, 3}}, {}, "A", ArrayId::L4, {1, 2}},
        // A×B in the first stage takes columns 1-3; C and D in the second stage cannot share
        // the 3群 (their interaction would fall below it): L16, the second stage 3群・4群.
        {"L16 interactions in both stages", {{2, 5}}, {{"A", "B"}, {"C", "D"}}, "A B", ArrayId::L16, {2, 4}},
        // Four stages of the 2-level series.
        {"L16 four stages", {{2, 6}}, {{"A", "C"}}, "A / B / C", ArrayId::L16, {1, 2, 3, 4}},
        // 3-level: three stages need L27's three groups; B×C on two columns of the 3群.
        {"L27 three stages", {{3, 4}}, {{"B", "C"}}, "A｜B", ArrayId::L27, {1, 2, 3}},
        // A, B and A×B (two columns) fill the columns 1-4: the first stage 1群・2群.
        {"L27 an interaction in the first stage", {{3, 3}}, {{"A", "B"}}, "A,B", ArrayId::L27, {2, 3}},
        // Two stages with room: L9.
        {"L9 two stages", {{3, 3}}, {}, "ａ", ArrayId::L9, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserRequest r = Request(c.counts, c.pairs);
        ASSERT_EQ(TypedStages(QString::fromUtf8(c.stages), r.stages), QString());
        const Proposals got = ProposeArrays(r);
        ASSERT_EQ(got.refusal, QString());
        ASSERT_FALSE(got.proposals.empty());
        EXPECT_EQ(got.proposals.front().array, c.first);
        EXPECT_EQ(got.proposals.front().splitStages, c.ends);
        std::map<QString, int> stageOf;
        int k = 1;
        for (const auto& stage : r.stages) {
            for (const QString& f : stage) stageOf[f] = k;
            ++k;
        }
        for (const auto& f : RequestedFactors(r)) stageOf.emplace(f.first, k);
        for (const Proposal& p : got.proposals) {
            EXPECT_TRUE(SplitOffered(p.array));
            ExpectHeldByStages(p, stageOf);
        }
    }
}

TEST(Chooser, StagesTheArraysCannotHoldAreRefusedInWords)
{
    struct Case {
        std::map<int, int> counts;
        const char* stages;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {{{2, 3}}, "A｜｜B", "第2段に因子がありません。"},
        {{{2, 3}}, "A｜Z", "第2段の Z は因子にありません。"},
        {{{2, 3}}, "A,B｜A", "因子 A が第1段と第2段の両方にあります。"},
        {{{2, 3}}, "A B C", "分割法には２つ以上の段が要ります（第1段の因子のほかに、後の段の因子を残してください）。"},
        // Seven stages: L64 has six groups.
        {{{2, 8}}, "A｜B｜C｜D｜E｜F",
         "段ごとの因子（第1段 A、第2段 B、第3段 C、第4段 D、第5段 E、第6段 F、第7段 G・H）を、それぞれの段の群に割り付けられる直交表がありません。"
         "分割法は２水準系と３水準系の直交表で、段の数は群の数までです。"},
        // Three 2-level factors and their interactions all in the first stage of one column.
        {{{5, 1}, {2, 1}}, "A", "段ごとの因子（第1段 A、第2段 B）を、それぞれの段の群に割り付けられる直交表がありません。"
                                "分割法は２水準系と３水準系の直交表で、段の数は群の数までです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        ChooserRequest r = Request(c.counts);
        ASSERT_EQ(TypedStages(QString::fromUtf8(c.stages), r.stages), QString());
        const Proposals got = ProposeArrays(r);
        EXPECT_TRUE(got.proposals.empty());
        EXPECT_EQ(got.refusal, QString::fromUtf8(c.refusal));
    }
    // What is typed: stages apart by ｜ or ／, symbols by commas, 、, ・ or blanks.
    std::vector<std::vector<QString>> stages;
    EXPECT_EQ(TypedStages(QStringLiteral("ａ／ｂ・ｃ"), stages), QString());
    EXPECT_EQ(stages, (std::vector<std::vector<QString>>{{"A"}, {"B", "C"}}));
    EXPECT_EQ(TypedStages(QStringLiteral("A｜BC"), stages),
              QStringLiteral("「BC」は因子の記号ではありません。段ごとの因子は A｜B,C のように入力してください。"));
    EXPECT_EQ(stages, (std::vector<std::vector<QString>>{{"A"}, {"B", "C"}}));
    EXPECT_EQ(TypedStages(QStringLiteral("  "), stages), QString());
    EXPECT_TRUE(stages.empty());
}

namespace {

// Whether the 2-level factors (all on single columns) with the stages and interactions fit
// the array on some way of grouping: every assignment tried, the rules written apart.
bool HeldApart(ArrayId id, const std::vector<int>& stageOf, const std::vector<std::pair<int, int>>& pairs)
{
    const OrthogonalArray& a = ArrayOf(id);
    const int groups = GroupApart(id, a.columns);
    const int stages = *std::max_element(stageOf.begin(), stageOf.end());
    for (int mask = 0; mask < (1 << (groups - 1)); ++mask) {
        std::vector<int> ends;
        for (int g = 1; g < groups; ++g)
            if (mask & (1 << (g - 1))) ends.push_back(g);
        ends.push_back(groups);
        if (int(ends.size()) != stages) continue;
        const auto stage = [&](int c) {
            const int g = GroupApart(id, c);
            for (size_t k = 0; k < ends.size(); ++k)
                if (g <= ends[k]) return int(k) + 1;
            return 0;
        };
        std::vector<int> at(stageOf.size(), 0);
        std::vector<char> used(size_t(a.columns) + 1, 0);
        std::function<bool(size_t)> place = [&](size_t f) {
            if (f == stageOf.size()) {
                std::vector<char> taken = used;
                for (const auto& [x, y] : pairs) {
                    const int c = at[size_t(x)] ^ at[size_t(y)];
                    if (taken[size_t(c)] || stage(c) != std::max(stageOf[size_t(x)], stageOf[size_t(y)])) return false;
                    taken[size_t(c)] = 1;
                }
                return true;
            }
            for (int c = 1; c <= a.columns; ++c) {
                if (used[size_t(c)] || stage(c) != stageOf[f]) continue;
                used[size_t(c)] = 1;
                at[f] = c;
                if (place(f + 1)) return true;
                used[size_t(c)] = 0;
            }
            return false;
        };
        if (place(0)) return true;
    }
    return false;
}

} // namespace

// Seeded requests of 2-level factors by stages: every proposal holds each factor in its stage,
// and no array of L4, L8 and L16 smaller than the first proposed holds them (every assignment
// on every way of grouping tried apart).
TEST(Chooser, SeededRequestsByStagesAreHeldByTheSmallestArray)
{
    std::mt19937 random(20261218);
    for (int n = 0; n < 150; ++n) {
        const int factors = 3 + int(random() % 3);
        const int stages = 2 + int(random() % 2);
        std::vector<int> stageOf(static_cast<size_t>(factors), 0);
        for (int f = 0; f < factors; ++f) stageOf[size_t(f)] = f < stages ? f + 1 : 1 + int(random() % unsigned(stages));
        std::shuffle(stageOf.begin(), stageOf.end(), random);
        std::vector<std::pair<int, int>> pairs;
        const int interactions = int(random() % 3);
        for (int k = 0; k < interactions; ++k) {
            const int x = int(random() % unsigned(factors)), y = int(random() % unsigned(factors));
            if (x != y && std::find(pairs.begin(), pairs.end(), std::make_pair(std::min(x, y), std::max(x, y))) == pairs.end())
                pairs.emplace_back(std::min(x, y), std::max(x, y));
        }
        ChooserRequest r;
        r.counts[2] = factors;
        const auto symbol = [](int f) { return QString(QChar(char16_t(u'A' + f))); };
        for (const auto& [x, y] : pairs) r.interactions.emplace_back(symbol(x), symbol(y));
        r.stages.assign(size_t(stages), {});
        std::map<QString, int> stageOfSymbol;
        for (int f = 0; f < factors; ++f) {
            r.stages[size_t(stageOf[size_t(f)] - 1)].push_back(symbol(f));
            stageOfSymbol[symbol(f)] = stageOf[size_t(f)];
        }
        SCOPED_TRACE(n);
        const Proposals got = ProposeArrays(r);
        for (const Proposal& p : got.proposals) ExpectHeldByStages(p, stageOfSymbol);
        for (ArrayId id : {ArrayId::L4, ArrayId::L8, ArrayId::L16}) {
            if (!HeldApart(id, stageOf, pairs)) continue;
            ASSERT_FALSE(got.proposals.empty()) << ArrayOf(id).name.toStdString() << " holds them";
            EXPECT_LE(ArrayOf(got.proposals.front().array).runs, ArrayOf(id).runs);
            break;
        }
    }
}
