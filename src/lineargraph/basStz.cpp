#include "lineargraph/basStz.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "lineargraph/frm2Stz2L.h"
#include "shell/stepui.h"
#include "shell/basF4Load.h"
#include "shell/basHyoudai.h"
#include "shell/bascmdBack.h"
#include "shell/mdlDeclare.h"
#include "shell/mdlFrmLocation.h"

namespace basStz {

void SetUpGraphForm(GraphForm& form)
{
    basHyoudai::SetStepCaption(form, 3, QString::number(form.GraphNumber()));
    mdlFrmLocation::CenterStepForm(form);
    basF4Load::SetupStepButtons(form, form.Toolbar2, QString());
    form.LabelJmei.setCaption(mdlDeclare::StudyTitle);
    stepui::DockStatusBar(form, form.StatusBar1);
}

void ApplyCellRules(GraphForm& form)
{
    // The input rules of the factor assignment run here (they read the graph number
    // from the last character of the caption); every change re-arms the confirm button.
    basF4Load::ArmConfirmButton(form);
}

void TransferSymbolsToArray(GraphForm& form)
{
    frm3CkForm& array = *frm3Ck;
    for (int i = 0; i < 15; ++i) {
        QString s = form.Text1[i].Text();
        if (s.size() > 1 && (s[0] == QLatin1Char('3') || s[0] == QLatin1Char('4') || s[0] == QLatin1Char('8')))
            s = s.mid(1);
        array.Text1[i].setText(s);
    }
}

void CheckPlanSymbols(GraphForm& form)
{
    bascmdBack::AnalysisOnly = 0;
    TransferSymbolsToArray(form);
}

void ConfirmGraph(GraphForm& form)
{
    CheckPlanSymbols(form);
    basF4Load::ArmNextButton(form);
}

} // namespace basStz

namespace basStzLandSave {

void ClearGraphBoxes()
{
    GraphForm* g = basL16Only::CurrentGraphForm;
    if (g && g->isLoaded())
        for (int i = 0; i < 15; ++i) {
            g->Text1[i].setText(QString());
            g->Text1[i].setVisible(true);
        }
    basCyk16::RestoreStandardArray();
}

} // namespace basStzLandSave
