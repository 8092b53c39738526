#pragma once
// Module states. Every module keeps its variables in one State struct: plain members with
// their start-up values and a reset() that puts them back. The state registers itself with
// one line beside its definition,
//
//     State state;
//     const pf::RegisteredState registered(state);
//
// (or `registered(state())` for a state reached through a function), and every program
// reset (pf::resetProgram) resets every registered state. A state that belongs to one
// study (what a study computes or decides, and nothing the program sets up at its start)
// registers with StateScope::Study: a new study puts it back too (resetStudyStates). The registration also carries
// what the reset check of the tests needs: it moves each member off its start value and
// compares each member with the one of a fresh State{}.
//
// Members are walked by their types: numbers, Booleans, enums, pointers, texts, variants,
// std::array, containers, std::optional and nested plain structs. A class of the module's
// own takes part by an operator== and a function `moveOffStart(T&)` found beside it.
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/members.h"
#include "platform/variant.h"
#include "platform/modulestate.h"

namespace pf {

// Whether a state lives as long as the program or as long as one study.
enum class StateScope { Program, Study };

struct ModuleStateEntry {
    std::string where;      // the source file that registered the state
    StateScope scope = StateScope::Program;
    const void* object;     // the state itself
    std::size_t memberCount;
    std::function<void()> reset;
    // Moves every member off its start value; returns the members it could not move.
    std::function<std::vector<std::string>()> moveOffStart;
    // membersAtStart(true): the members equal to those of a fresh State{} (after a reset,
    // all of them); membersAtStart(false): the members that differ from them.
    std::function<std::vector<std::string>(bool)> membersAtStart;
};

// Every state registered so far, in the order of registration.
const std::vector<ModuleStateEntry>& moduleStates();
void registerModuleState(ModuleStateEntry entry);
// Resets every registered state (the program reset does this).
void resetModuleStates();
// Resets every state registered with StateScope::Study (a new study does this).
void resetStudyStates();

namespace statecheck {

std::string typeName(const std::type_info& t);
// A pointer value no member starts with; never followed.
void* offStartPointer();

template <class T>
inline constexpr bool isStdArray = false;
template <class T, std::size_t N>
inline constexpr bool isStdArray<std::array<T, N>> = true;
template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
concept Sequence = requires(T& x) {
    typename T::value_type;
    x.begin();
    x.end();
    x.size();
    x.push_back(typename T::value_type{});
};
template <class T>
concept Associative = requires(T& x) {
    typename T::key_type;
    x.begin();
    x.size();
    x.clear();
    x.insert(*x.begin());
};
template <class T>
concept OwnMove = requires(T& x) { moveOffStart(x); };

// Moves x off its value; false when its type gives no way to.
template <class T>
bool moveOff(T& x)
{
    if constexpr (OwnMove<T>) {
        moveOffStart(x);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        x = !x;
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        x = T(x + 1);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        x = T(std::underlying_type_t<T>(x) + 1);
        return true;
    } else if constexpr (std::is_pointer_v<T> && std::is_object_v<std::remove_pointer_t<T>>) {
        x = x ? nullptr : reinterpret_cast<T>(offStartPointer());
        return true;
    } else if constexpr (std::is_same_v<T, QString>) {
        x += QLatin1Char('x');
        return true;
    } else if constexpr (std::is_same_v<T, Variant>) {
        x = x == Variant(1) ? Variant(2) : Variant(1);
        return true;
    } else if constexpr (std::is_array_v<T> || isStdArray<T>) {
        bool moved = std::size(x) > 0;
        for (auto& e : x) moved = moveOff(e) && moved;
        return moved;
    } else if constexpr (isOptional<T>) {
        if (x) x.reset();
        else x.emplace();
        return true;
    } else if constexpr (Sequence<T>) {
        x.push_back(typename T::value_type{});
        return true;
    } else if constexpr (std::is_class_v<T> && std::is_aggregate_v<T>) {
        bool moved = true;
        members::forEachPair(x, x, [&](std::size_t, auto& m, auto&) { moved = moveOff(m) && moved; });
        return moved;
    } else {
        return false;
    }
}

// Whether a and b hold the same; types it cannot compare count as the same.
template <class T>
bool same(const T& a, const T& b)
{
    if constexpr (std::is_array_v<T> || isStdArray<T>) {
        for (std::size_t i = 0; i < std::size(a); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    } else if constexpr (!std::is_same_v<T, QString> && (Sequence<T> || Associative<T>)) {
        if (a.size() != b.size()) return false;
        auto j = b.begin();
        for (auto i = a.begin(); i != a.end(); ++i, ++j)
            if (!same(*i, *j)) return false;
        return true;
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else if constexpr (std::is_class_v<T> && std::is_aggregate_v<T>) {
        bool equal = true;
        members::forEachPair(a, b, [&](std::size_t, const auto& x, const auto& y) { equal = same(x, y) && equal; });
        return equal;
    } else {
        return true;
    }
}

template <class M>
std::string describe(std::size_t i)
{
    return "member " + std::to_string(i) + " (" + typeName(typeid(M)) + ")";
}

} // namespace statecheck

// The entry of a state, as its registration makes it.
template <class S>
ModuleStateEntry moduleStateEntry(S& state, const char* where, StateScope scope = StateScope::Program)
{
    static_assert(std::is_aggregate_v<S> && std::is_default_constructible_v<S>,
                  "a module's State is a plain struct: members with their start values and reset()");
    ModuleStateEntry e;
    e.where = where;
    e.scope = scope;
    e.object = &state;
    e.memberCount = members::count<S>();
    e.reset = [&state] { state.reset(); };
    e.moveOffStart = [&state] {
        std::vector<std::string> stuck;
        members::forEachPair(state, state, [&](std::size_t i, auto& m, auto&) {
            if (!statecheck::moveOff(m)) stuck.push_back(statecheck::describe<std::remove_cvref_t<decltype(m)>>(i));
        });
        return stuck;
    };
    e.membersAtStart = [&state](bool atStart) {
        const S fresh{};
        std::vector<std::string> found;
        members::forEachPair(state, fresh, [&](std::size_t i, const auto& m, const auto& f) {
            if (statecheck::same(m, f) == atStart)
                found.push_back(statecheck::describe<std::remove_cvref_t<decltype(m)>>(i));
        });
        return found;
    };
    return e;
}

// Registers a module's State for the program reset; see the top of this file.
class RegisteredState {
public:
    template <class S>
    explicit RegisteredState(S& state, std::source_location where = std::source_location::current())
    {
        registerModuleState(moduleStateEntry(state, where.file_name()));
    }
    template <class S>
    RegisteredState(S& state, StateScope scope, std::source_location where = std::source_location::current())
    {
        registerModuleState(moduleStateEntry(state, where.file_name(), scope));
    }
};

} // namespace pf
