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

void Show()
{
    if (!Filled())
        throw pf::RuntimeError(QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"), 91);
    Filled()();
}

} // namespace bargraphlink
