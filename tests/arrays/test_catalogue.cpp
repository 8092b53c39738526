// The catalogue of arrays: each array orthogonal (every pair of columns balanced, for columns
// of different level counts too), each 2-level interaction column the XOR of its pair, each
// pair of L9, L27 and L81 carried by the columns (a + b) and (2a + b) mod 3, the 4- and
// 5-level interaction tables those of GF(4) and GF(5), the published tables where they are
// printed, and L16 the same table the L16 road uses.
#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

#include "array/basCyk16.h"
#include "arrays/Catalogue.h"

using namespace arrays;

namespace {

struct Shape {
    ArrayId id;
    const char* name;
    int runs;
    std::map<int, int> columnsOfLevels;  // levels → how many columns have them, in order
};
const Shape kShapes[] = {
    {ArrayId::L4, "L4(2^3)", 4, {{2, 3}}},
    {ArrayId::L8, "L8(2^7)", 8, {{2, 7}}},
    {ArrayId::L9, "L9(3^4)", 9, {{3, 4}}},
    {ArrayId::L12, "L12(2^11)", 12, {{2, 11}}},
    {ArrayId::L16, "L16(2^15)", 16, {{2, 15}}},
    {ArrayId::L18, "L18(2^1×3^7)", 18, {{2, 1}, {3, 7}}},
    {ArrayId::L27, "L27(3^13)", 27, {{3, 13}}},
    {ArrayId::L32, "L32(2^31)", 32, {{2, 31}}},
    {ArrayId::L16_4, "L16(4^5)", 16, {{4, 5}}},
    {ArrayId::L18_6, "L18(6^1×3^6)", 18, {{6, 1}, {3, 6}}},
    {ArrayId::L25, "L25(5^6)", 25, {{5, 6}}},
    {ArrayId::L32_4, "L32(2^1×4^9)", 32, {{2, 1}, {4, 9}}},
    {ArrayId::L36_2_11, "L36(2^11×3^12)", 36, {{2, 11}, {3, 12}}},
    {ArrayId::L36_2_3, "L36(2^3×3^13)", 36, {{2, 3}, {3, 13}}},
    {ArrayId::L50, "L50(2^1×5^11)", 50, {{2, 1}, {5, 11}}},
    {ArrayId::L54, "L54(2^1×3^25)", 54, {{2, 1}, {3, 25}}},
    {ArrayId::L64, "L64(2^63)", 64, {{2, 63}}},
    {ArrayId::L64_4, "L64(4^21)", 64, {{4, 21}}},
    {ArrayId::L81, "L81(3^40)", 81, {{3, 40}}},
};

// GF(s) written apart: GF(4)'s 0, 1, α, α² as 0, 1, 2, 3 with α² = α + 1.
int FieldAdd(int s, int x, int y) { return s == 4 ? x ^ y : (x + y) % s; }
int FieldMul(int s, int x, int y)
{
    if (s != 4) return x * y % s;
    static const int table[4][4] = {{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}};
    return table[x][y];
}

// Whether column `to` is a function of the columns `from` over the runs.
bool Determines(const OrthogonalArray& a, const std::vector<int>& from, int to)
{
    std::map<std::vector<int>, int> seen;
    for (int r = 1; r <= a.runs; ++r) {
        std::vector<int> key;
        for (int c : from) key.push_back(a.level(r, c));
        const auto [it, fresh] = seen.emplace(key, a.level(r, to));
        if (!fresh && it->second != a.level(r, to)) return false;
    }
    return true;
}

// A column in 0/1/2 coding.
std::vector<int> Column(const OrthogonalArray& a, int c)
{
    std::vector<int> out;
    for (int r = 1; r <= a.runs; ++r) out.push_back(a.level(r, c) - 1);
    return out;
}

} // namespace

