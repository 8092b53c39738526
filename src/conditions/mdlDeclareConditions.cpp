#include "conditions/mdlDeclareConditions.h"

#include "conditions/frm4RYN.h"
#include "platform/runtime.h"
#include "shell/mdlDeclare.h"

namespace mdlDeclare {

void ReadDataKind()
{
    // Each test on its own; none set keeps the previous value.
    if (frm4RYN->Option1[0].Value()) DataKind = 2;
    if (frm4RYN->Option1[1].Value()) DataKind = 3;
    if (frm4RYN->Option1[2].Value()) DataKind = 1;
    if (frm4RYN->Option1[3].Value()) {
        frm4RYN->Text2.setVisible(true);
        DataKind = pf::CInt(pf::Val(frm4RYN->Text2.Text()));
    }
}

void ReadOuterFactor()
{
    if (frm4RYN->Option2[0].Value()) {
        frm4RYN->Text3.setVisible(true);
        OuterFactorDf = pf::CInt(pf::Val(frm4RYN->Text3.Text()) - 1);
    }
    if (frm4RYN->Option2[1].Value()) OuterFactorDf = 0;
}

void ReadPercentFlag() { IsPercentData = frm4RYN->Check1.Value() == 1 ? 1 : 0; }

void ReadExperimentSettings()
{
    ReadDataKind();
    ReadOuterFactor();
    ReadPercentFlag();
}

} // namespace mdlDeclare
