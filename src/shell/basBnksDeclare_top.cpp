#include "shell/basBnksDeclare_top.h"

#include <functional>

#include "platform/app.h"
#include "shell/basApi.h"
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

void GoToTop(int16_t stepCode)
{
    using stepscreens::Step;
    Depth inTop;
    Ignoring([] { frm0Start->Show(); });
    // The screens of each step, from the latest back to the conditions screen.
    const Step chain[] = {
        Step::Confirmation, Step::Evaluation,  Step::Anova, Step::DataSheet,  Step::LevelValues,
        Step::Array,        Step::Graph, Step::GraphSelection, Step::Conditions,
    };
    const size_t count = std::size(chain);
    size_t first = count;
    switch (stepCode) {
    case 4: first = 8; break;
    case 1: first = 7; break;
    case 2: first = 6; break;
    case 3: first = 5; break;
    case 21: first = 4; break;
    case 5: first = 3; break;
    case 6: first = 2; break;
    case 7: first = 1; break;
    case 8: first = 0; break;
    default: break;
    }
    for (size_t i = first; i < count; ++i)
        Ignoring([step = chain[i]] { stepscreens::Unload(step); });
    basApi::StopDemonstration();
}

} // namespace basBnksDeclare
