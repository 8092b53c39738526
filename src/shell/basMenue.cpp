#include "shell/basMenue.h"

#include "platform/app.h"
#include "platform/settings.h"
#include "shell/basApi.h"
#include "shell/basBnksDeclare_top.h"
#include "shell/frm0Start.h"

namespace basMenue {

QString FamilyApp() { return QStringLiteral("tarnwel_OrvuSoft_Qdm7"); }

namespace {
// Deletes "KeikakuSave", "Kstudy" and "Kend" and writes "Kend"/key = "True"; a failing
// store does not keep the program from ending.
void SignalEnd(const QString& key)
{
    try {
        pf::DeleteSetting(FamilyApp(), QStringLiteral("KeikakuSave"));
        pf::DeleteSetting(FamilyApp(), QStringLiteral("Kstudy"));
        pf::DeleteSetting(FamilyApp(), QStringLiteral("Kend"));
        pf::SaveSetting(FamilyApp(), QStringLiteral("Kend"), key, QStringLiteral("True"));
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
    }
}
} // namespace

void ReturnToTop()
{
    SignalEnd(QStringLiteral("Ktop"));
    basApi::StopDemonstration();
    pf::App::End();
}

void EndFamily()
{
    SignalEnd(QStringLiteral("Koff"));
    basApi::StopDemonstration();
    pf::App::End();
}

void EndProgram()
{
    basApi::StopDemonstration();
    pf::App::End();
}

void EndNow()
{
    if (basBnksDeclare::InGoToTop()) {
        // "トップへ" replays the back moves of the step screens; it never ends the
        // program: the start page stays in front.
        basApi::StopDemonstration();
        frm0Start->Show();
        return;
    }
    basApi::StopDemonstration();
    pf::App::End();
}

void SignalSelectorStart()
{
    try {
        pf::DeleteSetting(FamilyApp(), QStringLiteral("Kstudy"));
        pf::DeleteSetting(FamilyApp(), QStringLiteral("Kend2"));
        pf::SaveSetting(FamilyApp(), QStringLiteral("Kend2"), QStringLiteral("KToLx"), QStringLiteral("True"));
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
    }
}

} // namespace basMenue
