#pragma once
// The members of a plain struct one by one, without naming them: the reset check of the
// module states walks every member of a State this way (up to 48 members).
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace pf::members {

// Converts to any member type; only used to count the members a brace list takes.
struct AnyMember {
    template <class T>
    operator T&() const;
};

template <class T, std::size_t... I>
constexpr bool bracesTake(std::index_sequence<I...>)
{
    return requires { T{(void(I), AnyMember{})...}; };
}

inline constexpr std::size_t kMaxMembers = 48;

// The number of members of the aggregate T.
template <class T, std::size_t N = 0>
constexpr std::size_t count()
{
    if constexpr (N > kMaxMembers || !bracesTake<T>(std::make_index_sequence<N + 1>{}))
        return N;
    else
        return count<T, N + 1>();
}

// C++20 has no structured binding of a pack, so each count of members needs its own list
// of names: PF_MEMBER_NAMES_N is m0, ..., m(N-1), and tieMembers() has one line per count. To
// walk larger States, add names and lines up to the new kMaxMembers.
#define PF_MEMBER_NAMES_1 m0
#define PF_MEMBER_NAMES_2 PF_MEMBER_NAMES_1, m1
#define PF_MEMBER_NAMES_3 PF_MEMBER_NAMES_2, m2
#define PF_MEMBER_NAMES_4 PF_MEMBER_NAMES_3, m3
#define PF_MEMBER_NAMES_5 PF_MEMBER_NAMES_4, m4
#define PF_MEMBER_NAMES_6 PF_MEMBER_NAMES_5, m5
#define PF_MEMBER_NAMES_7 PF_MEMBER_NAMES_6, m6
#define PF_MEMBER_NAMES_8 PF_MEMBER_NAMES_7, m7
#define PF_MEMBER_NAMES_9 PF_MEMBER_NAMES_8, m8
#define PF_MEMBER_NAMES_10 PF_MEMBER_NAMES_9, m9
#define PF_MEMBER_NAMES_11 PF_MEMBER_NAMES_10, m10
#define PF_MEMBER_NAMES_12 PF_MEMBER_NAMES_11, m11
#define PF_MEMBER_NAMES_13 PF_MEMBER_NAMES_12, m12
#define PF_MEMBER_NAMES_14 PF_MEMBER_NAMES_13, m13
#define PF_MEMBER_NAMES_15 PF_MEMBER_NAMES_14, m14
#define PF_MEMBER_NAMES_16 PF_MEMBER_NAMES_15, m15
#define PF_MEMBER_NAMES_17 PF_MEMBER_NAMES_16, m16
#define PF_MEMBER_NAMES_18 PF_MEMBER_NAMES_17, m17
#define PF_MEMBER_NAMES_19 PF_MEMBER_NAMES_18, m18
#define PF_MEMBER_NAMES_20 PF_MEMBER_NAMES_19, m19
#define PF_MEMBER_NAMES_21 PF_MEMBER_NAMES_20, m20
#define PF_MEMBER_NAMES_22 PF_MEMBER_NAMES_21, m21
#define PF_MEMBER_NAMES_23 PF_MEMBER_NAMES_22, m22
#define PF_MEMBER_NAMES_24 PF_MEMBER_NAMES_23, m23
#define PF_MEMBER_NAMES_25 PF_MEMBER_NAMES_24, m24
#define PF_MEMBER_NAMES_26 PF_MEMBER_NAMES_25, m25
#define PF_MEMBER_NAMES_27 PF_MEMBER_NAMES_26, m26
#define PF_MEMBER_NAMES_28 PF_MEMBER_NAMES_27, m27
#define PF_MEMBER_NAMES_29 PF_MEMBER_NAMES_28, m28
#define PF_MEMBER_NAMES_30 PF_MEMBER_NAMES_29, m29
#define PF_MEMBER_NAMES_31 PF_MEMBER_NAMES_30, m30
#define PF_MEMBER_NAMES_32 PF_MEMBER_NAMES_31, m31
#define PF_MEMBER_NAMES_33 PF_MEMBER_NAMES_32, m32
#define PF_MEMBER_NAMES_34 PF_MEMBER_NAMES_33, m33
#define PF_MEMBER_NAMES_35 PF_MEMBER_NAMES_34, m34
#define PF_MEMBER_NAMES_36 PF_MEMBER_NAMES_35, m35
#define PF_MEMBER_NAMES_37 PF_MEMBER_NAMES_36, m36
#define PF_MEMBER_NAMES_38 PF_MEMBER_NAMES_37, m37
#define PF_MEMBER_NAMES_39 PF_MEMBER_NAMES_38, m38
#define PF_MEMBER_NAMES_40 PF_MEMBER_NAMES_39, m39
#define PF_MEMBER_NAMES_41 PF_MEMBER_NAMES_40, m40
#define PF_MEMBER_NAMES_42 PF_MEMBER_NAMES_41, m41
#define PF_MEMBER_NAMES_43 PF_MEMBER_NAMES_42, m42
#define PF_MEMBER_NAMES_44 PF_MEMBER_NAMES_43, m43
#define PF_MEMBER_NAMES_45 PF_MEMBER_NAMES_44, m44
#define PF_MEMBER_NAMES_46 PF_MEMBER_NAMES_45, m45
#define PF_MEMBER_NAMES_47 PF_MEMBER_NAMES_46, m46
#define PF_MEMBER_NAMES_48 PF_MEMBER_NAMES_47, m47

#define PF_MEMBERS_TIE(N)                                                                   \
    else if constexpr (n == N)                                                              \
    {                                                                                       \
        auto& [PF_MEMBER_NAMES_##N] = x;                                                    \
        return std::tie(PF_MEMBER_NAMES_##N);                                               \
    }

// The members of x as a tuple of references, in declaration order.
template <class T>
auto tieMembers(T& x)
{
    constexpr std::size_t n = count<std::remove_const_t<T>>();
    static_assert(n <= kMaxMembers, "a State of more members than the walk takes: widen it in members.h");
    if constexpr (n == 0) return std::tuple<>();
    PF_MEMBERS_TIE(1) PF_MEMBERS_TIE(2) PF_MEMBERS_TIE(3) PF_MEMBERS_TIE(4) PF_MEMBERS_TIE(5) PF_MEMBERS_TIE(6) PF_MEMBERS_TIE(7) PF_MEMBERS_TIE(8)
    PF_MEMBERS_TIE(9) PF_MEMBERS_TIE(10) PF_MEMBERS_TIE(11) PF_MEMBERS_TIE(12) PF_MEMBERS_TIE(13) PF_MEMBERS_TIE(14) PF_MEMBERS_TIE(15) PF_MEMBERS_TIE(16)
    PF_MEMBERS_TIE(17) PF_MEMBERS_TIE(18) PF_MEMBERS_TIE(19) PF_MEMBERS_TIE(20) PF_MEMBERS_TIE(21) PF_MEMBERS_TIE(22) PF_MEMBERS_TIE(23) PF_MEMBERS_TIE(24)
    PF_MEMBERS_TIE(25) PF_MEMBERS_TIE(26) PF_MEMBERS_TIE(27) PF_MEMBERS_TIE(28) PF_MEMBERS_TIE(29) PF_MEMBERS_TIE(30) PF_MEMBERS_TIE(31) PF_MEMBERS_TIE(32)
    PF_MEMBERS_TIE(33) PF_MEMBERS_TIE(34) PF_MEMBERS_TIE(35) PF_MEMBERS_TIE(36) PF_MEMBERS_TIE(37) PF_MEMBERS_TIE(38) PF_MEMBERS_TIE(39) PF_MEMBERS_TIE(40)
    PF_MEMBERS_TIE(41) PF_MEMBERS_TIE(42) PF_MEMBERS_TIE(43) PF_MEMBERS_TIE(44) PF_MEMBERS_TIE(45) PF_MEMBERS_TIE(46) PF_MEMBERS_TIE(47) PF_MEMBERS_TIE(48)
}

#undef PF_MEMBERS_TIE
#undef PF_MEMBER_NAMES_1
#undef PF_MEMBER_NAMES_2
#undef PF_MEMBER_NAMES_3
#undef PF_MEMBER_NAMES_4
#undef PF_MEMBER_NAMES_5
#undef PF_MEMBER_NAMES_6
#undef PF_MEMBER_NAMES_7
#undef PF_MEMBER_NAMES_8
#undef PF_MEMBER_NAMES_9
#undef PF_MEMBER_NAMES_10
#undef PF_MEMBER_NAMES_11
#undef PF_MEMBER_NAMES_12
#undef PF_MEMBER_NAMES_13
#undef PF_MEMBER_NAMES_14
#undef PF_MEMBER_NAMES_15
#undef PF_MEMBER_NAMES_16
#undef PF_MEMBER_NAMES_17
#undef PF_MEMBER_NAMES_18
#undef PF_MEMBER_NAMES_19
#undef PF_MEMBER_NAMES_20
#undef PF_MEMBER_NAMES_21
#undef PF_MEMBER_NAMES_22
#undef PF_MEMBER_NAMES_23
#undef PF_MEMBER_NAMES_24
#undef PF_MEMBER_NAMES_25
#undef PF_MEMBER_NAMES_26
#undef PF_MEMBER_NAMES_27
#undef PF_MEMBER_NAMES_28
#undef PF_MEMBER_NAMES_29
#undef PF_MEMBER_NAMES_30
#undef PF_MEMBER_NAMES_31
#undef PF_MEMBER_NAMES_32
#undef PF_MEMBER_NAMES_33
#undef PF_MEMBER_NAMES_34
#undef PF_MEMBER_NAMES_35
#undef PF_MEMBER_NAMES_36
#undef PF_MEMBER_NAMES_37
#undef PF_MEMBER_NAMES_38
#undef PF_MEMBER_NAMES_39
#undef PF_MEMBER_NAMES_40
#undef PF_MEMBER_NAMES_41
#undef PF_MEMBER_NAMES_42
#undef PF_MEMBER_NAMES_43
#undef PF_MEMBER_NAMES_44
#undef PF_MEMBER_NAMES_45
#undef PF_MEMBER_NAMES_46
#undef PF_MEMBER_NAMES_47
#undef PF_MEMBER_NAMES_48

// Calls f(i, x's member i, y's member i) for every member of two objects of the same type.
template <class T, class U, class F>
void forEachPair(T& x, U& y, F&& f)
{
    auto a = members::tieMembers(x);
    auto b = members::tieMembers(y);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(I, std::get<I>(a), std::get<I>(b)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(a)>>{});
}

} // namespace pf::members
