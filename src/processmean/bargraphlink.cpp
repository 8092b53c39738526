#include "processmean/bargraphlink.h"

#include "platform/app.h"

namespace bargraphlink {

namespace {

std::function<void()>& Filled()
{
    static std::function<void()> show;
    return show;
}

} // namespace

Fill::Fill(std::function<void()> show) { Filled() = std::move(show); }

bool IsSet() { return bool(Filled()); }

void Show()
{
    if (!Filled())
        pf::RaiseObjectNotSet();
    Filled()();
}

} // namespace bargraphlink
