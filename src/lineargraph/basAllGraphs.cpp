#include "lineargraph/basAllGraphs.h"

#include "lineargraph/frm1SseLect.h"
#include "lineargraph/frm2Stz2L.h"
#include "lineargraph/basL16Only.h"

namespace basAll {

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
    for (int i = 1; i <= kGraphCount; ++i)
        if (GraphChoiceState[i].toBool()) return true;
    return false;
}

} // namespace

void ConfirmGraphChoice(int16_t count)
{
    for (int i = 0; i < count; ++i) GraphChoiceState[i + 1] = frm1SseLect->Option1[i].Value();
}

void SaveGraphChoice(int16_t)
{
    // The choice stays as its confirmation (or the plan's call-up) put it into the plan
    // state: an option clicked since, not confirmed, is not the plan's.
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

void SaveGraphFormState() { basL16Only::SelectGraphForm(); }

} // namespace basAll
