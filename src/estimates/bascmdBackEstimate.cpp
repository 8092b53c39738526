#include "estimates/bascmdBackEstimate.h"

#include "estimates/basSecond16.h"
#include "estimates/frm7KandS.h"
#include "platform/controls.h"
#include "platform/flexgrid.h"
#include "processmean/basFrmEGlfFlags.h"
#include "shell/mdlDeclare.h"

namespace bascmdBack {

namespace {

using GridTexts = std::vector<std::vector<QString>>;

// The six grids in the order of an entry.
std::array<pf::FlexGridModel*, 6> EstimateGrids(frm7KandSForm& f)
{
    return {&f.flxGrid, &f.flxGridS, &f.flxGridR, &f.flxGridKs, &f.flxGridKr, &f.flxGridKomeH};
}

// The seven controls of an entry, in the order of EstimateControls.
std::array<pf::Control*, 7> EstimateControlList(frm7KandSForm& f)
{
    return {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5, &f.cmdRsentaku, &f.Check1};
}

GridTexts TextsOf(const pf::FlexGridModel& g)
{
    GridTexts t(size_t(g.Rows()));
    for (int r = 0; r < g.Rows(); ++r) {
        std::vector<QString>& row = t[size_t(r)];
        row.reserve(size_t(g.Cols()));
        for (int c = 0; c < g.Cols(); ++c) row.push_back(g.cellText(r, c));
    }
    return t;
}

void PutTexts(pf::FlexGridModel& g, const GridTexts& t)
{
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            const bool kept = r < int(t.size()) && c < int(t[size_t(r)].size());
            const QString text = kept ? t[size_t(r)][size_t(c)] : QString();
            if (g.cellText(r, c) != text) g.setTextMatrix(r, c, text);
        }
}

EstimateSlot* CurrentSlot()
{
    const int s = EstimateUndoDepth;
    if (s < 1 || s >= int(studyState.EstimateSlots.size())) return nullptr;
    return &studyState.EstimateSlots[size_t(s)];
}

} // namespace

void PushEstimateState()
{
    if (EstimateUndoDepth < 1) return;
    std::vector<EstimateSlot>& history = studyState.EstimateSlots;
    if (EstimateUndoDepth > kEstimateUndoSlots) {
        // The oldest entry makes room: the history keeps the newest ones.
        if (history.size() > 1) history.erase(history.begin() + 1);
        EstimateUndoDepth = int16_t(kEstimateUndoSlots);
    }
    if (history.size() < size_t(EstimateUndoDepth) + 1) history.resize(size_t(EstimateUndoDepth) + 1);
    EstimateSlot& slot = history[size_t(EstimateUndoDepth)];
    frm7KandSForm& f = *frm7KandS;
    const auto grids = EstimateGrids(f);
    for (size_t i = 0; i < grids.size(); ++i) slot.Grids[i] = TextsOf(*grids[i]);
    SaveEstimateControls();
}

void PopEstimateState()
{
    EstimateSlot* slot = CurrentSlot();
    if (!slot) return;
    frm7KandSForm& f = *frm7KandS;
    const auto grids = EstimateGrids(f);
    for (size_t i = 0; i < grids.size(); ++i) PutTexts(*grids[i], slot->Grids[i]);
    RestoreEstimateControls();
}

void SaveEstimateControls()
{
    EstimateSlot* slot = CurrentSlot();
    if (!slot) return;
    frm7KandSForm& f = *frm7KandS;
    EstimateControls& c = slot->Controls;
    const auto controls = EstimateControlList(f);
    for (size_t i = 0; i < controls.size(); ++i) {
        c.Enabled[i] = controls[i]->Enabled();
        c.BackColor[i] = controls[i]->BackColor();
    }
    c.Check1Value = int16_t(f.Check1.Value());
    c.Command1Caption = f.Command1.Caption();
    c.Command5Caption = f.Command5.Caption();
    c.RsentakuCaption = f.cmdRsentaku.Caption();
    c.FactorRowCount = basSecond16::FactorRowCount;
    c.Counters = {f.cmd5N, f.cmd5NSui, f.cmd5N_Kyu, f.cmd5NSui_kyu};
    c.OldLevelView = mdlDeclare::OldLevelView;
    c.OldLevelCompared = basFrmEGlf::OldLevelCompared;
    c.OldGridsShown = f.flxGridR.Visible();
    c.OldOuterLevel = f.ChosenOuterLevel();
    c.SelectedOuterLevel = mdlDeclare::SelectedOuterLevel;
    const frm7KandSForm::Progress& p = f.progress;
    c.Progress = {p.newFinished, p.oldFinished, p.compared, p.nextHeld};
}

void RestoreEstimateControls()
{
    EstimateSlot* slot = CurrentSlot();
    if (!slot) return;
    frm7KandSForm& f = *frm7KandS;
    const EstimateControls& c = slot->Controls;
    const auto controls = EstimateControlList(f);
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setEnabled(c.Enabled[i]);
    f.RestoreCheck1Value(c.Check1Value);
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->setBackColor(c.BackColor[i]);
    f.Command1.setCaption(c.Command1Caption);
    f.Command5.setCaption(c.Command5Caption);
    f.cmdRsentaku.setCaption(c.RsentakuCaption);
    basSecond16::FactorRowCount = c.FactorRowCount;
    f.cmd5N = c.Counters[0];
    f.cmd5NSui = c.Counters[1];
    f.cmd5N_Kyu = c.Counters[2];
    f.cmd5NSui_kyu = c.Counters[3];
    mdlDeclare::OldLevelView = c.OldLevelView;
    basFrmEGlf::OldLevelCompared = c.OldLevelCompared;
    f.flxGridR.setVisible(c.OldGridsShown);
    f.flxGridKr.setVisible(c.OldGridsShown);
    f.RestoreChosenOuterLevel(c.OldOuterLevel);
    mdlDeclare::SelectedOuterLevel = c.SelectedOuterLevel;
    f.progress = {c.Progress[0], c.Progress[1], c.Progress[2], c.Progress[3]};
}

void SetSavedCheckValue(int16_t value)
{
    if (EstimateSlot* slot = CurrentSlot()) slot->Controls.Check1Value = value;
}

} // namespace bascmdBack
