#include "processmean/evaluationlink.h"

#include "platform/hookset.h"
#include "shell/stepform.h"

namespace evaluationlink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

bool IsSet()
{
    const Hooks& h = pf::HookSet<Hooks>();
    return h.parts && h.enableNext && h.showBackData;
}

Parts Loaded() { return *pf::Need(&Hooks::parts)(true); }

std::optional<Parts> IfLoaded() { return pf::Need(&Hooks::parts)(false); }

void EnableNext() { pf::Need(&Hooks::enableNext)(); }

void ShowBackData() { pf::Need(&Hooks::showBackData)(); }

} // namespace evaluationlink
