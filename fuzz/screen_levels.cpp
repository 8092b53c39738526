// The replay's read of the file through the screen that reads it.
#include "conditions/basSuj.h"
#include "conditions/frm2SujHyoki.h"
#include "conditions/frm4RYN.h"
#include "fuzzsupport.h"
#include "lineargraph/frm1SseLect.h"

void fuzzentry::ReadThroughScreen(const QString& path)
{
    static const bool built = [] {
        frm1SseLect->Option1[0].setValue(true);
        frm4RYN->optTanRyou.setValue(true);
        basSuj::BuildLevelGrid();
        return true;
    }();
    (void)built;
    frm2SujHyoki->Myfile = path;
    frm2SujHyoki->Fileread();
}
