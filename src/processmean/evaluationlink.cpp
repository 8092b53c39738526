#include "processmean/evaluationlink.h"

#include "platform/app.h"
#include "shell/stepform.h"

namespace evaluationlink {

namespace {

Hooks& Filled()
{
    static Hooks hooks;
    return hooks;
}

template <class F>
const F& Need(const F& f)
{
    if (!f) pf::RaiseObjectNotSet();
    return f;
}

} // namespace

Fill::Fill(Hooks hooks) { Filled() = std::move(hooks); }

bool IsSet() { return Filled().parts && Filled().enableNext && Filled().showBackData; }

Parts Loaded() { return *Need(Filled().parts)(true); }

std::optional<Parts> IfLoaded() { return Need(Filled().parts)(false); }

void EnableNext() { Need(Filled().enableNext)(); }

void ShowBackData() { Need(Filled().showBackData)(); }

} // namespace evaluationlink
