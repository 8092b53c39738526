/*
 * Passes the request for the ratio window to the hook stored at start-up.
 */
#include "datasheet/analysislink.h"

#include "platform/hookset.h"

namespace analysislink {

Fill::Fill(Hooks hooks) { pf::HookSet<Hooks>() = std::move(hooks); }

bool IsSet() { return bool(pf::HookSet<Hooks>().openRatios); }

void OpenRatios() { pf::Need(&Hooks::openRatios)(); }

} // namespace analysislink
