#pragma once
// Late-bound access to a screen's controls: the shared routines reach "cmdKakutei",
// "Command1", "cmdBack", ... on whatever screen they are given. A screen without a
// control of that name raises the runtime error 438, as a late-bound call does.
#include <QString>

#include "platform/app.h"
#include "platform/form.h"

namespace byname {

[[noreturn]] inline void NoSuchMember(const QString& name)
{
    throw pf::RuntimeError(
        QStringLiteral("オブジェクトは、このプロパティまたはメソッドをサポートしていません。(%1)").arg(name), 438);
}

// The control of that name (and index, for a control array) on the screen.
template <class C = pf::Control>
C& Member(const pf::Form& form, const QString& name, int index = -1)
{
    if (C* c = form.find<C>(name, index))
        return *c;
    NoSuchMember(name);
}

} // namespace byname
