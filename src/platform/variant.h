#pragma once
// A value that is Empty, a number, a text or a Boolean: the cells of working tables
// and the values of the quoted files.
#include <QString>
#include <concepts>

namespace pf {

class Variant {
public:
    enum Kind { Empty, Number, Text, Boolean };

    Variant() = default;
    Variant(double v) : kind_(Number), number_(v) {}
    // A Single keeps its 7-digit text (CStr(float)); it compares as its double value.
    Variant(float v) : kind_(Number), number_(v), single_(true) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Variant(T v) : kind_(Number), number_(static_cast<double>(v)) {}
    Variant(bool v) : kind_(Boolean), bool_(v) {}
    Variant(const QString& v) : kind_(Text), text_(v) {}
    Variant(const char* utf8) : kind_(Text), text_(QString::fromUtf8(utf8)) {}
    // No pointer silently becomes a Boolean.
    template <typename T>
    Variant(T*) = delete;

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Empty; }
    bool isNumber() const { return kind_ == Number; }
    bool isText() const { return kind_ == Text; }
    bool isBool() const { return kind_ == Boolean; }
    // A number that came from a Single.
    bool isSingle() const { return kind_ == Number && single_; }

    // Empty -> "", number -> CStr, Boolean -> "True"/"False", text as it is.
    QString toText() const;
    // The text of a text value without a copy (the empty text for the other kinds).
    const QString& text() const { return text_; }
    // Empty -> 0, text -> Val(text), Boolean True -> -1, False -> 0.
    double toNumber() const;
    // Empty -> False, number -> not 0, text "True"/"False" (any case) or a number;
    // any other text raises error 13 "型が一致しません。".
    bool toBool() const;

    // Same kind and same value (numbers by their double value; Empty equals Empty).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    Kind kind_ = Empty;
    double number_ = 0;
    bool single_ = false;
    bool bool_ = false;
    QString text_;
};

} // namespace pf
