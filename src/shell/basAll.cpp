#include "shell/basAll.h"

#include "array/basBnksDeclare.h"
#include "array/frm3Ck.h"
#include "assignment/basGandS2.h"
#include "conditions/frm4RYN.h"
#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "platform/runtime.h"
#include "shell/basL16Only.h"
#include "shell/mdlDeclare.h"
#include "platform/modulestate.h"

namespace basAll {

State state;
const pf::RegisteredState registered(state);
std::array<pf::Variant, 31>& ConditionsState = state.ConditionsState;
std::array<pf::Variant, 21>& GraphChoiceState = state.GraphChoiceState;
std::array<pf::Variant, 61>& GraphGridState = state.GraphGridState;
std::array<pf::Variant, 21>& SplitPlotState = state.SplitPlotState;
std::array<pf::Variant, 16>& ArrayHeaderState = state.ArrayHeaderState;
int16_t& LineGraphZoom = state.LineGraphZoom;

namespace {

// The linear-graph screen in use, loaded (its controls would otherwise be laid anew at
// its next load); nullptr when no graph was ever chosen.
GraphForm* CurrentGraphLoaded()
{
    GraphForm* g = basL16Only::CurrentGraphForm;
    if (g && !g->isLoaded()) g->Load();
    return g;
}

// A cell of the comment grid; the grid is expected to have row 16 (the outer factor).
QString GridText(GraphForm& g, int row, int col)
{
    return row < g.Fgrid.Rows() && col < g.Fgrid.Cols() ? g.Fgrid.TextMatrix(row, col) : QString();
}

void SetGridText(GraphForm& g, int row, int col, const QString& text)
{
    if (row < g.Fgrid.Rows() && col < g.Fgrid.Cols()) g.Fgrid.setTextMatrix(row, col, text);
}

bool AnyGraphChosen()
{
    for (int i = 0; i < kGraphCount; ++i)
        if (frm1SseLect->Option1[i].Value()) return true;
    return false;
}

} // namespace

void SaveConditions()
{
    frm4RYNForm& f = *frm4RYN;
    auto& s = ConditionsState;
    s[1] = mdlDeclare::StudyTitle;
    s[2] = f.RichTextBox1.Text();
    s[3] = f.optTanRyou.Value();
    s[4] = f.optTanKSuu.Value();
    s[5] = f.optBunRyou.Value();
    s[6] = f.optBunKSuu.Value();
    s[7] = f.optTARyou.Value();
    s[8] = f.optTAKSuu.Value();
    s[9] = f.Option2[0].Value();
    s[10] = f.Option2[1].Value();
    s[11] = f.Option3[0].Value();
    s[12] = f.Option3[1].Value();
    s[13] = f.Option4[0].Value();
    s[14] = f.Option4[1].Value();
    s[15] = f.Option5[0].Value();
    s[16] = f.Option5[1].Value();
    s[17] = int16_t(f.Check2.Value());
    s[18] = f.TxtBurTi.Text();
    s[19] = f.Text3.Text();
    s[20] = f.Text4.Text();
    s[21] = f.Text5.Text();
    s[22] = f.optRuiSeki.Value();
    s[23] = f.optDoSu.Value();
    s[24] = basGandS2::PseudoFactorUsed != 0;
}

void RestoreConditions()
{
    const auto& s = ConditionsState;
    mdlDeclare::StudyTitle = s[1].toText();
    frm4RYN->RichTextBox1.setText(s[2].toText());
    frm4RYN->optTanRyou.setValue(s[3].toBool());
    frm4RYN->optTanKSuu.setValue(s[4].toBool());
    frm4RYN->optBunRyou.setValue(s[5].toBool());
    frm4RYN->optBunKSuu.setValue(s[6].toBool());
    frm4RYN->optTARyou.setValue(s[7].toBool());
    frm4RYN->optTAKSuu.setValue(s[8].toBool());
    frm4RYN->Option2[0].setValue(s[9].toBool());
    frm4RYN->Option2[1].setValue(s[10].toBool());
    frm4RYN->Option3[0].setValue(s[11].toBool());
    frm4RYN->Option3[1].setValue(s[12].toBool());
    frm4RYN->Option4[0].setValue(s[13].toBool());
    frm4RYN->Option4[1].setValue(s[14].toBool());
    frm4RYN->Option5[0].setValue(s[15].toBool());
    frm4RYN->Option5[1].setValue(s[16].toBool());
    frm4RYN->Check2.setValue(pf::CInt(s[17].toNumber()));
    frm4RYN->TxtBurTi.setText(s[18].toText());
    frm4RYN->Text3.setText(s[19].toText());
    frm4RYN->Text4.setText(s[20].toText());
    frm4RYN->Text5.setText(s[21].toText());
    frm4RYN->optRuiSeki.setValue(s[22].toBool());
    frm4RYN->optDoSu.setValue(s[23].toBool());
    basGandS2::PseudoFactorUsed = s[24].toBool() ? int16_t(-1) : int16_t(0);
}

void SaveGraphChoice(int16_t count)
{
    for (int i = 0; i < count; ++i) GraphChoiceState[i + 1] = frm1SseLect->Option1[i].Value();
    basL16Only::SelectGraphForm();
    auto& s = GraphGridState;
    GraphForm* g = CurrentGraphLoaded();
    if (!g) {
        // No linear graph was ever chosen: the plan has no boxes and no grid.
        for (int k = 1; k <= kFirstColumnNameSlot; ++k) s[k] = pf::Variant();
        return;
    }
    for (int j = 1; j <= 15; ++j) {
        s[j] = g->Text1[j - 1].Text();
        s[15 + j] = GridText(*g, j + 1, 2);
    }
    for (int k = 1; k <= 3; ++k) s[30 + k] = GridText(*g, 16, k - 1);
    s[kFirstColumnNameSlot] = GridText(*g, 1, 2);
}

void RestoreGraphChoice(int16_t count)
{
    for (int i = 0; i < count; ++i) frm1SseLect->Option1[i].setValue(GraphChoiceState[i + 1].toBool());
    basL16Only::SelectGraphForm();
    // Without a chosen graph the boxes belong to no screen: writing them into whatever
    // screen was in use before would mix two plans.
    if (!AnyGraphChosen()) return;
    GraphForm* g = CurrentGraphLoaded();
    if (!g) return;
    const auto& s = GraphGridState;
    for (int j = 1; j <= 15; ++j) {
        g->Text1[j - 1].setText(s[j].toText());
        SetGridText(*g, j + 1, 2, s[15 + j].toText());
    }
    for (int k = 1; k <= 3; ++k) SetGridText(*g, 16, k - 1, s[30 + k].toText());
    // The name of L16 column 1 is kept only by plans that carry it.
    if (!s[kFirstColumnNameSlot].isEmpty()) SetGridText(*g, 1, 2, s[kFirstColumnNameSlot].toText());
}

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
    for (int i = 1; i <= 15; ++i) ArrayHeaderState[i] = frm3Ck->Text1[i - 1].Text();
}

void RestoreArrayHeaders()
{
    for (int i = 1; i <= 15; ++i) frm3Ck->Text1[i - 1].setText(ArrayHeaderState[i].toText());
}

void SaveGraphFormState() { basL16Only::SelectGraphForm(); }

} // namespace basAll
