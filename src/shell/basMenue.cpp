#include "shell/basMenue.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/settings.h"
#include "shell/arrayslink.h"
#include "shell/basApi.h"
#include "shell/basBnksDeclare_top.h"
#include "shell/frm0Start.h"
#include "shell/stepform.h"
#include "shell/stepscreens.h"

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

bool AskUnsavedWork()
{
    if (stepscreens::ScriptRunning()) return true;
    // The windows brought to the front only for their question are put away again.
    const QPointer<QWidget> front = QApplication::activeWindow();
    std::vector<QPointer<QWidget>> shownForQuestion;
    const auto putBack = [&] {
        for (const QPointer<QWidget>& w : shownForQuestion)
            if (w) w->hide();
        if (front) {
            pf::bringToFront(front);
        }
    };
    for (stepscreens::Step step : stepscreens::kLatestFirst) {
        StepForm* screen = stepscreens::Loaded(step);
        if (!screen || !screen->HasUnsavedWork()) continue;
        QWidget* w = screen->window();
        if (w) {
            if (!w->isVisible()) {
                // Shown as a window only: the screen's own state (and a modal wait it
                // may be in) stays as it is.
                shownForQuestion.emplace_back(w);
                w->show();
            }
            pf::bringToFront(w);
        }
        // The question (and a save dialog it opens) stands over the screen it asks about.
        const pf::FrontWindowFor asking(w);
        if (!screen->AskSaveWork()) {
            putBack();
            return false;
        }
    }
    // The window of studies on any array asks about its own study.
    if (!arrayslink::AskSaveWork()) {
        putBack();
        return false;
    }
    putBack();
    return true;
}

void EndAfterAsking()
{
    if (AskUnsavedWork()) EndProgram();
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
