#include "platform/menuarray.h"

#include <algorithm>

#include "platform/app.h"

namespace pf {

MenuArray::MenuArray(Form* owner, const QString& name, std::initializer_list<int> indexes) : name_(name)
{
    for (int i : indexes) {
        items_.push_back(std::make_unique<MenuItem>(owner, name, i));
        items_.back()->Click = [this, i] {
            if (Click) Click(i);
        };
    }
}

MenuItem& MenuArray::operator[](int index) const
{
    for (const auto& item : items_)
        if (item->Index() == index) return *item;
    throw RuntimeError(QStringLiteral("インデックスが有効範囲にありません。"), 9);
}

bool MenuArray::exists(int index) const
{
    for (const auto& item : items_)
        if (item->Index() == index) return true;
    return false;
}

int MenuArray::LBound() const
{
    int m = items_.empty() ? 0 : items_.front()->Index();
    for (const auto& item : items_) m = std::min(m, item->Index());
    return m;
}

int MenuArray::UBound() const
{
    int m = -1;
    for (const auto& item : items_) m = std::max(m, item->Index());
    return m;
}

std::vector<int> MenuArray::indexes() const
{
    std::vector<int> out;
    for (const auto& item : items_) out.push_back(item->Index());
    return out;
}

} // namespace pf