TEST(Catalogue, EveryArrayHasItsNameRunsColumnsAndLevels)
{
    for (const Shape& s : kShapes) {
        const OrthogonalArray& a = ArrayOf(s.id);
        SCOPED_TRACE(s.name);
        EXPECT_EQ(a.name, QString::fromUtf8(s.name));
        EXPECT_EQ(a.runs, s.runs);
        std::map<int, int> levels;
        for (int c = 1; c <= a.columns; ++c) {
            levels[a.levelsOf(c)] += 1;
            for (int r = 1; r <= a.runs; ++r) {
                EXPECT_GE(a.level(r, c), 1);
                EXPECT_LE(a.level(r, c), a.levelsOf(c));
            }
        }
        EXPECT_EQ(levels, s.columnsOfLevels);
        EXPECT_EQ(ArrayNamed(a.name), s.id);
    }
    // The list in its order, and a short name the first array of its runs.
    ASSERT_EQ(std::size(kShapes), kArrays.size());
    for (size_t i = 0; i < kArrays.size(); ++i) EXPECT_EQ(kArrays[i], kShapes[i].id);
    EXPECT_EQ(ArrayNamed(QStringLiteral("L16")), ArrayId::L16);
    EXPECT_EQ(ArrayNamed(QStringLiteral("L18")), ArrayId::L18);
    EXPECT_EQ(ArrayNamed(QStringLiteral("L64")), ArrayId::L64);
    EXPECT_EQ(ArrayNamed(QStringLiteral("L128")), std::nullopt);
}

TEST(Catalogue, EveryPairOfColumnsIsBalanced)
{
    for (const Shape& s : kShapes) {
        const OrthogonalArray& a = ArrayOf(s.id);
        for (int c = 1; c <= a.columns; ++c)
            for (int d = c + 1; d <= a.columns; ++d) {
                std::map<std::pair<int, int>, int> counts;
                for (int r = 1; r <= a.runs; ++r) counts[{a.level(r, c), a.level(r, d)}] += 1;
                const int cells = a.levelsOf(c) * a.levelsOf(d);
                EXPECT_EQ(int(counts.size()), cells) << s.name << " columns " << c << ", " << d;
                for (const auto& [pair, n] : counts)
                    EXPECT_EQ(n, a.runs / cells) << s.name << " columns " << c << ", " << d;
            }
        // No two columns alike, and every column balanced on its own.
        for (int c = 1; c <= a.columns; ++c) {
            std::map<int, int> counts;
            for (int r = 1; r <= a.runs; ++r) counts[a.level(r, c)] += 1;
            for (const auto& [level, n] : counts) EXPECT_EQ(n, a.runs / a.levelsOf(c)) << s.name << " column " << c;
        }
    }
}

TEST(Catalogue, EveryTwoLevelInteractionColumnIsTheXorOfItsPair)
{
    for (ArrayId id : {ArrayId::L4, ArrayId::L8, ArrayId::L16, ArrayId::L32, ArrayId::L64}) {
        const OrthogonalArray& a = ArrayOf(id);
        for (int c = 1; c <= a.columns; ++c)
            for (int d = 1; d <= a.columns; ++d) {
                if (c == d) continue;
                const std::optional<int> i = TwoLevelInteraction(a, c, d);
                ASSERT_TRUE(i) << a.name.toStdString();
                ASSERT_GE(*i, 1);
                ASSERT_LE(*i, a.columns);
                const auto x = Column(a, c), y = Column(a, d), z = Column(a, *i);
                for (int r = 0; r < a.runs; ++r)
                    EXPECT_EQ(z[size_t(r)], x[size_t(r)] ^ y[size_t(r)])
                        << a.name.toStdString() << " " << c << "x" << d << " run " << r + 1;
            }
        EXPECT_EQ(TwoLevelInteraction(a, 1, 1), std::nullopt);
        EXPECT_EQ(TwoLevelInteraction(a, 1, a.columns + 1), std::nullopt);
        EXPECT_EQ(ThreeLevelInteraction(a, 1, 2), std::nullopt);
    }
    // The table as printed: L8's 1x2 = 3, 1x4 = 5, 2x4 = 6, 3x4 = 7; L16's 4x8 = 12.
    EXPECT_EQ(TwoLevelInteraction(ArrayOf(ArrayId::L8), 1, 2), 3);
    EXPECT_EQ(TwoLevelInteraction(ArrayOf(ArrayId::L8), 1, 4), 5);
    EXPECT_EQ(TwoLevelInteraction(ArrayOf(ArrayId::L8), 2, 4), 6);
    EXPECT_EQ(TwoLevelInteraction(ArrayOf(ArrayId::L8), 3, 4), 7);
    EXPECT_EQ(TwoLevelInteraction(ArrayOf(ArrayId::L16), 4, 8), 12);
}

