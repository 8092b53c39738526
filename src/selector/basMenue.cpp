/*
 * Carries the selector's signals to and from the program family through per-user settings, and
 * ends the selector. The two family endings leave a fresh "Kend" entry before the program stops;
 * the other two leave none.
 */
#include "selector/basMenue.h"

#include "platform/app.h"
#include "platform/settings.h"
#include "platform/variant.h"

namespace basMenue {

QString FamilyApp() { return QStringLiteral("tarnwel_OrvuSoft_Qdm7"); }

namespace {
// Lets a failed store call pass unnoticed, so the calls after it still run; the program's own end
// is passed on, not swallowed.
template <class F>
void ignoringErrors(F&& f)
{
    try {
        f();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
    }
}

void SignalEnd(const QString& key)
{
    const QString app = FamilyApp();
    ignoringErrors([&] { pf::DeleteSetting(app, QStringLiteral("KeikakuSave")); });
    ignoringErrors([&] { pf::DeleteSetting(app, QStringLiteral("Kstudy")); });
    ignoringErrors([&] { pf::DeleteSetting(app, QStringLiteral("Kend")); });
    // Written after the old "Kend" section is deleted, so that "Ktop" and "Koff" do not stand side
    // by side.
    ignoringErrors([&] { pf::SaveSetting(app, QStringLiteral("Kend"), key, QStringLiteral("True")); });
}
} // namespace

void ReturnToTop()
{
    SignalEnd(QStringLiteral("Ktop"));
    pf::App::End();
}

void QuitFamily()
{
    SignalEnd(QStringLiteral("Koff"));
    pf::App::End();
}

void EndSelector() { pf::App::End(); }

void CloseByWindow()
{
    ClearStartSignal();
    pf::App::End();
}

bool ReadStartedByMainProgram()
{
    QString value;
    try {
        // A missing entry reads as "False", the same answer as a failed read.
        value = pf::GetSetting(FamilyApp(), QStringLiteral("Kend2"), QStringLiteral("KToLx"), QStringLiteral("False"));
    } catch (...) {
        return false;
    }
    // "True"/"False" in any case, or a number (not 0 is true); anything else counts as
    // not started by the main program.
    try {
        return pf::Variant(value.trimmed()).toBool();
    } catch (...) {
        return false;
    }
}

void ClearStartSignal()
{
    ignoringErrors([] { pf::DeleteSetting(FamilyApp(), QStringLiteral("Kend2")); });
}

} // namespace basMenue
