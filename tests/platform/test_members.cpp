// The walk over the members of a plain struct, two objects side by side: every member in
// declaration order, with its index, at the smallest and the largest count it takes.
#include <QString>
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "platform/members.h"

namespace {

struct Empty {};

struct One {
    int m0 = 7;
};

// The largest State the walk takes.
struct Widest {
    int m0 = 0, m1 = 1, m2 = 2, m3 = 3, m4 = 4, m5 = 5, m6 = 6, m7 = 7, m8 = 8, m9 = 9, m10 = 10, m11 = 11, m12 = 12, m13 = 13, m14 = 14, m15 = 15, m16 = 16, m17 = 17, m18 = 18, m19 = 19, m20 = 20, m21 = 21, m22 = 22, m23 = 23, m24 = 24, m25 = 25, m26 = 26, m27 = 27, m28 = 28, m29 = 29, m30 = 30, m31 = 31, m32 = 32, m33 = 33, m34 = 34, m35 = 35, m36 = 36, m37 = 37, m38 = 38, m39 = 39, m40 = 40, m41 = 41, m42 = 42, m43 = 43, m44 = 44, m45 = 45, m46 = 46, m47 = 47;
};

// Members of the kinds the module states hold.
struct Mixed {
    QString text = QStringLiteral("a");
    std::vector<int> list{4};
    std::array<double, 2> pair{0.5, 1.5};
    bool flag = true;
};

static_assert(pf::members::count<Empty>() == 0);
static_assert(pf::members::count<One>() == 1);
static_assert(pf::members::count<Mixed>() == 4);
static_assert(pf::members::count<Widest>() == pf::members::kMaxMembers);

// Each pair the walk hands over: its index and the two members' values.
template <class T>
std::vector<std::array<int, 3>> IntPairs(T& x, T& y)
{
    std::vector<std::array<int, 3>> seen;
    pf::members::forEachPair(x, y, [&](std::size_t i, auto& a, auto& b) { seen.push_back({int(i), a, b}); });
    return seen;
}

} // namespace

TEST(MemberWalk, EveryMemberInOrderAtEachCount)
{
    Empty e0, e1;
    EXPECT_TRUE(IntPairs(e0, e1).empty());

    One o0, o1;
    o1.m0 = 8;
    EXPECT_EQ(IntPairs(o0, o1), (std::vector<std::array<int, 3>>{{0, 7, 8}}));

    Widest w0, w1;
    w1.m47 = 100;
    w1.m0 = -1;
    const auto seen = IntPairs(w0, w1);
    ASSERT_EQ(seen.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(seen[size_t(i)][0], i);
        EXPECT_EQ(seen[size_t(i)][1], i);
    }
    EXPECT_EQ(seen[0][2], -1);
    EXPECT_EQ(seen[1][2], 1);
    EXPECT_EQ(seen[47][2], 100);
}

TEST(MemberWalk, MembersAreTheObjectsOwnAndKeepTheirTypes)
{
    // Writing through the walk changes the object itself, the last member of the widest too.
    Widest w;
    Widest fresh;
    pf::members::forEachPair(w, w, [](std::size_t i, auto& a, auto&) { a = int(i) * 10; });
    EXPECT_EQ(w.m0, 0);
    EXPECT_EQ(w.m23, 230);
    EXPECT_EQ(w.m47, 470);
    // A const object walks beside a changeable one.
    const Widest& start = fresh;
    int differ = 0;
    pf::members::forEachPair(w, start, [&](std::size_t, auto& a, const auto& b) { differ += a != b; });
    EXPECT_EQ(differ, 47);

    Mixed m;
    const Mixed other{QStringLiteral("b")};
    std::vector<std::string> kinds;
    pf::members::forEachPair(m, other, [&](std::size_t, auto& a, const auto& b) {
        using A = std::remove_cvref_t<decltype(a)>;
        using B = std::remove_cvref_t<decltype(b)>;
        static_assert(std::is_same_v<A, B>);
        if constexpr (std::is_same_v<A, QString>) kinds.push_back("text " + (a + b).toStdString());
        else if constexpr (std::is_same_v<A, std::vector<int>>) kinds.push_back("list " + std::to_string(a.size()));
        else if constexpr (std::is_same_v<A, std::array<double, 2>>) kinds.push_back("pair " + std::to_string(a[1]));
        else if constexpr (std::is_same_v<A, bool>) kinds.push_back(a ? "flag on" : "flag off");
    });
    EXPECT_EQ(kinds, (std::vector<std::string>{"text ab", "list 1", "pair 1.500000", "flag on"}));
    pf::members::forEachPair(m, m, [](std::size_t i, auto& a, auto&) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(a)>, std::vector<int>>) a.push_back(int(i));
    });
    EXPECT_EQ(m.list, (std::vector<int>{4, 1}));
}