TEST(Catalogue, EveryThreeLevelPairIsCarriedByItsSumAndItsSumWithTwiceTheFirst)
{
    for (ArrayId id : {ArrayId::L9, ArrayId::L27, ArrayId::L81}) {
        const OrthogonalArray& a = ArrayOf(id);
        for (int c = 1; c <= a.columns; ++c)
            for (int d = 1; d <= a.columns; ++d) {
                if (c == d) continue;
                const auto pair = ThreeLevelInteraction(a, c, d);
                ASSERT_TRUE(pair);
                EXPECT_EQ(ThreeLevelInteraction(a, d, c), pair);
                const auto x = Column(a, c), y = Column(a, d);
                // Each of the two columns is (a + b) or (2a + b) mod 3, up to the naming of
                // its levels 1 and 2 (x or 2x), and together they are both.
                std::set<int> forms;
                for (int col : {pair->first, pair->second}) {
                    const auto z = Column(a, col);
                    for (int m : {1, 2})
                        for (int k : {1, 2}) {
                            bool all = true;
                            for (int r = 0; r < a.runs; ++r)
                                all = all && z[size_t(r)] == (k * (m * x[size_t(r)] + y[size_t(r)])) % 3;
                            if (all) forms.insert(m);
                        }
                }
                EXPECT_EQ(forms, (std::set<int>{1, 2})) << a.name.toStdString() << " " << c << "x" << d;
            }
    }
    // As printed: L9's columns 3 and 4 are exactly (a + b) and (2a + b) of columns 1 and 2;
    // L27's 1x2 = 3, 4; 1x5 = 6, 7; 2x5 = 8, 11.
    const OrthogonalArray& l9 = ArrayOf(ArrayId::L9);
    for (int r = 1; r <= 9; ++r) {
        const int x = l9.level(r, 1) - 1, y = l9.level(r, 2) - 1;
        EXPECT_EQ(l9.level(r, 3) - 1, (x + y) % 3);
        EXPECT_EQ(l9.level(r, 4) - 1, (2 * x + y) % 3);
    }
    const OrthogonalArray& l27 = ArrayOf(ArrayId::L27);
    EXPECT_EQ(ThreeLevelInteraction(l27, 1, 2), std::make_pair(3, 4));
    EXPECT_EQ(ThreeLevelInteraction(l27, 1, 5), std::make_pair(6, 7));
    EXPECT_EQ(ThreeLevelInteraction(l27, 2, 5), std::make_pair(8, 11));
    EXPECT_EQ(ThreeLevelInteraction(ArrayOf(ArrayId::L18), 1, 2), std::nullopt);
    // L81's basic columns are 1, 2, 5 and 14; 1x14 = 15, 16; 5x14 = 23, 32.
    const OrthogonalArray& l81 = ArrayOf(ArrayId::L81);
    EXPECT_EQ(ThreeLevelInteraction(l81, 1, 14), std::make_pair(15, 16));
    EXPECT_EQ(ThreeLevelInteraction(l81, 5, 14), std::make_pair(23, 32));
    for (int c : {1, 2, 5, 14})
        for (int r = 1; r <= 81; ++r) {
            const int digit = c == 1 ? (r - 1) / 27 : c == 2 ? (r - 1) / 9 % 3 : c == 5 ? (r - 1) / 3 % 3 : (r - 1) % 3;
            EXPECT_EQ(l81.level(r, c), digit + 1) << c << " run " << r;
        }
}

// Each array of a field's series, column by column the sum of its basic columns' multiples
// in the standard order (the basic column Xk after the columns of X1 .. Xk-1, then
// v1·X1 + .. + Xk for v counted in base s, X1 its fastest digit), the runs the full
// factorial of the basic columns, X1 the slowest. The printed tables of L4 .. L32, L9 and L27
// the catalogue holds are this construction, so it is the published order.
TEST(Catalogue, EverySeriesArrayIsItsFieldsConstructionInTheStandardOrder)
{
    const struct {
        ArrayId id;
        int s, basic;
    } series[] = {{ArrayId::L4, 2, 2},    {ArrayId::L8, 2, 3},    {ArrayId::L16, 2, 4},   {ArrayId::L32, 2, 5},
                  {ArrayId::L64, 2, 6},   {ArrayId::L9, 3, 2},    {ArrayId::L27, 3, 3},   {ArrayId::L81, 3, 4},
                  {ArrayId::L16_4, 4, 2}, {ArrayId::L64_4, 4, 3}, {ArrayId::L25, 5, 2}};
    for (const auto& [id, s, basic] : series) {
        const OrthogonalArray& a = ArrayOf(id);
        SCOPED_TRACE(a.name.toStdString());
        std::vector<std::vector<int>> vectors;
        for (int k = 0, count = 1; k < basic; ++k, count *= s)
            for (int v = 0; v < count; ++v) {
                std::vector<int> coefficients(static_cast<size_t>(basic));
                for (int i = 0, rest = v; i < k; ++i, rest /= s) coefficients[size_t(i)] = rest % s;
                coefficients[size_t(k)] = 1;
                vectors.push_back(coefficients);
            }
        ASSERT_EQ(int(vectors.size()), a.columns);
        for (int r = 1; r <= a.runs; ++r) {
            std::vector<int> x(static_cast<size_t>(basic));
            for (int k = basic - 1, rest = r - 1; k >= 0; --k, rest /= s) x[size_t(k)] = rest % s;
            for (int c = 1; c <= a.columns; ++c) {
                int level = 0;
                for (int k = 0; k < basic; ++k) level = FieldAdd(s, level, FieldMul(s, vectors[size_t(c - 1)][size_t(k)], x[size_t(k)]));
                ASSERT_EQ(a.level(r, c), level + 1) << "run " << r << " column " << c;
            }
        }
    }
}

