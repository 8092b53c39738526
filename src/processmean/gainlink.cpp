#include "processmean/gainlink.h"

#include "platform/hookset.h"

namespace gainlink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

QString Caption()
{
    const Hooks& h = pf::HookSet<Hooks>();
    return h.caption && h.open ? h.caption() : QString();
}

void Open() { pf::Need(&Hooks::open)(); }

bool IsSet()
{
    const Hooks& h = pf::HookSet<Hooks>();
    return h.caption && h.open;
}

} // namespace gainlink
