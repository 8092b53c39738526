#include "platform/variant.h"

#include "platform/app.h"
#include "platform/runtime.h"


namespace pf {

QString Variant::toText() const
{
    switch (kind_) {
    case Empty: return {};
    case Number: return single_ ? CStr(static_cast<float>(number_)) : CStr(number_);
    case Boolean: return CStr(bool_);
    case Text: return text_;
    }
    return {};
}

double Variant::toNumber() const
{
    switch (kind_) {
    case Empty: return 0;
    case Number: return number_;
    case Boolean: return bool_ ? -1 : 0;
    case Text: return Val(text_);
    }
    return 0;
}

bool Variant::toBool() const
{
    switch (kind_) {
    case Empty: return false;
    case Number: return number_ != 0;
    case Boolean: return bool_;
    case Text: {
        const QString t = text_.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        if (IsNumberText(t)) return Val(t) != 0;
        throw RuntimeError(QStringLiteral("型が一致しません。"), 13);
    }
    }
    return false;
}

bool operator==(const Variant& a, const Variant& b)
{
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
    case Variant::Empty: return true;
    case Variant::Number: return a.number_ == b.number_;
    case Variant::Boolean: return a.bool_ == b.bool_;
    case Variant::Text: return a.text_ == b.text_;
    }
    return false;
}

} // namespace pf
