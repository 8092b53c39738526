/*
 * Holds the undo history of the boxes, clears a graph, and moves a screen's boxes and comment grid
 * to and from a file. A key press advances the depth with CountKey, and SnapshotBoxes then fills
 * the slot of that depth; StepBack lowers the depth and writes the slot it lands on back into the
 * boxes. The history is one State for all callers. Bulk writes to the boxes go through
 * withAssistOff.
 */
#include "lineargraph/basStzLandSave.h"

#include "lineargraph/basStz.h"
#include "lineargraph/graphscreenview.h"
#include "platform/app.h"
#include "platform/flexgrid.h"
#include "platform/quotedfile.h"
#include "platform/modulestate.h"

namespace basStzLandSave {

namespace {

// Runs `write` with the input assist held off, so that boxes written in index order
// never meet a caution about a partner written later.
template <class F>
void withAssistOff(GraphScreenView& s, F write)
{
    const bool assist = s.AssistOn();
    if (assist) s.SetAssistOn(false);
    write();
    if (assist) s.SetAssistOn(true);
}

void advanceDepth()
{
    State& st = state();
    if (st.undoDepth < kLastSlot) {
        ++st.undoDepth;
        return;
    }
    // Drop the oldest step: slots 2..150 move to 1..149.
    for (int k = 1; k < kLastSlot; ++k) {
        st.undoTexts[size_t(k)] = st.undoTexts[size_t(k + 1)];
        st.undoVisible[size_t(k)] = st.undoVisible[size_t(k + 1)];
    }
}

} // namespace

State& state()
{
    // Built on the first call, so the registration below gets a constructed object during
    // start-up.
    static State st;
    return st;
}

const pf::RegisteredState registered(state(), pf::StateScope::Study);

// ---- Undo ----

void CountKey(int keyCode)
{
    if (keyCode != 16) advanceDepth();
}

void SnapshotBoxes(const GraphBoxView& s)
{
    State& st = state();
    for (int b = 0; b <= 14; ++b) {
        st.undoTexts[size_t(st.undoDepth)][size_t(b)] = s.Text(b);
        st.undoVisible[size_t(st.undoDepth)][size_t(b)] = s.Visible(b);
    }
}

void RestoreSnapshot(GraphScreenView& s)
{
    const State& st = state();
    withAssistOff(s, [&] {
        for (int b = 0; b <= 14; ++b) {
            s.SetText(b, st.undoTexts[size_t(st.undoDepth)][size_t(b)]);
            s.SetVisible(b, st.undoVisible[size_t(st.undoDepth)][size_t(b)]);
        }
    });
}

void StepBack(GraphScreenView& s)
{
    State& st = state();
    s.SetInputChanged(true);
    // From depth 3 the boxes of slot 2 come back. From depth 1 the depth reaches 0 and the graph
    // is cleared without reading slot 0; from 0 it would go to -1 and is set back to 0.
    --st.undoDepth;
    if (st.undoDepth < 1) {
        ClearGraphBoxes(s);
        st.undoDepth = 0;
    } else {
        RestoreSnapshot(s);
    }
    s.SetInputChanged(false);
}

void ClearAll(GraphScreenView& s)
{
    // Read before the depth moves. At depth 4 the cleared boxes go into slot 5 and a step back
    // returns to 4; on the last slot the history shifts instead, so the earlier boxes are then in
    // slot 149.
    const bool stepped = state().undoDepth > 0;
    if (stepped) advanceDepth();
    ClearGraphBoxes(s);
    if (stepped) SnapshotBoxes(s);
    s.SetInputChanged(false);
}

void ClearGraphBoxes(GraphScreenView& s)
{
    withAssistOff(s, [&] {
        for (int b = 0; b <= 14; ++b) {
            s.SetText(b, QString());
            s.SetVisible(b, true);
        }
    });
    // Comes last because emptying the boxes runs their chains, which write to the array as well.
    s.RestoreStandardArray();
}

// ---- File ----

GraphFileData CaptureGraphScreen(GraphScreenView& s)
{
    GraphFileData d;
    for (int b = 0; b <= 14; ++b) {
        d.texts[size_t(b)] = s.Text(b);
        d.visible[size_t(b)] = s.Visible(b);
    }
    pf::FlexGridModel& g = s.CommentGrid();
    d.grid.assign(size_t(g.Rows()), std::vector<QString>(size_t(g.Cols())));
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) d.grid[size_t(r)][size_t(c)] = g.TextMatrix(r, c);
    return d;
}

void ApplyGraphScreen(GraphScreenView& s, const GraphFileData& data)
{
    // All texts go in before any visibility, so the stored visibility stands whatever the chains
    // did to other boxes meanwhile.
    for (int b = 0; b <= 14; ++b) s.SetText(b, data.texts[size_t(b)]);
    for (int b = 0; b <= 14; ++b) s.SetVisible(b, data.visible[size_t(b)]);
    pf::FlexGridModel& g = s.CommentGrid();
    // The grid only grows; with fewer rows in the data, the extra rows keep their content. Cells
    // beyond the grid's columns are skipped.
    if (int(data.grid.size()) > g.Rows()) g.setRows(int(data.grid.size()));
    for (size_t r = 0; r < data.grid.size(); ++r)
        for (size_t c = 0; c < data.grid[r].size() && int(c) < g.Cols(); ++c)
            g.setTextMatrix(int(r), int(c), data.grid[r][c]);
}

bool SaveGraphFile(GraphScreenView& s, const QString& path)
{
    try {
        pf::writeUserFile(path, LinearGraphFile::Image(CaptureGraphScreen(s)));
        return true;
    } catch (const pf::RuntimeError& e) {
        s.Message(e.description());
        return false;
    }
}

bool LoadGraphFile(GraphScreenView& s, const QString& path, bool namePath)
{
    bool ok = false;
    try {
        // Parsing finishes before a box is touched, so an unreadable file leaves the screen as it
        // was.
        const GraphFileData data = LinearGraphFile::Parse(pf::loadFileBytes(path), path, s.CommentGrid().Cols());
        withAssistOff(s, [&] {
            for (int b = 0; b <= 14; ++b) {
                s.SetText(b, QString());
                s.SetVisible(b, true);
            }
            ApplyGraphScreen(s, data);
        });
        // The file's cells have just overwritten the symbol column, so it is worked out again from
        // the boxes. The call after it also records the 8-level group in the rule state, which the
        // file data does not carry.
        basStz::FillGridSymbols(s);
        basStz::HideEightLevelGroup(s, basStz::EightLevelGroupOf(s.GraphNumber()));
        ok = true;
    } catch (const pf::RuntimeError& e) {
        s.Message(namePath ? e.description() + QStringLiteral("\n") + path : e.description());
    }
    s.SetInputChanged(false);
    return ok;
}

} // namespace basStzLandSave
