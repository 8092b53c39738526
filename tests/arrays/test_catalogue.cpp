// The catalogue of arrays: each array orthogonal (every pair of columns balanced), each
// 2-level interaction column the XOR of its pair, each pair of L9 and L27 carried by the
// columns (a + b) and (2a + b) mod 3, and L16 the same table the L16 road uses.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "array/basCyk16.h"
#include "arrays/Catalogue.h"

using namespace arrays;

namespace {

struct Shape {
    ArrayId id;
    const char* name;
    int runs, columns, twoLevel, threeLevel;
};
const Shape kShapes[] = {
    {ArrayId::L4, "L4(2^3)", 4, 3, 3, 0},       {ArrayId::L8, "L8(2^7)", 8, 7, 7, 0},
    {ArrayId::L9, "L9(3^4)", 9, 4, 0, 4},       {ArrayId::L12, "L12(2^11)", 12, 11, 11, 0},
    {ArrayId::L16, "L16(2^15)", 16, 15, 15, 0}, {ArrayId::L18, "L18(2^1×3^7)", 18, 8, 1, 7},
    {ArrayId::L27, "L27(3^13)", 27, 13, 0, 13}, {ArrayId::L32, "L32(2^31)", 32, 31, 31, 0},
};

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
        EXPECT_EQ(a.columns, s.columns);
        int two = 0, three = 0;
        for (int c = 1; c <= a.columns; ++c) {
            (a.levelsOf(c) == 2 ? two : three) += 1;
            for (int r = 1; r <= a.runs; ++r) {
                EXPECT_GE(a.level(r, c), 1);
                EXPECT_LE(a.level(r, c), a.levelsOf(c));
            }
        }
        EXPECT_EQ(two, s.twoLevel);
        EXPECT_EQ(three, s.threeLevel);
        EXPECT_EQ(ArrayNamed(a.name), s.id);
        EXPECT_EQ(ArrayNamed(ShortName(s.id)), s.id);
    }
    EXPECT_EQ(ArrayNamed(QStringLiteral("L64")), std::nullopt);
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
    for (ArrayId id : {ArrayId::L4, ArrayId::L8, ArrayId::L16, ArrayId::L32}) {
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
    for (ArrayId id : {ArrayId::L9, ArrayId::L27}) {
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
}

TEST(Catalogue, L16IsTheTableOfTheL16Road)
{
    const OrthogonalArray& a = ArrayOf(ArrayId::L16);
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 15; ++c) EXPECT_EQ(a.level(r, c), basCyk16::StandardLevel(r - 1, c - 1)) << r << "," << c;
}
