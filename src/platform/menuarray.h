#pragma once
// A control array of menu items ("mnuFile(1..7)"): every item keeps the array's name and
// its own index, and one Click handler of the array receives the index of the item
// that was clicked, as the classic Index argument.
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/controls.h"

namespace pf {

class Form;

class MenuArray {
public:
    // The items of the given indexes, in that order.
    MenuArray(Form* owner, const QString& name, std::initializer_list<int> indexes);
    MenuArray(const MenuArray&) = delete;
    MenuArray& operator=(const MenuArray&) = delete;

    QString Name() const { return name_; }
    // Item by index; an index the array does not have raises the subscript error 9.
    MenuItem& operator[](int index) const;
    MenuItem& operator()(int index) const { return (*this)[index]; }
    bool exists(int index) const;
    int LBound() const;
    int UBound() const;
    int Count() const { return int(items_.size()); }
    // The indexes of the items, in order.
    std::vector<int> indexes() const;

    // Click(Index) of the array: runs for an item that has no handler of its own.
    std::function<void(int)> Click;

private:
    QString name_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

} // namespace pf
