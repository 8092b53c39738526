// The level-value file, read by the level screen into a level grid of a study with
// the first graph and metered data.
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "fuzzsupport.h"
#include "lineargraph/frm1SseLect.h"
#include "platform/app.h"

namespace {

void Build()
{
    static const bool built = [] {
        fuzzsupport::start();
        pf::App::dispatch([] {
            frm1SseLect->Option1[0].setValue(true);
            frm4RYN->optTanRyou.setValue(true);
            basSuj::BuildLevelGrid();
        });
        return true;
    }();
    (void)built;
}

} // namespace

void fuzzentry::ReadThroughScreen(const QString& path)
{
    Build();
    frm2SujHyoki->Myfile = path;
    frm2SujHyoki->Fileread();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::start();
    Build();
    fuzzsupport::feed(data, size, fuzzentry::ReadThroughScreen);
    return 0;
}
