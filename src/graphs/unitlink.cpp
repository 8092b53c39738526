/*
 * Keeps one shared set of hooks, stored by a Fill object and asked anew at each Unit call.
 */
#include "graphs/unitlink.h"

#include "platform/hookset.h"

namespace unitlink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

QString Unit()
{
    const Hooks& h = pf::HookSet<Hooks>();
    return h.unit ? h.unit() : QString();
}

bool IsSet() { return bool(pf::HookSet<Hooks>().unit); }

} // namespace unitlink
