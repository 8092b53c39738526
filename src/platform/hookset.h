#pragma once
// The set-up of a folder's hooks: a folder declares what it asks of a later one as a struct
// of std::function members (its Hooks), and the later folder fills them when the program
// starts. HookSet<Hooks>() is the one filled set of that type; Need(&Hooks::member) is that
// hook, or runtime error 91 when it was never filled.
#include "platform/app.h"

namespace pf {

template <class Hooks>
Hooks& HookSet()
{
    static Hooks hooks;
    return hooks;
}

template <class Hooks, class F>
const F& Need(F Hooks::*hook)
{
    const F& f = HookSet<Hooks>().*hook;
    if (!f) RaiseObjectNotSet();
    return f;
}

} // namespace pf