// L16(4^5) and L25(5^6) as printed in the published tables of Taguchi's arrays (the
// Japanese Standards Association's 品質管理便覧 tables of orthogonal arrays), run by run.
TEST(Catalogue, L16FourLevelAndL25AreThePublishedTables)
{
    const char* const l16[] = {"11111", "12222", "13333", "14444", "21234", "22143", "23412", "24321",
                               "31342", "32431", "33124", "34213", "41423", "42314", "43241", "44132"};
    const char* const l25[] = {"111111", "122222", "133333", "144444", "155555", "212345", "223451",
                               "234512", "245123", "251234", "313524", "324135", "335241", "341352",
                               "352413", "414253", "425314", "431425", "442531", "453142", "515432",
                               "521543", "532154", "543215", "554321"};
    for (const auto& [id, rows] : {std::pair{ArrayId::L16_4, std::vector<const char*>(std::begin(l16), std::end(l16))},
                                   std::pair{ArrayId::L25, std::vector<const char*>(std::begin(l25), std::end(l25))}}) {
        const OrthogonalArray& a = ArrayOf(id);
        ASSERT_EQ(size_t(a.runs), rows.size());
        for (int r = 1; r <= a.runs; ++r)
            for (int c = 1; c <= a.columns; ++c)
                EXPECT_EQ(a.level(r, c), rows[size_t(r - 1)][c - 1] - '0') << a.name.toStdString() << " run " << r << " column " << c;
    }
}

// The mixed arrays and L64(4^21) run by run and column by column as NIST/SEMATECH Dataplot's
// tabulated designs publish them (L18.DAT, L32B.DAT, L36.DAT, L50.DAT, L54.DAT, L64B.DAT),
// transcribed in tests/fixtures/arrays/published_tables.txt. L36(2^3×3^13) is not among them.
namespace {

// The tables of a fixture: "table NAME", then a line a run, the levels of columns 1, 2, ...
std::map<QString, std::vector<std::vector<int>>> TablesIn(const char* fixture)
{
    QFile f(QStringLiteral(TEST_FIXTURES_DIR "/arrays/") + QString::fromLatin1(fixture));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fixture;
    std::map<QString, std::vector<std::vector<int>>> tables;
    QString current;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
        if (line.startsWith(QStringLiteral("table "))) {
            current = line.mid(6).trimmed();
            continue;
        }
        std::vector<int> run;
        for (const QString& v : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) run.push_back(v.toInt());
        tables[current].push_back(run);
    }
    return tables;
}

void ExpectTable(ArrayId id, const std::vector<std::vector<int>>& runs)
{
    const OrthogonalArray& a = ArrayOf(id);
    ASSERT_EQ(int(runs.size()), a.runs) << a.name.toStdString();
    for (int r = 1; r <= a.runs; ++r) {
        ASSERT_EQ(int(runs[size_t(r - 1)].size()), a.columns) << a.name.toStdString() << " run " << r;
        for (int c = 1; c <= a.columns; ++c)
            EXPECT_EQ(a.level(r, c), runs[size_t(r - 1)][size_t(c - 1)]) << a.name.toStdString() << " run " << r << " column " << c;
    }
}

} // namespace

