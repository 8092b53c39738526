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

[[noreturn]] void endOfFile()
{
    throw pf::RuntimeError(QStringLiteral("ファイルの終わりを超えて読み込もうとしました。"), 62);
}

[[noreturn]] void typeMismatch() { throw pf::RuntimeError(QStringLiteral("型が一致しません。"), 13); }

constexpr int kMinGridRows = 16;    // the header row and the rows of the 15 columns
constexpr int kMaxGridRows = 1000;  // beyond any grid this program writes

} // namespace

State& state()
{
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

void WriteGraphFile(const QString& path, const GraphFileData& data)
{
    pf::QuotedWriter w(path);
    for (int b = 0; b <= 14; ++b) {
        w.write(pf::Variant(data.texts[size_t(b)]));
        w.write(pf::Variant(data.visible[size_t(b)]));
    }
    for (const auto& row : data.grid)
        for (const QString& cell : row) w.write(pf::Variant(cell));
    w.commit();
}

GraphFileData ReadGraphFile(const QString& path, int cols)
{
    const std::vector<pf::Variant> v = pf::QuotedReader::readAll(path);
    if (cols < 1) cols = 1;
    if (v.size() < 30) endOfFile();
    const size_t cells = v.size() - 30;
    if (cells % size_t(cols) != 0 || cells / size_t(cols) < size_t(kMinGridRows)) endOfFile();
    const size_t rows = cells / size_t(cols);
    if (rows > size_t(kMaxGridRows)) typeMismatch();
    GraphFileData d;
    for (int b = 0; b <= 14; ++b) {
        const pf::Variant& t = v[size_t(2 * b)];
        const pf::Variant& vis = v[size_t(2 * b + 1)];
        if (!t.isText() || !vis.isBool()) typeMismatch();
        d.texts[size_t(b)] = t.toText();
        d.visible[size_t(b)] = vis.toBool();
    }
    d.grid.assign(rows, std::vector<QString>(size_t(cols)));
    for (size_t k = 0; k < cells; ++k) {
        const pf::Variant& c = v[30 + k];
        if (!c.isText() && !c.isEmpty()) typeMismatch();
        d.grid[k / size_t(cols)][k % size_t(cols)] = c.toText();
    }
    return d;
}

void ApplyGraphScreen(GraphScreenView& s, const GraphFileData& data)
{
    for (int b = 0; b <= 14; ++b) s.SetText(b, data.texts[size_t(b)]);
    for (int b = 0; b <= 14; ++b) s.SetVisible(b, data.visible[size_t(b)]);
    pf::FlexGridModel& g = s.CommentGrid();
    if (int(data.grid.size()) > g.Rows()) g.setRows(int(data.grid.size()));
    for (size_t r = 0; r < data.grid.size(); ++r)
        for (size_t c = 0; c < data.grid[r].size() && int(c) < g.Cols(); ++c)
            g.setTextMatrix(int(r), int(c), data.grid[r][c]);
}

bool SaveGraphFile(GraphScreenView& s, const QString& path)
{
    try {
        WriteGraphFile(path, CaptureGraphScreen(s));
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
        const GraphFileData data = ReadGraphFile(path, s.CommentGrid().Cols());
        withAssistOff(s, [&] {
            for (int b = 0; b <= 14; ++b) {
                s.SetText(b, QString());
                s.SetVisible(b, true);
            }
            ApplyGraphScreen(s, data);
        });
        basStz::FillGridSymbols(s);
        basStz::HideEightLevelGroup(s, basStz::EightLevelGroupOf(s.GraphNumber()));
        ok = true;
    } catch (const pf::RuntimeError& read) {
        const pf::RuntimeError e = pf::OwnFileError(read, path, QStringLiteral("線点図"));
        s.Message(namePath ? e.description() + QStringLiteral("\n") + path : e.description());
    }
    s.SetInputChanged(false);
    return ok;
}

} // namespace basStzLandSave
