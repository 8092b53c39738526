#include "shell/mdlDeclare.h"

#include "conditions/frm4RYN.h"
#include "platform/runtime.h"

namespace mdlDeclare {

pf::Worksheet* ExcelBook = nullptr;
pf::Worksheet* ExcelSheet = nullptr;
int16_t DataKind = 0;
int16_t OuterFactorDf = 0;
int32_t DataPerRun = 0;
int16_t RepetitionsVary = 0;
int16_t IsPercentData = 0;
int16_t CompareOldLevels = 0;
QString StudyTitle;
int16_t AnovaBaseRow = 0;
int16_t AnovaEndRow = 0;
int16_t SelectedOuterLevel = 0;
int16_t OldLevelView = 0;
int16_t ViewedFromEstimates = 0;
int16_t ViewedFromConfirm = 0;
int16_t SharedColIndex = 0;
double ErrorVariance1 = 0, ErrorVariance2 = 0, ErrorVariance3 = 0, ErrorVariance4 = 0, ErrorVariance5 = 0;
double ErrorDf1 = 0, ErrorDf2 = 0, ErrorDf3 = 0, ErrorDf4 = 0, ErrorDf5 = 0;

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

void SetAnovaRowBounds()
{
    AnovaBaseRow = 17;
    if (OuterFactorDf == 0) AnovaEndRow = 19;
    else if (OuterFactorDf >= 1) AnovaEndRow = 35;
}

void ResetAll()
{
    DataKind = OuterFactorDf = 0;
    DataPerRun = 0;
    RepetitionsVary = IsPercentData = CompareOldLevels = 0;
    StudyTitle.clear();
    AnovaBaseRow = AnovaEndRow = 0;
    SelectedOuterLevel = OldLevelView = ViewedFromEstimates = ViewedFromConfirm = SharedColIndex = 0;
    ErrorVariance1 = ErrorVariance2 = ErrorVariance3 = ErrorVariance4 = ErrorVariance5 = 0;
    ErrorDf1 = ErrorDf2 = ErrorDf3 = ErrorDf4 = ErrorDf5 = 0;
}

} // namespace mdlDeclare
