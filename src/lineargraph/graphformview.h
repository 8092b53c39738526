/*
 * Lets the shared graph routines work on any concrete screen form by forwarding the GraphScreenUi
 * interface to that form's controls and to the modules around it. Box calls act on the form
 * directly, while level calls go through one table in basCyk16 that all views share. The view
 * keeps no state beyond a reference, so several views of one form agree with each other. A change
 * to the levels runs in order: LoadLevels, edit Levels(), then StoreLevels.
 */
#pragma once
// The view of a linear-graph screen over its own controls (see graphscreenview.h):
// the boxes Text1, the comment grid Fgrid, the toggles Command3 and Command4, and the
// neighbours the chain reaches (the array screen's labels and factor boxes, the
// confirm/next pair, the plan state).
#include "array/basCyk16.h"
#include "array/frm3Ck.h"
#include "conditions/basJKD2.h"
#include "guidance/frmTip.h"
#include "lineargraph/basStz.h"
#include "lineargraph/basStzLandSave.h"
#include "lineargraph/graphscreenview.h"
#include "lineargraph/basAllGraphs.h"
#include "shell/basF4Load.h"
#include "shell/bascmdBack.h"
#include "lineargraph/mdlProTectSymbols.h"

template <class F>
class GraphFormView : public GraphScreenUi {
public:
    explicit GraphFormView(F& form) : f_(form) {}

    // The graph number is the last character of the caption ("線点図 3").
    int GraphNumber() const override
    {
        // A caption ending in 3 gives 3. An empty caption, a last character that is no digit, or a
        // digit outside 1 to 6 falls back to the form's own number.
        const QString c = f_.Caption();
        const int n = c.isEmpty() ? 0 : c.right(1).toInt();
        return n >= 1 && n <= 6 ? n : f_.GraphNumber();
    }
    QString Text(int b) const override { return f_.Text1[b].Text(); }
    void SetText(int b, const QString& t) override { f_.Text1[b].setText(t); }
    bool Visible(int b) const override { return f_.Text1[b].Visible(); }
    void SetVisible(int b, bool v) override { f_.Text1[b].setVisible(v); }
    bool Enabled(int b) const override { return f_.Text1[b].Enabled(); }
    void SetEnabled(int b, bool e) override { f_.Text1[b].setEnabled(e); }
    QString ToolTip(int b) const override { return f_.Text1[b].ToolTipText(); }
    void SetToolTip(int b, const QString& t) override { f_.Text1[b].setToolTipText(t); }
    void SetFocus(int b) override { f_.Text1[b].SetFocus(); }
    pf::FlexGridModel& CommentGrid() override { return f_.Fgrid; }
    bool AssistOn() const override { return f_.NyuRyokuAsist; }
    void SetAssistOn(bool on) override { f_.NyuRyokuAsist = on; }
    // Works through the button's value, so the press runs its Click handling instead of only
    // changing the flag.
    void PressAssistButton() override { f_.Command3.setValue(true); }
    bool InputChanged() const override { return mdlProTect::InputChanged != 0; }
    // The flag is an integer in the Visual Basic manner, with -1 for true; InputChanged accepts
    // whatever is not 0.
    void SetInputChanged(bool on) override { mdlProTect::InputChanged = on ? -1 : 0; }

    assignment::LevelTable& Levels() override { return basCyk16::ArrayLevels; }
    void LoadLevels() override { basCyk16::ReadArrayScreen(); }
    void StoreLevels() override { basCyk16::WriteArrayScreen(); }
    void SetArrayHeader(int b, const QString& t) override { frm3Ck->Text1[b].setText(t); }
    // Writes the standard levels straight to the array screen's labels, where the base class goes
    // through the level table. The table is not touched here, so call LoadLevels before reading
    // Levels() again.
    void RestoreStandardColumn(int col) override
    {
        // Columns outside 0 to 14 are ignored, so a "no box" value such as 99 does no harm to the
        // label lookup.
        if (col < 0 || col > 14) return;
        frm3CkForm& a = *frm3Ck;
        for (int r = 0; r <= 15; ++r) a.LevelLabel(r, col).setCaption(QString::number(basCyk16::StandardLevel(r, col)));
    }
    void RestoreStandardArray() override
    {
        for (int c = 0; c <= 14; ++c) RestoreStandardColumn(c);
    }

    void ArmConfirmButton() override { basF4Load::ArmConfirmButton(f_); }
    void ArmNextButton() override { basF4Load::ArmNextButton(f_); }
    void MarkMultiLevelColumns() override { basJKD2::MarkMultiLevelColumns(*this); }
    // Replaces the base class check. The routine leaves its result in a module variable, which is
    // read at once, before another check can overwrite it.
    int CheckFactorSymbols() override
    {
        mdlProTect::CheckFactorSymbols(f_);
        return mdlProTect::SymbolCheckResult;
    }
    void EnterPlanningMode() override { bascmdBack::AnalysisOnly = 0; }
    void SearchLevelNumbers() override { frm3Ck->SerchLnumBer(); }
    void SaveGraphFormState() override { basAll::SaveGraphFormState(); }

    // Handed out by reference, so callers count presses in the form's own record.
    Toggles& ToggleState() override { return f_.Toggle; }
    pf::OleColor FormBackColor() const override { return f_.BackColor(); }
    void SetAssistButton(const QString& c, pf::OleColor back) override
    {
        f_.Command3.setCaption(c);
        f_.Command3.setBackColor(back);
    }
    void SetInputButton(const QString& c, pf::OleColor back) override
    {
        f_.Command4.setCaption(c);
        f_.Command4.setBackColor(back);
    }
    void PressInputButton() override { f_.Command4.setValue(true); }
    void ShowTips() override { f_.OpenTips(); }

private:
    // Not owned: the form must outlive the view.
    F& f_;
};
