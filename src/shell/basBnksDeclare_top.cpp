#include "shell/basBnksDeclare_top.h"

#include <QString>
#include <functional>
#include <vector>

#include "platform/app.h"
#include "platform/form.h"
#include "shell/basApi.h"
#include "shell/basMenue.h"
#include "shell/frm0Start.h"
#include "shell/stepscreens.h"

namespace basBnksDeclare {

namespace {

int g_depth = 0;

struct Depth {
    Depth() { ++g_depth; }
    ~Depth() { --g_depth; }
};

// Runs one statement; a runtime error goes on to the next one. The end of the program
// is not an error.
void Ignoring(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const pf::ProgramEnded&) {
        throw;
    } catch (...) {
    }
}

} // namespace

bool InGoToTop() { return g_depth > 0; }

bool GoToTop()
{
    if (!basMenue::AskUnsavedWork()) return false;
    Depth inTop;
    for (stepscreens::Step step : stepscreens::kLatestFirst) Ignoring([step] { stepscreens::Unload(step); });
    // The graphs and viewed windows of the study go with it; the start page and the main
    // window stay.
    const std::vector<pf::Form*> forms = pf::allForms();
    for (pf::Form* f : forms)
        if (f != &frm0Start.object() && f->Name() != QLatin1String("frm0Bgr") && f->isLoaded())
            Ignoring([f] { f->Unload(); });
    basApi::StopDemonstration();
    Ignoring([] { frm0Start->Show(); });
    return true;
}

} // namespace basBnksDeclare
