#include "array/basAllArray.h"

#include "array/basBnksDeclare.h"
#include "array/frm3Ck.h"
#include "platform/runtime.h"

namespace basAll {

void SaveSplitPlot()
{
    frm3CkForm& f = *frm3Ck;
    auto& s = SplitPlotState;
    for (int i = 1; i <= 15; ++i) s[i] = f.Text1[i - 1].Text();
    s[16] = basBnksDeclare::SplitPlotFlag != 0;
    s[17] = f.Command3.Enabled();
    s[18] = int32_t(f.Command3.BackColor());
    s[19] = f.Command3.Caption();
    s[20] = f.BuN;
}

void RestoreSplitPlot()
{
    const auto& s = SplitPlotState;
    for (int i = 1; i <= 15; ++i) frm3Ck->Text1[i - 1].setText(s[i].toText());
    basBnksDeclare::SplitPlotFlag = s[16].toBool() ? int16_t(-1) : int16_t(0);
    frm3Ck->Command3.setEnabled(s[17].toBool());
    frm3Ck->Command3.setBackColor(pf::OleColor(uint32_t(pf::CLng(s[18].toNumber()))));
    frm3Ck->Command3.setCaption(s[19].toText());
    frm3Ck->BuN = pf::CInt(s[20].toNumber());
}

void SaveArrayHeaders()
{
    // The array's symbols taken anew: the analysis takes them again from its next capture.
    AnalysisAssignmentState = {};
    for (int i = 1; i <= 15; ++i) ArrayHeaderState[i] = frm3Ck->Text1[i - 1].Text();
}

void RestoreArrayHeaders()
{
    AnalysisAssignmentState = {};
    for (int i = 1; i <= 15; ++i) frm3Ck->Text1[i - 1].setText(ArrayHeaderState[i].toText());
}

} // namespace basAll