TEST(Catalogue, TheMixedArraysAndL64FourLevelAreThePublishedTables)
{
    const std::map<QString, std::vector<std::vector<int>>> tables = TablesIn("published_tables.txt");
    const std::set<ArrayId> published = {ArrayId::L18_6, ArrayId::L32_4, ArrayId::L36_2_11,
                                         ArrayId::L50, ArrayId::L54, ArrayId::L64_4};
    ASSERT_EQ(tables.size(), published.size());
    for (const auto& [name, runs] : tables) {
        const std::optional<ArrayId> id = ArrayNamed(name);
        ASSERT_TRUE(id && published.count(*id)) << name.toStdString();
        ExpectTable(*id, runs);
    }
}

// L36(2^3×3^13), the program's own construction, run by run and column by column as
// tools/constructed_tables.R builds it again and checks it (a relabelled column fails).
TEST(Catalogue, TheConstructedL36IsItsTableCellByCell)
{
    const std::map<QString, std::vector<std::vector<int>>> tables = TablesIn("constructed_tables.txt");
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(ArrayNamed(tables.begin()->first), std::optional<ArrayId>(ArrayId::L36_2_3));
    ExpectTable(ArrayId::L36_2_3, tables.begin()->second);
}

// The interaction tables of the 3-, 4- and 5-level series: the pair a, b determines each of
// its s − 1 interaction columns in every run, any two of those s + 1 columns determine the
// rest, and L16(4^5)'s and L25's pair of columns 1 and 2 takes the other columns, as printed.
TEST(Catalogue, EveryMultiLevelInteractionIsTheFieldsTable)
{
    for (ArrayId id : {ArrayId::L9, ArrayId::L27, ArrayId::L81, ArrayId::L16_4, ArrayId::L64_4, ArrayId::L25}) {
        const OrthogonalArray& a = ArrayOf(id);
        SCOPED_TRACE(a.name.toStdString());
        const int s = a.levelsOf(1);
        for (int c = 1; c <= a.columns; ++c)
            for (int d = c + 1; d <= a.columns; ++d) {
                const std::vector<int> i = InteractionColumns(a, c, d);
                ASSERT_EQ(int(i.size()), s - 1) << c << "x" << d;
                EXPECT_EQ(InteractionColumns(a, d, c), i);
                std::vector<int> all = {c, d};
                all.insert(all.end(), i.begin(), i.end());
                EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), size_t(s + 1));
                for (size_t x = 0; x < all.size(); ++x)
                    for (size_t y = x + 1; y < all.size(); ++y)
                        for (int z : all) {
                            if (z == all[x] || z == all[y]) continue;
                            ASSERT_TRUE(Determines(a, {all[x], all[y]}, z)) << c << "x" << d << ": " << all[x] << "," << all[y] << " → " << z;
                        }
            }
    }
    EXPECT_EQ(InteractionColumns(ArrayOf(ArrayId::L16_4), 1, 2), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(InteractionColumns(ArrayOf(ArrayId::L16_4), 3, 5), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(InteractionColumns(ArrayOf(ArrayId::L25), 1, 2), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(InteractionColumns(ArrayOf(ArrayId::L64_4), 1, 6), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(InteractionColumns(ArrayOf(ArrayId::L12), 1, 2), std::vector<int>{});
}

// The interactions of the mixed arrays with no column of their own whose contrasts are
// orthogonal to every other column: every other column balanced in each cell of the pair.
TEST(Catalogue, TheMixedArraysInteractionsApartAreTheseOnes)
{
    const std::map<ArrayId, std::vector<std::pair<int, int>>> apart = {
        {ArrayId::L12, {}},
        {ArrayId::L18, {{1, 2}}},
        {ArrayId::L18_6, {}},
        {ArrayId::L32_4, {{1, 2}}},
        {ArrayId::L36_2_11, {}},
        {ArrayId::L36_2_3, {{1, 4}, {2, 4}, {3, 4}}},
        {ArrayId::L50, {{1, 2}}},
        {ArrayId::L54, {{1, 2}}},
    };
    for (const auto& [id, pairs] : apart) {
        const OrthogonalArray& a = ArrayOf(id);
        std::vector<std::pair<int, int>> found;
        for (int c = 1; c <= a.columns; ++c)
            for (int d = c + 1; d <= a.columns; ++d)
                if (InteractionApart(a, c, d)) found.emplace_back(c, d);
        EXPECT_EQ(found, pairs) << a.name.toStdString();
    }
}

TEST(Catalogue, L16IsTheTableOfTheL16Road)
{
    const OrthogonalArray& a = ArrayOf(ArrayId::L16);
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 15; ++c) EXPECT_EQ(a.level(r, c), basCyk16::StandardLevel(r - 1, c - 1)) << r << "," << c;
}
