#include "array/basBnksDeclare.h"

#include <functional>
#include <vector>

#include "anova/frm6BS.h"
#include "array/frm3Ck.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "datasheet/frm5DBf.h"
#include "estimates/frm7KandS.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/app.h"
#include "processmean/frm8Kk.h"
#include "shell/basApi.h"
#include "shell/basL16Only.h"
#include "shell/frm0Start.h"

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

void UnloadCurrentGraph()
{
    GraphForm* g = basL16Only::CurrentGraphForm;
    if (g && g->isLoaded())
        g->Unload();
}

} // namespace

bool InGoToTop() { return g_depth > 0; }

void GoToTop(int16_t stepCode)
{
    Depth inTop;
    Ignoring([] { frm0Start->Show(); });
    // The screens of each step, from the latest back to the conditions screen.
    const std::vector<std::function<void()>> chain = {
        [] { frm8Kk.unload(); },       [] { frm7KandS.unload(); }, [] { frm6BS.unload(); },
        [] { frm5DBf.unload(); },      [] { frm2SujHyoki.unload(); }, [] { frm3Ck.unload(); },
        [] { UnloadCurrentGraph(); }, [] { frm1SseLect.unload(); }, [] { frm4RYN.unload(); },
    };
    size_t first = chain.size();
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
    for (size_t i = first; i < chain.size(); ++i)
        Ignoring(chain[i]);
    basApi::StopDemonstration();
}

} // namespace basBnksDeclare
