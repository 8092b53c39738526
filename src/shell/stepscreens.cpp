#include "shell/stepscreens.h"

#include <array>

#include "platform/app.h"
#include "platform/modulestate.h"
#include "shell/stepform.h"

namespace stepscreens {

namespace {
std::array<Entry, kStepCount>& Entries()
{
    static std::array<Entry, kStepCount> entries;
    return entries;
}
} // namespace

Enter::Enter(Step step, Entry entry) { Entries()[size_t(step)] = std::move(entry); }

const Entry& Entered(Step step) { return Entries()[size_t(step)]; }

StepForm& Screen(Step step)
{
    const Entry& e = Entries()[size_t(step)];
    if (!e.screen)
        pf::RaiseObjectNotSet();
    return e.screen();
}

StepForm* Loaded(Step step)
{
    const Entry& e = Entries()[size_t(step)];
    return e.loaded ? e.loaded() : nullptr;
}

bool ShowsForReading(Step step)
{
    const Entry& e = Entries()[size_t(step)];
    return e.showsForReading && Loaded(step) && e.showsForReading();
}

StepForm* CurrentStep()
{
    for (Step step : kLatestFirst)
        if (StepForm* screen = Loaded(step); screen && screen->Visible()) return screen;
    return nullptr;
}

void KeepCurrentStepInTaskBar()
{
    const StepForm* current = CurrentStep();
    for (pf::Form* form : pf::allForms())
        if (auto* screen = dynamic_cast<StepForm*>(form); screen && screen->isLoaded())
            screen->setShowInTaskbar(!current || screen == current);
}

namespace {
[[maybe_unused]] const bool watching = (pf::Form::watchShownScreens(KeepCurrentStepInTaskBar), true);
} // namespace

bool ScriptRunning()
{
    for (Step step : kLatestFirst)
        if (const StepForm* screen = Loaded(step); screen && screen->Timer1.Enabled()) return true;
    return false;
}

void ForgetFiles(Step first)
{
    for (size_t i = size_t(first); i < size_t(kStepCount); ++i)
        if (const Entry& e = Entries()[i]; e.forgetFiles)
            e.forgetFiles();
}

void BeginStudy()
{
    pf::resetStudyStates();
    for (const Entry& e : Entries())
        if (e.beginStudy) e.beginStudy();
    ForgetFiles(Step::Conditions);
}

void Unload(Step step)
{
    const Entry& e = Entries()[size_t(step)];
    if (e.unload)
        e.unload();
}

void Start()
{
    for (const Entry& e : Entries())
        if (e.atStart)
            e.atStart();
}

void PlanCallUpOnly(int16_t ForT)
{
    const Entry& e = Entries()[size_t(Step::DataSheet)];
    if (!e.planCallUpOnly)
        pf::RaiseObjectNotSet();
    e.planCallUpOnly(ForT);
}

} // namespace stepscreens
