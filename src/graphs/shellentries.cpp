// The graph windows as the print dialog reaches them: the line graph (71), the band
// graph (72) and the bar graph printed as displayed (81); the bar graph as the
// confirmation screen opens it.
#include "graphs/frm7GlfA.h"
#include "graphs/frm7GlfB.h"
#include "graphs/frmEGlf.h"
#include "platform/flexgrid.h"
#include "processmean/bargraphlink.h"
#include "shell/basPrterDiaLog.h"

namespace {

const basPrterDiaLog::ScreenPrint linePrint(71, [] { frm7GlfA->Smartprint(); });
const basPrterDiaLog::ScreenPrint bandPrint(72, [] { frm7GlfB->Smartprint(); });
const basPrterDiaLog::ScreenPrint barPrint(81, [] { frmEGlf->PrintForm(); });

const bargraphlink::Fill barGraph([] {
    if (frmEGlf.loaded()) frmEGlf->Build();
    frmEGlf->Show();
});

} // namespace
