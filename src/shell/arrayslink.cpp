#include "shell/arrayslink.h"

#include "platform/hookset.h"

namespace arrayslink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

bool IsSet() { return bool(pf::HookSet<Hooks>().open); }

void Open() { pf::Need(&Hooks::open)(); }

bool AskSaveWork()
{
    const Hooks& hooks = pf::HookSet<Hooks>();
    return !hooks.askSaveWork || hooks.askSaveWork();
}

} // namespace arrayslink
