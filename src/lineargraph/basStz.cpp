#include "lineargraph/basStz.h"

#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basJKD2.h"
#include "shell/basAll.h"
#include "shell/mdlProTect.h"
#include "lineargraph/frm2Stz2L.h"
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
    basF4Load::SetupStepButtons(form);
    form.LabelJmei.setCaption(mdlDeclare::StudyTitle);
    form.DockStatusBar();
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

namespace {
// Two upper-case letters: an interaction column.
bool isInteraction(const QString& s)
{
    return s.size() == 2 && s[0].isUpper() && s[1].isUpper() && s[0].unicode() < 128 && s[1].unicode() < 128;
}

// The comment grid's symbol column follows the boxes (until the linear-graph screens
// keep it themselves while the user types).
void SyncCommentGridSymbols(GraphForm& form)
{
    for (int i = 0; i < 15; ++i)
        form.Fgrid.setTextMatrix(i + 1, 1, form.Text1[i].Visible() ? form.Text1[i].Text() : QString());
    form.Fgrid.setTextMatrix(16, 1, mdlDeclare::OuterFactorDf != 0 ? QStringLiteral("R") : QString());
}
} // namespace

void CheckPlanSymbols(GraphForm& form)
{
    bascmdBack::AnalysisOnly = 0;
    mdlProTect::CheckFactorSymbols(form);
    // Columns taken by a multi-level factor, interaction and error columns carry no levels.
    basCyk16::ReadArrayScreen();
    for (int c = 0; c < 15; ++c) {
        const QString s = form.Text1[c].Text();
        if (!form.Text1[c].Visible() || isInteraction(s) || s == QStringLiteral("e"))
            for (int r = 0; r < 16; ++r) basCyk16::ArrayLevels[r][c] = pf::Variant(QString());
    }
    basCyk16::WriteArrayScreen();
    TransferSymbolsToArray(form);
    frm3Ck->SerchLnumBer();
    if (mdlProTect::SymbolCheckResult == 0) basAll::SaveGraphFormState();
}

void ConfirmGraph(GraphForm& form)
{
    SyncCommentGridSymbols(form);
    basJKD2::MarkMultiLevelColumns(form);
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
